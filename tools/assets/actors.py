# Vector drawings of Zib, his pinecones and the explosions. Each function
# draws one pose in the coordinates of its sprite cell (facing right where a
# direction matters), so the sheets and the large screen art share one design.

import math

import cairo
import numpy as np

from canvas import ellipse, fill_stroke, mix, polygon, rgb, set_col
from palette import CONE, OUTLINE, ZIB


def outlined(ctx, fill, width=2.0):
    fill_stroke(ctx, fill, OUTLINE, width)


def limb(ctx, a, b, colour, width):
    """A thick rounded stroke with a dark rim, for arms and legs."""
    for w, c in ((width + 2.6, OUTLINE), (width, colour)):
        ctx.set_line_width(w)
        set_col(ctx, c)
        ctx.move_to(*a)
        ctx.line_to(*b)
        ctx.stroke()


# --- Zib (cell 72 x 128, feet on the bottom row) ------------------------------

# The walk is three evenly spaced moments of one stride, so cell 2 leads back into
# cell 0 as smoothly as 0 leads into 1: each leg moves on by a third of a stride.
# A foot moving forward is lifted; a foot moving back is planted on the ground.
# Sampled a twelfth of a stride late, the three cells are the two contacts (each
# leg forward once) and the passing pose between them.
WALK_PHASES = {"walk%d" % k: math.pi / 6 + k * 2 * math.pi / 3 for k in range(3)}
STRIDE = 14.0       # px a foot reaches ahead of or behind its hip
ARM_SWING = 11.0    # px a hand reaches ahead of or behind its shoulder
FOOT_LIFT = 6.0     # px a swinging foot clears the ground
FOOT_Y = 122        # every foot that stands, walking or standing, stands here
# The whole figure is drawn a little smaller around his feet, so the sprout on
# his hood and the scarf's tail stay inside the cell.
FIGURE_SCALE = 0.975
FEET_CENTRE = (36, 127)


def walk_pose(phase):
    """(back hand, front hand, back foot, front foot, bob) at a moment of the stride."""
    def foot(hip_x, p):
        x = hip_x + STRIDE * math.cos(p)
        lift = FOOT_LIFT * max(0.0, -math.sin(p))
        return (x, FOOT_Y - lift)
    front_foot = foot(39, phase)
    back_foot = foot(31, phase + math.pi)
    # Arms swing against the legs on the same side.
    front_hand = (41 + ARM_SWING * math.cos(phase + math.pi), 94)
    back_hand = (27 + ARM_SWING * math.cos(phase), 93)
    bob = -round(1.5 * (1 - abs(math.cos(phase))))
    return back_hand, front_hand, back_foot, front_foot, bob


def zib(ctx, pose):
    ctx.save()
    ctx.translate(*FEET_CENTRE)
    ctx.scale(FIGURE_SCALE, FIGURE_SCALE)
    ctx.translate(-FEET_CENTRE[0], -FEET_CENTRE[1])
    if pose == "stand":
        zib_front(ctx)
    else:
        zib_walking(ctx, pose)
    ctx.restore()


def leg(ctx, hip, foot, colour, dark=False):
    """Thigh to ankle, ending inside the boot so the boot's sole is the lowest point."""
    limb(ctx, hip, (foot[0], foot[1] - 3), colour, 9)
    boot(ctx, foot[0], foot[1], dark=dark)


def zib_walking(ctx, pose):
    bh, fh, bf, ff, bob = walk_pose(WALK_PHASES[pose])
    shoulder_b, shoulder_f = (27, 76 + bob), (41, 76 + bob)
    hip_b, hip_f = (31, 98 + bob), (39, 98 + bob)
    # Back limbs first, in a darker shade: they are further away.
    limb(ctx, shoulder_b, (bh[0], bh[1] + bob), ZIB["hood_dark"], 8)
    hand(ctx, bh[0], bh[1] + bob, dark=True)
    leg(ctx, hip_b, bf, mix(ZIB["legs"], (0, 0, 0), 0.25), dark=True)
    scarf_tail(ctx, bob, pose)
    tunic(ctx, bob)
    leg(ctx, hip_f, ff, ZIB["legs"])
    limb(ctx, shoulder_f, (fh[0], fh[1] + bob), ZIB["hood"], 8)
    hand(ctx, fh[0], fh[1] + bob)
    head_side(ctx, bob)


