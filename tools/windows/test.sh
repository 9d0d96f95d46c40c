#!/usr/bin/env bash
# The Windows build's tests under Wine: the unit tests through CTest (Wine is their
# emulator), then the zipped game played in a virtual screen. One Wine prefix for
# all, made before the first test and its server kept up until the last.
#
#   test.sh WINDOWS_DIR [JOBS]
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "$1")
jobs=${2:-2}
export WINEPREFIX=$out/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=

# A fresh prefix takes a while to make; CTest's time limits should not pay for it.
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  echo "Making the Wine prefix $WINEPREFIX"
  wine wineboot --init >/dev/null 2>&1
fi
wineserver --persistent
trap 'wineserver --kill' EXIT

ctest --test-dir "$out/cmake" --output-on-failure -j "$jobs"
/usr/bin/python3 "$repo/tests/e2e/wine_smoke.py" --zip "$out/Pinefall-windows-x64.zip" \
  --work "$out/smoke" --frame-timing "$out/cmake/tools/windows/frame_timing.exe"
