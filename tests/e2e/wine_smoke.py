# The Windows game as a player gets it: the zip unpacked into a fresh folder whose name
# the ANSI code page cannot spell, and run under Wine in its own virtual screen (Xvfb),
# with SDL's disk audio driver, started from another folder as a shortcut or a prompt
# would, with the Unix XDG variables Wine passes on. The log must hold the whole
# start-up and be beside the game, the title must show with its HUD, Escape must give
# the whole teardown and exit status 0, and the XDG values must be passed over with a
# line each while the settings are kept in %APPDATA%. Then the game with a sound
# missing must show its message box, which is found by its title and closed.
# With --frame-timing, it then reports how long the frames last under Wine (the
# figures are printed, never judged).
# Usage: wine_smoke.py --zip <Pinefall-windows-x64.zip> --work <folder>
#                      [--frame-timing <frame_timing.exe>]
# (WINEPREFIX and the other Wine settings come from the environment.)

import argparse
import os
import shutil
import subprocess
import sys
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import play_test  # noqa: E402  (the log's expected lines and the screen checks)
import xsession as xs  # noqa: E402

# Whole-run limit: the test ends by itself, whatever Wine does.
HARD_TIMEOUT = 480
# Wine starts more slowly than the Linux game, above all on a busy machine.
STARTUP_TIMEOUT = 120
SCREEN_TIMEOUT = 60
EXIT_TIMEOUT = 30
FRAME_TIMING_TIMEOUT = 150

TOP = "Pinefall"  # the folder inside the zip
# Where the player unpacks it: a name with letters beyond ASCII.
INSTALL = "Spiele f\u00fcr J\u00fcrgen"
# The Unix XDG folders Wine passes on to Windows programs.
UNIX_XDG = {"XDG_CONFIG_HOME": "/home/j\u00fcrgen/.config",
            "XDG_DATA_HOME": "/home/j\u00fcrgen/.local/share",
            "XDG_STATE_HOME": "/home/j\u00fcrgen/.local/state"}
# Wine reads Unix file names in the locale's encoding.
UTF8_LOCALE = {"LC_ALL": "C.UTF-8"}
# The start-up failure's message box (shell/windows_paths.h), and a file whose loss ends the start-up.
FAILURE_TITLE = "Pinefall cannot start"
MISSING = "hit1.wav"
BOX_TIMEOUT = 120
# What a player's folder must hold beside the assets.
PROGRAM_FILES = ["pinefall.exe", "SDL2.dll", "SDL2_ttf.dll",
                 "fonts/LiberationSans-Bold.ttf", "fonts/LICENSE.txt", "README.txt",
                 "LICENSE.txt"]
# DLLs of the MinGW runtime: linked into the program, so none may travel along.
RUNTIME_DLL_PREFIXES = ("libgcc", "libstdc++", "libwinpthread")


