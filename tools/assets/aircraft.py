# Vector drawings of the four aircraft, each in the coordinates of its sheet
# cell and facing right; the sheets mirror them for the other direction.
# The frame argument is the propeller or rotor phase.

import math

import cairo

from actors import outlined
from canvas import ellipse, fill_stroke, polygon, rgb, round_rect, set_col
from palette import OUTLINE

GLASS = (150, 206, 232)
GLASS_HI = (226, 244, 252)
TYRE = (40, 38, 40)


def wheel(ctx, x, y, r):
    ellipse(ctx, x, y, r, r)
    outlined(ctx, TYRE, 1.2)
    ellipse(ctx, x, y, r * 0.45, r * 0.45)
    set_col(ctx, (170, 170, 176))
    ctx.fill()


def strut(ctx, a, b, width=2.0):
    ctx.set_line_width(width + 1.6)
    set_col(ctx, OUTLINE)
    ctx.move_to(*a)
    ctx.line_to(*b)
    ctx.stroke()
    ctx.set_line_width(width)
    set_col(ctx, (150, 150, 158))
    ctx.move_to(*a)
    ctx.line_to(*b)
    ctx.stroke()


def propeller(ctx, x, y, length, frame):
    """Frame 0 shows the blade edge-on and long; frame 1 a short blade in a blur."""
    if frame == 0:
        ellipse(ctx, x, y, 2.2, length)
        outlined(ctx, (70, 70, 76), 1.0)
        ellipse(ctx, x, y - length * 0.85, 2.0, 2.5)
        set_col(ctx, (230, 200, 60))
        ctx.fill()
    else:
        ellipse(ctx, x, y, 3.0, length)
        set_col(ctx, (214, 218, 224))
        ctx.set_line_width(1.6)
        ctx.stroke()
        ellipse(ctx, x, y, 2.2, length * 0.35)
        outlined(ctx, (70, 70, 76), 1.0)


def fitted(ctx, scale, centre, draw):
    """Draws with the picture shrunk around centre, to keep its tips inside the cell."""
    ctx.save()
    ctx.translate(*centre)
    ctx.scale(scale, scale)
    ctx.translate(-centre[0], -centre[1])
    draw()
    ctx.restore()


def body_stripe(ctx, body, y0, y1, colour):
    ctx.save()
    body(ctx)
    ctx.clip()
    ctx.rectangle(0, y0, 400, y1 - y0)
    set_col(ctx, colour)
    ctx.fill()
    ctx.restore()


def shade_below(ctx, body, y0, y1):
    """Soft shadow on the lower half, so the bodies read as round."""
    ctx.save()
    body(ctx)
    ctx.clip()
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgba(0, 0, 0, 0, 0.0)
    g.add_color_stop_rgba(1, 0, 0, 0, 0.28)
    ctx.rectangle(0, y0, 400, y1 - y0)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()


# --- cessna, 120 x 72 -------------------------------------------------------

def cessna_body(ctx):
    ctx.move_to(8, 42)
    ctx.curve_to(20, 38, 30, 36, 40, 35)
    ctx.line_to(48, 28)
    ctx.curve_to(60, 24, 80, 24, 88, 27)
    ctx.line_to(98, 35)
    ctx.curve_to(106, 36, 112, 38, 113, 43)
    ctx.curve_to(114, 48, 110, 53, 104, 54)
    ctx.curve_to(80, 57, 56, 56, 40, 52)
    ctx.curve_to(26, 49, 14, 46, 8, 45)
    ctx.close_path()


def cessna(ctx, frame):
    # Shrunk a little around the wheels so the tail fin and the propeller's tip
    # keep clear of the cell's edges.
    fitted(ctx, 0.955, (60, 68), lambda: cessna_drawing(ctx, frame))


