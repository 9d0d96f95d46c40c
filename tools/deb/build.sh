#!/usr/bin/env bash
# `make deb`: the Debian packages, build/deb/pinefall_<version>_amd64.deb (the program)
# and build/deb/pinefall-data_<version>_all.deb (its pictures, sounds and font).
#
# debhelper builds them from a fresh copy of the source tree, build/deb/pinefall-<version>/,
# given tools/packaging/debian/ as its debian/ folder, a changelog made from the release
# that CMakeLists.txt names (its version and date, nowhere else) and the home page it
# names. The copy keeps the packages' build out of the working tree, and
# dpkg-buildpackage leaves the .debs (with their .buildinfo and .changes) beside it, in
# build/deb/.
#
#   build.sh OUT_DIR [JOBS]
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "$1")
jobs=${2:-2}

# The release, from the two lines of CMakeLists.txt that name it.
version=$(sed -n 's/^project(pinefall VERSION \([0-9][0-9.]*\) .*/\1/p' "$repo/CMakeLists.txt")
date=$(sed -n 's/^set(PINEFALL_RELEASE_DATE \([0-9-]*\))$/\1/p' "$repo/CMakeLists.txt")
if [ -z "$version" ] || [ -z "$date" ]; then
  echo "build.sh: CMakeLists.txt names no release (project(pinefall VERSION x.y.z ...) and" \
    "set(PINEFALL_RELEASE_DATE yyyy-mm-dd))" >&2
  exit 1
fi
homepage=$(sed -n 's|^set(PINEFALL_HOMEPAGE \(https://[^ )]*\))$|\1|p' "$repo/CMakeLists.txt")
if [ -z "$homepage" ]; then
  echo "build.sh: CMakeLists.txt names no home page (set(PINEFALL_HOMEPAGE https://...))" >&2
  exit 1
fi

# Whatever an earlier run left: its copy and its package files.
mkdir -p "$out"
rm -rf "$out"/pinefall-*/
rm -f "$out"/pinefall_* "$out"/pinefall-data_* "$out"/pinefall-dbgsym_*
src=$out/pinefall-$version

# The files git knows (tracked, or new and not ignored), else the tree without its builds.
mkdir -p "$src"
if git -C "$repo" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$repo" && git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -cf -) 2>/dev/null | tar -xf - -C "$src"
else
  tar -C "$repo" --exclude=./build --exclude=./.git -cf - . | tar -xf - -C "$src"
fi
rm -rf "$src/debian"
cp -r "$repo/tools/packaging/debian" "$src/debian"
sed -i "s|@PINEFALL_HOMEPAGE@|$homepage|" "$src/debian/control"

maintainer=$(sed -n 's/^Maintainer: //p' "$src/debian/control")
cat >"$src/debian/changelog" <<CHANGES
pinefall ($version) unstable; urgency=medium

  * Release $version.

 -- $maintainer  $(LC_ALL=C date -u -R -d "$date 12:00")
CHANGES

echo "Building the Debian packages of Pinefall $version in $src (log: $out/build.log)"
started=$(date +%s)
if ! (cd "$src" && DEB_BUILD_OPTIONS="parallel=$jobs" \
  dpkg-buildpackage --build=binary --no-sign) >"$out/build.log" 2>&1; then
  tail -n 60 "$out/build.log" >&2
  echo "build.sh: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
  exit 1
fi
arch=$(dpkg --print-architecture)
for deb in "$out/pinefall_${version}_$arch.deb" "$out/pinefall-data_${version}_all.deb"; do
  if [ ! -f "$deb" ]; then
    echo "build.sh: dpkg-buildpackage made no $deb" >&2
    exit 1
  fi
  echo "$deb: $(($(stat -c %s "$deb") / 1024)) KiB"
  dpkg-deb --field "$deb" Depends | sed 's/^/  Depends: /'
done
echo "built in $(($(date +%s) - started)) s"
