#!/usr/bin/env bash
# Builds the soak with AddressSanitizer and UBSan in a build folder of its own and
# runs it. Usage: run_asan_soak.sh <source dir> <asan build dir>. Used by CTest in a
# build without sanitizers, and by `make soak`.
set -euo pipefail
src="$1"
dir="$2"
jobs="${PINEFALL_JOBS:-2}"
cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPINEFALL_SANITIZE=ON >/dev/null
cmake --build "$dir" --target robustness_soak -j"$jobs" >/dev/null
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
exec "$dir/tests/robustness/robustness_soak"
