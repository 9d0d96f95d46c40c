#!/usr/bin/env bash
# Installs the Debian packages Pinefall needs to build, test, play and regenerate
# its assets. Safe to run again: it only asks apt for what is missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config clang-format clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  fonts-liberation2 libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick x11-utils
  python3-cairo python3-numpy python3-pil espeak-ng sox
)

# `install-deps.sh windows`: the cross-build for Windows (`make windows`) adds MinGW-w64,
# Wine to test under, and source entries so `apt-get source` can fetch the libraries.
src_list=/etc/apt/sources.list.d/pinefall-src.sources
need_src=false
if [ "${1:-}" = windows ]; then
  packages+=(g++-mingw-w64-x86-64-posix wine wine64 ninja-build dpkg-dev python3-pil
             fonts-liberation2 xvfb xdotool)
  [ -e "$src_list" ] || need_src=true
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && ! $need_src && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
[ ${#missing[@]} -eq 0 ] || echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if $need_src; then
  # The machine's own Debian entries, with their type changed to source.
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
    $sudo tee "$src_list" >/dev/null
fi
$sudo apt-get update -qq
[ ${#missing[@]} -eq 0 ] || $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
