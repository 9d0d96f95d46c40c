# The prompts' glyphs are where the game reads them: every row of the game's glyph
# table (game/world/glyphs.cpp) names the sheet and rectangle the generator draws that
# glyph at (tools/assets/glyphs.py), and in the committed sheets each rectangle holds
# its whole glyph, clear of every other glyph and of every sprite cell the game shows.
# Run from the repository root: python3 -m unittest -v tests/assets/test_glyph_cells.py

import os
import re
import sys
import unittest

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))

import glyphs  # noqa: E402
from test_sprite_cells import ASSETS, WORLD, opaque, shown_cells, source, texture_files  # noqa: E402


def enum_names():
    """The Glyph enumerators, in order."""
    text = source(WORLD, "glyphs.h")
    body = re.search(r"enum class Glyph\s*\{(.*?)\};", text, re.S).group(1)
    body = re.sub(r"//[^\n]*", "", body)
    return [n.strip() for n in body.split(",") if n.strip()]


def game_cells():
    """The game's table, in order: (glyph name, sheet file, left, top, right, bottom)."""
    text = source(WORLD, "glyphs.cpp")
    files = texture_files()
    rows = []
    pattern = r"\{Glyph::(\w+),\s*(nullptr|&[\w.\[\]]+),\s*\{(-?\d+),\s*(-?\d+),\s*(-?\d+),\s*(-?\d+)\}\}"
    for name, owner, *box in re.findall(pattern, text):
        sheet = None if owner == "nullptr" else files[re.sub(r"^&|\.texture$", "", owner)]
        rows.append((name, sheet, *map(int, box)))
    return rows


class GlyphCells(unittest.TestCase):
    def test_the_table_has_a_row_per_glyph_in_its_order(self):
        names = [row[0] for row in game_cells()]
        self.assertEqual(names, enum_names())
        self.assertEqual(names[0], "None")
        self.assertEqual(set(names[1:]), set(glyphs.GLYPH_CELLS))

    def test_the_game_reads_each_glyph_where_the_generator_draws_it(self):
        for name, sheet, left, top, right, bottom in game_cells()[1:]:
            with self.subTest(glyph=name):
                on, x, y, w, h = glyphs.GLYPH_CELLS[name]
                self.assertEqual((sheet, left, top, right, bottom), (on, x, y, x + w, y + h))
                self.assertEqual(h, glyphs.GLYPH_H)

    def test_each_cell_holds_its_whole_glyph_alone(self):
        sheets = {}
        taken = {}
        for name, sheet, left, top, right, bottom in game_cells()[1:]:
            with self.subTest(glyph=name):
                if sheet not in sheets:
                    a = np.asarray(Image.open(os.path.join(ASSETS, sheet)).convert("RGB"))
                    sheets[sheet] = a
                    taken[sheet] = np.zeros(a.shape[:2], bool)
                a = opaque(sheets[sheet])
                self.assertLessEqual(right, a.shape[1])
                self.assertLessEqual(bottom, a.shape[0])
                cell = a[top:bottom, left:right]
                # Drawn edge to edge across, and from near its top to near its bottom.
                self.assertTrue(cell[:, 0].any() and cell[:, -1].any(), "glyph cut or shifted sideways")
                rows = np.nonzero(cell.any(axis=1))[0]
                self.assertLessEqual(rows[0], 4)
                self.assertGreaterEqual(rows[-1], glyphs.GLYPH_H - 5)
                # Nothing drawn on the ring just outside: no glyph runs over its cell.
                ring = a[max(top - 1, 0):bottom + 1, max(left - 1, 0):right + 1].copy()
                ring[1:-1, 1:-1] = False
                self.assertEqual(int(ring.sum()), 0, "drawn across the cell's edge")
                self.assertFalse(taken[sheet][top:bottom, left:right].any(), "two glyphs share pixels")
                taken[sheet][top:bottom, left:right] = True
        # No glyph lies in a cell the game shows as a sprite.
        for label, sheet, left, top, w, h in shown_cells():
            if sheet in taken:
                with self.subTest(sprite=label):
                    self.assertFalse(taken[sheet][top:top + h, left:left + w].any())

    def test_no_two_glyphs_look_alike(self):
        seen = {}
        for name, sheet, left, top, right, bottom in game_cells()[1:]:
            a = np.asarray(Image.open(os.path.join(ASSETS, sheet)).convert("RGB"))
            key = a[top:bottom, left:right].tobytes()
            self.assertNotIn(key, seen, "%s looks like %s" % (name, seen.get(key)))
            seen[key] = name


if __name__ == "__main__":
    unittest.main(verbosity=2)