def cessna_drawing(ctx, frame):
    red, white = (206, 48, 42), (244, 244, 238)
    polygon(ctx, [(10, 41), (5, 12), (17, 10), (38, 37)])
    outlined(ctx, red, 1.6)
    polygon(ctx, [(8, 20), (6, 12), (17, 10), (20, 18)])
    set_col(ctx, white)
    ctx.fill()
    strut(ctx, (62, 52), (62, 61))
    strut(ctx, (100, 53), (100, 61))
    wheel(ctx, 62, 63, 5)
    wheel(ctx, 100, 63, 4)
    cessna_body(ctx)
    outlined(ctx, white, 1.8)
    body_stripe(ctx, cessna_body, 43, 47, red)
    body_stripe(ctx, cessna_body, 49, 50.5, (40, 70, 160))
    shade_below(ctx, cessna_body, 44, 57)
    cessna_body(ctx)
    set_col(ctx, OUTLINE)
    ctx.set_line_width(1.8)
    ctx.stroke()
    polygon(ctx, [(52, 30), (86, 29), (95, 37), (52, 37)])
    outlined(ctx, GLASS, 1.4)
    ellipse(ctx, 80, 34, 3.5, 3.5)
    set_col(ctx, (60, 50, 44))
    ctx.fill()
    ctx.move_to(70, 29)
    ctx.line_to(70, 37)
    ctx.set_line_width(1.4)
    set_col(ctx, OUTLINE)
    ctx.stroke()
    polygon(ctx, [(56, 31), (64, 31), (60, 35), (55, 35)])
    set_col(ctx, GLASS_HI)
    ctx.fill()
    ellipse(ctx, 20, 41, 14, 3)
    outlined(ctx, white, 1.4)
    round_rect(ctx, 44, 19, 52, 6, 3)
    outlined(ctx, white, 1.6)
    ctx.rectangle(88, 19.8, 7, 4.4)
    set_col(ctx, red)
    ctx.fill()
    strut(ctx, (80, 25), (66, 47), 1.6)
    ellipse(ctx, 113, 44, 4, 5)
    outlined(ctx, red, 1.2)
    propeller(ctx, 117, 44, 17, frame)


# --- cargo plane, 160 x 72 ---------------------------------------------------

def cargo_body(ctx):
    ctx.move_to(154, 44)
    ctx.curve_to(154, 33, 147, 27, 136, 26)
    ctx.line_to(52, 26)
    ctx.curve_to(32, 26, 18, 24, 10, 20)
    ctx.line_to(9, 31)
    ctx.curve_to(20, 42, 32, 54, 46, 58)
    ctx.line_to(128, 60)
    ctx.curve_to(146, 60, 154, 53, 154, 44)
    ctx.close_path()


def cargo(ctx, frame):
    # Shrunk a little around the wheels so the tail fin keeps clear of the cell's top.
    fitted(ctx, 0.94, (80, 69), lambda: cargo_drawing(ctx, frame))


def cargo_drawing(ctx, frame):
    hull, tail, orange = (204, 210, 214), (50, 116, 128), (236, 138, 38)
    polygon(ctx, [(9, 24), (3, 2), (17, 2), (42, 27)])
    outlined(ctx, tail, 1.6)
    round_rect(ctx, 0, 1, 32, 5, 2.5)
    outlined(ctx, tail, 1.4)
    # Open cargo ramp under the tail: the fish fall out of here.
    polygon(ctx, [(26, 44), (44, 56), (38, 64), (21, 52)])
    outlined(ctx, (92, 98, 104), 1.4)
    for x, y in ((84, 64), (96, 64), (140, 64)):
        strut(ctx, (x, 57), (x, y - 3))
        wheel(ctx, x, y, 5 if x < 120 else 4)
    cargo_body(ctx)
    outlined(ctx, hull, 1.8)
    body_stripe(ctx, cargo_body, 47, 52, orange)
    body_stripe(ctx, cargo_body, 53, 54.5, tail)
    shade_below(ctx, cargo_body, 44, 61)
    cargo_body(ctx)
    set_col(ctx, OUTLINE)
    ctx.set_line_width(1.8)
    ctx.stroke()
    for x in range(58, 128, 12):
        ellipse(ctx, x, 36, 2.6, 3)
        outlined(ctx, GLASS, 1.0)
    polygon(ctx, [(137, 29), (147, 31), (151, 37), (137, 37)])
    outlined(ctx, (60, 84, 120), 1.4)
    polygon(ctx, [(139, 31), (144, 32), (141, 35)])
    set_col(ctx, GLASS_HI)
    ctx.fill()
    # Cargo door outline on the flank.
    round_rect(ctx, 36, 32, 16, 16, 2)
    set_col(ctx, (120, 128, 134))
    ctx.set_line_width(1.2)
    ctx.stroke()
    round_rect(ctx, 56, 18, 62, 7, 3.5)
    outlined(ctx, hull, 1.6)
    ellipse(ctx, 102, 30, 15, 6)
    outlined(ctx, (150, 156, 162), 1.6)
    ctx.rectangle(90, 28, 22, 2)
    set_col(ctx, orange)
    ctx.fill()
    ellipse(ctx, 117, 30, 3, 4)
    outlined(ctx, orange, 1.0)
    propeller(ctx, 120, 30, 16, frame)