def hand(ctx, x, y, dark=False):
    ellipse(ctx, x, y, 4.2, 4.2)
    outlined(ctx, ZIB["face_shade"] if dark else ZIB["face"], 1.6)


def boot(ctx, x, y, dark=False, facing=1):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(facing, 1)
    ctx.move_to(-6, -6)
    ctx.line_to(-6, 4)
    ctx.line_to(9, 4)
    ctx.curve_to(10, -1, 6, -4, 2, -5)
    ctx.close_path()
    ctx.restore()
    outlined(ctx, mix(ZIB["boots"], (0, 0, 0), 0.2) if dark else ZIB["boots"], 1.6)
    ctx.rectangle(x - 5 if facing > 0 else x - 8, y + 1.2, 13, 1.8)
    set_col(ctx, ZIB["boots_light"])
    ctx.fill()


def tunic(ctx, bob, centre=36):
    ctx.move_to(centre - 12, 68 + bob)
    ctx.line_to(centre + 12, 68 + bob)
    ctx.curve_to(centre + 16, 80 + bob, centre + 18, 92 + bob, centre + 17, 101 + bob)
    ctx.line_to(centre - 17, 101 + bob)
    ctx.curve_to(centre - 18, 92 + bob, centre - 16, 80 + bob, centre - 12, 68 + bob)
    ctx.close_path()
    outlined(ctx, ZIB["tunic"])
    ctx.rectangle(centre - 16.5, 89 + bob, 33, 5)
    set_col(ctx, ZIB["belt"])
    ctx.fill()
    ctx.rectangle(centre - 3, 88.5 + bob, 6, 6)
    fill_stroke(ctx, ZIB["buckle"], ZIB["belt"], 1.2)
    # A leaf badge on the chest.
    leaf_shape(ctx, centre + 5, 79 + bob, 4.5, -0.6)
    set_col(ctx, ZIB["hood_light"])
    ctx.fill()


def leaf_shape(ctx, x, y, s, angle):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.move_to(-s, 0)
    ctx.curve_to(-s * 0.3, -s * 0.9, s * 0.5, -s * 0.7, s, 0)
    ctx.curve_to(s * 0.5, s * 0.7, -s * 0.3, s * 0.9, -s, 0)
    ctx.close_path()
    ctx.restore()


def scarf_tail(ctx, bob, pose):
    flap = round(2.5 * math.sin(WALK_PHASES[pose]))
    ctx.move_to(26, 66 + bob)
    ctx.curve_to(18, 70 + bob, 10, 72 + bob + flap, 5, 76 + bob + flap)
    ctx.line_to(9, 83 + bob + flap)
    ctx.curve_to(14, 78 + bob + flap, 22, 76 + bob, 30, 72 + bob)
    ctx.close_path()
    outlined(ctx, ZIB["scarf_dark"], 1.6)


def scarf(ctx, bob, centre=36):
    ctx.move_to(centre - 17, 63 + bob)
    ctx.curve_to(centre - 8, 69 + bob, centre + 8, 69 + bob, centre + 17, 63 + bob)
    ctx.line_to(centre + 16, 70 + bob)
    ctx.curve_to(centre + 8, 75 + bob, centre - 8, 75 + bob, centre - 16, 70 + bob)
    ctx.close_path()
    outlined(ctx, ZIB["scarf"], 1.8)
    set_col(ctx, ZIB["scarf_dark"])
    ctx.set_line_width(1.2)
    for k in (-8, 0, 8):
        ctx.move_to(centre + k, 68.5 + bob)
        ctx.line_to(centre + k + 1, 73 + bob)
    ctx.stroke()


def sprout(ctx, x, y):
    """The two-leaf sprout on the tip of Zib's hood."""
    ctx.set_line_width(1.6)
    set_col(ctx, OUTLINE)
    ctx.move_to(x, y + 4)
    ctx.line_to(x, y)
    ctx.stroke()
    for ang, dx in ((-0.5, -5), (0.5, 5)):
        leaf_shape(ctx, x + dx * 0.8, y - 1, 5, ang + (math.pi if dx < 0 else 0))
        outlined(ctx, ZIB["hood_light"], 1.3)


