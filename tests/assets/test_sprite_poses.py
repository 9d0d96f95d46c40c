# What the sprite sheets must show in motion: Zib's feet on one line whether he
# walks or stands, the pinecone lit from the same side rising and falling, the
# saucer's beam the same in every cell, and explosions whose second cell is smoke
# breaking up, not one solid shape. Cell sizes come from the game's sources
# through the cut-cell check's reader.
# Run from the repository root: python3 -m unittest -v tests/assets/test_sprite_poses.py

import os
import sys
import unittest
from collections import deque

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_sprite_cells import ASSETS, opaque, shown_cells  # noqa: E402

# The saucer's beam hangs below this row of its cell, clear of the tilting disc.
BEAM_TOP = 84
# In a smoke cell no single blob may hold more than this share of what is drawn.
LARGEST_PUFF_SHARE = 0.35


def cells_of(prefix):
    """{label: pixels} of the shown cells whose label starts with prefix."""
    out = {}
    for label, name, left, top, w, h in shown_cells():
        if label.startswith(prefix):
            a = np.asarray(Image.open(os.path.join(ASSETS, name)).convert("RGB")).astype(int)
            out[label] = a[top:top + h, left:left + w]
    return out


def blob_sizes(mask):
    """Pixel counts of the 4-connected blobs of a mask."""
    seen = np.zeros(mask.shape, bool)
    sizes = []
    h, w = mask.shape
    for y, x in zip(*np.nonzero(mask)):
        if seen[y, x]:
            continue
        seen[y, x] = True
        todo, size = deque([(y, x)]), 0
        while todo:
            cy, cx = todo.popleft()
            size += 1
            for ny, nx in ((cy - 1, cx), (cy + 1, cx), (cy, cx - 1), (cy, cx + 1)):
                if 0 <= ny < h and 0 <= nx < w and mask[ny, nx] and not seen[ny, nx]:
                    seen[ny, nx] = True
                    todo.append((ny, nx))
        sizes.append(size)
    return np.array(sizes)


def lowest_row(cell):
    return int(np.where(opaque(cell).any(axis=1))[0].max())


class Poses(unittest.TestCase):
    def test_blobs_are_counted_apart(self):
        mask = np.zeros((5, 7), bool)
        mask[1, 1:3] = True
        mask[3, 4:7] = True
        mask[2, 2] = True
        self.assertEqual(sorted(blob_sizes(mask)), [3, 3])

    def test_zib_stands_and_walks_on_one_line(self):
        cells = cells_of("zib")
        self.assertEqual(len(cells), 7)
        feet = {label: lowest_row(c) for label, c in cells.items()}
        self.assertEqual(len(set(feet.values())), 1, feet)

    def test_pinecone_is_lit_from_the_same_side_rising_and_falling(self):
        sides = []
        for label, cell in cells_of("pinecone").items():
            m = opaque(cell)
            lum = cell.mean(axis=2)
            half = cell.shape[1] // 2
            left, right = lum[:, :half][m[:, :half]].mean(), lum[:, half:][m[:, half:]].mean()
            self.assertGreater(abs(left - right), 1.0, label)
            sides.append(left > right)
        self.assertEqual(len(sides), 2)
        self.assertEqual(sides[0], sides[1])

    def test_saucer_beam_keeps_its_colours(self):
        cells = list(cells_of("saucer").values())
        self.assertEqual(len(cells), 3)
        beam = [c[BEAM_TOP:] for c in cells]
        self.assertTrue(opaque(beam[0]).any())
        for other in beam[1:]:
            self.assertTrue((other == beam[0]).all())

    def test_explosion_smoke_breaks_up(self):
        for prefix in ("bigExplosions", "smallExplosions"):
            smoke = cells_of(prefix + " col 1")
            self.assertEqual(len(smoke), 1, prefix)
            for label, cell in smoke.items():
                with self.subTest(cell=label):
                    sizes = blob_sizes(opaque(cell))
                    self.assertGreater(len(sizes), 5)
                    self.assertLessEqual(sizes.max() / sizes.sum(), LARGEST_PUFF_SHARE)


if __name__ == "__main__":
    unittest.main(verbosity=2)
