# Pinefall on native Wayland with no graphics device: Weston drawing with the processor
# (nested in an Xvfb of its own, whose keys it passes on), the staged game run with
# SDL_VIDEODRIVER=wayland and no X display. The game must make its device (no "Error
# creating Direct3D device"; without a graphics device, on SDL's software renderer),
# log its whole start-up, show the title picture with its window decorated (libdecor
# finds its plugin), and quit on Escape with its teardown.
# Usage: wayland_test.py --game-dir <build>/game --work <folder>

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession as xs  # noqa: E402
import play_test  # noqa: E402

HARD_TIMEOUT = 50
STARTUP_TIMEOUT = 25
SCREEN_TIMEOUT = 15
EXIT_TIMEOUT = 10
DEVICE_ERROR = "Error creating Direct3D device"
SOFTWARE_LINE = "Using Software Vertex Processing"
NO_DECORATIONS = "No plugins found, falling back on no decorations"


def run(args, pictures, display, work, scratch):
    with xs.Weston(display, work) as weston:
        env = weston.client_env()
        env.update(SDL_VIDEODRIVER="wayland", SDL_AUDIODRIVER="dummy",
                   XDG_CONFIG_HOME=os.path.join(work, "config"))
        game = xs.Player(display, None, scratch, [os.path.join(scratch, "pinefall")], env=env)
        del game.env["DISPLAY"]  # Wayland only: SDL must not find the X server
        game.start()
        try:
            game.wait_for_log(xs.READY_LINE, STARTUP_TIMEOUT)
            screens = xs.Screens(weston, pictures, shots_dir=work)
            shot = screens.wait_for("title", SCREEN_TIMEOUT)
            play_test.check_screen(screens, shot, "title", pictures, "title.png")
            # No window manager: the keys go to the window under the pointer, Weston's.
            game.xdotool("mousemove", str(xs.SCREEN_WIDTH // 2), str(xs.SCREEN_HEIGHT // 2))
            code = game.quit_with_escape(EXIT_TIMEOUT)
        finally:
            game.stop()

    lines = game.log_lines()
    if any(DEVICE_ERROR in line for line in lines + game.output().split("\n")):
        raise xs.Failure("%r on Wayland" % DEVICE_ERROR)
    # Weston draws no title bars itself: SDL asks libdecor, which says so on the
    # terminal when it finds no plugin to draw them with.
    if NO_DECORATIONS in game.output():
        raise xs.Failure("the window has no title bar: %r (libdecor-0-plugin-1-cairo)" %
                         NO_DECORATIONS)
    xs.log("window decorations: libdecor found its plugin")
    vertex = lines[2] if len(lines) > 2 else "<none>"
    xs.log("vertex line: %r" % vertex)
    if not os.path.exists("/dev/dri") and vertex != SOFTWARE_LINE:
        raise xs.Failure("without a graphics device the log says %r, not %r" %
                         (vertex, SOFTWARE_LINE))
    if code != 0:
        raise xs.Failure("Escape ended the game with exit %s" % code)
    play_test.check_log(lines, args.game_dir)
    xs.log("Log.txt: whole start-up, %d lines, teardown to %r" % (len(lines), lines[-1]))


def main():
    return xs.game_script(HARD_TIMEOUT, lambda args, pictures, x, display, work, scratch: run(
        args, pictures, display, work, scratch))

if __name__ == "__main__":
    sys.exit(main())
