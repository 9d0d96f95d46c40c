# Shared pieces of the full-screen pictures: the wooden-framed parchment
# panel, the game's lettering, key caps, the "Press Enter" tag, and a way to
# place any sprite drawing on a screen at any size.

import math

import cairo

from canvas import (centred_baseline, ellipse, font, mix, radial, rgb,
                    round_rect, set_col, text, text_width, wrap)

INK = (62, 40, 24)
INK_SOFT = (112, 80, 50)
PARCHMENT = (250, 240, 212)
WOOD = (150, 98, 54)
WOOD_DARK = (96, 60, 32)
LEAF = (46, 112, 56)


def shadow(ctx, x, y, w, h, r, offset=7, alpha=0.35):
    round_rect(ctx, x + offset * 0.5, y + offset, w, h, r)
    set_col(ctx, (20, 14, 10), alpha)
    ctx.fill()


def panel(ctx, x, y, w, h):
    """A parchment sheet in a wooden frame with brass corner pins."""
    shadow(ctx, x, y, w, h, 22)
    round_rect(ctx, x, y, w, h, 22)
    g = cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgb(0, *rgb((172, 116, 66)))
    g.add_color_stop_rgb(1, *rgb((132, 84, 44)))
    ctx.set_source(g)
    ctx.fill_preserve()
    set_col(ctx, WOOD_DARK)
    ctx.set_line_width(3)
    ctx.stroke()
    inset = 12
    round_rect(ctx, x + inset, y + inset, w - 2 * inset, h - 2 * inset, 14)
    ctx.set_source(radial(x + w / 2, y + h / 2, max(w, h) * 0.7,
                          [(0, (252, 246, 224), 1.0), (0.7, PARCHMENT, 1.0), (1, (232, 214, 176), 1.0)]))
    ctx.fill_preserve()
    set_col(ctx, WOOD_DARK)
    ctx.set_line_width(2)
    ctx.stroke()
    for px, py in ((x + 6, y + 6), (x + w - 6, y + 6), (x + 6, y + h - 6), (x + w - 6, y + h - 6)):
        ellipse(ctx, px, py, 3.2, 3.2)
        set_col(ctx, (230, 190, 90))
        ctx.fill_preserve()
        set_col(ctx, WOOD_DARK)
        ctx.set_line_width(1)
        ctx.stroke()


def plank(ctx, x, y, w, h, seed=0):
    """One board of a wooden sign, with grain and two nails."""
    shadow(ctx, x, y, w, h, 8, offset=5, alpha=0.3)
    round_rect(ctx, x, y, w, h, 8)
    g = cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgb(0, *rgb((222, 176, 112)))
    g.add_color_stop_rgb(1, *rgb((188, 138, 80)))
    ctx.set_source(g)
    ctx.fill_preserve()
    set_col(ctx, WOOD_DARK)
    ctx.set_line_width(2.5)
    ctx.stroke()
    set_col(ctx, (170, 120, 70), 0.7)
    ctx.set_line_width(1.2)
    for k in range(3):
        yy = y + h * (0.25 + 0.25 * k)
        ctx.move_to(x + 10, yy)
        for s in range(1, 9):
            xx = x + 10 + (w - 20) * s / 8
            ctx.line_to(xx, yy + 1.5 * math.sin(s * 1.7 + k + seed))
        ctx.stroke()
    for nx in (x + 10, x + w - 10):
        ellipse(ctx, nx, y + h / 2, 2.6, 2.6)
        set_col(ctx, (90, 86, 84))
        ctx.fill()


def logo(ctx, word, cx, baseline, size):
    """The game's lettering: bouncy golden letters with a dark rim."""
    font(ctx, size, True)
    widths = [ctx.text_extents(ch).x_advance for ch in word]
    x = cx - sum(widths) / 2
    for i, ch in enumerate(word):
        ang = 0.05 * (1 if i % 2 else -1)
        dy = -size * 0.04 * (1 if i % 2 == 0 else -1)
        ctx.save()
        ctx.translate(x + widths[i] / 2, baseline + dy)
        ctx.rotate(ang)
        ctx.translate(-widths[i] / 2, 0)
        ctx.move_to(size * 0.04, size * 0.06)
        ctx.text_path(ch)
        set_col(ctx, (30, 20, 12), 0.45)
        ctx.fill()
        ctx.move_to(0, 0)
        ctx.text_path(ch)
        set_col(ctx, (52, 30, 14))
        ctx.set_line_width(size * 0.1)
        ctx.stroke_preserve()
        g = cairo.LinearGradient(0, -size * 0.72, 0, 0)
        g.add_color_stop_rgb(0, *rgb((255, 240, 150)))
        g.add_color_stop_rgb(0.55, *rgb((252, 196, 64)))
        g.add_color_stop_rgb(1, *rgb((226, 120, 34)))
        ctx.set_source(g)
        ctx.fill()
        ctx.restore()
        x += widths[i]