def unpack(zip_path, work):
    """The zip unpacked as a player would; the game's folder."""
    with zipfile.ZipFile(zip_path) as archive:
        names = archive.namelist()
        outside = [n for n in names if not n.startswith(TOP + "/")]
        if outside:
            raise xs.Failure("the zip holds files outside %s/: %s" % (TOP, outside[:5]))
        archive.extractall(work)
    folder = os.path.join(work, TOP)
    missing = [f for f in PROGRAM_FILES if not os.path.isfile(os.path.join(folder, f))]
    if missing:
        raise xs.Failure("the zip lacks %s" % ", ".join(missing))
    runtime = [n for n in os.listdir(folder) if n.lower().startswith(RUNTIME_DLL_PREFIXES)]
    if runtime:
        raise xs.Failure("MinGW runtime DLLs travel with the game: %s" % runtime)
    xs.log("%s: %d files, %d KiB" % (os.path.basename(zip_path), len(names),
                                      os.path.getsize(zip_path) // 1024))
    return folder




def wine_prefix_folder(name):
    """A folder of the Wine prefix's user, by its Windows variable (APPDATA ...)."""
    users = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users")
    relative = {"APPDATA": "AppData/Roaming", "LOCALAPPDATA": "AppData/Local"}[name]
    for user in os.listdir(users):
        if user != "Public" and os.path.isdir(os.path.join(users, user, relative)):
            return os.path.join(users, user, relative)
    raise xs.Failure("the Wine prefix has no user folder with %s" % relative)


def run(folder, pictures, x, display, elsewhere):
    # Relative to the working folder: the game opens its sound output after it has
    # gone to its own folder, so the capture lands there.
    audio = "audio.raw"
    settings = os.path.join(wine_prefix_folder("APPDATA"), "Pinefall", "settings")
    if os.path.exists(settings):
        os.remove(settings)
    env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": audio}
    env.update(UNIX_XDG)
    env.update(UTF8_LOCALE)
    game = xs.Player(display, x, elsewhere, ["wine", os.path.join(folder, "pinefall.exe")],
                     env=env)
    screens = xs.Screens(x, pictures, folder)
    game.start()
    try:
        game.wait_for_log(xs.READY_LINE, STARTUP_TIMEOUT, log_dir=folder)
        game.find_window(SCREEN_TIMEOUT)
        shot = screens.wait_for("title", SCREEN_TIMEOUT)
        play_test.check_screen(screens, shot, "title", pictures, "title.png")
        code = game.quit_with_escape(EXIT_TIMEOUT)
    finally:
        game.stop()
    xs.log("quit with Escape; exit status %s" % code)
    if code != 0:
        raise xs.Failure("exit status %s" % code)
    play_test.check_log(game.log_lines(log_dir=folder), folder)
    xs.log("Log.txt: the whole start-up and teardown, beside the game")
    strays = [f for f in os.listdir(elsewhere) if f not in ("game.out",)]
    if strays:
        raise xs.Failure("the game left files in the folder it was started from: %s" % strays)
    if os.path.getsize(os.path.join(folder, audio)) == 0:
        raise xs.Failure("the disk audio driver wrote no sound")
    said = game.output()
    # A run that plays no game looks for the settings and the scores, not the replays.
    for variable in ("XDG_CONFIG_HOME", "XDG_DATA_HOME"):
        line = "Pinefall: %s is a Unix path, so it is ignored; using " % variable
        if said.count(line) != 1:
            raise xs.Failure("not one %r on stderr; it said:\n%s" % (line, said))
    if not os.path.isfile(settings):
        raise xs.Failure("no settings were kept in %%APPDATA%% (%s)" % settings)
    xs.log("the Unix XDG values were passed over, one line each; settings kept in %APPDATA%")


def missing_file_box(folder, x, display, work):
    """The game with a sound missing: its message box, found by title, then closed."""
    broken = os.path.join(work, "broken", TOP)
    shutil.copytree(folder, broken, ignore=shutil.ignore_patterns("Log.txt", "*.raw"))
    os.remove(os.path.join(broken, MISSING))
    elsewhere = os.path.join(work, "elsewhere-broken")
    os.makedirs(elsewhere)
    env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "audio.raw"}
    env.update(UTF8_LOCALE)
    game = xs.Player(display, x, elsewhere, ["wine", os.path.join(broken, "pinefall.exe")],
                     env=env, out_name="broken")
    game.start()
    try:
        deadline = time.monotonic() + BOX_TIMEOUT
        box = None
        while box is None:
            code, out = game.xdotool("search", "--onlyvisible", "--name", "^%s$" % FAILURE_TITLE)
            if code == 0 and out:
                box = int(out.split()[-1])
            elif game.proc.poll() is not None:
                raise xs.Failure("the game ended (exit %s) without its message box; log:\n%s" %
                                 (game.proc.returncode,
                                  "\n".join(game.log_lines(log_dir=broken))))
            elif time.monotonic() > deadline:
                raise xs.Failure("no %r window after %d s" % (FAILURE_TITLE, BOX_TIMEOUT))
            else:
                time.sleep(0.2)
        xs.log("the message box %r is up (window %d)" % (FAILURE_TITLE, box))
        shot = x.screenshot()
        shot.save_png(os.path.join(work, "message-box.png"))
        if game.proc.poll() is not None:
            raise xs.Failure("the game did not wait for its message box to be closed")
        lines = game.log_lines(log_dir=broken)
        if not lines or lines[-1] != "Error running Game_Init":
            raise xs.Failure("the log does not end with the failed step: %s" % lines[-3:])
        x.close_window(box)
        try:
            code = game.proc.wait(timeout=EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            code, _ = game.xdotool("windowactivate", "--sync", str(box))
            game.xdotool("key", "--window", str(box), "Return")
            try:
                code = game.proc.wait(timeout=EXIT_TIMEOUT)
            except subprocess.TimeoutExpired:
                raise xs.Failure("closing the message box did not end the game")
    finally:
        game.stop()
    xs.log("the message box closed; exit status %s" % code)
    if code != 1:
        raise xs.Failure("a failed start-up gave exit status %s, not 1" % code)
    if os.listdir(elsewhere) != ["broken.out"]:
        raise xs.Failure("files left where the game was started: %s" % os.listdir(elsewhere))


def report_frame_timing(folder, exe, display):
    """Runs the frame-length report from the game's folder and prints what it says."""
    shutil.copy(exe, folder)
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="disk",
               SDL_DISKAUDIOFILE="frame-timing-audio.raw")
    env.pop("SDL_VIDEODRIVER", None)
    try:
        result = subprocess.run(["wine", os.path.basename(exe)], cwd=folder, env=env,
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, timeout=FRAME_TIMING_TIMEOUT)
        said = result.stdout.decode(errors="replace").strip()
        xs.log("frame lengths under Wine:\n%s" % said)
    except subprocess.TimeoutExpired:
        xs.log("frame lengths under Wine: no report within %d s" % FRAME_TIMING_TIMEOUT)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--frame-timing")
    args = parser.parse_args()

    work = xs.fresh_work_folder(args.work, HARD_TIMEOUT)

    def play():
        folder = unpack(os.path.abspath(args.zip), os.path.join(work, INSTALL))
        pictures = xs.load_pictures(folder)
        elsewhere = os.path.join(work, "elsewhere")
        os.makedirs(elsewhere)

        def in_screen(x, display):
            run(folder, pictures, x, display, elsewhere)
            missing_file_box(folder, x, display, work)
            if args.frame_timing:
                report_frame_timing(folder, os.path.abspath(args.frame_timing), display)

        xs.in_virtual_screen(work, in_screen)

    return xs.verdict(play, work)

if __name__ == "__main__":
    sys.exit(main())
