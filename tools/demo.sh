#!/usr/bin/env bash
# `make demo`: plays a scripted game of Pinefall in a virtual screen (its own Xvfb, sound
# to a file) and leaves a screenshot of every screen, the sound as sound.wav and the
# game's Log.txt in out/demo-<time>/. The folder's path is the last line printed.
set -uo pipefail

game_dir=$(cd "${1:-build/game}" && pwd) || exit 1
root=$(cd "$(dirname "$0")/.." && pwd)
for tool in Xvfb xdotool sox /usr/bin/python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "make demo needs $tool; 'make deps' installs it." >&2
    exit 1
  fi
done
if [ ! -x "$game_dir/pinefall" ]; then
  echo "No game in $game_dir; build it first (make build)." >&2
  exit 1
fi

out=$root/out/demo-$(date +%Y%m%d-%H%M%S)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$out"

PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 - "$root/tests/e2e" "$game_dir" "$scratch" "$out" <<'PY'
import os
import sys
import time

sys.path.insert(0, sys.argv[1])
import xsession as xs

game_dir, scratch, out = sys.argv[2:5]
TIMEOUT = 30           # for any one screen to show
PLAY_SECONDS = {1: 6, 2: 3, 3: 5, 4: 3, 5: 6}
SHOTS_PER_SECOND = 2   # while playing
DEATH_TIMEOUT = 45     # standing still under his own pinecones
BURST = 6              # pinecones thrown at once; each direct hit costs Zib up to 224
BURST_WATCH = 6        # seconds to watch them come down
CURSOR_AREA = (590, 240, 100, 470)  # the title cursor's five places
LEVEL_PICTURE = {1: "spring", 2: "winter", 3: "fall", 4: "misty", 5: "night"}

shot_number = 0


def snap(shot, name):
    global shot_number
    shot_number += 1
    path = os.path.join(out, "%02d-%s.png" % (shot_number, name))
    shot.save_png(path)
    xs.log("saved %s" % os.path.basename(path))


def play_level(game, screens, level):
    """Walks back and forth throwing pinecones, with a screenshot every half second."""
    picture = LEVEL_PICTURE[level]
    end = time.monotonic() + PLAY_SECONDS[level]
    next_shot, step, direction = time.monotonic(), 0, "Right"
    while time.monotonic() < end:
        game.hold(direction, 0.25)
        game.hold("f", 0.1)
        step += 1
        if step % 4 == 0:
            direction = "Left" if direction == "Right" else "Right"
        if time.monotonic() >= next_shot:
            snap(screens.now(), "level%d-play" % level)
            next_shot += 1.0 / SHOTS_PER_SECOND
    if not screens.showing(picture):
        raise xs.Failure("level %d ended early: %s" % (level, screens.describe()))


def cursor_at(title):
    def moved():
        return screens.now().region_distance(title, *CURSOR_AREA) > 0.01
    return moved


def cursor_back(title):
    def home():
        return screens.now().region_distance(title, *CURSOR_AREA) < 0.005
    return home


xs.make_scratch(game_dir, scratch)
pictures = xs.load_pictures(game_dir)
status = 0
with xs.Xvfb(os.path.join(scratch, "xvfb.log")) as xvfb:
    x = xs.XDisplay(xvfb.display)
    screens = xs.Screens(x, pictures)
    game = xs.Player(xvfb.display, x, scratch, [os.path.join(scratch, "pinefall")],
                     env={"SDL_AUDIODRIVER": "disk",
                          "SDL_DISKAUDIOFILE": os.path.join(out, "sound.raw")})
    game.start()
    try:
        game.wait_for_log(xs.READY_LINE, 60)
        game.find_window()
        title = screens.wait_for("title", TIMEOUT)
        snap(title, "title")

        game.press("Down", cursor_at(title), what="the cursor on Help")
        snap(game.press("Return", lambda: screens.showing("help")), "help")
        game.press("Escape", lambda: screens.showing("title"))
        on_help = screens.now()
        game.press("Down", cursor_at(on_help), what="the cursor on Credits")
        snap(game.press("Return", lambda: screens.showing("credits")), "credits")
        game.press("Escape", lambda: screens.showing("title"))
        on_credits = screens.now()
        game.press("Up", cursor_at(on_credits), what="the cursor on Help")
        game.press("Up", cursor_back(title), what="the cursor on New Game")

        snap(game.press("Return", lambda: screens.showing("intro")), "intro")
        snap(game.press("Return", lambda: screens.showing("level 1 intro")), "level1-intro")
        game.press("Return", lambda: screens.showing("spring"))
        play_level(game, screens, 1)
        for level in (2, 3, 4):
            snap(game.press("equal", lambda: screens.showing("level %d intro" % level)),
                 "level%d-intro" % level)
            game.press("Return", lambda: screens.showing(LEVEL_PICTURE[level]))
            play_level(game, screens, level)
        snap(game.press("equal", lambda: screens.showing("boss intro")), "boss-intro")
        snap(game.press("Return", lambda: screens.showing("level 5 intro")), "level5-intro")
        game.press("Return", lambda: screens.showing("night"))
        play_level(game, screens, 5)

        # Zib stands still and throws a burst straight up: the pinecones come down on
        # him, five direct hits are enough. The lake may give out first.
        deadline = time.monotonic() + DEATH_TIMEOUT
        death = None
        while death is None and time.monotonic() < deadline:
            for _ in range(BURST):
                game.hold("f", 0.1)
            watch_until = min(time.monotonic() + BURST_WATCH, deadline)
            while death is None and time.monotonic() < watch_until:
                for name in ("zib death", "lake death"):
                    death = death or (screens.showing(name) and name)
        if death is None:
            raise xs.Failure("no death screen within %d s" % DEATH_TIMEOUT)
        snap(screens.last, death.replace(" ", "-"))
        snap(game.press("Escape", lambda: screens.showing("title")), "title-again")
        game.key_down("Escape")
        try:
            code = game.proc.wait(timeout=20)
        finally:
            game.key_up("Escape")
        xs.log("the game ended with exit code %d" % code)
    except xs.Failure as failure:
        xs.log("the demo stopped: %s" % failure)
        status = 1
    finally:
        game.stop()
        x.close()
sys.exit(status)
PY
status=$?

cp "$scratch/Log.txt" "$out/Log.txt" 2>/dev/null
if [ -s "$out/sound.raw" ]; then
  sox -t raw -r 22050 -e signed-integer -b 16 -c 2 -L "$out/sound.raw" "$out/sound.wav" &&
    rm -f "$out/sound.raw"
fi
echo "$out"
exit $status