def heading(ctx, s, cx, baseline, size=48, colour=LEAF):
    text(ctx, s, cx, baseline, size, colour, align="center", outline=(250, 246, 230), outline_w=5)


def body(ctx, s, x, baseline, size=24, colour=INK, align="left", bold=False):
    return text(ctx, s, x, baseline, size, colour, bold=bold, align=align)


def paragraph(ctx, s, x, baseline, width, size=24, leading=1.35, colour=INK, align="left", bold=False):
    """Wraps s into width; returns the baseline after the last line."""
    for line in wrap(ctx, s, size, width, bold):
        body(ctx, line, x, baseline, size, colour, align, bold)
        baseline += size * leading
    return baseline


# Space between a card's last line of text and the centre of its prompt tags,
# the same on every card.
PROMPT_GAP = 52


def keycap(ctx, label, x, centre_y, size=22, h=44):
    """A keyboard key with label; returns its width."""
    w = max(h, text_width(ctx, label, size) + 26)
    y = centre_y - h / 2
    round_rect(ctx, x, y + 4, w, h, 8)
    set_col(ctx, (120, 110, 96))
    ctx.fill()
    round_rect(ctx, x, y, w, h, 8)
    g = cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgb(0, *rgb((255, 255, 250)))
    g.add_color_stop_rgb(1, *rgb((222, 216, 204)))
    ctx.set_source(g)
    ctx.fill_preserve()
    set_col(ctx, (80, 70, 60))
    ctx.set_line_width(2)
    ctx.stroke()
    text(ctx, label, x + w / 2, centred_baseline(ctx, size, centre_y), size, (50, 44, 40), align="center")
    return w


def arrow_key(ctx, x, centre_y, direction, h=44):
    w = keycap(ctx, " ", x, centre_y, h=h)
    cx = x + w / 2
    d = -1 if direction == "left" else 1
    ctx.move_to(cx - 9 * d, centre_y)
    ctx.line_to(cx + 9 * d, centre_y)
    ctx.move_to(cx + 2 * d, centre_y - 7)
    ctx.line_to(cx + 9 * d, centre_y)
    ctx.line_to(cx + 2 * d, centre_y + 7)
    set_col(ctx, (50, 44, 40))
    ctx.set_line_width(3.2)
    ctx.stroke()
    return w


def prompt_tag(ctx, widest, cx, centre_y, size=26):
    """A 'Press Enter' tag without its words, as wide as `widest` would make it: the
    game writes the words at run time, in the names of the device in use."""
    prompt(ctx, "", cx, centre_y, size, width=text_width(ctx, widest, size) + 56)


def prompt(ctx, s, cx, centre_y, size=26, width=None):
    """The green 'Press Enter' tag, as wide as its text or `width`."""
    w = width or text_width(ctx, s, size) + 56
    h = size + 22
    x, y = cx - w / 2, centre_y - h / 2
    shadow(ctx, x, y, w, h, h / 2, offset=4, alpha=0.3)
    round_rect(ctx, x, y, w, h, h / 2)
    g = cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgb(0, *rgb((86, 164, 84)))
    g.add_color_stop_rgb(1, *rgb((44, 112, 52)))
    ctx.set_source(g)
    ctx.fill_preserve()
    set_col(ctx, (24, 64, 30))
    ctx.set_line_width(2.5)
    ctx.stroke()
    if s:
        text(ctx, s, cx, centred_baseline(ctx, size, centre_y), size, (255, 252, 236), align="center")


def place(ctx, draw, x, y, scale=1.0, mirror=False, width=0, angle=0.0):
    """Draws a sprite drawing with its cell's top-left at (x, y)."""
    ctx.save()
    ctx.translate(x, y)
    if angle:
        ctx.rotate(angle)
    ctx.scale(scale, scale)
    if mirror:
        ctx.translate(width, 0)
        ctx.scale(-1, 1)
    draw(ctx)
    ctx.restore()


def veil(ctx, colour, alpha, x=0, y=0, w=1024, h=768):
    ctx.rectangle(x, y, w, h)
    set_col(ctx, colour, alpha)
    ctx.fill()


def motion_lines(ctx, x, y, length, count=3, gap=9, colour=(255, 255, 255), alpha=0.8):
    set_col(ctx, colour, alpha)
    ctx.set_line_width(2.5)
    for k in range(count):
        ctx.move_to(x, y + k * gap)
        ctx.line_to(x + length * (1 - 0.2 * k), y + k * gap)
    ctx.stroke()


def tint(c, t):
    return mix(c, (255, 255, 255), t)

