# Vector drawings of the four kinds of trash the aircraft drop, each in the
# coordinates of its whole image: banana peel 64 x 48, dead fish 64 x 64,
# soda can 48 x 48 and sneaker 48 x 48.

import math

import cairo

from actors import outlined
from canvas import ellipse, polygon, rgb, round_rect, set_col
from palette import OUTLINE


def shrunk(ctx, scale, centre, draw):
    """Draws a little smaller around centre, so no tip touches the picture's edge."""
    ctx.save()
    ctx.translate(*centre)
    ctx.scale(scale, scale)
    ctx.translate(-centre[0], -centre[1])
    draw(ctx)
    ctx.restore()


def banana(ctx):
    shrunk(ctx, 0.94, (32, 47), banana_drawing)


def fish(ctx):
    shrunk(ctx, 0.92, (32, 40), fish_drawing)


def banana_drawing(ctx):
    yellow, dark, inner = (250, 214, 64), (214, 160, 36), (250, 242, 196)
    # Back flaps show their pale inside.
    for pts in ([(30, 14), (16, 22), (6, 34), (4, 44), (12, 40), (22, 30), (32, 24)],
                [(34, 14), (48, 22), (58, 34), (60, 44), (52, 40), (42, 30), (32, 24)]):
        ctx.move_to(*pts[0])
        ctx.curve_to(*pts[1], *pts[2], *pts[3])
        ctx.curve_to(*pts[4], *pts[5], *pts[6])
        ctx.close_path()
        outlined(ctx, inner, 1.6)
    # The body of the peel, still holding its shape at the top.
    ctx.move_to(24, 28)
    ctx.curve_to(22, 16, 26, 8, 32, 6)
    ctx.curve_to(38, 8, 42, 16, 40, 28)
    ctx.close_path()
    outlined(ctx, yellow, 1.8)
    # Front flaps hanging down and out.
    flaps = [
        [(25, 24), (14, 30), (10, 38), (14, 46), (20, 42), (24, 34), (30, 28)],
        [(39, 24), (50, 30), (54, 38), (50, 46), (44, 42), (40, 34), (34, 28)],
        [(28, 26), (26, 34), (28, 42), (33, 47), (36, 40), (36, 32), (36, 26)],
    ]
    for pts in flaps:
        ctx.move_to(*pts[0])
        ctx.curve_to(*pts[1], *pts[2], *pts[3])
        ctx.curve_to(*pts[4], *pts[5], *pts[6])
        ctx.close_path()
        outlined(ctx, yellow, 1.6)
    for x0, y0, x1, y1 in ((16, 34, 14, 42), (48, 34, 50, 42), (32, 32, 33, 42)):
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        set_col(ctx, dark)
        ctx.set_line_width(2.0)
        ctx.stroke()
    for x, y, r in ((30, 16, 1.6), (35, 21, 1.2), (13, 41, 1.4), (50, 37, 1.3), (33, 38, 1.5), (52, 43, 1.0)):
        ellipse(ctx, x, y, r, r * 0.8)
        set_col(ctx, (120, 80, 30))
        ctx.fill()
    round_rect(ctx, 29, 1, 6, 7, 2)
    outlined(ctx, (110, 80, 40), 1.4)


def fish_drawing(ctx):
    body, back, belly = (130, 170, 158), (84, 124, 120), (226, 230, 204)
    ctx.save()
    ctx.translate(32, 34)
    ctx.rotate(-0.18)
    ctx.translate(-32, -34)
    # Tail.
    polygon(ctx, [(12, 34), (1, 20), (6, 34), (1, 48)])
    outlined(ctx, back, 1.6)
    # Limp fins.
    polygon(ctx, [(26, 22), (34, 12), (40, 22)])
    outlined(ctx, back, 1.4)
    polygon(ctx, [(28, 46), (36, 55), (40, 45)])
    outlined(ctx, back, 1.4)
    ctx.move_to(10, 34)
    ctx.curve_to(20, 16, 46, 14, 60, 32)
    ctx.curve_to(46, 52, 20, 52, 10, 34)
    ctx.close_path()
    g = cairo.LinearGradient(0, 20, 0, 48)
    g.add_color_stop_rgb(0, *rgb(back))
    g.add_color_stop_rgb(0.45, *rgb(body))
    g.add_color_stop_rgb(1, *rgb(belly))
    ctx.set_source(g)
    ctx.fill_preserve()
    set_col(ctx, OUTLINE)
    ctx.set_line_width(1.8)
    ctx.stroke()
    for k in range(4):
        for j in range(2):
            ctx.arc(22 + k * 6 + j * 3, 30 + j * 6, 3, -0.5 * math.pi, 0.5 * math.pi)
            ctx.new_sub_path()
    set_col(ctx, back)
    ctx.set_line_width(1.1)
    ctx.stroke()
    ctx.arc(44, 33, 8, -0.45 * math.pi, 0.45 * math.pi)
    set_col(ctx, OUTLINE)
    ctx.set_line_width(1.4)
    ctx.stroke()
    # Crossed-out eye, open mouth and tongue: this fish is done for.
    ctx.move_to(48, 26)
    ctx.line_to(54, 32)
    ctx.move_to(54, 26)
    ctx.line_to(48, 32)
    ctx.set_line_width(2.0)
    ctx.stroke()
    polygon(ctx, [(60, 32), (55, 35), (60, 38)])
    outlined(ctx, (150, 60, 60), 1.2)
    ctx.restore()
    # Stink lines.
    for x in (18, 30, 42):
        ctx.move_to(x, 12)
        ctx.curve_to(x - 4, 8, x + 4, 5, x, 1)
        set_col(ctx, (120, 150, 60))
        ctx.set_line_width(2.2)
        ctx.stroke()


