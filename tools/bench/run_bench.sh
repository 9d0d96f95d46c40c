#!/usr/bin/env bash
# Runs every benchmark of Pinefall side by side and ends with one line per figure:
# value, goal and ratio. Usage: run_bench.sh <bench build dir> <staged game dir>
set -uo pipefail
bin="$1"
stage="$2"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT

run() {
  echo "== $*"
  "$@" 2>&1 | tee -a "$out"
}

run "$bin/bench_gameplay" --benchmark_min_time=0.2

echo
echo "== Figures"
grep '^FIGURE' "$out" | sed 's/^FIGURE /  /'
