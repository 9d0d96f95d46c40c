# Sprite sheets and trash images. A sheet is a grid of equal cells with a
# one-pixel border around and between them; opaque magenta marks every pixel
# the game must not draw. Sprite edges are hardened so no pixel is a blend of
# sprite and magenta.

import numpy as np

import actors
import aircraft
import glyphs
import trash
from canvas import MAGENTA, new_canvas, rgba_array

# The cut-off between drawn and transparent on a sprite's anti-aliased rim.
EDGE_ALPHA = 128


def render_cell(draw, w, h, mirror=False):
    surface, ctx = new_canvas(w, h)
    if mirror:
        ctx.translate(w, 0)
        ctx.scale(-1, 1)
    draw(ctx)
    return harden(rgba_array(surface))


def harden(rgba):
    """Opaque RGBA: covered pixels keep their own colour, the rest turn magenta."""
    out = np.empty(rgba.shape, np.uint8)
    out[..., :3] = rgba[..., :3]
    out[..., 3] = 255
    out[rgba[..., 3] < EDGE_ALPHA, :3] = MAGENTA
    # A drawn colour must never read as the key colour.
    drawn = rgba[..., 3] >= EDGE_ALPHA
    near = drawn & (out[..., 0] > 200) & (out[..., 1] < 60) & (out[..., 2] > 200)
    out[near, 1] = 60
    return out


def sheet(grid, w, h):
    """grid: rows of cell images (or None for an unused, empty cell)."""
    rows, cols = len(grid), len(grid[0])
    img = np.empty((rows * (h + 1) + 1, cols * (w + 1) + 1, 4), np.uint8)
    img[..., :3] = MAGENTA
    img[..., 3] = 255
    for j, row in enumerate(grid):
        for i, cell in enumerate(row):
            if cell is not None:
                x, y = i * (w + 1) + 1, j * (h + 1) + 1
                img[y:y + h, x:x + w] = cell
    return img


def zib_sheet():
    w, h = 72, 128
    walk = ["walk0", "walk1", "walk2"]
    right = [render_cell(lambda c, p=p: actors.zib(c, p), w, h) for p in walk]
    left = [render_cell(lambda c, p=p: actors.zib(c, p), w, h, mirror=True) for p in walk]
    stand = render_cell(lambda c: actors.zib(c, "stand"), w, h)
    # The standing row shows its first cell only; the prompts' glyphs use the others.
    return glyphs.place_glyphs(sheet([right, left, [stand, None, None]], w, h), glyphs.ZIB)


# The drawn cone sits a little inside the 24 x 46 part of the cell the game shows,
# so no edge of it is cut; both cells share one size and centre.
CONE_FIT = (0.88, 0.92)


def pinecone_cell(falling):
    def draw(ctx):
        # The game shows 46 of the cell's 48 rows, from its second row on. A falling
        # cone is the rising one mirrored top to bottom, not turned round, so its
        # light still comes from the same side.
        ctx.translate(12, 24)
        ctx.scale(CONE_FIT[0], -CONE_FIT[1] if falling else CONE_FIT[1])
        ctx.translate(-12, -23)
        actors.pinecone(ctx)
    return render_cell(draw, 24, 48)


def pinecone_sheet():
    return sheet([[pinecone_cell(False), pinecone_cell(True)]], 24, 48)


def boom_sheet(draw, w, h):
    return sheet([[render_cell(lambda c, f=f: draw(c, f), w, h) for f in (0, 1)]], w, h)


def plane_sheet(draw, w, h):
    """Row 0 faces left, row 1 faces right; columns are the propeller cells."""
    left = [render_cell(lambda c, f=f: draw(c, f), w, h, mirror=True) for f in (0, 1)]
    right = [render_cell(lambda c, f=f: draw(c, f), w, h) for f in (0, 1)]
    return sheet([left, right], w, h)


def chopper_sheet():
    w, h = 112, 80
    right = [render_cell(lambda c, f=f: aircraft.chopper(c, "side", f), w, h) for f in (0, 1)]
    left = [render_cell(lambda c, f=f: aircraft.chopper(c, "side", f), w, h, mirror=True) for f in (0, 1)]
    # Row 0 is never shown as the chopper: the prompts' glyphs live there.
    return glyphs.place_glyphs(sheet([[None, None], right, left], w, h), glyphs.CHOPPER)


def saucer_sheet():
    return sheet([[render_cell(lambda c, k=k: aircraft.saucer(c, k), 120, 112) for k in (0, 1, 2)]], 120, 112)


def whole(draw, w, h):
    return render_cell(draw, w, h)


# File name -> builder. Names are the game's, with its backslash as a folder.
SHEETS = {
    "newsprites/zib_72x128.png": zib_sheet,
    "newsprites/pinecone_24x48.png": pinecone_sheet,
    "newsprites/bigboom_224x124.png": lambda: boom_sheet(actors.big_boom, 224, 124),
    "newsprites/smallboom_72x72.png": lambda: boom_sheet(actors.small_boom, 72, 72),
    "newsprites/splash_96x64.png": lambda: boom_sheet(actors.splash, 96, 64),
    "newsprites/saucer_120x112.png": saucer_sheet,
    "newsprites/cessna_120x72.png": lambda: plane_sheet(aircraft.cessna, 120, 72),
    "newsprites/cargo_160x72.png": lambda: plane_sheet(aircraft.cargo, 160, 72),
    "newsprites/chopper_112x80.png": chopper_sheet,
    "banana peelreal.png": lambda: whole(trash.banana, 64, 48),
    "dead fish.png": lambda: whole(trash.fish, 64, 64),
    "soda can.png": lambda: whole(trash.soda, 48, 48),
    "sneaker.png": lambda: whole(trash.sneaker, 48, 48),
}
