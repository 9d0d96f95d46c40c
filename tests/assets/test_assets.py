# Checks every picture, sprite sheet, trash image and sound Pinefall opens:
# sizes and grid geometry, magenta keying without blended fringes, a pale
# status corner, WAV format, levels and seamless music loops.
# Run from the repository root: python3 -m unittest -v tests/assets/test_assets.py

import os
import struct
import sys
import tempfile
import unittest
import wave

import numpy as np
from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
MAGENTA = (255, 0, 255)

PICTURES = [
    "springbackground.png", "fallbackground.jpg", "nightbackground.png", "mistybackground.png",
    "newsprites/MainScreen.jpg", "introscreen.jpg", "bossintro.jpg", "level1intro.jpg",
    "winterbackground.png", "level2intro.jpg", "level3intro.jpg", "level4intro.jpg",
    "level5intro.jpg", "zibdeath.jpg", "lakedeath.jpg", "newsprites/HelpScreen.jpg",
    "newsprites/CreditsScreen.jpg", "victory.jpg",
]

# name, cell width, cell height, columns, rows, cells the game shows as (column, row)
SHEETS = [
    ("newsprites/zib_72x128.png", 72, 128, 3, 3, [(0, 0), (1, 0), (2, 0), (0, 1), (1, 1), (2, 1), (0, 2)]),
    ("newsprites/pinecone_24x48.png", 24, 48, 2, 1, [(0, 0), (1, 0)]),
    ("newsprites/bigboom_224x124.png", 224, 124, 2, 1, [(0, 0), (1, 0)]),
    ("newsprites/smallboom_72x72.png", 72, 72, 2, 1, [(0, 0), (1, 0)]),
    ("newsprites/splash_96x64.png", 96, 64, 2, 1, [(0, 0), (1, 0)]),
    ("newsprites/saucer_120x112.png", 120, 112, 3, 1, [(0, 0), (1, 0), (2, 0)]),
    ("newsprites/cessna_120x72.png", 120, 72, 2, 2, [(0, 0), (1, 0), (0, 1), (1, 1)]),
    ("newsprites/cargo_160x72.png", 160, 72, 2, 2, [(0, 0), (1, 0), (0, 1), (1, 1)]),
    ("newsprites/chopper_112x80.png", 112, 80, 2, 3, [(0, 1), (1, 1), (0, 2), (1, 2)]),
]

TRASH = [("banana peelreal.png", 64, 48), ("dead fish.png", 64, 64), ("soda can.png", 48, 48),
         ("sneaker.png", 48, 48)]

# name, shortest and longest length in seconds, rate and channels. The music beds are
# mono at 16 kHz and the voices mono: the game plays one channel in both.
BED, VOICE, STEREO = (16000, 1), (22050, 1), (22050, 2)
MUSIC = [("newsounds/titlebackground.wav", 30, 40, *BED), ("newsounds/winningbackground.wav", 30, 40, *BED),
         ("newsounds/gamebackground.wav", 60, 80, *BED), ("newsounds/gamefall.wav", 60, 80, *BED),
         ("newsounds/gamenight.wav", 60, 80, *BED),
         ("newsounds/cessna.wav", 1, 3, *STEREO), ("newsounds/helichopper.wav", 1, 3, *STEREO),
         ("newsounds/ufo.wav", 1, 3, *STEREO)]
EFFECTS = [
    ("hit1.wav", 0.05, 2, *STEREO), ("newsounds/conelaunch1.wav", 0.1, 2, *STEREO),
    ("newsounds/conelaunch1soft.wav", 0.05, 2, *STEREO), ("newsounds/hitsground.wav", 0.2, 3, *STEREO),
    ("newsounds/hitstrash.wav", 0.1, 2, *STEREO), ("newsounds/zibhit1.wav", 0.1, 2, *STEREO),
    ("newsounds/zibdeath.wav", 0.5, 6, *STEREO), ("newsounds/ziblakedeath.wav", 0.5, 6, *STEREO),
    ("newsounds/splash.wav", 0.2, 2, *STEREO), ("newsounds/lakewarning.wav", 0.2, 2, *STEREO),
    ("newsounds/menumove.wav", 0.05, 1, *STEREO), ("newsounds/menuchoice.wav", 0.1, 1, *STEREO),
    ("newsounds/pause.wav", 0.1, 1, *STEREO), ("newsounds/resume.wav", 0.1, 1, *STEREO),
    ("newsounds/introdialogue.wav", 5, 40, *VOICE), ("newsounds/bossintrodialogue.wav", 3, 30, *VOICE),
]