# --- chopper, 112 x 80 -------------------------------------------------------

def chopper_body(ctx):
    ellipse(ctx, 74, 48, 29, 20)


def rotor(ctx, cx, cy, span, frame):
    if frame == 0:
        ellipse(ctx, cx, cy, span, 2.4)
        outlined(ctx, (64, 64, 70), 1.0)
    else:
        ellipse(ctx, cx, cy, span, 4.5)
        set_col(ctx, (214, 218, 224))
        ctx.set_line_width(1.6)
        ctx.stroke()
        ellipse(ctx, cx, cy, span * 0.42, 2.2)
        outlined(ctx, (64, 64, 70), 1.0)


def skids(ctx, xs, y, front_curl):
    for x in xs:
        strut(ctx, (x, y - 10), (x - 2, y))
    ctx.move_to(xs[0] - 12, y)
    ctx.line_to(xs[-1] + 8, y)
    ctx.curve_to(xs[-1] + 12, y, xs[-1] + 14, y - 2, xs[-1] + 14 + front_curl, y - 5)
    ctx.set_line_width(4.2)
    set_col(ctx, OUTLINE)
    ctx.stroke_preserve()
    ctx.set_line_width(2.4)
    set_col(ctx, (120, 120, 128))
    ctx.stroke()


# The side view is drawn around its rotor mast; the cell puts the mast at its
# centre so both rotor tips fit, whichever way the chopper faces.
CHOPPER_MAST_X = 64
CHOPPER_SCALE = 0.88
CHOPPER_ROTOR_SPAN = 58  # before scaling: tip to mast


def chopper_side(ctx, frame):
    ctx.save()
    ctx.translate(56, 76)
    ctx.scale(CHOPPER_SCALE, CHOPPER_SCALE)
    ctx.translate(-CHOPPER_MAST_X, -76)
    chopper_side_drawing(ctx, frame)
    ctx.restore()


