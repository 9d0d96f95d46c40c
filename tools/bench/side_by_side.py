#!/usr/bin/python3
"""The four figures of the performance table, each beside its anchor measured in the same
run on the same machine, as a ratio:

- start-up, from launch to the "Game Specific Objects Initialized" line, against a bare
  SDL program that starts video and audio, opens a desktop full-screen window, makes a
  renderer and presents one frame (goal: at most 1.2 times as long);
- peak resident memory (VmHWM) of a game taken from the title into level 1, against a
  small packaged SDL arcade game on its demo screen (goal: under 64 MB);
- CPU on the still title screen, against that game on its demo screen (goal: under 1 %
  of a core);
- CPU in level 1 play, against a bare SDL program paced like the game that draws a
  full-screen picture and 20 sprites every frame (goal: at most 1.3 times as much).

Everything runs in a real window under its own Xvfb, sound on SDL's dummy driver.
Usage: side_by_side.py <bench build folder> <staged game folder>
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import still_screens  # noqa: E402  (Xvfb, CPU and memory readings, the scripted game)

STARTS = 7                  # start-ups of each program, taken in turns
POLL_SECONDS = 0.001        # how often a start-up is checked for being done
STILL_SECONDS = 20.0
PLAY_SECONDS = 15.0
SETTLE_SECONDS = 3.0
ANCHOR_SETTLE_SECONDS = 10.0  # the arcade game's own title gives way to its demo
ANCHOR_GAME = "kobodl"        # Kobo Deluxe, from Debian's kobodeluxe package
WORLD_READY = "Game Specific Objects Initialized"

GOAL_STARTUP_RATIO = 1.2
GOAL_PEAK_MB = 64.0
GOAL_STILL_PERCENT = 1.0
GOAL_PLAY_RATIO = 1.3


def row(name, value, unit, anchor_name, anchor, goal_text, met):
    ratio = value / anchor if anchor else float("nan")
    print("FIGURE %s: %.2f %s; %s: %.2f %s; %.2fx the anchor; goal %s: %s" % (
        name, value, unit, anchor_name, anchor, unit, ratio, goal_text,
        "MET" if met else "MISSED"), flush=True)


def ended(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGKILL)
    proc.wait()


def time_until(command, cwd, env, done):
    """Milliseconds from launching `command` until done() holds."""
    start = time.monotonic()
    proc = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        while not done():
            if proc.poll() is not None:
                sys.exit("%s ended before it was up" % command[0])
            if time.monotonic() - start > 60:
                sys.exit("%s never came up" % command[0])
            time.sleep(POLL_SECONDS)
        return (time.monotonic() - start) * 1000.0
    finally:
        ended(proc)


def file_holds(path, text):
    try:
        with open(path) as f:
            return text in f.read()
    except OSError:
        return False


def startups(bench, stage, env, scratch):
    game_dir = os.path.join(scratch, "game")
    os.mkdir(game_dir)
    for name in os.listdir(stage):
        if name not in ("Log.txt", "pinefall"):
            os.symlink(os.path.join(stage, name), os.path.join(game_dir, name))
    log = os.path.join(game_dir, "Log.txt")
    marker = os.path.join(scratch, "bare-presented")
    game_ms, bare_ms = [], []
    for _ in range(STARTS):
        for path in (log, marker):
            if os.path.exists(path):
                os.remove(path)
        game_ms.append(time_until([os.path.join(stage, "pinefall")], game_dir, env,
                                  lambda: file_holds(log, WORLD_READY)))
        bare_ms.append(time_until([os.path.join(bench, "bare_startup"), marker], scratch, env,
                                  lambda: file_holds(marker, "presented")))
    print("start-up, %d each: game %s ms; bare program %s ms" % (
        STARTS, " ".join("%.0f" % t for t in sorted(game_ms)),
        " ".join("%.0f" % t for t in sorted(bare_ms))), flush=True)
    return statistics.median(game_ms), statistics.median(bare_ms)


def game_figures(stage, display, scratch):
    """CPU on the still title, CPU in level 1 play, and the peak memory after both."""
    folder = os.path.join(scratch, "played")
    os.mkdir(folder)
    game = still_screens.Game(stage, display, folder)
    try:
        time.sleep(SETTLE_SECONDS)
        title, title_threads = still_screens.measure(game.proc.pid, STILL_SECONDS)
        print("game, still title: %.2f%% of a core (%s)" % (title, ", ".join(title_threads)),
              flush=True)
        game.press("Return", "Return", "Return")  # game intro, level 1 intro, play
        time.sleep(1.0)
        play, play_threads = still_screens.measure(game.proc.pid, PLAY_SECONDS)
        print("game, level 1 play: %.2f%% of a core (%s)" % (play, ", ".join(play_threads)),
              flush=True)
        peak = still_screens.vm_hwm_mb(game.proc.pid)
        return title, play, peak
    finally:
        ended(game.proc)


def anchor_game(env, scratch):
    """CPU and peak memory of the packaged arcade game on its demo screen; None if it is
    absent or does not stay up (two tries, its last words printed)."""
    program = shutil.which(ANCHOR_GAME) or shutil.which(ANCHOR_GAME, path="/usr/games")
    if not program:
        print("%s (Debian's kobodeluxe) is not installed" % ANCHOR_GAME, flush=True)
        return None
    for attempt in range(2):
        home = os.path.join(scratch, "home-%d" % attempt)
        os.mkdir(home)
        output = os.path.join(home, "output.txt")
        with open(output, "w") as sink:
            proc = subprocess.Popen([program], cwd=home, env=dict(env, HOME=home),
                                    stdout=sink, stderr=subprocess.STDOUT)
        try:
            time.sleep(ANCHOR_SETTLE_SECONDS)
            if proc.poll() is None:
                cpu, _ = still_screens.measure(proc.pid, STILL_SECONDS)
                return cpu, still_screens.vm_hwm_mb(proc.pid)
            with open(output) as f:
                print("%s ended with %s: %s" % (ANCHOR_GAME, proc.returncode, f.read()[-300:]),
                      flush=True)
        finally:
            ended(proc)
    return None


def bare_play(bench, stage, env):
    seconds = SETTLE_SECONDS + PLAY_SECONDS + 5
    proc = subprocess.Popen([os.path.join(bench, "bare_paced_sprites"),
                             os.path.join(stage, "springbackground.png"),
                             os.path.join(stage, "newsprites", "zib_72x128.png"), str(seconds)],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(SETTLE_SECONDS)
        cpu, _ = still_screens.measure(proc.pid, PLAY_SECONDS)
        return cpu
    finally:
        ended(proc)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    bench, stage = (os.path.abspath(p) for p in sys.argv[1:3])
    for tool in ("Xvfb", "xdotool", "import", "compare"):
        if not shutil.which(tool):
            sys.exit("%s is needed" % tool)
    xvfb, display = still_screens.start_xvfb()
    scratch = tempfile.mkdtemp(prefix="pinefall-side-by-side-")
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    try:
        game_start, bare_start = startups(bench, stage, env, scratch)
        title, play, peak = game_figures(stage, display, scratch)
        bare = bare_play(bench, stage, env)
        print("bare paced program, 20 sprites: %.2f%% of a core" % bare, flush=True)
        anchor = anchor_game(env, scratch)
        if anchor:
            print("%s on its demo screen: %.2f%% of a core, peak %.1f MB" % (
                ANCHOR_GAME, anchor[0], anchor[1]), flush=True)
        else:
            print("memory and still-screen figures have no anchor", flush=True)
        anchor_cpu, anchor_mb = anchor if anchor else (float("nan"), float("nan"))

        row("start-up to \"%s\" (median of %d)" % (WORLD_READY, STARTS), game_start, "ms",
            "bare SDL program", bare_start, "<= %.1fx" % GOAL_STARTUP_RATIO,
            game_start <= GOAL_STARTUP_RATIO * bare_start)
        row("peak resident memory (VmHWM), title and level 1", peak, "MB",
            ANCHOR_GAME + " on its demo screen", anchor_mb, "< %.0f MB" % GOAL_PEAK_MB,
            peak < GOAL_PEAK_MB)
        row("CPU on the still title screen", title, "% of a core",
            ANCHOR_GAME + " on its demo screen", anchor_cpu, "< %.1f %%" % GOAL_STILL_PERCENT,
            title < GOAL_STILL_PERCENT)
        row("CPU in level 1 play", play, "% of a core", "bare paced program, 20 sprites", bare,
            "<= %.1fx" % GOAL_PLAY_RATIO, play <= GOAL_PLAY_RATIO * bare)
    finally:
        xvfb.send_signal(signal.SIGTERM)
        xvfb.wait()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