# The game writes its status lines in black over this corner of every picture.
HUD_CORNER = (0, 0, 200, 100)
MIN_CORNER_MEAN = 165.0
MIN_CORNER_LOW = 100.0  # 5th percentile: no dark patches under the text
MIN_CELL_COVER = 0.15
SIZE_LIMIT = 25 * 1024 * 1024


def path(name):
    return os.path.join(ASSETS, name)


def rgba(name):
    return np.asarray(Image.open(path(name)).convert("RGBA"))


def is_magenta(a):
    return (a[..., 0] == 255) & (a[..., 1] == 0) & (a[..., 2] == 255)


def near_magenta(a):
    """Blends of magenta with a sprite colour: pink-purple but not the key."""
    r, g, b = (a[..., i].astype(int) for i in range(3))
    return (r >= 190) & (b >= 190) & (g <= 70) & ~is_magenta(a)


def luminance(rgb):
    return 0.2126 * rgb[..., 0] + 0.7152 * rgb[..., 1] + 0.0722 * rgb[..., 2]


def read_wav(name):
    with open(path(name), "rb") as f:
        head = f.read(64)
    with wave.open(path(name), "rb") as w:
        params = (w.getcomptype(), w.getframerate(), w.getnchannels(), w.getsampwidth())
        frames = np.frombuffer(w.readframes(w.getnframes()), "<i2").reshape(-1, w.getnchannels())
    return head, params, frames.astype(np.float64)


class Pictures(unittest.TestCase):
    def test_every_picture_is_full_screen(self):
        for name in PICTURES:
            with self.subTest(name=name):
                with Image.open(path(name)) as im:
                    im.load()
                    self.assertEqual(im.size, (1024, 768))
                    self.assertEqual(im.format, "JPEG" if name.endswith(".jpg") else "PNG")

    def test_status_corner_is_pale_and_calm(self):
        x0, y0, x1, y1 = HUD_CORNER
        for name in PICTURES:
            with self.subTest(name=name):
                corner = np.asarray(Image.open(path(name)).convert("RGB"))[y0:y1, x0:x1].astype(float)
                lum = luminance(corner)
                self.assertGreaterEqual(lum.mean(), MIN_CORNER_MEAN)
                self.assertGreaterEqual(np.percentile(lum, 5), MIN_CORNER_LOW)


class Sheets(unittest.TestCase):
    def test_grid_size_matches_cells(self):
        for name, w, h, cols, rows, _ in SHEETS:
            with self.subTest(name=name):
                a = rgba(name)
                self.assertEqual(a.shape[:2], (rows * (h + 1) + 1, cols * (w + 1) + 1))

    def test_borders_are_opaque_magenta(self):
        for name, w, h, cols, rows, _ in SHEETS:
            with self.subTest(name=name):
                a = rgba(name)
                for j in range(rows + 1):
                    self.assertTrue(is_magenta(a[j * (h + 1), :]).all(), "row line %d" % j)
                for i in range(cols + 1):
                    self.assertTrue(is_magenta(a[:, i * (w + 1)]).all(), "column line %d" % i)
                self.assertTrue((a[..., 3] == 255).all())

    def test_shown_cells_are_drawn(self):
        for name, w, h, _, _, shown in SHEETS:
            for col, row in shown:
                with self.subTest(name=name, cell=(col, row)):
                    x, y = col * (w + 1) + 1, row * (h + 1) + 1
                    cell = rgba(name)[y:y + h, x:x + w]
                    self.assertGreater((~is_magenta(cell)).mean(), MIN_CELL_COVER)

    def test_pinecone_fits_the_rectangles_the_game_draws(self):
        a = rgba("newsprites/pinecone_24x48.png")
        # Rising cell x 1..25, falling cell x 26..50, both from y 2 to 48.
        for x0, x1 in ((1, 25), (26, 50)):
            with self.subTest(x=x0):
                inside = a[2:48, x0:x1]
                self.assertGreater((~is_magenta(inside)).mean(), 0.4)
                self.assertTrue(is_magenta(a[1, x0:x1]).all())
                self.assertTrue(is_magenta(a[48, x0:x1]).all())

    def test_pinecone_points_up_then_down(self):
        a = rgba("newsprites/pinecone_24x48.png")
        rising, falling = ~is_magenta(a[2:48, 1:25]), ~is_magenta(a[2:48, 26:50])
        # The pointed end is the narrow one: top for the rising cell, bottom when falling.
        self.assertLess(rising[3].sum(), rising[-8].sum())
        self.assertLess(falling[-4].sum(), falling[7].sum())

    def test_no_blended_magenta_fringe(self):
        for name in [s[0] for s in SHEETS] + [t[0] for t in TRASH]:
            with self.subTest(name=name):
                self.assertEqual(int(near_magenta(rgba(name)).sum()), 0)

    def test_committed_sheets_match_the_generator(self):
        sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))
        try:
            import canvas
            from sheets import SHEETS as BUILDERS
        finally:
            sys.path.pop(0)
        with tempfile.TemporaryDirectory() as tmp:
            for name, build in BUILDERS.items():
                with self.subTest(name=name):
                    out = os.path.join(tmp, os.path.basename(name))
                    canvas.save_png(build(), out)
                    with open(out, "rb") as fresh, open(path(name), "rb") as kept:
                        self.assertEqual(fresh.read(), kept.read())


