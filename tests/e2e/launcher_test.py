# The ways a player starts Pinefall outside the build: `make run` on a machine with no
# display, an unreachable X or Wayland one or no sound device; the installed launcher
# (cmake --install with DESTDIR) run from elsewhere with its log in
# $XDG_STATE_HOME/pinefall, reading its data where it was installed; its state folder
# when HOME is unset, the folder is unwritable or was tampered with; a replay named by a
# relative path; two launchers started at once; signals to the launcher; and a display
# that goes away under the game.
# Usage: launcher_test.py --scenario <name> --game-dir <build>/game
#        --build <build> --source <repo> --work <folder>

import argparse
import os
import signal
import stat
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession as xs  # noqa: E402

HARD_TIMEOUT = 120
STARTUP_TIMEOUT = 60
EXIT_TIMEOUT = 20
LAST_LINE = "Game shut down!"
SILENT_LINE = "Playing without sound"
WINDOW_REFUSED = "cannot open its window"
ALREADY_RUNNING = "Pinefall is already running in this folder"
LOST_DISPLAY_LINE = "The display went away: quitting without a teardown"
NOBODY = 65534  # an unprivileged user, for the checks root would pass
QUIT_SIGNALS = [(signal.SIGTERM, "Termination signal: quitting"),
                (signal.SIGINT, "Interrupt signal: quitting"),
                (signal.SIGHUP, "Hang-up signal: quitting")]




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


def free_display():
    """A display number no X server listens on."""
    for number in range(150, 400):
        if not (os.path.exists("/tmp/.X11-unix/X%d" % number) or
                os.path.exists("/tmp/.X%d-lock" % number)):
            return ":%d" % number
    raise xs.Failure("no free display number")