def chopper_side_drawing(ctx, frame):
    body, dark = (246, 184, 40), (200, 120, 24)
    skids(ctx, (62, 90), 75, 2)
    polygon(ctx, [(12, 36), (52, 38), (52, 50), (14, 43)])
    outlined(ctx, body, 1.6)
    polygon(ctx, [(6, 24), (16, 26), (20, 42), (9, 44)])
    outlined(ctx, dark, 1.4)
    if frame == 0:
        ellipse(ctx, 12, 32, 2, 8)
        outlined(ctx, (64, 64, 70), 1.0)
    else:
        ellipse(ctx, 12, 32, 8, 2)
        outlined(ctx, (64, 64, 70), 1.0)
    chopper_body(ctx)
    outlined(ctx, body, 1.8)
    body_stripe(ctx, chopper_body, 52, 56, (250, 250, 246))
    shade_below(ctx, chopper_body, 48, 70)
    ctx.save()
    chopper_body(ctx)
    ctx.clip()
    ctx.move_to(78, 26)
    ctx.curve_to(92, 28, 104, 38, 106, 50)
    ctx.line_to(80, 50)
    ctx.close_path()
    fill_stroke(ctx, GLASS, OUTLINE, 1.4)
    polygon(ctx, [(84, 32), (92, 34), (86, 42)])
    set_col(ctx, GLASS_HI)
    ctx.fill()
    ctx.restore()
    chopper_body(ctx)
    set_col(ctx, OUTLINE)
    ctx.set_line_width(1.8)
    ctx.stroke()
    round_rect(ctx, CHOPPER_MAST_X - 14, 23, 34, 10, 4)
    outlined(ctx, (170, 170, 178), 1.4)
    ctx.rectangle(CHOPPER_MAST_X - 2.5, 13, 5, 11)
    outlined(ctx, (110, 110, 118), 1.2)
    rotor(ctx, CHOPPER_MAST_X, 13, CHOPPER_ROTOR_SPAN, frame)


def chopper_front(ctx, frame):
    body = (246, 184, 40)
    skids_front(ctx)
    ellipse(ctx, 56, 48, 24, 21)
    outlined(ctx, body, 1.8)
    ctx.save()
    ellipse(ctx, 56, 48, 24, 21)
    ctx.clip()
    ellipse(ctx, 56, 42, 18, 14)
    fill_stroke(ctx, GLASS, OUTLINE, 1.4)
    polygon(ctx, [(46, 34), (54, 32), (48, 42)])
    set_col(ctx, GLASS_HI)
    ctx.fill()
    ctx.rectangle(30, 58, 60, 4)
    set_col(ctx, (250, 250, 246))
    ctx.fill()
    ctx.restore()
    ellipse(ctx, 56, 48, 24, 21)
    set_col(ctx, OUTLINE)
    ctx.set_line_width(1.8)
    ctx.stroke()
    round_rect(ctx, 44, 22, 24, 8, 3)
    outlined(ctx, (170, 170, 178), 1.4)
    ctx.rectangle(53.5, 12, 5, 11)
    outlined(ctx, (110, 110, 118), 1.2)
    rotor(ctx, 56, 12, 54, frame)


def skids_front(ctx):
    for x in (38, 74):
        strut(ctx, (x + (4 if x < 56 else -4), 62), (x, 74))
        round_rect(ctx, x - 4, 72, 8, 5, 2.5)
        outlined(ctx, (120, 120, 128), 1.2)


def chopper(ctx, view, frame):
    if view == "front":
        chopper_front(ctx, frame)
    else:
        chopper_side(ctx, frame)


# --- saucer, 120 x 112 -------------------------------------------------------

LIGHT_ON = (255, 240, 130)
LIGHT_OFF = (122, 112, 92)
BEAM = (150, 240, 200)
RIM_LIGHTS = 7


def dome_path(ctx):
    ctx.move_to(34, 52)
    ctx.curve_to(34, 22, 86, 22, 86, 52)
    ctx.close_path()


