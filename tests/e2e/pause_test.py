# A pause in a real X window: P in the middle of level 1 freezes the picture (every
# pixel but the frame-rate figure stays put for seconds) and holds the game music
# where it was (the sound capture is silent while paused, but for the short pause and
# resume cues at either end, and the music goes on from the same place afterwards,
# neither restarted nor run on); after P again Zib walks and the music plays. Escape then pauses, leaves for the title, and quits there with 0.
# Usage: pause_test.py --game-dir <build>/game --work <folder>

import os
import sys
import time

import wave

import numpy
from scipy import signal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession as xs  # noqa: E402
from play_test import zib_column  # noqa: E402

HARD_TIMEOUT = 150
STARTUP_TIMEOUT = 60
SCREEN_TIMEOUT = 30
EXIT_TIMEOUT = 20

PLAY_BEFORE_PAUSE = 3.0  # seconds of level 1 before the pause: the music well under way
PAUSED_FOR = 3.0
PLAY_AFTER_RESUME = 2.0
# The frame-rate figure may change on a still screen; nothing else may.
FPS_LINE = (0, 0, 200, 26)
# A point of the panel's parchment, and its colour: the panel is showing.
PARCHMENT_POINT = (700, 470)
PARCHMENT = (250, 240, 212)
# Sound: how loud the music is in play; what counts as silence (left plus right).
MUSIC_MIN_RMS = 300
SILENT_LEVEL = 2
# Slack around the moments seen from here: the capture runs a buffer or two behind.
SETTLE = 0.3
# Left out on either side of the silence: the hold's fade out and back in.
FADE_MARGIN = 0.05
# The pause cue sounds as the hold begins and the resume cue as it ends.
CUE_SECONDS = 0.35  # the length of each cue file
# The music after the pause must go on within this of where it stood (the fades).
CONTINUE_TOLERANCE = 0.05
MIN_MATCH = 0.5
WALK_MIN_PIXELS = 30


def panel_showing(shot):
    x, y = PARCHMENT_POINT
    i = (y * xs.SCREEN_WIDTH + x) * 3
    return tuple(shot.rgb[i:i + 3]) == PARCHMENT


def frozen_difference(a, b):
    """Pixels that differ between two screenshots, the frame-rate figure left out."""
    left, top, width, height = FPS_LINE
    pa = numpy.frombuffer(a.rgb, dtype=numpy.uint8).reshape(xs.SCREEN_HEIGHT, xs.SCREEN_WIDTH, 3)
    pb = numpy.frombuffer(b.rgb, dtype=numpy.uint8).reshape(xs.SCREEN_HEIGHT, xs.SCREEN_WIDTH, 3)
    differ = (pa != pb).any(axis=2)
    differ[top:top + height, left:left + width] = False
    return int(differ.sum())


def mono(samples):
    both = numpy.asarray(samples, dtype=numpy.float64).reshape(-1, 2)
    return both.sum(axis=1)


def music_position(chunk, music):
    """Where in the music (in frames) a chunk of the capture lines up best, and how well."""
    n = len(chunk)
    size = 1
    while size < len(music) + n:
        size *= 2
    spectrum = numpy.fft.rfft(music, size) * numpy.conj(numpy.fft.rfft(chunk, size))
    dots = numpy.fft.irfft(spectrum, size)[:len(music) - n + 1]
    sums = numpy.concatenate(([0.0], numpy.cumsum(music * music)))
    energy = sums[n:] - sums[:-n]
    scores = dots / (numpy.sqrt(numpy.maximum(energy, 1e-9)) * numpy.linalg.norm(chunk))
    at = int(numpy.argmax(scores))
    return at, float(scores[at])


def read_bed(path):
    """A music bed (mono, at its own rate) as the game plays it: at the capture's rate."""
    with wave.open(path, "rb") as w:
        rate, channels = w.getframerate(), w.getnchannels()
        x = numpy.frombuffer(w.readframes(w.getnframes()), "<i2").reshape(-1, channels)
    bed = x.astype(numpy.float64).sum(axis=1) * (2 / channels)
    return signal.resample_poly(bed, xs.SAMPLE_RATE, rate) if rate != xs.SAMPLE_RATE else bed


def rms(frames):
    return float(numpy.sqrt(numpy.mean(frames * frames))) if len(frames) else 0.0