def unreachable_display(args, work):
    """A DISPLAY nobody answers on, or none: no invisible game, no log, a clear line."""
    scratch = os.path.join(work, "game")
    xs.make_scratch(args.game_dir, scratch)
    base = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    nowhere = free_display()
    result = subprocess.run(["bash", os.path.join(args.source, "tools/run-game.sh"), scratch],
                            env=dict(base, DISPLAY=nowhere), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=EXIT_TIMEOUT)
    said = result.stderr.decode()
    xs.log("run-game.sh with DISPLAY=%s: exit %d, said: %s" %
           (nowhere, result.returncode, said.strip()))
    if result.returncode == 0 or "cannot reach the display %s" % nowhere not in said:
        raise xs.Failure("the launcher did not check that the display answers")
    # A Wayland display alone, whose socket is not there: refused before any word of a log.
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    result = subprocess.run(["bash", os.path.join(args.source, "tools/run-game.sh"), scratch],
                            env=dict(base, WAYLAND_DISPLAY="wayland-nowhere",
                                     XDG_RUNTIME_DIR=runtime),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=EXIT_TIMEOUT)
    said = result.stderr.decode()
    xs.log("run-game.sh with a dead WAYLAND_DISPLAY alone: exit %d, said: %s" %
           (result.returncode, said.strip()))
    if result.returncode == 0 or "cannot reach the Wayland display wayland-nowhere" not in said:
        raise xs.Failure("the launcher did not check that the Wayland display is there")
    if "log" in said.lower() or os.path.exists(os.path.join(scratch, "Log.txt")):
        raise xs.Failure("the launcher spoke of a log, or the game ran, on a dead display")
    for display in (nowhere, None):
        env = dict(base, SDL_AUDIODRIVER="dummy")
        if display:
            env["DISPLAY"] = display
        try:
            result = subprocess.run([os.path.join(scratch, "pinefall")], cwd=scratch, env=env,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                    timeout=EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise xs.Failure("the game ran on with DISPLAY=%s and no window" % display)
        said = result.stderr.decode()
        xs.log("the game with DISPLAY=%s: exit %d, said: %s" %
               (display, result.returncode, said.strip()))
        if result.returncode == 0 or WINDOW_REFUSED not in said:
            raise xs.Failure("the game did not fail its start-up without a display")
        if os.path.exists(os.path.join(scratch, "Log.txt")):
            raise xs.Failure("the game wrote a log without a window")


def no_sound(args, work, display, x):
    """`make run` on a machine whose sound device cannot be opened: one start, silent play."""
    scratch = os.path.join(work, "game")
    xs.make_scratch(args.game_dir, scratch)
    game = xs.Player(display, x, scratch,
                     ["bash", os.path.join(args.source, "tools/run-game.sh"), scratch],
                     env={"SDL_AUDIODRIVER": "nonexistent"}, out_name="launcher")
    game.start()
    try:
        game.wait_for_log(xs.READY_LINE, STARTUP_TIMEOUT)
        game.find_window()
        code = game.quit_with_escape(EXIT_TIMEOUT)
    finally:
        game.stop()
    lines = game.log_lines()
    said = game.output()
    xs.log("launcher said: %s" % said.strip().replace("\n", " | "))
    if "log" in said.lower():
        raise xs.Failure("the launcher spoke of a log it does not write: %r" % said)
    if SILENT_LINE not in lines:
        raise xs.Failure("the game did not say it plays without sound: %s" % lines)
    if not lines or lines[-1] != LAST_LINE or code != 0:
        raise xs.Failure("the silent run did not end cleanly (exit %s): %s" % (code, lines[-3:]))


def signals(args, work, display, x):
    """SIGTERM, SIGINT and SIGHUP to the launcher end the game with its teardown."""
    for number, line in QUIT_SIGNALS:
        name = signal.Signals(number).name
        scratch = os.path.join(work, name, "game")
        xs.make_scratch(args.game_dir, scratch)
        game = xs.Player(display, x, scratch,
                         ["bash", os.path.join(args.source, "tools/run-game.sh"), scratch],
                         env={"SDL_AUDIODRIVER": "dummy"}, out_name="launcher")
        game.start()
        try:
            game.wait_for_log(xs.READY_LINE, STARTUP_TIMEOUT)
            os.kill(game.proc.pid, number)
            try:
                code = game.proc.wait(timeout=EXIT_TIMEOUT)
            except subprocess.TimeoutExpired:
                raise xs.Failure("%s to the launcher did not end it" % name)
            try:
                os.killpg(game.proc.pid, 0)
                raise xs.Failure("%s to the launcher left the game running" % name)
            except ProcessLookupError:
                pass
        finally:
            game.stop()
        lines = game.log_lines()
        xs.log("%s: exit %s, log ends %s" % (name, code, lines[-3:]))
        check_clean_end(code, lines, "Log.txt after %s" % name)
        if line not in lines:
            raise xs.Failure("the log does not say %r" % line)


def display_lost(args, work, display, x):
    """The X server goes away under a running game: the log's last line says so."""
    scratch = os.path.join(work, "game")
    xs.make_scratch(args.game_dir, scratch)
    with xs.Xvfb(os.path.join(work, "doomed-xvfb.log")) as doomed:
        own = xs.XDisplay(doomed.display)
        game = xs.Player(doomed.display, own, scratch, [os.path.join(scratch, "pinefall")],
                         env={"SDL_AUDIODRIVER": "dummy"})
        game.start()
        try:
            game.wait_for_log(xs.READY_LINE, STARTUP_TIMEOUT)
            own.close()
            xs.stop_process(doomed.proc)
            try:
                code = game.proc.wait(timeout=EXIT_TIMEOUT)
            except subprocess.TimeoutExpired:
                raise xs.Failure("the game ran on after its display went away")
        finally:
            game.stop()
    lines = game.log_lines()
    xs.log("display gone: exit %s, log ends %s" % (code, lines[-2:]))
    if code == 0 or not lines or lines[-1] != LOST_DISPLAY_LINE:
        raise xs.Failure("the log does not end with why the game stopped: %s" % lines[-3:])


def install_into(args, work):
    """cmake --install into a DESTDIR; the installed tree's root (prefix inside DESTDIR)."""
    prefix = os.path.join(work, "usr")
    destdir = os.path.join(work, "dest")
    env = dict(os.environ, DESTDIR=destdir)
    result = subprocess.run(["cmake", "--install", args.build, "--prefix", prefix], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
    if result.returncode != 0:
        raise xs.Failure("cmake --install failed:\n%s" % result.stdout.decode())
    if os.path.exists(prefix):
        raise xs.Failure("cmake --install ignored DESTDIR and wrote to %s" % prefix)
    return destdir + prefix


STAND_IN = """#!/bin/sh
echo "stand-in game ran in $(pwd -P)"
for arg do echo "stand-in game given: $arg"; done
exit "${PINEFALL_STAND_IN_STATUS:-0}"
"""


def fake_getent(folder, home):
    """A getent on PATH whose password database gives `home` (or nothing)."""
    os.makedirs(folder)
    path = os.path.join(folder, "getent")
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + ("echo 'player:x:0:0::%s:/bin/sh'\n" % home if home else "exit 2\n"))
    os.chmod(path, 0o755)
    return folder


def state_folder(args, work):
    """The installed launcher's state folder, with a stand-in for the game."""
    root = install_into(args, work)
    launcher = os.path.join(root, "bin/pinefall")
    with open(os.path.join(root, "libexec/pinefall/pinefall"), "w") as f:
        f.write(STAND_IN)
    data = os.path.join(root, "share/pinefall")
    for folder, _, _ in os.walk(work):
        os.chmod(folder, 0o755)  # nobody reaches the launcher and the data
    shared = "/tmp/.local/state/pinefall"
    shared_before = os.path.lexists(shared)

    def place(name, mode=0o755, owner=0):
        path = os.path.join(work, "cases", name)
        os.makedirs(path)
        os.chmod(path, mode)
        os.chown(path, owner, owner)
        return path

    def run(env, user=0, options=(), cwd="/"):
        command = [launcher] + list(options)
        if user:
            command = ["setpriv", "--reuid=%d" % user, "--regid=%d" % user, "--clear-groups",
                       "--"] + command
        full = {"PATH": env.pop("PATH", os.environ["PATH"]), "SDL_VIDEODRIVER": "dummy"}
        full.update(env)
        result = subprocess.run(command, env=full, cwd=cwd, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=EXIT_TIMEOUT)
        return result.returncode, result.stdout.decode(), result.stderr.decode()

    def expect(what, outcome, code, ran_in=None, said=None):
        got_code, out, err = outcome
        xs.log("%s: exit %d, out %r, said %r" % (what, got_code, out.strip(), err.strip()))
        if got_code != code:
            raise xs.Failure("%s: exit %d, not %d" % (what, got_code, code))
        ran = [line for line in out.splitlines() if line.startswith("stand-in game ran in")]
        if ran_in is None and ran:
            raise xs.Failure("%s: the game was started: %s" % (what, ran))
        if ran_in is not None and ran != ["stand-in game ran in " + os.path.realpath(ran_in)]:
            raise xs.Failure("%s: the game did not run once in %s: %s" % (what, ran_in, ran))
        if said and said not in err:
            raise xs.Failure("%s: the launcher did not say %r" % (what, said))

    # HOME and XDG_STATE_HOME unset: the home the password database gives, made private.
    home = place("pwhome")
    outcome = run({"PATH": fake_getent(os.path.join(work, "getent-home"), home) + ":" +
                   os.environ["PATH"]})
    state = os.path.join(home, ".local/state/pinefall")
    expect("HOME unset", outcome, 0, ran_in=state)
    for folder in (state, os.path.dirname(state)):
        if stat.S_IMODE(os.stat(folder).st_mode) != 0o700:
            raise xs.Failure("%s is not private: %o" % (folder, os.stat(folder).st_mode))
    expect("no home in the password database either",
           run({"PATH": fake_getent(os.path.join(work, "getent-none"), None) + ":" +
                os.environ["PATH"]}),
           1, said="cannot tell where your home folder is")
    expect("HOME unset for a user whose home cannot be made", run({}, user=NOBODY), 1,
           said="cannot create its folder /nonexistent/.local/state/pinefall")
    if not shared_before and os.path.lexists(shared):
        raise xs.Failure("the launcher used the shared %s" % shared)

    # Folders it must not use, each with an old log that once made it start twice.
    readonly = place("readonly")
    expect("read-only XDG_STATE_HOME", run({"XDG_STATE_HOME": readonly}, user=NOBODY), 1,
           said="cannot create its folder %s/pinefall" % readonly)
    cases = [("unwritable", 0o500, NOBODY, NOBODY, "cannot write to its folder"),
             ("someone else's", 0o755, 0, NOBODY, "not a folder of yours"),
             ("writable by others", 0o777, 0, 0, "other users can write to it")]
    for name, mode, owner, user, said in cases:
        parent = place(name, owner=user)
        folder = os.path.join(parent, "pinefall")
        os.makedirs(folder)
        with open(os.path.join(folder, "Log.txt"), "w") as f:
            f.write("DirectSound Initialize failed\nError Initializing DirectSound\n")
        os.chmod(folder, mode)
        os.chown(folder, owner, owner)
        expect("a state folder %s" % name, run({"XDG_STATE_HOME": parent}, user=user), 1,
               said=said)

    # The links into the data an earlier release made go (they would dangle once the game
    # is removed); the player's own files and links stay; the game's status is the
    # launcher's.
    parent = place("earlier", mode=0o700)
    folder = os.path.join(parent, "pinefall")
    os.makedirs(os.path.join(folder, "replays"))
    old_links = sorted(os.listdir(data))
    for name in old_links:
        os.symlink(os.path.join(data, name), os.path.join(folder, name + ".old"))
    os.symlink("/etc/hostname", os.path.join(folder, "players-own-link"))
    expect("links of an earlier release",
           run({"XDG_STATE_HOME": parent, "PINEFALL_STAND_IN_STATUS": "1"}), 1, ran_in=folder)
    left = sorted(os.listdir(folder))
    if left != ["players-own-link", "replays"]:
        raise xs.Failure("the state folder after the launcher holds %s" % left)
    xs.log("%d links into the data removed; the player's own link and files kept" %
           len(old_links))

    # A replay named from the folder the player stands in reaches the game as that file.
    here = os.path.join(work, "cases", "here")
    os.makedirs(here)
    for options, given in ((["--replay", "my game.replay", "--fast"],
                            [os.path.join(here, "my game.replay"), "--fast"]),
                           (["--replay", "../here/b.replay"],
                            [os.path.join(here, "../here/b.replay")]),
                           (["--replay", "/abs/c.replay"], ["/abs/c.replay"])):
        code, out, err = run({"XDG_STATE_HOME": parent}, options=options, cwd=here)
        got = [line[len("stand-in game given: "):] for line in out.splitlines()
               if line.startswith("stand-in game given: ")]
        xs.log("launcher %s from %s: the game was given %s" % (options, here, got))
        if code != 0 or got != ["--replay"] + given:
            raise xs.Failure("launcher %s: exit %d, the game was given %s, not %s" %
                             (options, code, got, ["--replay"] + given))


def install(args, work, display, x):
    """cmake --install into a DESTDIR, then the installed launcher from another folder."""
    root = install_into(args, work)
    expected = ["bin/pinefall", "share/pinefall/newsprites/MainScreen.jpg",
                "share/pinefall/newsounds/titlebackground.wav", "share/pinefall/hit1.wav",
                "share/applications/io.github.pinefall.Pinefall.desktop",
                "share/icons/hicolor/128x128/apps/pinefall.png"]
    missing = [p for p in expected if not os.path.isfile(os.path.join(root, p))]
    if missing:
        raise xs.Failure("not installed: %s" % missing)
    if not os.access(os.path.join(root, "bin/pinefall"), os.X_OK):
        raise xs.Failure("bin/pinefall is not executable")
    with open(os.path.join(root, "bin/pinefall")) as f:
        if "@PINEFALL_" in f.read():
            raise xs.Failure("bin/pinefall holds an unfilled @...@ of its template")
    with open(os.path.join(root, "share/icons/hicolor/128x128/apps/pinefall.png"), "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", head[16:24]) != (128, 128):
        raise xs.Failure("the icon is not a 128x128 PNG")
    with open(os.path.join(root, "share/applications/io.github.pinefall.Pinefall.desktop")) as f:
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
        game.wait_for_log(xs.READY_LINE, STARTUP_TIMEOUT, log_dir=log_dir)
        game.find_window()
        code = game.quit_with_escape(EXIT_TIMEOUT)
    finally:
        game.stop()
    check_clean_end(code, game.log_lines(log_dir), os.path.join(log_dir, "Log.txt"))
    if os.path.exists(os.path.join(elsewhere, "Log.txt")):
        raise xs.Failure("the installed game wrote its log in the folder it was started from")
    # The data was read where it was installed: nothing of it, and no link, in the state
    # folder, and no word of a log from the launcher.
    links = [name for name in os.listdir(log_dir) if os.path.islink(os.path.join(log_dir, name))]
    if links or "Log.txt" not in os.listdir(log_dir):
        raise xs.Failure("the state folder holds %s (links: %s)" % (os.listdir(log_dir), links))
    if "log" in game.output().lower():
        raise xs.Failure("the launcher spoke of a log: %r" % game.output())
    xs.log("the installed game ran from %s, read its data from %s and logged to %s, "
           "which holds %s" % (elsewhere, os.path.join(root, "share/pinefall"), log_dir,
                               sorted(os.listdir(log_dir))))


ROUNDS = 3  # of two launchers started at once


def two_at_once(args, work):
    """Two installed launchers started at once, for one player: one game runs, the
    other says so and stops, and neither trips over the other."""
    root = install_into(args, work)
    state = os.path.join(work, "state")
    env = dict(os.environ, XDG_STATE_HOME=state, SDL_VIDEODRIVER="dummy",
               SDL_AUDIODRIVER="dummy")
    log_dir = os.path.join(state, "pinefall")
    for round_number in range(1, ROUNDS + 1):
        outs = [os.path.join(work, "round%d-%d.out" % (round_number, i)) for i in (1, 2)]
        procs = []
        for out in outs:
            with open(out, "wb") as f:
                procs.append(subprocess.Popen([os.path.join(root, "bin/pinefall")], env=env,
                                              cwd=work, stdin=subprocess.DEVNULL, stdout=f,
                                              stderr=subprocess.STDOUT,
                                              start_new_session=True))
        try:
            deadline = time.monotonic() + STARTUP_TIMEOUT
            stopped = []
            while time.monotonic() < deadline and not stopped:
                stopped = [p for p in procs if p.poll() is not None]
                time.sleep(0.1)
            if len(stopped) != 1:
                raise xs.Failure("round %d: %d of the two launchers ended" %
                                 (round_number, len(stopped)))
            loser = stopped[0]
            runner = procs[1 - procs.index(loser)]
            with open(outs[procs.index(loser)], errors="replace") as f:
                said = f.read()
            if loser.returncode != 1 or ALREADY_RUNNING not in said:
                raise xs.Failure("round %d: the second launcher ended with %s, saying %r" %
                                 (round_number, loser.returncode, said))
            while xs.READY_LINE not in read_log(log_dir):
                if time.monotonic() > deadline or runner.poll() is not None:
                    raise xs.Failure("round %d: the first game did not start" % round_number)
                time.sleep(0.1)
            runner.send_signal(signal.SIGTERM)
            code = runner.wait(timeout=EXIT_TIMEOUT)
        finally:
            for p in procs:
                xs.stop_process(p, group=True)
        check_clean_end(code, read_log(log_dir), "round %d's Log.txt" % round_number)
        xs.log("round %d: one game ran and ended cleanly; the other said %r" %
               (round_number, said.strip()))
        for out in outs:
            with open(out, errors="replace") as f:
                text = f.read()
            if "File exists" in text or "ln:" in text:
                raise xs.Failure("round %d: a launcher tripped: %r" % (round_number, text))


def read_log(folder):
    try:
        with open(os.path.join(folder, "Log.txt"), errors="replace") as f:
            return f.read().split("\n")[:-1]
    except FileNotFoundError:
        return []


SCENARIOS = {"no-display": no_display, "unreachable-display": unreachable_display,
             "state-folder": state_folder, "no-sound": no_sound, "signals": signals,
             "display-lost": display_lost, "install": install, "two-at-once": two_at_once}
NEEDS_NO_SCREEN = {"no-display", "unreachable-display", "state-folder", "two-at-once"}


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

    xs.fresh_work_folder(args.work, HARD_TIMEOUT)

    def play():
        if args.scenario in NEEDS_NO_SCREEN:
            SCENARIOS[args.scenario](args, args.work)
        else:
            xs.in_virtual_screen(args.work, lambda x, display: SCENARIOS[args.scenario](
                args, args.work, display, x))

    return xs.verdict(play, args.work)

if __name__ == "__main__":
    sys.exit(main())
