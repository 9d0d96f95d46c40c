# The judges of the end-to-end runs, tried on made-up evidence: a log, a sound mix, a
# WAV and a picture with known faults must each be caught, and the sound of a clean run
# found.
# Run: /usr/bin/python3 -m unittest tests/e2e/checks_test.py (no display needed).

import array
import os
import random
import sys
import tempfile
import unittest
import wave

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import play_test  # noqa: E402
import xsession as xs  # noqa: E402

# As many of each as the game's asset tables name.
SURFACES = ["springbackground.png", "newsprites\\MainScreen.jpg"] + \
    ["screen%d.jpg" % i for i in range(play_test._SURFACES - 3)] + ["victory.jpg"]
TEXTURES = ["newsprites\\zib_72x128.png"] + \
    ["sheet%d.png" % i for i in range(play_test._TEXTURES - 1)]
SOUNDS = ["hit1.wav"] + ["newsounds\\sound%d.wav" % i for i in range(play_test._SOUNDS - 1)]


def good_log():
    return (["Log file created successfully!", "", "Using Hardware Vertex Processing",
             "Sprite Handler Created", "Direct3D objects initialized", "DirectSound Initialized",
             "DirectInput Initialized", "Mouse Initialized", "Keyboard Initialized"] +
            ["LoadSurface() from %s successful" % n for n in SURFACES] +
            ["LoadTexture() from %s Successful" % n for n in TEXTURES] +
            ["LoadSound() on file %s Successful" % n for n in SOUNDS] +
            [xs.READY_LINE] + list(play_test.TEARDOWN_LINES))


class LogCheckTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        for name in SURFACES + TEXTURES + SOUNDS:
            path = os.path.join(self.folder.name, name.replace("\\", "/"))
            os.makedirs(os.path.dirname(path), exist_ok=True)
            open(path, "w").close()

    def tearDown(self):
        self.folder.cleanup()

    def test_a_clean_run_passes_also_with_a_level_clock_line(self):
        play_test.check_log(good_log(), self.folder.name)
        lines = good_log()
        lines.insert(lines.index(xs.READY_LINE) + 1,
                     "tick 40000 leveltime 10000 wintime 30000")
        play_test.check_log(lines, self.folder.name)

    def test_faulty_logs_are_caught(self):
        def without(line):
            return [x for x in good_log() if x != line]

        def swapped(a, b):
            lines = good_log()
            i, j = lines.index(a), lines.index(b)
            lines[i], lines[j] = lines[j], lines[i]
            return lines

        def replaced(old, new):
            return [new if x == old else x for x in good_log()]

        cases = {
            "a start-up line missing": without("Mouse Initialized"),
            "start-up out of order": swapped("DirectInput Initialized", "Mouse Initialized"),
            "a failed load": replaced("LoadSound() on file hit1.wav Successful",
                                      "LoadSound() Create failed on file hit1.wav"),
            "no victory screen": without("LoadSurface() from victory.jpg successful"),
            "an error during play": good_log()[:-12] + ["Problem with Game State Switch"] +
            good_log()[-12:],
            "teardown out of order": swapped("Textures Released", "Surfaces Released"),
            "no shut-down line": good_log()[:-1],
            "a line after shut-down": good_log() + ["Sounds Deleted"],
            "a file the game lacks": replaced("LoadTexture() from sheet3.png Successful",
                                              "LoadTexture() from nowhere.png Successful"),
        }
        for name, lines in cases.items():
            with self.subTest(name), self.assertRaises(xs.Failure):
                play_test.check_log(lines, self.folder.name)


