# Plays the staged Pinefall in a real X window the way a player would and judges what
# it leaves behind: every screen against the game's own picture, the captured sound
# against its WAV files, and Log.txt line by line. Also closes the window as a window
# manager would. Usage: play_test.py --game-dir <build>/game --work <folder> [--scenario]

import os
import re
import sys
import time

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession as xs  # noqa: E402

# Whole-run limit: the test ends by itself, whatever the game does.
HARD_TIMEOUT = 150
# Bounds on waits for the game's own progress (generous for a slow, busy machine).
STARTUP_TIMEOUT = 60
SCREEN_TIMEOUT = 30
EXIT_TIMEOUT = 20

# The HUD's dark plate stands in the top-left corner in play, and nothing of it on the
# other screens.
HUD_AREA = (0, 0, 200, 100)
HUD_MIN_DARK_PIXELS = 150
# The title's menu cursor: where it stands for "New Game" (600, 250) and "Help" (650, 350).
CURSOR_AREA = (590, 240, 100, 170)
CURSOR_MOVED = 0.02
# Zib walks on the ground: his cell spans these rows.
ZIB_BAND = (625, 128)
ZIB_MIN_ROWS = 30  # changed pixels in a column that belong to Zib, not to noise
WALK_SECONDS = 0.6
WALK_MIN_PIXELS = 30
THROW_HOLD_SECONDS = 0.3
# Sound: the title music must be clearly audible, the launch clearly present.
TITLE_MIN_RMS = 1000  # of 32767
TITLE_MATCH_SECONDS = 1.0
TITLE_SEARCH_FRAMES = 2205  # 0.1 s either side of the capture's first sound
TITLE_MIN_CORRELATION = 0.8  # 0.90 measured: the limiter and the rate change
LAUNCH_SEARCH_BEFORE = 0.3  # seconds of capture before the press that may hold the launch
LAUNCH_SEARCH_AFTER = 1.5
# Each throw plays at its own pitch and level (a few percent either way) a few LU under the
# game music, so the launch is found by its sound rather than sample for sample: in the
# octave where the launch stands furthest over the music, the mix must rise well over
# what the music alone reaches there in the seconds before the press: its loud tenth
# (a drum's hits), which a short menu cue in those seconds does not move.
LAUNCH_BEFORE_SECONDS = 2.0  # the music alone, before the press
LAUNCH_WINDOW_SECONDS = 0.05  # the level is read in windows this long
LAUNCH_MUSIC_PERCENTILE = 90
# Over that loud tenth of the music, 6 dB. Runs gave 4.4-4.8 with the launch, and
# 1.2-1.4 in a build that played none.
LAUNCH_MIN_RISE = 2.0

START_LINES = [
    "Log file created successfully!", "",
    re.compile(r"Using (Hardware|Software) Vertex Processing"),
    "Sprite Handler Created", "Direct3D objects initialized", "DirectSound Initialized",
    "DirectInput Initialized", "Mouse Initialized", "Keyboard Initialized",
]


def asset_counts():
    """How many pictures, sheets and sounds the game loads, read from its asset tables, so
    a file added there is expected here without a second count to keep."""
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "game",
                          "world", "assets.h")
    with open(header) as f:
        text = f.read()
    return [int(re.search(r"constexpr int %s = (\d+);" % name, text).group(1))
            for name in ("kSurfaceAssetCount", "kTextureAssetCount", "kSoundAssetCount")]


_SURFACES, _TEXTURES, _SOUNDS = asset_counts()
LOADS = [
    (_SURFACES, re.compile(r"LoadSurface\(\) from (.+) successful")),
    (_TEXTURES, re.compile(r"LoadTexture\(\) from (.+) Successful")),
    (_SOUNDS, re.compile(r"LoadSound\(\) on file (.+) Successful")),
]
PLAY_LINE = re.compile(r"tick \d+ leveltime \d+ wintime \d+")  # a level's clock ran out
TEARDOWN_LINES = [
    "Direct3D Device Released", "Direct3D Object Released", "Sprite Handler Released",
    "Keyboard objects released", "Mouse Object Released", "DirectInput Object Released",
    "Surfaces Released", "Textures Released", "Fonts Released", "Sounds Deleted", "",
    "Game shut down!",
]
ERROR_WORDS = re.compile(r"fail|error|problem|incorrect", re.IGNORECASE)


