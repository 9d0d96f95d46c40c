# The Windows game as a player gets it: the zip unpacked into a fresh folder and run
# under Wine in its own virtual screen (Xvfb), with SDL's disk audio driver. The log
# must hold the whole start-up, the title must show with its HUD, and Escape must give
# the whole teardown and exit status 0.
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
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import play_test  # noqa: E402  (the log's expected lines and the screen checks)
import xsession as xs  # noqa: E402

# Whole-run limit: the test ends by itself, whatever Wine does.
HARD_TIMEOUT = 300
# Wine starts more slowly than the Linux game, above all on a busy machine.
STARTUP_TIMEOUT = 120
SCREEN_TIMEOUT = 60
EXIT_TIMEOUT = 30
FRAME_TIMING_TIMEOUT = 150

TOP = "Pinefall"  # the folder inside the zip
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




def run(folder, pictures, x, display):
    # Relative to the game's folder, where Wine runs it.
    audio = "audio.raw"
    game = xs.Player(display, x, folder, ["wine", "pinefall.exe"],
                     env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": audio})
    screens = xs.Screens(x, pictures, folder)
    game.start()
    try:
        game.wait_for_log(xs.READY_LINE, STARTUP_TIMEOUT)
        game.find_window(SCREEN_TIMEOUT)
        shot = screens.wait_for("title", SCREEN_TIMEOUT)
        play_test.check_screen(screens, shot, "title", pictures, "title.png")
        code = game.quit_with_escape(EXIT_TIMEOUT)
    finally:
        game.stop()
    xs.log("quit with Escape; exit status %s" % code)
    if code != 0:
        raise xs.Failure("exit status %s" % code)
    play_test.check_log(game.log_lines(), folder)
    xs.log("Log.txt: the whole start-up and teardown")
    if os.path.getsize(os.path.join(folder, audio)) == 0:
        raise xs.Failure("the disk audio driver wrote no sound")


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
        folder = unpack(os.path.abspath(args.zip), work)
        pictures = xs.load_pictures(folder)

        def in_screen(x, display):
            run(folder, pictures, x, display)
            if args.frame_timing:
                report_frame_timing(folder, os.path.abspath(args.frame_timing), display)

        xs.in_virtual_screen(work, in_screen)

    return xs.verdict(play, os.path.join(work, TOP))

if __name__ == "__main__":
    sys.exit(main())