class SoundSearchTest(unittest.TestCase):
    RATE = xs.SAMPLE_RATE

    def setUp(self):
        rng = random.Random(7)
        # A busy "music" bed, and a clip about as loud with a shape of its own.
        self.music = array.array("h", (int(6000 * (rng.random() - 0.5) +
                                           4000 * ((i // 40) % 2 - 0.5))
                                       for i in range(2 * 3 * self.RATE)))
        self.clip = array.array("h", (int(8000 * (rng.random() - 0.5)) for _ in
                                      range(2 * self.RATE // 4)))

    def mixed(self, at):
        capture = array.array("h", self.music)
        for i, v in enumerate(self.clip):
            capture[at * 2 + i] = max(-32768, min(32767, capture[at * 2 + i] + v))
        return capture

    def test_a_clip_under_music_is_found_where_it_starts(self):
        at = self.RATE + 1234
        found, score = xs.find_sound(self.mixed(at), self.clip, self.RATE, 2 * self.RATE)
        _, alone = xs.find_sound(self.music, self.clip, self.RATE, 2 * self.RATE)
        self.assertEqual(found, at)
        self.assertGreater(score, 0.5)
        self.assertLess(alone, 0.2)


class LaunchHeardTest(unittest.TestCase):
    """The launch is judged by its sound, not sample for sample: a throw plays at its own
    pitch and level, quieter than the music."""
    RATE = xs.SAMPLE_RATE

    def setUp(self):
        rng = np.random.default_rng(11)
        seconds = 5
        t = np.arange(seconds * self.RATE) / self.RATE
        # Music: low notes with a beat, little above 1 kHz.
        bed = 5000 * np.sin(2 * np.pi * 220 * t) * (1 + 0.5 * np.sign(np.sin(2 * np.pi * 2 * t)))
        bed += 300 * rng.standard_normal(len(t))
        self.music = bed
        # A whoosh of noise around 2 kHz, a quarter of a second long.
        from scipy import signal
        sos = signal.butter(4, [1500, 3000], btype="band", fs=self.RATE, output="sos")
        whoosh = signal.sosfilt(sos, rng.standard_normal(self.RATE // 4)) * 9000
        self.launch = whoosh * np.hanning(len(whoosh))
        self.press = 3 * self.RATE

    def stereo(self, mono):
        return array.array("h", np.repeat(np.clip(np.round(mono), -32768, 32767)
                                          .astype(np.int16), 2).tobytes())

    def capture(self, at, pitch, gain):
        mix = np.array(self.music)
        shifted = np.interp(np.arange(0, len(self.launch) - 1, pitch),
                            np.arange(len(self.launch)), self.launch) * gain
        mix[at:at + len(shifted)] += shifted
        return self.stereo(mix)

    def heard(self, capture):
        return play_test.launch_heard(capture, self.stereo(self.launch), self.press)[0]

    def test_a_varied_quieter_launch_after_the_press_is_heard(self):
        for pitch, gain in [(1.0, 1.0), (0.95, 0.5), (1.05, 0.5)]:
            with self.subTest(pitch=pitch, gain=gain):
                self.assertTrue(self.heard(self.capture(self.press + 2000, pitch, gain)))

    def test_music_alone_or_a_launch_long_before_the_press_is_not(self):
        self.assertFalse(self.heard(self.stereo(self.music)))
        self.assertFalse(self.heard(self.capture(self.press - 2 * self.RATE, 1.0, 1.0)))


class ReadSamplesTest(unittest.TestCase):
    def write(self, folder, channels, rate, samples):
        path = os.path.join(folder, "%d-%d.wav" % (channels, rate))
        with wave.open(path, "wb") as out:
            out.setnchannels(channels)
            out.setsampwidth(2)
            out.setframerate(rate)
            out.writeframes(array.array("h", samples).tobytes())
        return path

    def test_the_games_kind_of_wav_reads_back_sample_for_sample(self):
        samples = [0, 1, -1, 32767, -32768, 1234]
        with tempfile.TemporaryDirectory() as folder:
            path = self.write(folder, xs.CHANNELS, xs.SAMPLE_RATE, samples)
            self.assertEqual(list(xs.read_samples(path)), samples)

    def test_other_shapes_are_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            for channels, rate in ((1, xs.SAMPLE_RATE), (xs.CHANNELS, 44100)):
                with self.subTest(channels=channels, rate=rate), self.assertRaises(xs.Failure):
                    xs.read_samples(self.write(folder, channels, rate, [0] * 8))


class PictureTest(unittest.TestCase):
    def picture(self, colour):
        return xs.Shot(bytes(colour) * (xs.SCREEN_WIDTH * xs.SCREEN_HEIGHT))

    def test_magenta_is_counted_only_on_whole_pixels(self):
        rgb = bytearray(self.picture((10, 20, 30)).rgb)
        rgb[3 * 500:3 * 500 + 3] = b"\xff\x00\xff"
        rgb[3 * 900 + 1:3 * 900 + 4] = b"\xff\x00\xff"  # straddles two pixels: not magenta
        self.assertEqual(xs.Shot(bytes(rgb)).magenta_pixels(), 1)

    def test_the_nearest_picture_wins(self):
        pictures = {"day": self.picture((200, 220, 250)), "night": self.picture((20, 20, 60))}
        dusk = self.picture((60, 60, 90))
        self.assertEqual(xs.classify(dusk, pictures)[0][1], "night")


if __name__ == "__main__":
    unittest.main()
