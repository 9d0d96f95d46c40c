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

# Hand and foot positions per pose: (back hand, front hand, back foot, front foot).
ZIB_POSES = {
    "walk0": dict(bob=0, hands=((40, 92), (30, 94)), feet=((22, 122), (50, 122))),
    "walk1": dict(bob=-2, hands=((30, 95), (42, 96)), feet=((32, 117), (40, 122))),
    "walk2": dict(bob=0, hands=((20, 91), (54, 90)), feet=((48, 122), (24, 122))),
}


def zib(ctx, pose):
    if pose == "stand":
        zib_front(ctx)
        return
    p = ZIB_POSES[pose]
    bob = p["bob"]
    (bh, fh), (bf, ff) = p["hands"], p["feet"]
    shoulder_b, shoulder_f = (27, 76 + bob), (41, 76 + bob)
    hip_b, hip_f = (31, 98 + bob), (39, 98 + bob)
    # Back limbs first, in a darker shade: they are further away.
    limb(ctx, shoulder_b, (bh[0], bh[1] + bob), ZIB["hood_dark"], 8)
    hand(ctx, bh[0], bh[1] + bob, dark=True)
    limb(ctx, hip_b, bf, mix(ZIB["legs"], (0, 0, 0), 0.25), 9)
    boot(ctx, bf[0], bf[1], dark=True)
    scarf_tail(ctx, bob, pose)
    tunic(ctx, bob)
    limb(ctx, hip_f, ff, ZIB["legs"], 9)
    boot(ctx, ff[0], ff[1])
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
    flap = {"walk0": 0, "walk1": 3, "walk2": -2}[pose]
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
    limb(ctx, (30, 98), (27, 120), ZIB["legs"], 9)
    limb(ctx, (42, 98), (45, 120), ZIB["legs"], 9)
    boot(ctx, 27, 122, facing=-1)
    boot(ctx, 45, 122, facing=1)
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

def star(ctx, cx, cy, spikes, r_out, r_in, sx=1.0, sy=1.0, rot=0.0, jitter=None):
    pts = []
    for k in range(spikes * 2):
        a = rot + math.pi * k / spikes
        r = r_out if k % 2 == 0 else r_in
        if jitter is not None:
            r *= jitter[k % len(jitter)]
        pts.append((cx + math.cos(a) * r * sx, cy + math.sin(a) * r * sy))
    polygon(ctx, pts)


def puff_cluster(ctx, puffs, base, light, edge):
    for x, y, r in puffs:
        ellipse(ctx, x, y, r + 1.5, r + 1.5)
        set_col(ctx, edge)
        ctx.fill()
    for x, y, r in puffs:
        ellipse(ctx, x, y, r, r)
        set_col(ctx, base)
        ctx.fill()
    for x, y, r in puffs:
        ellipse(ctx, x - r * 0.25, y - r * 0.3, r * 0.6, r * 0.5)
        set_col(ctx, light)
        ctx.fill()


def debris(ctx, rng, cx, cy, count, spread, cols, size):
    for _ in range(count):
        a = rng.uniform(math.pi * 1.05, math.pi * 1.95)
        d = rng.uniform(0.45, 1.0) * spread
        x, y = cx + math.cos(a) * d * 1.5, cy + math.sin(a) * d
        s = rng.uniform(0.6, 1.0) * size
        star(ctx, x, y, 3, s, s * 0.55, rot=rng.uniform(0, 3))
        fill_stroke(ctx, cols[int(rng.integers(len(cols)))], OUTLINE, 1.0)