def matches(expected, line):
    return expected.fullmatch(line) if hasattr(expected, "fullmatch") else expected == line


def check_log(lines, game_dir):
    """The whole log of a run that started, played and quit without trouble."""
    def where(i):
        return "line %d (%r)" % (i + 1, lines[i] if i < len(lines) else "<end of log>")

    errors = [line for line in lines if ERROR_WORDS.search(line)]
    if errors:
        raise xs.Failure("error lines in the log: %s" % errors)
    i = 0
    for expected in START_LINES:
        if i >= len(lines) or not matches(expected, lines[i]):
            raise xs.Failure("start-up: expected %r at %s" % (expected, where(i)))
        i += 1
    loaded = []
    for count, pattern in LOADS:
        for _ in range(count):
            m = pattern.fullmatch(lines[i]) if i < len(lines) else None
            if not m:
                raise xs.Failure("loading: expected %r at %s" % (pattern.pattern, where(i)))
            loaded.append(m.group(1))
            i += 1
    for name in loaded:
        if not os.path.isfile(os.path.join(game_dir, name.replace("\\", "/"))):
            raise xs.Failure("the log names a file the game folder lacks: %r" % name)
    if "victory.jpg" not in loaded[:18]:
        raise xs.Failure("the victory screen was not loaded")
    if i >= len(lines) or lines[i] != xs.READY_LINE:
        raise xs.Failure("expected %r at %s" % (xs.READY_LINE, where(i)))
    i += 1
    while i < len(lines) - len(TEARDOWN_LINES) and PLAY_LINE.fullmatch(lines[i]):
        i += 1
    if lines[i:] != TEARDOWN_LINES:
        raise xs.Failure("teardown: expected %s from %s, found %s" %
                         (TEARDOWN_LINES, where(i), lines[i:]))


def check_screen(screens, shot, name, pictures, file_name, play=False):
    """A screen the game shows: the right picture, the HUD over it in play and only
    there, no colour key."""
    path = screens.save(shot, file_name)
    picture = pictures[name]
    hud = shot.dark_pixels(*HUD_AREA) - picture.dark_pixels(*HUD_AREA)
    if play and hud < HUD_MIN_DARK_PIXELS:
        raise xs.Failure("%s: no HUD in the top-left corner (%d dark pixels over the "
                         "picture's own; %s)" % (name, hud, path))
    if not play and hud >= HUD_MIN_DARK_PIXELS:
        raise xs.Failure("%s: a HUD outside play (%d dark pixels over the picture's own; %s)"
                         % (name, hud, path))
    magenta = shot.magenta_pixels()
    if magenta:
        raise xs.Failure("%s: %d magenta pixels on screen (%s)" % (name, magenta, path))
    xs.log("%s screen: nearest %s, HUD %d dark pixels, no magenta" %
           (name, screens.describe(), hud))


def zib_column(shot, background):
    """The middle of the columns where Zib stands, found against the bare background."""
    counts = shot.changed_columns(background, *ZIB_BAND)
    columns = [x for x, n in enumerate(counts) if n >= ZIB_MIN_ROWS]
    if not columns:
        raise xs.Failure("Zib is not on the ground")
    # The widest run of columns is Zib; explosions and trash on the ground are apart.
    runs, start = [], columns[0]
    for a, b in zip(columns, columns[1:] + [None]):
        if b != a + 1:
            runs.append((start, a))
            start = b
    first, last = max(runs, key=lambda r: r[1] - r[0])
    return (first + last) / 2


