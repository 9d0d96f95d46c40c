#!/usr/bin/env bash
# Prints the folder the Windows libraries are built into: one per machine, outside the
# clone, so a second build or CI run on the same machine skips them. Its name is a key
# of what goes into the libraries: the Debian source versions built, the MinGW-w64
# compiler, the build scripts and the toolchain file (their flags). A change of any
# of them names a new folder, and the libraries are built afresh there.
#
#   libs-dir.sh    ->  ${XDG_CACHE_HOME:-$HOME/.cache}/pinefall/deps/windows-<key>
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)

# shellcheck source=../deps/debian-source.sh
. "$repo/tools/deps/debian-source.sh"
# The source packages build-libs.sh fetches with `apt-get source`.
sources=$(grep -o 'fetch "$libs_dir/src" [a-z0-9.+-]*' "$repo/tools/windows/build-libs.sh" |
  awk '{print $3}' | sort -u)
{
  for package in $sources; do
    # The versions `apt-get source` may take: the highest the source entries offer first.
    echo "$package" $(source_versions "$package")
  done
  dpkg-query -W -f='${Package} ${Version}\n' googletest g++-mingw-w64-x86-64-posix 2>/dev/null || true
  cat "$repo/tools/windows/build-libs.sh" "$repo/tools/deps/debian-source.sh" \
    "$repo/cmake/mingw-w64-x86_64.cmake"
} | sha256sum | cut -c1-16 | sed "s|^|${XDG_CACHE_HOME:-$HOME/.cache}/pinefall/deps/windows-|"
