#!/usr/bin/env bash
# Installs the Debian packages Pinefall needs to build, test, play and regenerate
# its assets. Safe to run again: it only asks apt for what is missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config clang-format clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libjpeg-dev libpng-dev zlib1g-dev
  fonts-liberation2 libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick x11-utils
  python3-cairo python3-numpy python3-pil espeak-ng sox
  kobodeluxe  # the benchmarks' anchor: a small packaged SDL arcade game
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