def play(args, pictures, x, display, scratch):
    audio = os.path.join(scratch, "audio.raw")
    game = xs.Player(display, x, scratch, [os.path.join(scratch, "pinefall")],
                     env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": audio})
    screens = xs.Screens(x, pictures, scratch)
    game.start()
    try:
        game.wait_for_log(xs.READY_LINE, STARTUP_TIMEOUT)
        game.find_window()

        title = screens.wait_for("title", SCREEN_TIMEOUT)
        title_from = game.audio_frame()
        check_screen(screens, title, "title", pictures, "title.png")

        def cursor_moved():
            return screens.now().region_distance(title, *CURSOR_AREA) > CURSOR_MOVED

        def cursor_home():
            return screens.now().region_distance(title, *CURSOR_AREA) < CURSOR_MOVED / 4

        game.press("Down", cursor_moved, what="the cursor moving down to Help")
        game.press("Up", cursor_home, what="the cursor moving back to New Game")
        game.press("Down", cursor_moved, what="the cursor moving down to Help")
        help_shot = game.press("Return", lambda: screens.showing("help"), what="the help screen")
        check_screen(screens, help_shot, "help", pictures, "help.png")
        game.press("Escape", lambda: screens.showing("title"), what="the title again")
        if game.proc.poll() is not None:
            raise xs.Failure("Escape on the help screen quit the game")
        game.press("Up", cursor_home, what="the cursor moving back to New Game")
        intro = game.press("Return", lambda: screens.showing("intro"), what="the game intro")
        title_to = game.audio_frame()
        check_screen(screens, intro, "intro", pictures, "intro.png")

        level_intro = game.press("Return", lambda: screens.showing("level 1 intro"),
                                 what="the level 1 intro")
        check_screen(screens, level_intro, "level 1 intro", pictures, "level1-intro.png")
        level = game.press("Return", lambda: screens.showing("spring"), what="level 1")
        check_screen(screens, level, "spring", pictures, "level1.png", play=True)

        before = zib_column(screens.now(), pictures["spring"])
        game.hold("Right", WALK_SECONDS)
        after_shot = screens.now()
        after = zib_column(after_shot, pictures["spring"])
        xs.log("Zib walked from x %.0f to %.0f" % (before, after))
        if after - before < WALK_MIN_PIXELS:
            raise xs.Failure("holding Right did not walk Zib right (%.0f -> %.0f)" %
                             (before, after))

        throw_at = game.audio_frame()
        game.hold("f", THROW_HOLD_SECONDS)
        flight = screens.wait_for("spring", SCREEN_TIMEOUT)
        check_screen(screens, flight, "spring", pictures, "level1-throw.png", play=True)
        # Let the launch sound reach the capture before quitting.
        wait_audio(game, throw_at + int(LAUNCH_SEARCH_AFTER * xs.SAMPLE_RATE))

        # Escape pauses play, leaves the paused game for the title, and quits there.
        game.press("Escape", lambda: not screens.showing("spring"), what="the pause")
        game.press("Escape", lambda: screens.showing("title"), what="the title")
        if game.proc.poll() is not None:
            raise xs.Failure("Escape during play ended the game")
        game.key_down("Escape")
        try:
            code = game.proc.wait(timeout=EXIT_TIMEOUT)
        except Exception:
            raise xs.Failure("Escape on the title did not end the game within %d s" %
                             EXIT_TIMEOUT)
        finally:
            game.key_up("Escape")
    finally:
        game.stop()
    xs.log("the game ended with exit code %s" % code)
    if code != 0:
        raise xs.Failure("exit code %s" % code)
    check_log(game.log_lines(), args.game_dir)
    xs.log("Log.txt: start-up, 48 loads, teardown all in order, no error lines")
    check_sound(audio, args.game_dir, title_from, title_to, throw_at)


def wait_audio(game, frame, timeout=20):
    deadline = time.monotonic() + timeout
    while game.audio_frame() < frame:
        if time.monotonic() > deadline:
            raise xs.Failure("the sound capture stopped growing (%d of %d frames)" %
                             (game.audio_frame(), frame))
        time.sleep(0.05)


def check_sound(audio, game_dir, title_from, title_to, throw_at):
    capture = xs.read_samples(audio)
    xs.log("sound capture: %.1f s" % (len(capture) / 2 / xs.SAMPLE_RATE))
    # The first thing the game plays is the title music, alone. The mixer masters and
    # resamples it (the file is a mono bed at its own rate), so it is found by its shape:
    # its first second, as played, must line up with the capture where sound begins.
    music = xs.read_as_played(os.path.join(game_dir, "newsounds/titlebackground.wav"))
    start = xs.first_sound_frame(capture)
    if start is None:
        raise xs.Failure("the sound capture is silent")
    music_start = xs.first_sound_frame(music)
    n = int(TITLE_MATCH_SECONDS * xs.SAMPLE_RATE) * 2
    opening = music[music_start * 2:music_start * 2 + n]
    at, title_score = xs.find_sound(capture, opening, start - TITLE_SEARCH_FRAMES,
                                    start + TITLE_SEARCH_FRAMES)
    if title_score < TITLE_MIN_CORRELATION:
        raise xs.Failure("the title music is not at the capture's start (correlation %.2f)"
                         % title_score)
    title_rms = xs.rms(capture[max(start, title_from) * 2:title_to * 2])
    if title_rms < TITLE_MIN_RMS:
        raise xs.Failure("the title music is too quiet: RMS %.0f" % title_rms)
    xs.log("title music: correlation %.3f at frame %d (sound began at %d), RMS %.0f over the "
           "title" % (title_score, at, start, title_rms))

    launch = xs.read_as_played(os.path.join(game_dir, "newsounds/conelaunch1.wav"))
    heard = launch_heard(capture, launch, throw_at)
    xs.log("launch sound: %.0f-%.0f Hz rose to %.0f at %+.2f s from the F press at frame %d "
           "(before it: loud tenth %.0f, peak %.0f)" % (heard[1:5] + (throw_at,) + heard[5:]))
    if not heard[0]:
        raise xs.Failure("no launch sound after the throw (%.0f-%.0f Hz: %.0f after the press, "
                         "loud tenth %.0f and peak %.0f before it)" % (heard[1:4] + heard[5:]))


def launch_heard(capture, launch, throw_at):
    """Whether the launch rises out of the mix after the press at frame throw_at; with the
    octave looked in, the level it rose to and when (seconds from the press), and the
    loud tenth and peak level there before the press."""
    rate = xs.SAMPLE_RATE
    window = int(LAUNCH_WINDOW_SECONDS * rate)
    before_from = max(throw_at - int((LAUNCH_BEFORE_SECONDS + LAUNCH_SEARCH_BEFORE) * rate), 0)
    before_to = throw_at - int(LAUNCH_SEARCH_BEFORE * rate)
    low, high = xs.loudest_band_over(launch, capture, before_from, before_to)
    band = xs.band_levels(capture, low, high, window)
    before = band[before_from // window:before_to // window]
    after = band[before_to // window:(throw_at + int(LAUNCH_SEARCH_AFTER * rate)) // window]
    if len(before) == 0 or len(after) == 0:
        raise xs.Failure("the sound capture is too short to hold the throw")
    music = float(np.percentile(before, LAUNCH_MUSIC_PERCENTILE))
    music_peak, peak = float(before.max()), float(after.max())
    at = (before_to // window + int(np.argmax(after))) * window
    heard = peak >= LAUNCH_MIN_RISE * music
    return heard, low, high, peak, (at - throw_at) / rate, music, music_peak


def close_window(args, pictures, x, display, scratch):
    game = xs.Player(display, x, scratch, [os.path.join(scratch, "pinefall")],
                     env={"SDL_AUDIODRIVER": "dummy"})
    screens = xs.Screens(x, pictures, scratch)
    game.start()
    try:
        game.wait_for_log(xs.READY_LINE, STARTUP_TIMEOUT)
        window = game.find_window()
        screens.wait_for("title", SCREEN_TIMEOUT)
        x.close_window(window)
        try:
            code = game.proc.wait(timeout=EXIT_TIMEOUT)
        except Exception:
            raise xs.Failure("closing the window did not end the game within %d s" %
                             EXIT_TIMEOUT)
    finally:
        game.stop()
    xs.log("closed by the window manager; exit code %s" % code)
    if code != 0:
        raise xs.Failure("exit code %s" % code)
    check_log(game.log_lines(), args.game_dir)
    xs.log("Log.txt: the same teardown as a quit from the game")


SCENARIOS = {"play": play, "close": close_window}


def main():
    return xs.game_script(
        HARD_TIMEOUT, lambda args, pictures, x, display, work, scratch: SCENARIOS[args.scenario](
            args, pictures, x, display, scratch), SCENARIOS, default_scenario="play")

if __name__ == "__main__":
    sys.exit(main())