def soda(ctx):
    red, dark, silver = (214, 44, 44), (150, 24, 28), (200, 206, 212)
    ctx.save()
    ctx.translate(24, 24)
    ctx.rotate(0.42)
    ctx.translate(-24, -24)
    ctx.rectangle(12, 7, 24, 34)
    g = cairo.LinearGradient(12, 0, 36, 0)
    g.add_color_stop_rgb(0, *rgb(dark))
    g.add_color_stop_rgb(0.35, *rgb((240, 90, 80)))
    g.add_color_stop_rgb(0.6, *rgb(red))
    g.add_color_stop_rgb(1, *rgb(dark))
    ctx.set_source(g)
    ctx.fill()
    # White wave across the label.
    ctx.move_to(12, 24)
    ctx.curve_to(18, 18, 28, 30, 36, 22)
    ctx.line_to(36, 27)
    ctx.curve_to(28, 35, 18, 23, 12, 29)
    ctx.close_path()
    set_col(ctx, (250, 248, 244))
    ctx.fill()
    # A dent.
    ctx.move_to(28, 12)
    ctx.curve_to(31, 15, 30, 18, 33, 20)
    set_col(ctx, dark)
    ctx.set_line_width(1.4)
    ctx.stroke()
    ctx.rectangle(12, 7, 24, 34)
    set_col(ctx, OUTLINE)
    ctx.set_line_width(1.6)
    ctx.stroke()
    ellipse(ctx, 24, 41, 12, 3.5)
    outlined(ctx, silver, 1.5)
    ellipse(ctx, 24, 6, 12, 3.8)
    outlined(ctx, silver, 1.5)
    ellipse(ctx, 24, 6, 8.5, 2.4)
    set_col(ctx, (150, 156, 164))
    ctx.set_line_width(1.0)
    ctx.stroke()
    round_rect(ctx, 22, 4, 7, 3, 1.5)
    outlined(ctx, (226, 230, 234), 1.0)
    ctx.restore()


def sneaker(ctx):
    blue, white, red = (52, 104, 200), (248, 248, 244), (220, 54, 46)
    # Sole.
    ctx.move_to(3, 35)
    ctx.line_to(40, 35)
    ctx.curve_to(46, 35, 47, 38, 46, 40)
    ctx.curve_to(45, 43, 42, 44, 38, 44)
    ctx.line_to(6, 44)
    ctx.curve_to(3, 44, 2, 41, 3, 35)
    ctx.close_path()
    outlined(ctx, white, 1.6)
    ctx.move_to(4, 41)
    ctx.line_to(44, 41)
    set_col(ctx, (150, 154, 160))
    ctx.set_line_width(1.6)
    ctx.stroke()
    # Upper, from the heel collar over the laces to the toe.
    ctx.move_to(4, 36)
    ctx.curve_to(3, 28, 4, 20, 8, 14)
    ctx.curve_to(12, 16, 16, 17, 20, 16)
    ctx.line_to(24, 12)
    ctx.line_to(28, 13)
    ctx.curve_to(32, 20, 38, 25, 44, 28)
    ctx.curve_to(47, 30, 46, 35, 44, 36)
    ctx.close_path()
    outlined(ctx, blue, 1.8)
    # White toe cap.
    ctx.move_to(36, 25)
    ctx.curve_to(40, 28, 46, 28, 46, 32)
    ctx.curve_to(46, 35, 44, 36, 41, 36)
    ctx.line_to(34, 36)
    ctx.curve_to(34, 31, 35, 28, 36, 25)
    ctx.close_path()
    outlined(ctx, white, 1.3)
    # Lightning stripe on the side.
    polygon(ctx, [(9, 31), (18, 22), (18, 27), (28, 21), (19, 33), (19, 28)])
    outlined(ctx, (252, 214, 60), 1.1)
    # Heel tab.
    ctx.move_to(8, 14)
    ctx.curve_to(4, 18, 3, 24, 4, 30)
    ctx.line_to(7, 30)
    ctx.curve_to(7, 24, 8, 19, 11, 15)
    ctx.close_path()
    outlined(ctx, red, 1.1)
    # Laces.
    set_col(ctx, white)
    ctx.set_line_width(1.8)
    for k in range(4):
        x, y = 22 + k * 4, 16 + k * 3.2
        ctx.move_to(x - 2, y - 1)
        ctx.line_to(x + 3, y + 3)
        ctx.move_to(x - 1, y + 3)
        ctx.line_to(x + 3, y - 1)
    ctx.stroke()
    ellipse(ctx, 24, 12, 3, 1.6)
    outlined(ctx, white, 1.0)
