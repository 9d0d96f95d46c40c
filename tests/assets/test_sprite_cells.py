# No sprite cut by its cell: in every cell the game shows, the top row and the
# left and right columns are transparent (only the bottom row may touch, as
# things stand on the ground). Which cells are shown, and how large they are, is
# read from the game's own sources: the sizes, rows and cell counts from the rows of
# each kind (Zib's in game/world/player.h, the pinecone's and the explosions' in
# game/world/pieces.h, the aircraft's in game/world/aircraft.h, with the aircraft's
# cell counts from the steps that animate them), the menu cursor's from
# game/world/setup.cpp, and the files from game/world/assets.cpp.
# Run from the repository root: python3 -m unittest -v tests/assets/test_sprite_cells.py

import os
import re
import unittest

import numpy as np
from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
WORLD = os.path.join(ROOT, "game", "world")


def source(folder, name):
    with open(os.path.join(folder, name), encoding="utf-8") as f:
        return f.read()


def constant(text, name):
    match = re.search(r"constexpr\s+int32_t\s+%s\s*=\s*(\d+)\s*;" % name, text)
    if match is None:
        raise AssertionError("no constant %s in the game's sources" % name)
    return int(match.group(1))


def table(text, name):
    """The rows of a brace-initialised table `name[] = { {...}, ... };` as lists of fields."""
    match = re.search(r"%s\s*(?:\[[^\]]*\])?\s*=\s*\{(.*?)\n\};" % name, text, re.S)
    if match is None:
        raise AssertionError("no table %s in the game's sources" % name)
    body = re.sub(r"//[^\n]*", "", match.group(1))
    return [[field.strip() for field in row.split(",")] for row in re.findall(r"\{([^{}]*)\}", body)]


def record(text, name):
    """The fields of a one-row table `name = { ... };`."""
    match = re.search(r"%s\s*=\s*\{(.*?)\n\};" % name, text, re.S)
    if match is None:
        raise AssertionError("no row %s in the game's sources" % name)
    body = re.sub(r"//[^\n]*", "", match.group(1))
    return [field.strip() for field in body.split(",") if field.strip()]


def texture_files():
    """Texture owner expression (e.g. 'cessna' or 'pinecones[0]') -> file under assets/."""
    files = {}
    for row in table(source(WORLD, "assets.cpp"), "kTextureAssets"):
        name, owner = row[0].strip('"'), row[1]
        owner = re.sub(r"^&|\.texture$", "", owner)
        files[owner] = name.replace("\\\\", "/")
    return files


def shown_cells():
    """(label, file, left, top, width, height) of every cell the game can show."""
    setup = source(WORLD, "setup.cpp")
    pieces = source(WORLD, "pieces.h")
    aircraft_code = source(WORLD, "aircraft.cpp")
    files = texture_files()
    cells = []

    def cell(label, owner, column, row, w, h, top=None, border=1):
        left = column * (w + border) + border
        y = row * (h + border) + border if top is None else top
        cells.append(("%s col %d row %d" % (label, column, row), files[owner], left, y, w, h))

    # Zib: every walk cell on both walking rows, and the standing cell. His row:
    # width, height, row facing right, row facing left, standing row, walk cells.
    w, h, right_row, left_row, standing_row, walk_cells = map(
        int, record(source(WORLD, "player.h"), "kZib")[:6])
    for row in (right_row, left_row):
        for column in range(walk_cells):
            cell("zib", "player", column, row, w, h)
    cell("zib standing", "player", 0, standing_row, w, h)

    # Pinecones: drawn from a row of their own, one pixel lower than the grid. Its
    # row: width, height, the cell's top, the rising and the falling column.
    w, h, top, rising, falling = map(int, record(pieces, "kPinecone")[:5])
    for column in (rising, falling):
        cell("pinecone", "pinecones[0]", column, 0, w, h, top=top)
    cell("menu cursor", "menuCursor", 0, 0, constant(setup, "kCursorWidth"),
         constant(setup, "kCursorHeight"))

    # Explosions: every cell on row 0. Their rows: pool, ring index, width, height,
    # cells.
    for pool, _, ew, eh, explosion_cells, *_ in table(pieces, "kExplosionKinds"):
        for column in range(int(explosion_cells)):
            cell(pool, pool + "[0]", column, 0, int(ew), int(eh))

    # Aircraft: every animation cell on the rows they fly on, all from their rows:
    # record, width, height, start x, frame delay, row facing right, row facing left.
    kinds = table(source(WORLD, "aircraft.h"), "kAircraftKinds")
    plane_cells = constant(aircraft_code, "kAnimationCells")
    saucer_cells = 1 + max(constant(aircraft_code, n)
                           for n in ("kSaucerLeftCell", "kSaucerTurningCell", "kSaucerRightCell"))
    for kind in kinds:
        name, aw, ah, right_row, left_row = kind[0].lstrip("&"), int(kind[1]), int(kind[2]), kind[5], kind[6]
        columns = saucer_cells if name == "saucer" else plane_cells
        for row in sorted({int(right_row), int(left_row)}):
            for column in range(columns):
                cell(name, name, column, row, aw, ah)
    return cells