def saucer(ctx, cell):
    """cell 0 flies left, 1 turns, 2 flies right. Every third rim light is lit,
    one further along in each cell, so the lights run round the rim."""
    tilt = {0: -0.14, 1: 0.0, 2: 0.14}[cell]
    # Tractor-beam rings hanging under the ship, straight down whatever the tilt.
    for k, (y, rx) in enumerate(((88, 14), (97, 19), (106, 24))):
        ellipse(ctx, 60, y, rx, 3)
        set_col(ctx, OUTLINE)
        ctx.set_line_width(3.6)
        ctx.stroke_preserve()
        set_col(ctx, BEAM)
        ctx.set_line_width(2.0)
        ctx.stroke()
    ctx.save()
    ctx.translate(60, 56)
    ctx.rotate(tilt)
    ctx.translate(-60, -56)
    ellipse(ctx, 60, 70, 24, 10)
    outlined(ctx, (112, 118, 132), 1.6)
    ellipse(ctx, 60, 76, 12, 5)
    g = cairo.RadialGradient(60, 76, 1, 60, 76, 12)
    g.add_color_stop_rgb(0, *rgb((255, 250, 200)))
    g.add_color_stop_rgb(1, *rgb((250, 170, 50)))
    ctx.set_source(g)
    ctx.fill_preserve()
    set_col(ctx, OUTLINE)
    ctx.set_line_width(1.2)
    ctx.stroke()
    # Dome with the pilot.
    dome_path(ctx)
    g = cairo.LinearGradient(40, 24, 80, 52)
    g.add_color_stop_rgb(0, *rgb((200, 244, 250)))
    g.add_color_stop_rgb(1, *rgb((96, 170, 200)))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    alien(ctx, 60, 45, cell)
    # The glint follows the glass a few pixels inside its rim.
    ctx.move_to(40.5, 41)
    ctx.curve_to(41.5, 36.5, 45, 34, 50, 33)
    set_col(ctx, (255, 255, 255))
    ctx.set_line_width(2.6)
    ctx.stroke()
    ctx.restore()
    dome_path(ctx)
    set_col(ctx, OUTLINE)
    ctx.set_line_width(1.8)
    ctx.stroke()
    # The disc.
    ellipse(ctx, 60, 56, 57, 14)
    g = cairo.LinearGradient(0, 42, 0, 70)
    g.add_color_stop_rgb(0, *rgb((236, 240, 246)))
    g.add_color_stop_rgb(0.5, *rgb((176, 186, 200)))
    g.add_color_stop_rgb(1, *rgb((104, 112, 128)))
    ctx.set_source(g)
    ctx.fill_preserve()
    set_col(ctx, OUTLINE)
    ctx.set_line_width(1.8)
    ctx.stroke()
    ellipse(ctx, 60, 58, 50, 6.5)
    set_col(ctx, (96, 104, 120))
    ctx.set_line_width(1.2)
    ctx.stroke()
    for k in range(RIM_LIGHTS):
        a = math.pi * (0.12 + 0.76 * k / (RIM_LIGHTS - 1))
        x = 60 - math.cos(a) * 48
        y = 58 + math.sin(a) * 6.5
        ellipse(ctx, x, y, 3.4, 3.0)
        outlined(ctx, LIGHT_ON if (k - cell) % 3 == 0 else LIGHT_OFF, 1.0)
    ctx.restore()


def alien(ctx, x, y, cell):
    green, dark = (130, 206, 88), (70, 140, 54)
    ctx.move_to(x - 2, y - 10)
    ctx.line_to(x - 5, y - 14)
    ctx.move_to(x + 2, y - 10)
    ctx.line_to(x + 5, y - 14)
    set_col(ctx, OUTLINE)
    ctx.set_line_width(1.4)
    ctx.stroke()
    for ax in (x - 5, x + 5):
        ellipse(ctx, ax, y - 15, 2.2, 2.2)
        outlined(ctx, (255, 214, 60), 1.0)
    ellipse(ctx, x, y, 11, 12)
    outlined(ctx, green, 1.6)
    ellipse(ctx, x, y + 13, 9, 5)
    outlined(ctx, dark, 1.4)
    look = {0: -2, 1: 0, 2: 2}[cell]
    for ex, ang in ((x - 5, 0.5), (x + 5, -0.5)):
        ctx.save()
        ctx.translate(ex + look, y - 1)
        ctx.rotate(ang)
        ellipse(ctx, 0, 0, 4.5, 2.6)
        ctx.restore()
        set_col(ctx, (20, 20, 30))
        ctx.fill()
    ctx.move_to(x - 4 + look, y + 6)
    ctx.curve_to(x - 1 + look, y + 4, x + 1 + look, y + 4, x + 4 + look, y + 6)
    set_col(ctx, OUTLINE)
    ctx.set_line_width(1.2)
    ctx.stroke()
