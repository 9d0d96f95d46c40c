# The controls a new player reaches for, in a real X window: Space throws; the mouse
# picks a sign on the title and a click chooses it, in a window and in full screen
# (where the pointer shows while it moves); F11 goes to a window that fits the screen,
# and the next run starts in a window again. Full screen and the window are
# checked with no window manager and with one (openbox) framing the window.
# Usage: controls_test.py --game-dir <build>/game --work <folder> --scenario <name>

import ctypes
import ctypes.util
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession as xs  # noqa: E402

HARD_TIMEOUT = 150
STARTUP_TIMEOUT = 60
SCREEN_TIMEOUT = 30
EXIT_TIMEOUT = 20

# Zib stands on the ground in these rows; a pinecone he throws rises through the
# rows above him, well below the aircraft.
ZIB_BAND = (625, 128)
ZIB_MIN_ROWS = 30
RISE_TOP = 300
RISE_HEIGHT = 300
CONE_HALF_WIDTH = 20
CONE_MIN_PIXELS = 150  # changed pixels above Zib that make a pinecone, not noise
QUIET_SHOTS = 3

# A point on the "Help" sign of the title picture, and on the "Quit" sign.
HELP_SIGN = (720, 375)
QUIT_SIGN = (690, 675)

# Where the pointer is moved to be judged: the middle of the screen, over the game.
POINTER_SPOT = (512, 384)
# In full screen the pointer hides after this long without movement.
POINTER_REST = 2.0
# The word "Back" on help and credits.
BACK_WORD = (600, 622)


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def pointer_pixels(display):
    """How many pixels of the pointer the X server shows now (0: hidden)."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    fixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    fixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
    fixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        raise xs.Failure("cannot open X display %s" % display)
    try:
        image = fixes.XFixesGetCursorImage(dpy)
        if not image:
            raise xs.Failure("the X server gives no pointer image")
        im = image.contents
        shown = sum(1 for i in range(im.width * im.height) if im.pixels[i] >> 24)
        x11.XFree(image)
        return shown
    finally:
        x11.XCloseDisplay(dpy)


def zib_column(shot, background):
    counts = shot.changed_columns(background, *ZIB_BAND)
    columns = [x for x, n in enumerate(counts) if n >= ZIB_MIN_ROWS]
    if not columns:
        raise xs.Failure("Zib is not on the ground")
    return (columns[0] + columns[-1]) // 2


def pixels_above(shot, background, column):
    counts = shot.changed_columns(background, RISE_TOP, RISE_HEIGHT)
    return sum(counts[max(column - CONE_HALF_WIDTH, 0):column + CONE_HALF_WIDTH])


def start(display, x, scratch, config, name):
    game = xs.Player(display, x, scratch, [os.path.join(scratch, "pinefall")],
                     env={"SDL_AUDIODRIVER": "dummy", "XDG_CONFIG_HOME": config},
                     out_name=name)
    game.start()
    game.wait_for_log(xs.READY_LINE, STARTUP_TIMEOUT)
    game.find_window()
    return game


def click(game, spot):
    """Moves the pointer onto a spot of the window and clicks there, holding the button
    long enough for a frame to see it down."""
    game.xdotool("mousemove", "--window", str(game.window), *map(str, spot))
    time.sleep(xs.RELEASE_GAP)
    game.xdotool("mousedown", "1")
    time.sleep(xs.RELEASE_GAP)
    game.xdotool("mouseup", "1")


def settings(config):
    path = os.path.join(config, "pinefall", "settings")
    try:
        with open(path) as f:
            return dict(line.split("=", 1) for line in f.read().split("\n") if "=" in line)
    except OSError:
        return {}


def window_state(game):
    """(pointer pixels shown over the game, x, y, width, height of its window)."""
    game.xdotool("mousemove", *map(str, POINTER_SPOT))
    time.sleep(0.3)  # a few frames, for the pointer to take the window's shape
    info = subprocess.run(["xwininfo", "-id", str(game.window)], env=game.env,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=20)
    fields = {}
    for line in info.stdout.decode().split("\n"):
        if ":" in line:
            key, value = line.split(":", 1)
            fields[key.strip()] = value.strip()
    try:
        geometry = tuple(int(fields[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                                    "Width", "Height"))
    except (KeyError, ValueError):
        raise xs.Failure("cannot read the window's geometry: %s" % info.stdout.decode())
    return (pointer_pixels(game.display),) + geometry


def space_throws(args, pictures, x, display, scratch, config):
    game = start(display, x, scratch, config, "space")
    screens = xs.Screens(x, pictures, scratch)
    try:
        screens.wait_for("title", SCREEN_TIMEOUT)
        game.press("Return", lambda: screens.showing("intro"), what="the game intro")
        # Keypad Enter goes on as Return does.
        game.press("KP_Enter", lambda: screens.showing("level 1 intro"), what="the level 1 intro")
        level = game.press("Return", lambda: screens.showing("spring"), what="level 1")
        column = zib_column(level, pictures["spring"])
        quiet = []
        for _ in range(QUIET_SHOTS):
            quiet.append(pixels_above(screens.now(), pictures["spring"], column))
            time.sleep(0.05)
        xs.log("above Zib (x %d) before Space: %s changed pixels" % (column, quiet))
        if max(quiet) >= CONE_MIN_PIXELS:
            raise xs.Failure("something already moves above Zib before the throw")

        def cone_seen():
            shot = screens.now()
            n = pixels_above(shot, pictures["spring"], column)
            return (shot, n) if n >= CONE_MIN_PIXELS else None

        shot, n = game.press("space", cone_seen, what="a pinecone rising above Zib")
        screens.save(shot, "space-throw.png")
        xs.log("Space threw: %d changed pixels above Zib" % n)
    finally:
        game.stop()


def window_remembered(args, pictures, x, display, scratch, config):
    screens = xs.Screens(x, pictures, scratch)
    game = start(display, x, scratch, config, "first")
    try:
        screens.wait_for("title", SCREEN_TIMEOUT)
        game.xdotool("mousemove", "100", "100")  # so that the pointer moves onto its spot
        time.sleep(0.1)
        state = window_state(game)
        xs.log("first run: %d pointer pixels, window at %d,%d size %dx%d" % state)
        if state[1:] != (0, 0, xs.SCREEN_WIDTH, xs.SCREEN_HEIGHT):
            raise xs.Failure("a first run does not cover the whole display")
        if not state[0]:
            raise xs.Failure("the pointer stays hidden in full screen while the mouse moves")
        time.sleep(POINTER_REST + 0.5)
        if pointer_pixels(game.display):
            raise xs.Failure("the pointer still shows in full screen after %.0f s at rest" %
                             POINTER_REST)
        game.press("F11", lambda: settings(config).get("fullscreen") == "0",
                   what="F11 remembered as a window")
        shown = screens.wait_for("title", SCREEN_TIMEOUT)
        screens.save(shown, "windowed-title.png")
        if not window_state(game)[0]:
            raise xs.Failure("the pointer stays hidden after F11")
        code = game.quit_with_escape(EXIT_TIMEOUT)
    finally:
        game.stop()
    if code != 0:
        raise xs.Failure("the first run ended with exit code %s" % code)

    game = start(display, x, scratch, config, "second")
    try:
        shown = screens.wait_for("title", SCREEN_TIMEOUT)
        state = window_state(game)
        xs.log("second run: %d pointer pixels, window at %d,%d size %dx%d" % state)
        pointer, left, top, width, height = state
        time.sleep(POINTER_REST + 0.5)  # a window keeps its pointer at rest; full screen not
        if not pointer or not pointer_pixels(game.display):
            raise xs.Failure("the second run hides the pointer: full screen again")
        if left < 0 or top < 0 or left + width > xs.SCREEN_WIDTH or \
                top + height > xs.SCREEN_HEIGHT:
            raise xs.Failure("the window does not fit the screen")
        screens.save(shown, "second-run-title.png")
        # The pointer picks the Help sign and a click chooses it.
        click(game, HELP_SIGN)
        screens.wait_for("help", SCREEN_TIMEOUT)
        xs.log("the mouse chose Help on the title")
        game.press("Escape", lambda: screens.showing("title"), what="the title again")
        click(game, QUIT_SIGN)
        code = game.proc.wait(timeout=EXIT_TIMEOUT)
    finally:
        game.stop()
    if code != 0:
        raise xs.Failure("a click on Quit ended the game with exit code %s" % code)
    xs.log("a click on Quit ended the game; settings: %s" % settings(config))
    if any("settings" in line.lower() for line in game.log_lines()):
        raise xs.Failure("Log.txt mentions the settings")


def mouse_only(args, pictures, x, display, scratch, config):
    """A player with only a mouse, in full screen: the pointer shows as it moves, a
    quick click (press and release within one frame) on Help chooses it, and a click on
    Back comes back to the title."""
    screens = xs.Screens(x, pictures, scratch)
    game = start(display, x, scratch, config, "mouse")
    try:
        screens.wait_for("title", SCREEN_TIMEOUT)
        game.xdotool("mousemove", *map(str, HELP_SIGN))
        time.sleep(0.3)
        shown = pointer_pixels(game.display)
        xs.log("full screen, the mouse moved: %d pointer pixels" % shown)
        if not shown:
            raise xs.Failure("the pointer stays hidden in full screen while the mouse moves")
        game.xdotool("click", "1")
        shot = screens.wait_for("help", SCREEN_TIMEOUT)
        screens.save(shot, "mouse-help.png")
        xs.log("a quick click chose Help")
        game.xdotool("mousemove", *map(str, BACK_WORD))
        time.sleep(0.3)
        game.xdotool("click", "1")
        shot = screens.wait_for("title", SCREEN_TIMEOUT)
        screens.save(shot, "mouse-back.png")
        xs.log("a click on Back came back to the title")
        code = game.quit_with_escape(EXIT_TIMEOUT)
    finally:
        game.stop()
    if code != 0:
        raise xs.Failure("exit code %s" % code)


def under_window_manager(args, pictures, x, display, scratch, config):
    """Full screen and the F11 window with a window manager framing them."""
    env = dict(os.environ, DISPLAY=display)
    with open(os.path.join(scratch, "openbox.out"), "wb") as out:
        manager = subprocess.Popen(["openbox"], env=env, stdin=subprocess.DEVNULL, stdout=out,
                                   stderr=out, start_new_session=True)
    screens = xs.Screens(x, pictures, scratch)
    try:
        time.sleep(1.0)  # the manager takes the screen before the game asks it for anything
        game = start(display, x, scratch, config, "managed")
        try:
            screens.wait_for("title", SCREEN_TIMEOUT)
            state = window_state(game)
            xs.log("managed, full screen: %d pointer pixels, window at %d,%d size %dx%d" % state)
            if state[1:] != (0, 0, xs.SCREEN_WIDTH, xs.SCREEN_HEIGHT):
                raise xs.Failure("full screen does not cover the display under a window manager")

            def framed_and_fitting():
                state = window_state(game)
                _, left, top, width, height = state
                inside = (left > 0 and top > 0 and left + width <= xs.SCREEN_WIDTH and
                          top + height <= xs.SCREEN_HEIGHT)
                return state if inside else None

            state = game.press("F11", framed_and_fitting,
                               what="a framed window inside the screen")
            xs.log("managed, window: %d pointer pixels, window at %d,%d size %dx%d" % state)
            _, _, _, width, height = state
            # The frame's shape, give or take a pixel of rounding.
            if abs(width * 3 - height * 4) > 4:
                raise xs.Failure("the window is %dx%d, not 4:3" % (width, height))
            screens.save(screens.now(), "managed-window.png")
            code = game.quit_with_escape(EXIT_TIMEOUT)
        finally:
            game.stop()
    finally:
        xs.stop_process(manager, group=True)
    if code != 0:
        raise xs.Failure("exit code %s" % code)


SCENARIOS = {"space": space_throws, "window": window_remembered,
             "window-manager": under_window_manager, "mouse": mouse_only}


def main():
    # The remembered choices of these runs only, in work/config.
    return xs.game_script(
        HARD_TIMEOUT, lambda args, pictures, x, display, work, scratch: SCENARIOS[args.scenario](
            args, pictures, x, display, scratch, os.path.join(work, "config")), SCENARIOS)

if __name__ == "__main__":
    sys.exit(main())
