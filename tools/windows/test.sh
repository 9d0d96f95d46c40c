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

# The server and Wine's own services start here, once, away from CTest's pipes: a
# service started by a test would keep its output open and CTest waiting. Making a
# fresh prefix takes a while too, which no test's time limit should pay for.
[ -e "$WINEPREFIX/system.reg" ] || echo "Making the Wine prefix $WINEPREFIX"
mkdir -p "$WINEPREFIX"
# Wine keeps its server's socket in a folder under TMPDIR; this run's own, removed at
# the end, so the tests leave nothing in /tmp. (A short path: sockets have a length limit.)
TMPDIR=$(mktemp -d)
export TMPDIR
wineserver --persistent || true  # one may be up already
trap 'wineserver --kill; rm -rf "$TMPDIR"' EXIT
wine wineboot --init </dev/null >/dev/null 2>&1

# Wine itself now and then fails a run that has nothing to do with the test: about
# one Wine process in a thousand here could not map its shared user data as it started
# ("failed to map the shared user data: c0000018", silent under WINEDEBUG=-all), or
# died in ld.so's "_dl_fini" as it exited after the test had passed. So a failed test
# gets one more run, and CTest shows both. The same tests run natively, with
# sanitizers, in `make test`, where nothing is rerun.
ctest --test-dir "$out/cmake" --output-on-failure -j "$jobs" --repeat until-pass:2
/usr/bin/python3 "$repo/tests/e2e/wine_smoke.py" --zip "$out/Pinefall-windows-x64.zip" \
  --work "$out/smoke" --frame-timing "$out/cmake/tools/windows/frame_timing.exe"
