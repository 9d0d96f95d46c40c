# `make soundcheck`: plays a scripted, busy game of Pinefall in a virtual screen with
# SDL's disk audio driver, marks in the capture where each part of the game began, and
# has the mix meter (tools/assets/mixmeter.py) print its figures and draw spectrograms.
#   /usr/bin/python3 tools/soundcheck/play.py GAME_DIR OUT_DIR
# The game is driven with xdotool as a player would: the menus, the story, a crossing
# of the cessna on level 1, a few seconds of levels 2 to 4, the boss's line, and then
# over a minute of level 5 walking and throwing all the while (in rounds: when Zib or
# the lake falls, the next round starts from the title). The playtest bot plays on the
# test machine, whose clips hold no sound files, so this drives the real game with
# xdotool.

import json
import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))
import xsession as xs  # noqa: E402

TIMEOUT = 30
LEVEL_PICTURE = {1: "spring", 2: "winter", 3: "fall", 4: "misty", 5: "night"}
CROSSING_SECONDS = 12   # level 1, Zib still: the cessna crosses and turns back
PEEK_SECONDS = 4        # levels 2 to 4
BOSS_ROUND_SECONDS = 32  # level 5 lasts 35 s on its clock
LEVEL5_SECONDS = 74      # level 5 captured in all (a little more is left out)
MAX_ROUNDS = 8
PAUSE_AFTER = 6          # seconds into level 5
STORY_SECONDS = 8
BOSS_LINE_SECONDS = 7


def main(game_dir, out):
    game_dir = os.path.abspath(game_dir)
    out = os.path.abspath(out)
    os.makedirs(out, exist_ok=True)
    scratch = os.path.join(out, "run")
    if not os.path.isdir(scratch):
        xs.make_scratch(game_dir, scratch)
    pictures = xs.load_pictures(game_dir)
    raw = os.path.join(out, "capture.raw")
    if os.path.exists(raw):
        os.remove(raw)
    marks = []
    with xs.Xvfb(os.path.join(scratch, "xvfb.log")) as xvfb:
        x = xs.XDisplay(xvfb.display)
        screens = xs.Screens(x, pictures)
        game = xs.Player(xvfb.display, x, scratch, [os.path.join(scratch, "pinefall")],
                         env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": raw})

        def mark(name):
            marks.append((name, game.audio_frame()))
            xs.log("mark %s at frame %d" % (name, marks[-1][1]))

        def fallen():
            return screens.showing("zib death") or screens.showing("lake death")

        def play(seconds, busy, pause_after=None):
            """Walks back and forth throwing (or stands still); False if Zib or the
            lake fell. A pause of a second and a half, once, if asked."""
            start = time.monotonic()
            end = start + seconds
            step, direction = 0, "Right"
            while time.monotonic() < end:
                if pause_after is not None and time.monotonic() - start >= pause_after:
                    mark("pause")
                    game.hold("p", 0.15)
                    time.sleep(1.5)
                    game.hold("p", 0.15)
                    mark("resume")
                    end += time.monotonic() - start - pause_after
                    pause_after = None
                if not busy:
                    time.sleep(0.2)
                    continue
                game.hold(direction, 0.2)
                game.hold("f", 0.06)
                step += 1
                if step % 5 == 0:
                    direction = "Left" if direction == "Right" else "Right"
                if step % 3 == 0 and fallen():
                    return False
            return not fallen()

        def back_to_level5():
            game.press("Escape", lambda: screens.showing("title"))
            game.press("Return", lambda: screens.showing("intro"))
            game.press("Return", lambda: screens.showing("level 1 intro"))
            game.press("Return", lambda: screens.showing("spring"))
            for level in (2, 3, 4):
                game.press("equal", lambda: screens.showing("level %d intro" % level))
                game.press("Return", lambda: screens.showing(LEVEL_PICTURE[level]))
            game.press("equal", lambda: screens.showing("boss intro"))
            game.press("Return", lambda: screens.showing("level 5 intro"))
            game.press("Return", lambda: screens.showing("night"))

        game.start()
        try:
            game.wait_for_log(xs.READY_LINE, 60)
            game.find_window()
            title = screens.wait_for("title", TIMEOUT)
            mark("title")
            time.sleep(4)
            game.press("Down", lambda: screens.now().region_distance(title, 590, 240, 100, 370) > 0.01)
            game.press("Up", lambda: screens.now().region_distance(title, 590, 240, 100, 370) < 0.005)
            time.sleep(1)
            mark("story")
            game.press("Return", lambda: screens.showing("intro"))
            time.sleep(STORY_SECONDS)
            mark("level 1 card")
            game.press("Return", lambda: screens.showing("level 1 intro"))
            time.sleep(1)
            game.press("Return", lambda: screens.showing("spring"))
            mark("crossing")
            play(CROSSING_SECONDS, busy=False)
            mark("levels 2 to 4")
            for level in (2, 3, 4):
                game.press("equal", lambda: screens.showing("level %d intro" % level))
                game.press("Return", lambda: screens.showing(LEVEL_PICTURE[level]))
                play(PEEK_SECONDS, busy=True)
            game.press("equal", lambda: screens.showing("boss intro"))
            mark("boss line")
            time.sleep(BOSS_LINE_SECONDS)
            game.press("Return", lambda: screens.showing("level 5 intro"))
            game.press("Return", lambda: screens.showing("night"))
            # Level 5 in rounds until over a minute is captured: a round ends with the
            # level's clock, or with Zib or the lake; the next starts from the title.
            played, rounds, paused = 0.0, 0, False
            while played < LEVEL5_SECONDS and rounds < MAX_ROUNDS:
                rounds += 1
                mark("level 5 play %d" % rounds)
                began = time.monotonic()
                alive = play(min(BOSS_ROUND_SECONDS, LEVEL5_SECONDS - played + 1), busy=True,
                             pause_after=None if paused else PAUSE_AFTER)
                paused = True
                mark("level 5 end %d" % rounds)
                played += time.monotonic() - began
                if alive and played < LEVEL5_SECONDS:
                    game.press("equal", lambda: screens.showing("boss intro"))
                    game.press("Return", lambda: screens.showing("level 5 intro"))
                    game.press("Return", lambda: screens.showing("night"))
                elif not alive and played < LEVEL5_SECONDS:
                    xs.log("Zib or the lake fell: level 5 again from the title")
                    back_to_level5()
        except xs.Failure as failure:
            xs.log("the run stopped: %s" % failure)
            mark("stopped")
        finally:
            mark("end")
            peak = peak_memory_kb(game.proc.pid)
            game.stop()
            x.close()
    with open(os.path.join(out, "marks.json"), "w") as f:
        json.dump(marks, f, indent=1)
    if peak:
        print("the game's peak resident memory: %.1f MB" % (peak / 1024))
    return raw, marks


def peak_memory_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


if __name__ == "__main__":
    game_dir, out = sys.argv[1], sys.argv[2]
    raw, marks = main(game_dir, out)
    import mixmeter
    sys.exit(mixmeter.report(raw, marks, out, ROOT))
