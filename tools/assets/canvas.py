# Cairo canvases and the deterministic writers for Pinefall's pictures.
# Everything is drawn with cairo, turned into numpy arrays, and written with
# Pillow using fixed settings so two runs produce the same bytes.

import math

import cairo
import numpy as np
from PIL import Image

SCREEN_W, SCREEN_H = 1024, 768
MAGENTA = (255, 0, 255)
SANS = "Liberation Sans"
SERIF = "Liberation Serif"


def new_canvas(w, h):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


def rgba_array(surface):
    """Un-premultiplied RGBA copy of an ARGB32 surface."""
    surface.flush()
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    raw = np.ndarray((h, stride // 4, 4), np.uint8, surface.get_data())[:, :w]
    bgra = raw.astype(np.float64)
    alpha = bgra[..., 3:4]
    safe = np.where(alpha > 0, alpha, 1.0)
    rgb = np.clip(bgra[..., [2, 1, 0]] * 255.0 / safe, 0, 255)
    rgb = np.where(alpha > 0, rgb, 0.0)
    out = np.concatenate([rgb, alpha], axis=2)
    return np.rint(out).astype(np.uint8)


def rgb_array(surface):
    """Opaque RGB copy of a surface painted edge to edge."""
    return rgba_array(surface)[..., :3].copy()


def save_png(array, path):
    Image.fromarray(array).save(path, format="PNG", compress_level=9)


def save_jpeg(array, path, quality=86):
    Image.fromarray(array).save(path, format="JPEG", quality=quality,
                                optimize=True, subsampling=0)


def rgb(c, a=None):
    """Cairo colour tuple from 0..255 integers."""
    if a is None:
        return (c[0] / 255.0, c[1] / 255.0, c[2] / 255.0)
    return (c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, a)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def set_col(ctx, c, a=None):
    if a is None:
        ctx.set_source_rgb(*rgb(c))
    else:
        ctx.set_source_rgba(*rgb(c, a))


def fill_stroke(ctx, fill, stroke=None, width=2.0):
    set_col(ctx, fill)
    if stroke is None:
        ctx.fill()
        return
    ctx.fill_preserve()
    set_col(ctx, stroke)
    ctx.set_line_width(width)
    ctx.stroke()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 1e-3), max(ry, 1e-3))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def round_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def polygon(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def vgradient(y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for t, c in stops:
        g.add_color_stop_rgb(t, *rgb(c))
    return g


def radial(cx, cy, r, stops):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    for t, c, a in stops:
        g.add_color_stop_rgba(t, *rgb(c, a))
    return g


def font(ctx, size, bold=True, face=SANS, italic=False):
    ctx.select_font_face(face,
                         cairo.FONT_SLANT_ITALIC if italic else cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)


def text(ctx, s, x, y, size, colour, bold=True, align="left", face=SANS,
         outline=None, outline_w=4.0, shadow=None, italic=False):
    """Draws s with its baseline at y; x is the left edge, centre or right edge.
    Returns the advance width."""
    font(ctx, size, bold, face, italic)
    ext = ctx.text_extents(s)
    if align == "center":
        x -= ext.x_advance / 2
    elif align == "right":
        x -= ext.x_advance
    if shadow is not None:
        ctx.move_to(x + size * 0.05, y + size * 0.06)
        ctx.text_path(s)
        set_col(ctx, shadow[0], shadow[1])
        ctx.fill()
    ctx.move_to(x, y)
    ctx.text_path(s)
    if outline is not None:
        set_col(ctx, outline)
        ctx.set_line_width(outline_w)
        ctx.stroke_preserve()
    if isinstance(colour, cairo.Pattern):
        ctx.set_source(colour)
    else:
        set_col(ctx, colour)
    ctx.fill()
    return ext.x_advance


def text_width(ctx, s, size, bold=True, face=SANS, italic=False):
    font(ctx, size, bold, face, italic)
    return ctx.text_extents(s).x_advance


def centred_baseline(ctx, size, centre_y, bold=True, face=SANS):
    """Baseline that puts capital letters' middle on centre_y."""
    font(ctx, size, bold, face)
    ext = ctx.text_extents("H")
    return centre_y - (ext.y_bearing + ext.height / 2)


def wrap(ctx, s, size, max_w, bold=False, face=SANS, italic=False):
    font(ctx, size, bold, face, italic)
    lines, line = [], ""
    for word in s.split():
        trial = (line + " " + word).strip()
        if ctx.text_extents(trial).x_advance > max_w and line:
            lines.append(line)
            line = word
        else:
            line = trial
    if line:
        lines.append(line)
    return lines
