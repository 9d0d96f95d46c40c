# Makes the menu icons, tools/packaging/icons/NxN/pinefall.png for every size the
# hicolor theme gets and the scalable one, icons/scalable/pinefall.svg: Zib with a
# pinecone on a round patch of sky and lake, drawn with the same vector art as the
# game's sprites, so each size is sharp and the SVG is the same drawing.
# Usage: /usr/bin/python3 tools/packaging/make_icon.py [folder]

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))

import cairo  # noqa: E402

import actors  # noqa: E402
from canvas import ellipse, new_canvas, rgba_array, save_png, set_col, vgradient  # noqa: E402

ICON_SIZES = (48, 64, 128, 256)
SVG_SIZE = 256  # the scalable icon's own size, in pixels
ICONS = os.path.join(HERE, "icons")
SKY = [(0.0, (140, 196, 238)), (0.62, (204, 230, 244)), (0.63, (86, 150, 190)), (1.0, (44, 108, 150))]
RIM = (38, 70, 40)


def draw_icon(ctx, size):
    """Everything in a 256 unit square, scaled to the icon's size."""
    ctx.scale(size / 256.0, size / 256.0)
    ellipse(ctx, 128, 128, 120, 120)
    ctx.set_source(vgradient(8, 248, SKY))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    # A bank of grass for Zib to stand on, and Zib from the knees up.
    ellipse(ctx, 128, 262, 170, 70)
    set_col(ctx, (110, 172, 70))
    ctx.fill()
    ctx.save()
    ctx.translate(40, 18)
    ctx.scale(1.95, 1.95)
    actors.zib(ctx, "stand")
    ctx.restore()
    ctx.restore()
    # The pinecone he is about to throw, tip up, beside him.
    ctx.save()
    ctx.translate(192, 78)
    ctx.rotate(math.radians(18))
    ctx.scale(1.9, 1.9)
    ctx.translate(-12, -23)
    actors.pinecone(ctx)
    ctx.restore()
    ellipse(ctx, 128, 128, 120, 120)
    set_col(ctx, RIM)
    ctx.set_line_width(10)
    ctx.stroke()


def make_icons(folder):
    for size in ICON_SIZES:
        surface, ctx = new_canvas(size, size)
        ctx.set_antialias(cairo.ANTIALIAS_BEST)
        draw_icon(ctx, size)
        out = os.path.join(folder, "%dx%d" % (size, size))
        os.makedirs(out, exist_ok=True)
        save_png(rgba_array(surface), os.path.join(out, "pinefall.png"))
        print("made", os.path.join(out, "pinefall.png"))
    out = os.path.join(folder, "scalable")
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "pinefall.svg")
    surface = cairo.SVGSurface(path, SVG_SIZE, SVG_SIZE)
    surface.restrict_to_version(cairo.SVG_VERSION_1_1)
    surface.set_document_unit(cairo.SVG_UNIT_PX)
    draw_icon(cairo.Context(surface), SVG_SIZE)
    surface.finish()
    print("made", path)


if __name__ == "__main__":
    make_icons(sys.argv[1] if len(sys.argv) > 1 else ICONS)