def big_boom(ctx, frame):
    """Ground burst in a 224 x 124 cell; the ground is near y 104."""
    rng = np.random.default_rng(41 + frame)
    cx, gy = 112, 104
    jit = rng.uniform(0.8, 1.15, 12)
    if frame == 0:
        ellipse(ctx, cx, gy + 4, 84, 14)
        fill_stroke(ctx, (150, 110, 70), OUTLINE, 1.5)
        debris(ctx, rng, cx, gy - 30, 12, 70, [(110, 74, 40), (84, 60, 36), (70, 120, 50)], 6)
        star(ctx, cx, gy - 26, 12, 62, 34, sx=1.45, sy=1.0, rot=-math.pi / 2, jitter=jit)
        fill_stroke(ctx, (238, 96, 30), (120, 34, 18), 2.0)
        star(ctx, cx, gy - 22, 10, 44, 26, sx=1.4, sy=0.95, rot=-math.pi / 2 + 0.2, jitter=jit[::-1])
        set_col(ctx, (252, 176, 44))
        ctx.fill()
        ellipse(ctx, cx, gy - 18, 38, 20)
        set_col(ctx, (255, 232, 120))
        ctx.fill()
        ellipse(ctx, cx, gy - 16, 20, 11)
        set_col(ctx, (255, 252, 230))
        ctx.fill()
    else:
        ellipse(ctx, cx, gy + 6, 104, 14)
        fill_stroke(ctx, (136, 112, 88), OUTLINE, 1.5)
        puffs = []
        for k in range(15):
            t = k / 14
            x = cx + (t - 0.5) * 176 + rng.uniform(-6, 6)
            y = gy - 12 - 50 * math.sin(math.pi * t) * rng.uniform(0.7, 1.1)
            puffs.append((x, y, 16 + 12 * math.sin(math.pi * t) * rng.uniform(0.8, 1.2)))
        for k in range(6):
            puffs.append((cx + rng.uniform(-50, 50), gy - 70 + rng.uniform(-10, 14), rng.uniform(14, 22)))
        puff_cluster(ctx, puffs, (150, 138, 126), (196, 188, 176), (84, 74, 66))
        for k in range(9):
            x, y = cx + rng.uniform(-70, 70), gy - rng.uniform(10, 70)
            star(ctx, x, y, 4, 5, 2, rot=rng.uniform(0, 3))
            set_col(ctx, (250, 170, 50) if k % 2 else (255, 224, 110))
            ctx.fill()
        debris(ctx, rng, cx, gy - 60, 8, 60, [(110, 74, 40), (70, 120, 50)], 5)


def small_boom(ctx, frame):
    """Burst in the air where a pinecone meets trash, 72 x 72 cell."""
    rng = np.random.default_rng(77 + frame)
    c = 36
    if frame == 0:
        star(ctx, c, c, 9, 30, 15, rot=0.2, jitter=rng.uniform(0.8, 1.1, 9))
        fill_stroke(ctx, (244, 110, 34), (120, 34, 18), 1.8)
        star(ctx, c, c, 8, 21, 11, rot=0.5)
        set_col(ctx, (255, 204, 64))
        ctx.fill()
        ellipse(ctx, c, c, 9, 9)
        set_col(ctx, (255, 250, 220))
        ctx.fill()
    else:
        # The burst has opened into a ragged ring of smoke with bits flying off.
        puffs = []
        for k in range(8):
            a = 2 * math.pi * k / 8 + rng.uniform(-0.2, 0.2)
            d = rng.uniform(17, 24)
            puffs.append((c + math.cos(a) * d, c + math.sin(a) * d, rng.uniform(7, 12)))
        puff_cluster(ctx, puffs, (168, 158, 148), (214, 208, 198), (86, 78, 70))
        for k in range(7):
            a = 2 * math.pi * k / 7 + 0.4
            d = rng.uniform(28, 32)
            star(ctx, c + math.cos(a) * d, c + math.sin(a) * d, 3, 3.6, 2.0, rot=a)
            fill_stroke(ctx, [(120, 110, 100), (200, 60, 40), (70, 110, 180)][k % 3], OUTLINE, 0.8)
        for k in range(4):
            a = 2 * math.pi * k / 4 + 0.9
            star(ctx, c + math.cos(a) * 9, c + math.sin(a) * 9, 4, 4.5, 1.8, rot=a)
            set_col(ctx, (255, 214, 90))
            ctx.fill()