def hood(ctx, bob, tip_x, sway):
    ctx.move_to(13, 64 + bob)
    ctx.curve_to(8, 50 + bob, 10, 32 + bob, 18 + sway, 20 + bob)
    ctx.curve_to(22 + sway, 14 + bob, tip_x - 3, 8 + bob, tip_x, 6 + bob)
    ctx.curve_to(tip_x + 10, 10 + bob, 52, 14 + bob, 58, 26 + bob)
    ctx.curve_to(64, 36 + bob, 64, 52 + bob, 59, 64 + bob)
    ctx.close_path()
    outlined(ctx, ZIB["hood"])
    # Sheen along the crown.
    ctx.move_to(24, 24 + bob)
    ctx.curve_to(30, 16 + bob, 42, 16 + bob, 50, 24 + bob)
    set_col(ctx, ZIB["hood_light"])
    ctx.set_line_width(2.5)
    ctx.stroke()
    sprout(ctx, tip_x, 5 + bob)


def face_features(ctx, cx, cy, look):
    """Eyes, cheeks and smile; look shifts the pupils (-1 left, 0 ahead, 1 right)."""
    for ex in (cx - 7, cx + 7):
        ellipse(ctx, ex, cy - 2, 5.2, 6.6)
        fill_stroke(ctx, ZIB["eye"], OUTLINE, 1.4)
        ellipse(ctx, ex + 1.8 * look, cy - 1.2, 3.1, 3.8)
        set_col(ctx, ZIB["pupil"])
        ctx.fill()
        ellipse(ctx, ex + 1.8 * look + 1.1, cy - 2.8, 1.2, 1.2)
        set_col(ctx, (255, 255, 255))
        ctx.fill()
    for chx in (cx - 12, cx + 12):
        ellipse(ctx, chx, cy + 7, 3.5, 2.2)
        set_col(ctx, ZIB["cheek"], 0.8)
        ctx.fill()
    ctx.arc(cx + look * 1.5, cy + 6, 4.6, 0.25 * math.pi, 0.75 * math.pi)
    set_col(ctx, OUTLINE)
    ctx.set_line_width(1.6)
    ctx.stroke()


def head_side(ctx, bob):
    hood(ctx, bob, 21, 0)
    ellipse(ctx, 40, 46 + bob, 17, 16)
    outlined(ctx, ZIB["face"], 1.6)
    # Hood rim shading over the forehead.
    ctx.move_to(23, 40 + bob)
    ctx.curve_to(28, 29 + bob, 50, 28 + bob, 57, 40 + bob)
    set_col(ctx, ZIB["hood_dark"])
    ctx.set_line_width(3)
    ctx.stroke()
    face_features(ctx, 41, 47 + bob, 1)
    scarf(ctx, bob)


def zib_front(ctx):
    limb(ctx, (23, 77), (16, 95), ZIB["hood"], 8)
    hand(ctx, 16, 96)
    limb(ctx, (49, 77), (56, 95), ZIB["hood"], 8)
    hand(ctx, 56, 96)
    limb(ctx, (30, 98), (27, FOOT_Y - 3), ZIB["legs"], 9)
    limb(ctx, (42, 98), (45, FOOT_Y - 3), ZIB["legs"], 9)
    boot(ctx, 27, FOOT_Y, facing=-1)
    boot(ctx, 45, FOOT_Y, facing=1)
    tunic(ctx, 0)
    ctx.move_to(12, 64)
    ctx.curve_to(7, 48, 10, 30, 20, 20)
    ctx.curve_to(26, 13, 31, 8, 34, 6)
    ctx.curve_to(44, 8, 54, 14, 58, 24)
    ctx.curve_to(64, 36, 65, 52, 60, 64)
    ctx.close_path()
    outlined(ctx, ZIB["hood"])
    ctx.move_to(22, 24)
    ctx.curve_to(28, 15, 42, 15, 50, 23)
    set_col(ctx, ZIB["hood_light"])
    ctx.set_line_width(2.5)
    ctx.stroke()
    sprout(ctx, 34, 5)
    ellipse(ctx, 36, 46, 18, 16)
    outlined(ctx, ZIB["face"], 1.6)
    ctx.move_to(19, 40)
    ctx.curve_to(25, 29, 47, 29, 53, 40)
    set_col(ctx, ZIB["hood_dark"])
    ctx.set_line_width(3)
    ctx.stroke()
    face_features(ctx, 36, 47, 0)
    scarf(ctx, 0)


