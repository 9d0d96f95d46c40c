# The installed Debian package as a player meets it: the menu entry's command, found on
# a player's PATH, started from another folder in a virtual screen (Xvfb) with a fresh
# home folder and SDL's disk audio driver. The launcher must make the state folder under
# ~/.local/state (private), and the game read its data where it was installed: the home
# folder must then hold only the files the game writes as it plays, and no link. The
# game's window must carry the class the menu entry names, the title must show with its
# HUD, Escape must end the game with status 0, and the log in the state folder must hold
# the whole start-up and teardown.
# Usage: installed_smoke.py --desktop-file <installed .desktop> --data <installed data>
#                           --work <folder>

import argparse
import os
import shutil
import stat
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import play_test  # noqa: E402  (the log's expected lines and the screen checks)
import xsession as xs  # noqa: E402

HARD_TIMEOUT = 180
STARTUP_TIMEOUT = 60
SCREEN_TIMEOUT = 30
EXIT_TIMEOUT = 20
# A player's PATH on Debian: the menu entry's bare command is found in /usr/games.
PLAYER_PATH = "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"
# The launcher's own choices, which the player must not have made for it.
UNSET = ("XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "PINEFALL_GAME_DIR")
# What the game's own play may leave in a home folder: its log and replays, its
# settings and its best scores.
PLAYERS_FILES = (".local/state/pinefall/Log.txt", ".local/state/pinefall/replays/",
                 ".config/pinefall/settings", ".local/share/pinefall/scores")


def desktop_entry(path):
    """The [Desktop Entry] group's keys."""
    keys = {}
    with open(path) as f:
        for line in f.read().splitlines():
            if "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                keys[key.strip()] = value.strip()
    return keys


def menu_command(entry):
    """The program the menu entry starts, as a player's PATH finds it."""
    exec_line = entry.get("Exec", "").split()
    if not exec_line:
        raise xs.Failure("the menu entry has no Exec line")
    program = shutil.which(exec_line[0], path=PLAYER_PATH)
    if not program:
        raise xs.Failure("the menu entry's %r is not on a player's PATH" % exec_line[0])
    return program


def window_class(player):
    """The WM_CLASS the game's window carries (xprop's words)."""
    result = subprocess.run(["xprop", "-id", str(player.window), "WM_CLASS"],
                            env=player.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            timeout=10)
    return result.stdout.decode(errors="replace").strip()


def check_state_folder(state):
    """Private to the player."""
    for folder in (state, os.path.dirname(state)):
        mode = stat.S_IMODE(os.stat(folder).st_mode)
        if mode != 0o700:
            raise xs.Failure("%s has mode %o, not 700" % (folder, mode))
    xs.log("state folder %s: mode 700" % state)


def home_files(home):
    """Every file and link under the home folder, relative to it."""
    found = []
    for folder, folders, files in os.walk(home):
        for name in files + [f for f in folders if os.path.islink(os.path.join(folder, f))]:
            found.append(os.path.relpath(os.path.join(folder, name), home))
    return sorted(found)


def check_home(home):
    """Nothing in the home folder but what the game wrote as it played; no link."""
    found = home_files(home)
    links = [path for path in found if os.path.islink(os.path.join(home, path))]
    strays = [path for path in found if not any(
        path == allowed or (allowed.endswith("/") and path.startswith(allowed))
        for allowed in PLAYERS_FILES)]
    if links or strays:
        raise xs.Failure("the home folder holds links %s and files the game's play did not "
                         "make: %s" % (links, strays))
    xs.log("the home folder holds only the game's own files: %s" % found)


def run(args, pictures, x, display, work):
    entry = desktop_entry(args.desktop_file)
    program = menu_command(entry)
    home = os.path.join(work, "home")
    elsewhere = os.path.join(work, "elsewhere")
    os.makedirs(home, mode=0o700)
    os.makedirs(elsewhere)
    state = os.path.join(home, ".local/state/pinefall")
    audio = os.path.join(work, "audio.raw")
    game = xs.Player(display, x, elsewhere, [program], out_name="launcher",
                     env={"HOME": home, "PATH": PLAYER_PATH, "SDL_AUDIODRIVER": "disk",
                          "SDL_DISKAUDIOFILE": audio})
    for key in UNSET:
        game.env.pop(key, None)
    screens = xs.Screens(x, pictures, work)
    game.start()
    try:
        game.wait_for_log(xs.READY_LINE, STARTUP_TIMEOUT, log_dir=state)
        game.find_window(SCREEN_TIMEOUT)
        wm_class = window_class(game)
        shot = screens.wait_for("title", SCREEN_TIMEOUT)
        play_test.check_screen(screens, shot, "title", pictures, "title.png")
        code = game.quit_with_escape(EXIT_TIMEOUT)
    finally:
        game.stop()
    xs.log("%s quit with Escape; exit status %s" % (program, code))
    if code != 0:
        raise xs.Failure("exit status %s" % code)

    wanted = entry.get("StartupWMClass")
    if not wanted or '"%s"' % wanted not in wm_class:
        raise xs.Failure("the window's class (%s) is not the menu entry's StartupWMClass %r" %
                         (wm_class, wanted))
    xs.log("window class %s, as the menu entry says" % wm_class.split("=", 1)[-1].strip())
    said = game.output()
    log_path = os.path.join(state, "Log.txt")
    if "log" in said.lower():
        raise xs.Failure("the launcher spoke of a log: %r" % said)
    check_state_folder(state)
    check_home(home)
    play_test.check_log(game.log_lines(log_dir=state), args.data)
    xs.log("%s: the whole start-up and teardown" % log_path)
    if os.path.getsize(audio) == 0:
        raise xs.Failure("the disk audio driver wrote no sound")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--desktop-file", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    work = xs.fresh_work_folder(args.work, HARD_TIMEOUT)

    def play():
        pictures = xs.load_pictures(args.data)
        xs.in_virtual_screen(work, lambda x, display: run(args, pictures, x, display, work))

    return xs.verdict(play, work)


if __name__ == "__main__":
    sys.exit(main())
