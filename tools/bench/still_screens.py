#!/usr/bin/python3
# Processor time of the shipped binary on the screens that stand still (title, help,
# credits, the game intro, the level intro, Zib's death and the lake's death), and its
# peak resident memory after a game, in a real window under Xvfb with keys through
# xdotool (screens told apart by ImageMagick). The game presents every frame; what a still screen costs is what the
# backend's saving of unchanged frames leaves.
#
# Usage: still_screens.py <staged game folder> [seconds per screen]
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

GOAL_PERCENT = 1.0      # of one core, on a screen that does not move
GOAL_PEAK_MB = 64.0     # VmHWM of the whole run
SETTLE_SECONDS = 2.0    # after a key, before measuring: music starts, the frame settles
MATCH_RMSE = 0.12       # a screenshot this near a picture (0..1, at 256x192) shows it
CLK_TCK = os.sysconf("SC_CLK_TCK")


def figure(name, value, unit, goal):
    print("FIGURE %s: %.3f %s (goal < %.3f %s; %.2fx of the goal) %s" % (
        name, value, unit, goal, unit, value / goal, "MET" if value < goal else "MISSED"),
        flush=True)


def start_xvfb():
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 30
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        if select.select([read_end], [], [], 0.5)[0]:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
    os.close(read_end)
    if not number.strip().isdigit():
        proc.kill()
        sys.exit("Xvfb did not start")
    return proc, ":" + number.strip().decode()


