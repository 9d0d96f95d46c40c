#!/usr/bin/env bash
# Fuzzes the picture loader and the WAV reader with libFuzzer (clang).
#   run_fuzz.sh --build <source dir> <fuzz build dir>
#       configures a clang build with -DPINEFALL_FUZZ=ON there and builds both targets
#       (`make sanitized`, before the tests run).
#   run_fuzz.sh --run-all <fuzz build dir> <budget>
#       runs both built targets. <budget> is a number of seconds for each target
#       (`make fuzz`: random seed, the inputs found so far kept in
#       <fuzz build dir>/fuzz-corpus), or "ci": a fixed seed and a fixed number of runs
#       from the committed corpus alone, so that every CI run fuzzes exactly the same
#       inputs (about 30 s each).
#   run_fuzz.sh --run <target dir> <work corpus dir> <budget> <target>
#       runs one built target (CTest); exit 125 (CTest: skipped) when it is not built
#       (not 77: libFuzzer's own exit code for a finding).
# Each run first replays the committed corpus (seeds, and inputs that once made a
# target fail once fixed), then mutates. A failing input is written beside the work
# corpus as <target>-crash-*, -leak-* or -oom-*.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

corpus_of() {
  case "$1" in
    fuzz_picture) echo "$here/corpus/picture" ;;
    fuzz_wav) echo "$here/corpus/wav" ;;
    *) echo "unknown target $1" >&2; exit 2 ;;
  esac
}

# Runs for the fixed CI budget: a picture is decoded and drawn, a WAV only parsed.
ci_runs_of() {
  case "$1" in
    fuzz_picture) echo 20000 ;;
    fuzz_wav) echo 400000 ;;
  esac
}

run_one() {
  local bindir work budget="$3" target="$4"
  if [ ! -x "$1/$target" ]; then
    echo "No $target in $1: 'make sanitized' (or 'make test') builds it."
    return 125
  fi
  mkdir -p "$2/$target"
  bindir="$(cd "$1" && pwd)"
  work="$(cd "$2" && pwd)"
  local seeds
  seeds="$(corpus_of "$target")"
  local limits=()
  if [ "$budget" = ci ]; then
    rm -rf "${work:?}/$target" && mkdir -p "$work/$target"
    # CI lets one input take up to 4 GB, so that only memory errors, undefined
    # behaviour, leaks and crashes fail it; the long run keeps 2 GB.
    limits=(-seed=1 -runs="$(ci_runs_of "$target")" -rss_limit_mb=4096 -malloc_limit_mb=4096)
    echo "== $target, fixed seed, $(ci_runs_of "$target") runs"
  else
    limits=(-max_total_time="$budget" -rss_limit_mb=2048)
    echo "== $target for ${budget}s"
  fi
  # Full stacks on every allocation, so leaks inside the SDL libraries can be matched.
  # An impossible allocation fails as it does without the sanitizer (the decoder then
  # reports an error); one that succeeds but passes 2 GB is still reported, as out of
  # memory. Inputs of both kinds that once got through: corpus/known-oom/.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:fast_unwind_on_malloc=0:allocator_may_return_null=1}"
  export LSAN_OPTIONS="suppressions=$here/lsan.supp:${LSAN_OPTIONS:-}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  local log="$work/$target.log"
  set +e
  (cd "$work" && "$bindir/$target" "${limits[@]}" -timeout=20 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/$target-" \
    "$work/$target" "$seeds") >"$log" 2>&1
  local status=$?
  set -e
  grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added|SUMMARY)|^==[0-9]+==|ERROR|runtime error|Test unit written|artifact' "$log" || true
  [ "$status" -eq 0 ] || echo "$target failed; its output: $log"
  return "$status"
}

case "${1:-}" in
  --build)
    src="$2"; dir="$3"
    cmake -S "$src" -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DPINEFALL_FUZZ=ON >/dev/null
    cmake --build "$dir" --target fuzz_picture fuzz_wav -j"${PINEFALL_JOBS:-2}"
    ;;
  --run-all)
    dir="$2"; budget="$3"
    work="$dir/fuzz-corpus"
    [ "$budget" = ci ] && work="$dir/fuzz-ci"
    status=0
    run_one "$dir/tests/robustness" "$work" "$budget" fuzz_picture || status=1
    run_one "$dir/tests/sound" "$work" "$budget" fuzz_wav || status=1
    exit "$status"
    ;;
  --run)
    run_one "$2" "$3" "$4" "$5"
    ;;
  *)
    sed -n '2,17p' "$0"
    exit 2
    ;;
esac
