#!/bin/sh
# Starts Pinefall from a folder it may write to. The game reads its files relative
# to its working directory and writes "Log.txt" there, so an installed game runs in
# a per-user folder ($XDG_STATE_HOME/pinefall) that links to the read-only data.
# With PINEFALL_GAME_DIR set (make run), it runs in that staged folder instead.
set -u

# Found through its own path, even when a link to it is what was started.
self=$(readlink -f "$0" 2>/dev/null || echo "$0")
here=$(cd "$(dirname "$self")" && pwd)
if [ -n "${PINEFALL_GAME_DIR:-}" ]; then
  workdir=$PINEFALL_GAME_DIR
  binary=$workdir/pinefall
else
  prefix=$(dirname "$here")
  data=$prefix/share/pinefall
  binary=$prefix/libexec/pinefall/pinefall
  workdir=${XDG_STATE_HOME:-${HOME:-/tmp}/.local/state}/pinefall
  mkdir -p "$workdir" || exit 1
  for entry in "$data"/*; do
    ln -sfn "$entry" "$workdir/$(basename "$entry")"
  done
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "Pinefall needs a graphical desktop, and none was found (DISPLAY is not set)." >&2
  if [ -n "${PINEFALL_GAME_DIR:-}" ]; then
    echo "Without a screen you can watch a scripted game instead: make demo" >&2
  fi
  exit 1
fi

cd "$workdir" || exit 1
# A log left by an earlier run must not be taken for this one's.
rm -f Log.txt
"$binary"
status=$?
# The game ends at start-up when it finds no sound device; play on without sound.
if [ "${SDL_AUDIODRIVER:-}" != dummy ] && grep -q "DirectSound Initialize failed" Log.txt 2>/dev/null; then
  echo "Pinefall found no sound device; starting it again without sound." >&2
  SDL_AUDIODRIVER=dummy "$binary"
  status=$?
fi
echo "Pinefall's log: $workdir/Log.txt" >&2
exit $status