class TrashImages(unittest.TestCase):
    def test_sizes_background_and_cover(self):
        for name, w, h in TRASH:
            with self.subTest(name=name):
                a = rgba(name)
                self.assertEqual(a.shape[:2], (h, w))
                self.assertTrue((a[..., 3] == 255).all())
                self.assertTrue(is_magenta(a[[0, 0, -1, -1], [0, -1, 0, -1]]).all())
                self.assertGreater((~is_magenta(a)).mean(), MIN_CELL_COVER)


class Sounds(unittest.TestCase):
    def test_format_length_and_level(self):
        for name, shortest, longest, rate, channels in MUSIC + EFFECTS:
            with self.subTest(name=name):
                head, params, x = read_wav(name)
                self.assertEqual(head[:4], b"RIFF")
                self.assertEqual(head[8:12], b"WAVE")
                self.assertEqual(struct.unpack("<H", head[20:22])[0], 1, "PCM format tag")
                self.assertEqual(params, ("NONE", rate, channels, 2))
                seconds = len(x) / float(rate)
                self.assertGreaterEqual(seconds, shortest)
                self.assertLessEqual(seconds, longest)
                peak = np.abs(x).max() / 32768.0
                rms = np.sqrt(np.mean(x ** 2)) / 32768.0
                self.assertGreater(rms, 10 ** (-40 / 20.0), "silent")
                self.assertLess(peak, 10 ** (-0.5 / 20.0), "clipped")

    def test_music_is_loud_enough(self):
        # Measured as a listener hears it (BS.1770 integrated loudness), not by
        # its peak, which the mastering's limiter holds down.
        sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))
        import loudness
        for name, _, _, rate, _ in MUSIC[:5]:
            with self.subTest(name=name):
                _, _, x = read_wav(name)
                heard = np.repeat(x, 2, axis=1) if x.shape[1] == 1 else x  # both channels
                self.assertGreater(loudness.integrated_lufs(heard / 32768.0, rate), -26.0)

    def test_music_loops_without_a_jump(self):
        for name, *_ in MUSIC:
            with self.subTest(name=name):
                _, _, x = read_wav(name)
                steps = np.abs(np.diff(x, axis=0))
                seam = np.abs(x[0] - x[-1])
                for ch in range(x.shape[1]):
                    self.assertLessEqual(seam[ch], np.percentile(steps[:, ch], 99.5))

    def test_one_shots_end_quietly(self):
        # A sound that stops on a loud sample clicks when it ends.
        for name, *_ in EFFECTS:
            with self.subTest(name=name):
                _, _, x = read_wav(name)
                self.assertLess(np.abs(x[-1]).max() / 32768.0, 0.01)
                self.assertLess(np.abs(x[0]).max() / 32768.0, 0.01)


class Folder(unittest.TestCase):
    def test_assets_stay_small(self):
        total = 0
        for base, _, files in os.walk(ASSETS):
            total += sum(os.path.getsize(os.path.join(base, f)) for f in files)
        self.assertLess(total, SIZE_LIMIT)


if __name__ == "__main__":
    unittest.main(verbosity=2)