def cpu_ticks(pid, task=None):
    path = "/proc/%d/stat" % pid if task is None else "/proc/%d/task/%s/stat" % (pid, task)
    with open(path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def threads(pid):
    result = {}
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/comm" % (pid, task)) as f:
                result[task] = (f.read().strip(), cpu_ticks(pid, task))
        except OSError:
            pass
    return result


def measure(pid, seconds):
    """Share of one core the process used over `seconds`, and the busiest threads."""
    before, threads_before, start = cpu_ticks(pid), threads(pid), time.monotonic()
    time.sleep(seconds)
    after, threads_after, span = cpu_ticks(pid), threads(pid), time.monotonic() - start
    busiest = []
    for task, (name, ticks) in threads_after.items():
        used = ticks - threads_before.get(task, (name, 0))[1]
        if used > 0:
            busiest.append("%s %.1f%%" % (name, 100.0 * used / CLK_TCK / span))
    return 100.0 * (after - before) / CLK_TCK / span, busiest


def vm_hwm_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


class Game:
    def __init__(self, stage, display, folder):
        self.env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        self.env.pop("SDL_VIDEODRIVER", None)
        self.folder = folder
        for name in os.listdir(stage):
            if name not in ("Log.txt", "pinefall"):
                os.symlink(os.path.join(os.path.abspath(stage), name), os.path.join(folder, name))
        self.proc = subprocess.Popen([os.path.join(os.path.abspath(stage), "pinefall")],
                                     cwd=folder, env=self.env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        # A search can fail while the X server still clears away the windows of a
        # client that was killed just before: a few tries.
        for _ in range(5):
            found = self.xdotool("search", "--sync", "--onlyvisible", "--name", "^Pinefall$",
                                 check=False).split()
            if found or self.proc.poll() is not None:
                break
            time.sleep(0.5)
        if not found:
            self.proc.kill()
            self.proc.wait()
            sys.exit("the game's window never showed")
        self.window = found[0]
        self.xdotool("windowfocus", "--sync", self.window)
        self.wait_for_log("Game Specific Objects Initialized")

    def xdotool(self, *args, check=True):
        return subprocess.run(["xdotool"] + list(args), env=self.env, check=check, timeout=30,
                              capture_output=True, text=True).stdout

    def log(self):
        try:
            with open(os.path.join(self.folder, "Log.txt")) as f:
                return f.read()
        except OSError:
            return ""

    def wait_for_log(self, line, timeout=30):
        deadline = time.monotonic() + timeout
        while line not in self.log():
            if time.monotonic() > deadline or self.proc.poll() is not None:
                sys.exit("the game never wrote %r" % line)
            time.sleep(0.1)

    def press(self, *keys):
        for key in keys:
            self.xdotool("keydown", key)
            time.sleep(0.1)
            self.xdotool("keyup", key)
            time.sleep(0.1)

    def showing(self, picture):
        """Whether the screen shows the game's picture `picture` (HUD and all)."""
        shot = os.path.join(self.folder, "shot.png")
        subprocess.run(["import", "-window", "root", "-resize", "256x192!", shot],
                       env=self.env, check=True, timeout=30)
        result = subprocess.run(
            ["compare", "-metric", "RMSE", shot,
             "(", os.path.join(self.folder, picture), "-resize", "256x192!", ")", "null:"],
            capture_output=True, text=True, timeout=30)
        try:
            return float(result.stderr.split("(")[1].split(")")[0]) < MATCH_RMSE
        except (IndexError, ValueError):
            return False

    def until_showing(self, picture, timeout):
        """Plays on until the screen shows `picture`; a level whose time ran out (a line
        in the log) is followed into the next. False if it never came."""
        deadline = time.monotonic() + timeout
        levels_ended = self.log().count("leveltime")
        while time.monotonic() < deadline:
            if self.showing(picture):
                return True
            if self.log().count("leveltime") != levels_ended:
                levels_ended = self.log().count("leveltime")
                time.sleep(0.5)
                self.press("Return")  # the next level's intro: play on
            time.sleep(0.5)
        return False


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__ if __doc__ else "usage: still_screens.py <staged game folder> [seconds]")
    stage = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    for tool in ("Xvfb", "xdotool", "import", "compare"):
        if not shutil.which(tool):
            sys.exit("%s is needed" % tool)
    xvfb, display = start_xvfb()
    folder = tempfile.mkdtemp(prefix="pinefall-still-")
    game = None
    results = []
    try:
        game = Game(stage, display, folder)
        pid = game.proc.pid

        def still(name, *keys):
            game.press(*keys)
            time.sleep(SETTLE_SECONDS)
            percent, busiest = measure(pid, seconds)
            results.append((name, percent))
            print("%-14s %5.2f%% of a core over %.0f s  (%s)" % (
                name, percent, seconds, ", ".join(busiest)), flush=True)

        still("title")
        still("help", "Down", "Return")
        still("credits", "Escape", "Down", "Return")
        still("game intro", "Escape", "Up", "Up", "Return")
        still("level 1 intro", "Return")

        # Zib stands still under his own pinecones until they have taken all his health.
        game.press("Return")
        percent, _ = measure(pid, 3.0)
        print("%-14s %5.2f%% of a core over 3 s" % ("level 1 play", percent), flush=True)
        for _ in range(12):
            game.press("f")
        if not game.until_showing("zibdeath.jpg", 30):
            sys.exit("Zib did not die")
        still("Zib's death")

        # A new game in which nobody throws: the lake fills with trash.
        game.press("Return")  # back to the title
        game.press("Return", "Return", "Return")  # game intro, level intro, play
        if not game.until_showing("lakedeath.jpg", 150):
            sys.exit("the lake did not die")
        still("lake's death")

        peak = vm_hwm_mb(pid)
        print("peak resident memory (VmHWM) after two games: %.1f MB" % peak, flush=True)
        game.press("Return")
        game.xdotool("keydown", "Escape")  # the window goes at once: no key-up to send
        code = game.proc.wait(timeout=30)
        game.xdotool("keyup", "Escape", check=False)
        if code != 0 or not game.log().endswith("\nGame shut down!\n"):
            sys.exit("the game did not quit cleanly (exit code %d)" % code)

        worst = max(results, key=lambda r: r[1])
        figure("CPU on a still screen, busiest of %d (%s)" % (len(results), worst[0]),
               worst[1], "% of a core", GOAL_PERCENT)
        figure("peak resident memory of the game (VmHWM)", peak, "MB", GOAL_PEAK_MB)
    finally:
        if game and game.proc.poll() is None:
            game.proc.kill()
            game.proc.wait()
        xvfb.send_signal(signal.SIGTERM)
        xvfb.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
