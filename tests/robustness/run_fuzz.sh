#!/usr/bin/env bash
# Fuzzes the picture loader and the WAV reader with libFuzzer (clang).
#   run_fuzz.sh --build <source dir> <fuzz build dir> <seconds each>
#       configures a clang build with -DPINEFALL_FUZZ=ON there, builds both targets
#       and runs each for the given time (CTest's short run, and `make fuzz`).
#   run_fuzz.sh --run <target dir> <work corpus dir> <seconds> <target>
#       runs one built target.
# Each run first replays the committed corpus (seeds and every input that once made
# a target fail), then mutates. New inputs go to the work corpus, outside the source
# tree; a failing input is written to the work corpus folder as crash-*/leak-*/oom-*.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

corpus_of() {
  case "$1" in
    fuzz_picture) echo "$here/corpus/picture" ;;
    fuzz_wav) echo "$here/corpus/wav" ;;
    *) echo "unknown target $1" >&2; exit 2 ;;
  esac
}

run_one() {
  local bindir work seconds="$3" target="$4"
  mkdir -p "$2/$target"
  bindir="$(cd "$1" && pwd)"
  work="$(cd "$2" && pwd)"
  local seeds
  seeds="$(corpus_of "$target")"
  echo "== $target for ${seconds}s"
  # Full stacks on every allocation, so leaks inside the SDL libraries can be matched.
  # An impossible allocation fails as it does without the sanitizer (the decoder then
  # reports an error); one that succeeds but passes 2 GB is still reported, as out of
  # memory. Inputs of both kinds that the loader does not yet refuse: corpus/known-oom/.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:fast_unwind_on_malloc=0:allocator_may_return_null=1}"
  export LSAN_OPTIONS="suppressions=$here/lsan.supp:${LSAN_OPTIONS:-}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  local log="$work/$target.log"
  set +e
  (cd "$work" && "$bindir/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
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
    src="$2"; dir="$3"; seconds="$4"
    jobs="${PINEFALL_JOBS:-2}"
    cmake -S "$src" -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DPINEFALL_FUZZ=ON >/dev/null
    cmake --build "$dir" --target fuzz_picture fuzz_wav -j"$jobs" >/dev/null
    status=0
    run_one "$dir/tests/robustness" "$dir/fuzz-corpus" "$seconds" fuzz_picture || status=1
    run_one "$dir/tests/sound" "$dir/fuzz-corpus" "$seconds" fuzz_wav || status=1
    exit "$status"
    ;;
  --run)
    run_one "$2" "$3" "$4" "$5"
    ;;
  *)
    sed -n '2,10p' "$0"
    exit 2
    ;;
esac
