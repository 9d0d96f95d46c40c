#!/usr/bin/env bash
# The soak under AddressSanitizer and UBSan, in a build folder of its own.
#   run_asan_soak.sh --build <source dir> <asan build dir>
#       configures a build with -DPINEFALL_SANITIZE=ON there and builds the soak
#       (`make sanitized`, before the tests run).
#   run_asan_soak.sh --run <asan build dir>
#       runs the built soak (CTest, `make soak`); exit 125 (CTest: skipped) when it
#       has not been built.
set -euo pipefail

case "${1:-}" in
  --build)
    src="$2"
    dir="$3"
    cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPINEFALL_SANITIZE=ON >/dev/null
    cmake --build "$dir" --target robustness_soak -j"${PINEFALL_JOBS:-2}"
    ;;
  --run)
    soak="$2/tests/robustness/robustness_soak"
    if [ ! -x "$soak" ]; then
      echo "No sanitizer build of the soak in $2: 'make sanitized' (or 'make test') builds it."
      exit 125
    fi
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:${ASAN_OPTIONS:-}"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
    exec "$soak"
    ;;
  *)
    sed -n '2,8p' "$0"
    exit 2
    ;;
esac