def run(args, pictures, x, display, scratch):
    audio = os.path.join(scratch, "audio.raw")
    game = xs.Player(display, x, scratch, [os.path.join(scratch, "pinefall")],
                     env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": audio})
    screens = xs.Screens(x, pictures, scratch)
    rate = xs.SAMPLE_RATE
    game.start()
    try:
        game.wait_for_log(xs.READY_LINE, STARTUP_TIMEOUT)
        game.find_window()
        screens.wait_for("title", SCREEN_TIMEOUT)
        game.press("Return", lambda: screens.showing("intro"), what="the game intro")
        game.press("Return", lambda: screens.showing("level 1 intro"), what="the level 1 intro")
        game.press("Return", lambda: screens.showing("spring"), what="level 1")
        time.sleep(PLAY_BEFORE_PAUSE)

        game.press("p", lambda: panel_showing(screens.now()) and screens.last,
                   what="the pause panel")
        paused_at = game.audio_frame()
        time.sleep(SETTLE)
        first = screens.now()
        screens.save(first, "paused.png")
        time.sleep(PAUSED_FOR)
        second = screens.now()
        screens.save(second, "paused-later.png")
        resumed_at = game.audio_frame()
        changed = frozen_difference(first, second)
        xs.log("paused for %.1f s: %d pixels changed outside the frame-rate figure"
               % (PAUSED_FOR, changed))
        if changed:
            raise xs.Failure("the paused picture changed (%d pixels)" % changed)
        if not panel_showing(second):
            raise xs.Failure("the pause panel went away by itself")

        game.press("p", lambda: not panel_showing(screens.now()), what="play going on")
        before = zib_column(screens.now(), pictures["spring"])
        game.hold("Right", 0.6)
        after = zib_column(screens.now(), pictures["spring"])
        xs.log("after resuming, Zib walked from x %.0f to %.0f" % (before, after))
        if after - before < WALK_MIN_PIXELS:
            raise xs.Failure("play did not go on after resuming (Zib %.0f -> %.0f)"
                             % (before, after))
        wait_audio(game, resumed_at + int((SETTLE + PLAY_AFTER_RESUME) * rate))

        game.press("Escape", lambda: panel_showing(screens.now()), what="a pause by Escape")
        game.press("Escape", lambda: screens.showing("title"), what="the title")
        if game.proc.poll() is not None:
            raise xs.Failure("Escape while paused quit the game")
        game.key_down("Escape")
        try:
            code = game.proc.wait(timeout=EXIT_TIMEOUT)
        except Exception:
            raise xs.Failure("Escape on the title did not end the game")
        finally:
            game.key_up("Escape")
    finally:
        game.stop()
    if code != 0:
        raise xs.Failure("exit code %s" % code)
    check_sound(audio, args.game_dir, paused_at, resumed_at)


def wait_audio(game, frame, timeout=20):
    deadline = time.monotonic() + timeout
    while game.audio_frame() < frame:
        if time.monotonic() > deadline:
            raise xs.Failure("the sound capture stopped growing")
        time.sleep(0.05)


def longest_silence(capture, first, last):
    """(start, end) of the longest run of silent frames between first and last."""
    quiet = numpy.abs(capture[first:last]) <= SILENT_LEVEL
    edges = numpy.diff(numpy.concatenate(([0], quiet.astype(numpy.int8), [0])))
    starts, ends = numpy.flatnonzero(edges == 1), numpy.flatnonzero(edges == -1)
    if not len(starts):
        return None
    longest = int(numpy.argmax(ends - starts))
    return first + int(starts[longest]), first + int(ends[longest])


def check_sound(audio, game_dir, paused_at, resumed_at):
    rate = xs.SAMPLE_RATE
    capture = mono(xs.read_samples(audio))
    music = read_bed(os.path.join(game_dir, "newsounds/gamebackground.wav"))

    # The held mix is silence from a little after the pause was seen to a little after
    # the resume was asked for; the capture itself says exactly when.
    silence = longest_silence(capture, paused_at - rate, resumed_at + 2 * rate)
    if silence is None or silence[1] - silence[0] < (PAUSED_FOR - SETTLE - 2 * CUE_SECONDS) * rate:
        raise xs.Failure("no silence while paused (longest %s)" % (silence,))
    held_from, held_to = silence
    xs.log("silent while paused: %.2f s, from %.2f s to %.2f s of the capture"
           % ((held_to - held_from) / rate, held_from / rate, held_to / rate))
    if held_from > paused_at + (SETTLE + CUE_SECONDS) * rate or held_to < resumed_at:
        raise xs.Failure("the silence is not where the pause was")

    margin = int(FADE_MARGIN * rate)
    # Before the pause cue, and after the resume cue.
    cue = int(CUE_SECONDS * rate)
    silent_from = held_from - cue
    before = capture[silent_from - margin - rate:silent_from - margin]
    after = capture[held_to + cue:held_to + cue + rate]
    xs.log("sound RMS: %.0f just before the pause, %.0f just after it" % (rms(before), rms(after)))
    if rms(before) < MUSIC_MIN_RMS or rms(after) < MUSIC_MIN_RMS:
        raise xs.Failure("no music around the pause")

    # Where the music stood when the mix fell silent, and where it was when the mix
    # came back: the same place, neither restarted nor run on by the paused time.
    at_before, score_before = music_position(before, music)
    at_after, score_after = music_position(after, music)
    stood = at_before + len(before) + margin
    went_on = at_after - cue
    gap = (went_on - stood) / rate
    xs.log("music at %.3f s when held (match %.2f), at %.3f s when let go (match %.2f)"
           % (stood / rate, score_before, went_on / rate, score_after))
    if min(score_before, score_after) < MIN_MATCH:
        raise xs.Failure("the game music is not recognisable in the capture")
    if abs(gap) > CONTINUE_TOLERANCE:
        raise xs.Failure("the music did not go on where it stood (%.3f s off)" % gap)


def main():
    return xs.game_script(HARD_TIMEOUT, lambda args, pictures, x, display, work, scratch: run(
        args, pictures, x, display, scratch))

if __name__ == "__main__":
    sys.exit(main())
