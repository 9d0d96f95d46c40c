#!/usr/bin/env bash
# Runs every benchmark of Pinefall side by side in one go and ends with one line per
# figure: value, goal and their ratio. Usage: run_bench.sh <bench build dir> <staged
# game dir>. The programs that need a real window get their own Xvfb; sound goes to
# SDL's dummy driver (there is no sound card). Takes about seven minutes.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$(cd "$1" && pwd)"
stage="$(cd "$2" && pwd)"
out="$(mktemp)"
xvfb_pid=""
cleanup() {
  rm -f "$out"
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy

run() {
  echo
  echo "== $(basename "$1")"
  "$@" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' | tee -a "$out"
}

# A virtual screen for the programs that open a window, on the first free display.
display=""
if command -v Xvfb >/dev/null; then
  for n in $(seq 70 99); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && { display=":$n"; break; }
      sleep 0.1
    done
    break
  done
fi

run "$bin/bench_gameplay" --benchmark_min_time=0.3 --benchmark_report_aggregates_only=true
run "$bin/bench_render" --benchmark_min_time=0.5 --benchmark_report_aggregates_only=true \
  --benchmark_enable_random_interleaving=true
if [ -n "$display" ]; then
  DISPLAY="$display" run "$bin/bench_startup" "$stage"
  DISPLAY="$display" run "$bin/bench_play_cpu" "$stage"
  # The shipped binary, on its own screen.
  kill "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
  run /usr/bin/python3 "$here/still_screens.py" "$stage" 10
  # The table's four figures, each beside its anchor from this same run.
  run /usr/bin/python3 "$here/side_by_side.py" "$bin" "$stage"
else
  echo "Xvfb is missing: start-up is timed on SDL's dummy video, play and still screens are skipped"
  SDL_VIDEODRIVER=dummy run "$bin/bench_startup" "$stage"
fi

# Peak memory at start-up, shipped files and every file at its largest (dummy video).
run /usr/bin/python3 "$here/peak_memory.py" "$stage"

echo
echo "== Figures"
grep '^FIGURE' "$out" | sed 's/^FIGURE /  /'