# --- pinecone (24 x 46, tip up) ------------------------------------------------

def pinecone_path(ctx, w=24.0, h=46.0):
    """Narrow tip at the top, broad rounded shoulders low down, like a real cone."""
    cx = w / 2
    ctx.move_to(cx, 1)
    ctx.curve_to(cx + 4, 4, w - 2, 13, w - 1, 26)
    ctx.curve_to(w - 0.5, 36, cx + 6, h - 5, cx, h - 4)
    ctx.curve_to(cx - 6, h - 5, 0.5, 36, 1, 26)
    ctx.curve_to(2, 13, cx - 4, 4, cx, 1)
    ctx.close_path()


def pinecone(ctx):
    """A cone pointing up inside a 24 x 46 box; the stem sits at the bottom."""
    ctx.rectangle(10, 40, 4, 5)
    fill_stroke(ctx, CONE["stem"], CONE["edge"], 1.0)
    pinecone_path(ctx)
    set_col(ctx, CONE["dark"])
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    row = 0
    y = 4.0
    while y < 46:
        off = 0 if row % 2 == 0 else 3.5
        x = -3.5 + off
        while x < 28:
            shade = 0.82 + 0.18 * math.sin(row * 1.3 + x)
            # A scale: a rounded diamond whose lower lip catches the light.
            polygon(ctx, [(x, y - 3.4), (x + 3.6, y), (x, y + 3.6), (x - 3.6, y)])
            set_col(ctx, mix(CONE["edge"], CONE["scale"], shade))
            ctx.fill_preserve()
            set_col(ctx, CONE["edge"])
            ctx.set_line_width(0.9)
            ctx.stroke()
            polygon(ctx, [(x - 2.2, y + 0.9), (x + 2.2, y + 0.9), (x, y + 3.0)])
            set_col(ctx, CONE["tip"])
            ctx.fill()
            x += 7
        y += 4.6
        row += 1
    # Rounded shading: darker toward the right rim.
    g = cairo.LinearGradient(0, 0, 24, 0)
    g.add_color_stop_rgba(0, *rgb((255, 230, 190), 0.18))
    g.add_color_stop_rgba(0.45, *rgb((255, 230, 190), 0.0))
    g.add_color_stop_rgba(1, *rgb((30, 10, 0), 0.35))
    ctx.rectangle(0, 0, 24, 46)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()
    pinecone_path(ctx)
    set_col(ctx, CONE["edge"])
    ctx.set_line_width(1.4)
    ctx.stroke()


# --- explosions -------------------------------------------------------------
# An explosion shows each of its two cells for a moment only, so each must read
# at a glance: cell 0 is the flash and the fireball, cell 1 the smoke breaking up
# into separate puffs with a few sparks flying. Everything stays a few pixels
# inside its cell.

FLASH = (255, 252, 226)
FIRE_CORE = (255, 236, 130)
FIRE = (252, 170, 40)
FIRE_RIM = (232, 84, 26)
FIRE_EDGE = (128, 36, 16)
SMOKE = ((168, 160, 152), (206, 202, 196), (238, 236, 232))
SPARK = ((255, 220, 90), (250, 150, 40))


def star(ctx, cx, cy, spikes, r_out, r_in, sx=1.0, sy=1.0, rot=0.0, jitter=None):
    pts = []
    for k in range(spikes * 2):
        a = rot + math.pi * k / spikes
        r = r_out if k % 2 == 0 else r_in
        if jitter is not None:
            r *= jitter[k % len(jitter)]
        pts.append((cx + math.cos(a) * r * sx, cy + math.sin(a) * r * sy))
    polygon(ctx, pts)


