# The ways a player starts Pinefall outside the build: `make run` on a machine with no
# display or no sound device, and the installed launcher (cmake --install with DESTDIR)
# run from elsewhere with its log in $XDG_STATE_HOME/pinefall.
# Usage: launcher_test.py --scenario no-display|no-sound|install --game-dir <build>/game
#        --build <build> --source <repo> --work <folder>

import argparse
import os
import shutil
import signal
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession as xs  # noqa: E402

HARD_TIMEOUT = 120
STARTUP_TIMEOUT = 60
EXIT_TIMEOUT = 20
READY_LINE = "Game Specific Objects Initialized"
LAST_LINE = "Game shut down!"
NO_SOUND_NOTICE = "no sound device"


def quit_with_escape(game):
    """Holds Escape until the program (launcher and game) has ended; its exit code."""
    game.key_down("Escape")
    try:
        return game.proc.wait(timeout=EXIT_TIMEOUT)
    except subprocess.TimeoutExpired:
        raise xs.Failure("Escape did not end the game within %d s" % EXIT_TIMEOUT)
    finally:
        game.key_up("Escape")


def check_clean_end(code, lines, where):
    if code != 0:
        raise xs.Failure("exit code %s" % code)
    if not lines or lines[-1] != LAST_LINE:
        raise xs.Failure("%s does not end with %r: %s" % (where, LAST_LINE, lines[-3:]))
    if any("fail" in line.lower() or "error" in line.lower() for line in lines):
        raise xs.Failure("%s has error lines: %s" % (where, lines))


def no_display(args, work):
    """`make run` with no screen says so and points at `make demo`."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    scratch = os.path.join(work, "game")
    xs.make_scratch(args.game_dir, scratch)
    result = subprocess.run(["bash", os.path.join(args.source, "tools/run-game.sh"), scratch],
                            env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=EXIT_TIMEOUT)
    said = result.stderr.decode()
    xs.log("run-game.sh without a display: exit %d, said: %s" % (result.returncode, said.strip()))
    if result.returncode == 0:
        raise xs.Failure("the launcher claimed success without a display")
    if "DISPLAY" not in said or "make demo" not in said:
        raise xs.Failure("the launcher did not explain the missing display and offer make demo")
    if os.path.exists(os.path.join(scratch, "Log.txt")):
        raise xs.Failure("the game was started without a display")


def no_sound(args, work, display, x):
    """`make run` on a machine whose sound device cannot be opened plays on without sound."""
    scratch = os.path.join(work, "game")
    xs.make_scratch(args.game_dir, scratch)
    game = xs.Player(display, x, scratch,
                     ["bash", os.path.join(args.source, "tools/run-game.sh"), scratch],
                     env={"SDL_AUDIODRIVER": "nonexistent"}, out_name="launcher")
    game.start()
    try:
        deadline = time.monotonic() + STARTUP_TIMEOUT
        while NO_SOUND_NOTICE not in game.output():
            if game.proc.poll() is not None or time.monotonic() > deadline:
                raise xs.Failure("the launcher did not restart the game without sound; it "
                                 "said: %r; log: %s" % (game.output(), game.log_lines()))
            time.sleep(0.1)
        game.wait_for_log(READY_LINE, STARTUP_TIMEOUT)
        game.find_window()
        code = quit_with_escape(game)
    finally:
        game.stop()
    lines = game.log_lines()
    xs.log("launcher said: %s" % game.output().strip().replace("\n", " | "))
    check_clean_end(code, lines, "Log.txt of the silent run")
    if "DirectSound Initialized" not in lines:
        raise xs.Failure("the second run did not start its (silent) sound")


def install(args, work, display, x):
    """cmake --install into a DESTDIR, then the installed launcher from another folder."""
    prefix = os.path.join(work, "usr")
    destdir = os.path.join(work, "dest")
    env = dict(os.environ, DESTDIR=destdir)
    result = subprocess.run(["cmake", "--install", args.build, "--prefix", prefix], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
    if result.returncode != 0:
        raise xs.Failure("cmake --install failed:\n%s" % result.stdout.decode())
    root = destdir + prefix
    if os.path.exists(prefix):
        raise xs.Failure("cmake --install ignored DESTDIR and wrote to %s" % prefix)
    expected = ["bin/pinefall", "share/pinefall/newsprites/MainScreen.jpg",
                "share/pinefall/newsounds/titlebackground.wav", "share/pinefall/hit1.wav",
                "share/applications/pinefall.desktop",
                "share/icons/hicolor/128x128/apps/pinefall.png"]
    missing = [p for p in expected if not os.path.isfile(os.path.join(root, p))]
    if missing:
        raise xs.Failure("not installed: %s" % missing)
    if not os.access(os.path.join(root, "bin/pinefall"), os.X_OK):
        raise xs.Failure("bin/pinefall is not executable")
    with open(os.path.join(root, "share/icons/hicolor/128x128/apps/pinefall.png"), "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", head[16:24]) != (128, 128):
        raise xs.Failure("the icon is not a 128x128 PNG")
    with open(os.path.join(root, "share/applications/pinefall.desktop")) as f:
        entry = f.read().splitlines()
    for line in ("[Desktop Entry]", "Type=Application", "Exec=pinefall", "Icon=pinefall"):
        if line not in entry:
            raise xs.Failure("the menu entry lacks %r" % line)
    xs.log("installed under DESTDIR: launcher, data, menu entry and icon")

    elsewhere = os.path.join(work, "elsewhere")
    state = os.path.join(work, "state")
    os.makedirs(elsewhere)
    game = xs.Player(display, x, elsewhere, [os.path.join(root, "bin/pinefall")],
                     env={"XDG_STATE_HOME": state, "SDL_AUDIODRIVER": "dummy"},
                     out_name="launcher")
    log_dir = os.path.join(state, "pinefall")
    game.start()
    try:
        game.wait_for_log(READY_LINE, STARTUP_TIMEOUT, log_dir=log_dir)
        game.find_window()
        code = quit_with_escape(game)
    finally:
        game.stop()
    check_clean_end(code, game.log_lines(log_dir), os.path.join(log_dir, "Log.txt"))
    if os.path.exists(os.path.join(elsewhere, "Log.txt")):
        raise xs.Failure("the installed game wrote its log in the folder it was started from")
    xs.log("the installed game ran from %s and logged to %s" % (elsewhere, log_dir))


SCENARIOS = {"no-display": no_display, "no-sound": no_sound, "install": install}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--scenario", choices=sorted(SCENARIOS), required=True)
    parser.add_argument("--game-dir", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    for name in ("game_dir", "build", "source", "work"):
        setattr(args, name, os.path.abspath(getattr(args, name)))

    def out_of_time(*_):
        raise xs.Failure("the whole run took longer than %d s" % HARD_TIMEOUT)

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(HARD_TIMEOUT)
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    try:
        if args.scenario == "no-display":
            no_display(args, args.work)
        else:
            with xs.Xvfb(os.path.join(args.work, "xvfb.log")) as xvfb:
                x = xs.XDisplay(xvfb.display)
                try:
                    SCENARIOS[args.scenario](args, args.work, xvfb.display, x)
                finally:
                    x.close()
    except xs.Failure as failure:
        xs.log("FAILED: %s" % failure)
        xs.log("what the run left is in %s" % args.work)
        return 1
    xs.log("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