def opaque(a):
    return ~((a[..., 0] == 255) & (a[..., 1] == 0) & (a[..., 2] == 255))


def cut_pixels(a, left, top, w, h):
    """Opaque pixels on a cell's top row and left and right columns."""
    c = opaque(a[top:top + h, left:left + w])
    return int(c[0].sum() + c[1:, 0].sum() + c[1:, -1].sum())


class SpriteCells(unittest.TestCase):
    def test_the_list_of_shown_cells_comes_from_the_game(self):
        cells = shown_cells()
        files = {c[1] for c in cells}
        # Every sheet the game loads is covered, and each shown cell lies inside its sheet.
        sheets = {f for o, f in texture_files().items() if ".drops" not in o}
        self.assertEqual(files, sheets)
        for label, name, left, top, w, h in cells:
            with self.subTest(cell=label):
                with Image.open(os.path.join(ASSETS, name)) as im:
                    self.assertLessEqual(left + w, im.size[0])
                    self.assertLessEqual(top + h, im.size[1])

    def test_no_sprite_is_cut_by_its_cell(self):
        sheets = {}
        for label, name, left, top, w, h in shown_cells():
            with self.subTest(cell=label, file=name):
                if name not in sheets:
                    sheets[name] = np.asarray(Image.open(os.path.join(ASSETS, name)).convert("RGB"))
                self.assertEqual(cut_pixels(sheets[name], left, top, w, h), 0)

    def test_trash_is_not_cut_by_its_picture(self):
        for owner, name in texture_files().items():
            if ".drops" not in owner:
                continue
            with self.subTest(file=name):
                a = np.asarray(Image.open(os.path.join(ASSETS, name)).convert("RGB"))
                self.assertEqual(cut_pixels(a, 0, 0, a.shape[1], a.shape[0]), 0)

    def test_the_check_finds_a_cut_sprite(self):
        # A cell with one opaque pixel on each guarded edge, and one on the bottom row.
        a = np.zeros((10, 12, 3), np.uint8)
        a[...] = (255, 0, 255)
        self.assertEqual(cut_pixels(a, 1, 1, 8, 8), 0)
        a[8, 4] = (0, 0, 0)  # bottom row of the cell: allowed
        self.assertEqual(cut_pixels(a, 1, 1, 8, 8), 0)
        for y, x in ((1, 4), (5, 1), (5, 8)):
            b = a.copy()
            b[y, x] = (10, 200, 10)
            self.assertEqual(cut_pixels(b, 1, 1, 8, 8), 1, (y, x))


if __name__ == "__main__":
    unittest.main(verbosity=2)