def fireball(ctx, cx, cy, rx, ry, rng, spikes=11):
    """Flash rays, then a ragged fireball hot in the middle."""
    jit = rng.uniform(0.75, 1.15, spikes * 2)
    star(ctx, cx, cy, spikes * 2, 1.0, 0.42, sx=rx * 1.25, sy=ry * 1.25, rot=0.1, jitter=jit)
    set_col(ctx, FLASH)
    ctx.fill()
    star(ctx, cx, cy, spikes, 0.95, 0.66, sx=rx, sy=ry, rot=-math.pi / 2, jitter=jit[::-1])
    fill_stroke(ctx, FIRE_RIM, FIRE_EDGE, 1.6)
    ellipse(ctx, cx, cy, rx * 0.66, ry * 0.66)
    set_col(ctx, FIRE)
    ctx.fill()
    ellipse(ctx, cx, cy + ry * 0.04, rx * 0.42, ry * 0.42)
    set_col(ctx, FIRE_CORE)
    ctx.fill()
    ellipse(ctx, cx, cy + ry * 0.06, rx * 0.22, ry * 0.22)
    set_col(ctx, FLASH)
    ctx.fill()


def smoke_puff(ctx, x, y, r, shade):
    """One lumpy puff of smoke: a few overlapping blobs with a thin dark rim and a
    paler top, so it reads as a cloud and not as a ball."""
    lumps = [(-0.5, 0.2, 0.45), (0.5, 0.2, 0.45), (0.0, 0.25, 0.5), (-0.25, -0.2, 0.5),
             (0.3, -0.15, 0.45), (0.0, -0.5, 0.38)]
    rim = (128, 120, 114)
    for dx, dy, k in lumps:
        ellipse(ctx, x + dx * r, y + dy * r, k * r + 1.2, k * r + 1.2)
        set_col(ctx, rim)
        ctx.fill()
    for dx, dy, k in lumps:
        ellipse(ctx, x + dx * r, y + dy * r, k * r, k * r)
        set_col(ctx, SMOKE[shade])
        ctx.fill()
    for dx, dy, k in lumps[3:]:
        ellipse(ctx, x + dx * r - k * r * 0.2, y + dy * r - k * r * 0.25, k * r * 0.55, k * r * 0.45)
        set_col(ctx, SMOKE[min(shade + 1, 2)])
        ctx.fill()


def sparks(ctx, pts, size):
    for k, (x, y, a) in enumerate(pts):
        # A short streak behind each spark shows which way it flies.
        ctx.move_to(x, y)
        ctx.line_to(x - math.cos(a) * size * 2.2, y - math.sin(a) * size * 2.2)
        set_col(ctx, SPARK[1])
        ctx.set_line_width(size * 0.6)
        ctx.stroke()
        star(ctx, x, y, 4, size, size * 0.4, rot=a)
        set_col(ctx, SPARK[k % 2])
        ctx.fill()


# Smoke puffs of the big explosion's second cell: (x, y, radius, shade), a loose
# column over the ground that opens out toward the top, every puff apart.
BIG_SMOKE = [
    (58, 96, 9, 0), (86, 92, 12, 0), (118, 94, 13, 0), (150, 92, 11, 0), (174, 97, 8, 0),
    (72, 66, 11, 1), (102, 62, 14, 1), (136, 64, 12, 1), (162, 70, 8, 1),
    (84, 36, 10, 1), (114, 30, 13, 2), (143, 38, 10, 2), (62, 44, 6, 2), (166, 42, 6, 2),
    (100, 11, 5, 2), (130, 10, 4, 2),
]
BIG_SPARKS = [(30, 60, 3.6), (196, 54, -0.4), (44, 24, 3.9), (184, 20, -0.8), (20, 92, 3.3),
              (206, 86, 0.2)]
SMALL_SMOKE = [(36, 16, 7, 2), (55, 27, 7, 1), (54, 49, 6, 1), (36, 57, 7, 0), (18, 47, 6, 0),
               (18, 26, 7, 1), (36, 36, 5, 0)]
SMALL_SPARKS = [(62, 9, -0.7), (64, 64, 0.8), (8, 64, 2.4), (9, 9, -2.4)]


def big_boom(ctx, frame):
    """Ground burst in a 224 x 124 cell; the ground is near y 104."""
    cx, gy = 112, 104
    if frame == 0:
        ellipse(ctx, cx, gy + 6, 78, 9)
        fill_stroke(ctx, (120, 84, 52), OUTLINE, 1.4)
        fireball(ctx, cx, gy - 34, 72, 52, np.random.default_rng(41))
        sparks(ctx, [(18, 58, 3.4), (206, 50, -0.3), (40, 12, 4.0), (186, 10, -0.9)], 4.0)
    else:
        ellipse(ctx, cx, gy + 8, 66, 7)
        fill_stroke(ctx, (96, 72, 50), OUTLINE, 1.2)
        for x, y, r, shade in BIG_SMOKE:
            smoke_puff(ctx, x, y, r, shade)
        sparks(ctx, [(x, y, a) for x, y, a in BIG_SPARKS], 3.4)


def small_boom(ctx, frame):
    """Burst in the air where a pinecone meets trash, 72 x 72 cell."""
    c = 36
    if frame == 0:
        fireball(ctx, c, c, 24, 24, np.random.default_rng(77), spikes=9)
    else:
        for x, y, r, shade in SMALL_SMOKE:
            smoke_puff(ctx, x, y, r, shade)
        sparks(ctx, SMALL_SPARKS, 3.0)


# The splash where a piece of trash falls into the lake, 96 x 64 cell, drawn as the
# explosions are: bold shapes with a dark outline. The water's surface is near y 48.
SPLASH_WATER = [(70, 140, 200), (150, 205, 240), (235, 248, 255)]
SPLASH_DROPS_UP = [(18, 22, 3.2), (30, 10, 3.6), (48, 7, 4.0), (66, 10, 3.6), (78, 22, 3.2)]
SPLASH_DROPS_DOWN = [(10, 40, 2.6), (24, 30, 3.0), (72, 30, 3.0), (86, 40, 2.6), (48, 18, 3.0)]


def splash(ctx, frame):
    cx, wy = 48, 48
    if frame == 0:
        # The crown: a sheet of water thrown up around the piece, droplets above it.
        ellipse(ctx, cx, wy + 6, 40, 8)
        fill_stroke(ctx, SPLASH_WATER[0], OUTLINE, 1.4)
        polygon(ctx, [(cx - 30, wy + 4), (cx - 24, wy - 22), (cx - 14, wy - 6), (cx - 6, wy - 34),
                      (cx, wy - 10), (cx + 6, wy - 34), (cx + 14, wy - 6), (cx + 24, wy - 22),
                      (cx + 30, wy + 4)])
        fill_stroke(ctx, SPLASH_WATER[1], OUTLINE, 1.4)
        polygon(ctx, [(cx - 16, wy + 2), (cx - 8, wy - 16), (cx, wy - 2), (cx + 8, wy - 16),
                      (cx + 16, wy + 2)])
        fill_stroke(ctx, SPLASH_WATER[2])
        for x, y, r in SPLASH_DROPS_UP:
            ellipse(ctx, x, y, r, r * 1.3)
            fill_stroke(ctx, SPLASH_WATER[1], OUTLINE, 1.0)
    else:
        # Rings spreading on the water, the last drops falling back.
        ellipse(ctx, cx, wy + 6, 44, 9)
        fill_stroke(ctx, SPLASH_WATER[0], OUTLINE, 1.4)
        ellipse(ctx, cx, wy + 6, 30, 6)
        fill_stroke(ctx, SPLASH_WATER[1], OUTLINE, 1.0)
        ellipse(ctx, cx, wy + 6, 14, 3)
        fill_stroke(ctx, SPLASH_WATER[2])
        for x, y, r in SPLASH_DROPS_DOWN:
            ellipse(ctx, x, y, r, r * 1.3)
            fill_stroke(ctx, SPLASH_WATER[1], OUTLINE, 1.0)
