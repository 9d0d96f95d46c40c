# The lake in the pine forest, painted in layers (sky, hills, far shore, lake,
# side pines, bank, shallows) for any season. The play backgrounds and most
# screens start from one of these scenes.

import math

import cairo
import numpy as np

from canvas import (SCREEN_H, SCREEN_W, ellipse, mix, polygon, radial, rgb,
                    set_col, vgradient)
from palette import SEASONS

# Where the scene's bands sit. The game walks Zib with his feet at y 753 and
# lands trash at y 737: trash that gets past him falls into the lake, so the
# lake's shallows, where he wades, span that line. The top of the picture stays
# open sky for the aircraft (y 10..122).
LAKE_TOP = 430
BANK_TOP = 630
SHALLOWS_TOP = 716


def paint_scene(ctx, season, seed, moon=True, behind_hills=None):
    """behind_hills, if given, draws on the sky before the hills cover its foot."""
    pal = SEASONS[season]
    rng = np.random.default_rng(seed)
    sky(ctx, pal)
    if season == "night":
        stars(ctx, rng)
        if moon:
            night_moon(ctx, pal)
    else:
        sun_glow(ctx, season, pal)
    clouds(ctx, pal, rng, season)
    if behind_hills is not None:
        behind_hills(ctx)
    hills(ctx, pal, rng)
    far_shore(ctx, pal, rng, season)
    lake(ctx, pal, rng, season, moon)
    if season == "misty":
        fog_band(ctx, pal["fog"], LAKE_TOP - 70, 120, 0.75)
    side_shores(ctx, pal, season)
    side_trees(ctx, pal, rng, season)
    if season == "misty":
        fog_band(ctx, pal["fog"], BANK_TOP - 150, 170, 0.55)
    bank(ctx, pal, rng, season)
    shallows(ctx, pal, rng, season)
    extras(ctx, pal, rng, season)


# --- sky -------------------------------------------------------------------

def sky(ctx, pal):
    ctx.rectangle(0, 0, SCREEN_W, LAKE_TOP + 4)
    g = cairo.LinearGradient(0, 0, 0, LAKE_TOP)
    for t, c in pal["sky"]:
        g.add_color_stop_rgb(t, *rgb(c))
    ctx.set_source(g)
    ctx.fill()


def sun_glow(ctx, season, pal):
    cx, cy, r = {"spring": (880, 150, 280), "winter": (820, 190, 260),
                 "fall": (760, 300, 340), "misty": (600, 200, 420)}[season]
    ctx.rectangle(0, 0, SCREEN_W, LAKE_TOP)
    ctx.set_source(radial(cx, cy, r, [(0.0, pal["sun"], 0.85), (0.25, pal["sun"], 0.45),
                                      (1.0, pal["sun"], 0.0)]))
    ctx.fill()
    if season in ("spring", "fall", "winter"):
        ellipse(ctx, cx, cy, 34, 34)
        set_col(ctx, pal["sun"], 0.9)
        ctx.fill()


# The moon hangs over the left end of the lake, where the water shows its
# reflection between the trees; its pale glow keeps the corner light.
MOON = (104, 52, 84)  # centre x, centre y, radius


def night_moon(ctx, pal):
    cx, cy, r = MOON
    ctx.rectangle(0, 0, SCREEN_W, LAKE_TOP)
    ctx.set_source(radial(cx, cy, r * 3.0, [(0.0, (206, 210, 234), 0.92), (0.45, (150, 158, 200), 0.62),
                                            (1.0, (60, 70, 120), 0.0)]))
    ctx.fill()
    ellipse(ctx, cx, cy, r, r)
    g = cairo.RadialGradient(cx - r * 0.25, cy - r * 0.25, 8, cx, cy, r)
    g.add_color_stop_rgb(0, *rgb((252, 250, 234)))
    g.add_color_stop_rgb(1, *rgb(pal["moon"]))
    ctx.set_source(g)
    ctx.fill()
    for (dx, dy, cr) in [(0.3, -0.15, 0.12), (-0.3, 0.4, 0.09), (0.42, 0.4, 0.15), (-0.55, 0.05, 0.08),
                         (0.1, 0.62, 0.07)]:
        ellipse(ctx, cx + dx * r, cy + dy * r, cr * r, cr * r * 0.85)
        set_col(ctx, pal["moon_shade"], 0.55)
        ctx.fill()


def stars(ctx, rng):
    for _ in range(170):
        x, y = rng.uniform(0, SCREEN_W), rng.uniform(0, LAKE_TOP - 60)
        if math.hypot(x - MOON[0], y - MOON[1]) < MOON[2] * 1.6:
            continue
        r = rng.choice([0.8, 1.0, 1.3, 1.8], p=[0.4, 0.3, 0.2, 0.1])
        ellipse(ctx, x, y, r, r)
        set_col(ctx, (250, 248, 226), rng.uniform(0.5, 1.0))
        ctx.fill()
        if r > 1.5:
            set_col(ctx, (250, 248, 226), 0.5)
            ctx.set_line_width(0.8)
            ctx.move_to(x - 4, y)
            ctx.line_to(x + 4, y)
            ctx.move_to(x, y - 4)
            ctx.line_to(x, y + 4)
            ctx.stroke()


def cloud(ctx, cx, cy, w, pal, rng, alpha=1.0):
    puffs = []
    n = int(w / 26) + 3
    for i in range(n):
        t = i / (n - 1)
        px = cx - w / 2 + t * w
        pr = w * (0.16 + 0.14 * math.sin(math.pi * t)) * rng.uniform(0.85, 1.15)
        puffs.append((px, cy - pr * 0.35 * math.sin(math.pi * t), pr))
    for px, py, pr in puffs:
        ellipse(ctx, px, py + 6, pr, pr * 0.8)
        set_col(ctx, pal["cloud_shade"], alpha)
        ctx.fill()
    for px, py, pr in puffs:
        ellipse(ctx, px, py, pr * 0.94, pr * 0.74)
        set_col(ctx, pal["cloud"], alpha)
        ctx.fill()
    ctx.rectangle(cx - w, cy + 4, 2 * w, 60)
    set_col(ctx, pal["cloud_shade"], 0.0)
    ctx.fill()


def clouds(ctx, pal, rng, season):
    if season == "misty":
        return
    alpha = 0.55 if season == "night" else 0.95
    spots = [(430, 150, 170), (690, 92, 130), (960, 210, 150), (270, 250, 120), (600, 270, 200)]
    for cx, cy, w in spots:
        cloud(ctx, cx + rng.uniform(-20, 20), cy + rng.uniform(-8, 8), w, pal, rng, alpha)


# --- far distance -------------------------------------------------------------

def ridge(ctx, base, amp, col, rng, alpha=1.0, waves=4):
    phase = rng.uniform(0, 2 * math.pi, waves)
    ctx.move_to(0, SCREEN_H)
    for x in range(0, SCREEN_W + 9, 8):
        y = base
        for k in range(waves):
            y -= amp * math.sin(x / SCREEN_W * math.pi * (k + 1) * 1.3 + phase[k]) / (k + 1)
        ctx.line_to(x, y)
    ctx.line_to(SCREEN_W, SCREEN_H)
    ctx.close_path()
    set_col(ctx, col, alpha)
    ctx.fill()


def hills(ctx, pal, rng):
    sky_h = pal["sky"][-1][1]
    ridge(ctx, LAKE_TOP - 80, 40, mix(pal["hill"], sky_h, 0.45), rng)
    ridge(ctx, LAKE_TOP - 42, 26, pal["hill"], rng)


def small_pine(ctx, x, base, h, col):
    w = h * 0.32
    ctx.move_to(x, base - h)
    steps = 4
    for i in range(1, steps + 1):
        y = base - h + h * i / steps
        ctx.line_to(x + w * i / steps, y)
        if i < steps:
            ctx.line_to(x + w * i / steps * 0.45, y)
    for i in range(steps, 0, -1):
        y = base - h + h * i / steps
        if i < steps:
            ctx.line_to(x - w * i / steps * 0.45, y)
        ctx.line_to(x - w * i / steps, y)
    ctx.close_path()
    set_col(ctx, col)
    ctx.fill()


def treeline(ctx, pal, rng, base, season, flip=False):
    x = -10.0
    while x < SCREEN_W + 10:
        h = rng.uniform(26, 62)
        col = pal["far_trees"] if rng.uniform() < 0.7 else pal["far_trees_light"]
        if season == "fall" and rng.uniform() < 0.45:
            col = mix(pal["foliage"][int(rng.integers(len(pal["foliage"])))], pal["far_trees"], 0.35)
        if flip:
            ctx.save()
            ctx.translate(0, 2 * base)
            ctx.scale(1, -1)
        small_pine(ctx, x, base + 2, h, col)
        if flip:
            ctx.restore()
        x += rng.uniform(9, 17)


def far_shore(ctx, pal, rng, season):
    ctx.rectangle(0, LAKE_TOP - 14, SCREEN_W, 16)
    set_col(ctx, pal["far_trees"])
    ctx.fill()
    treeline(ctx, pal, np.random.default_rng(int(rng.integers(1 << 30))), LAKE_TOP, season)
    if season == "winter":
        for _ in range(60):
            x = rng.uniform(0, SCREEN_W)
            ellipse(ctx, x, LAKE_TOP - 2, rng.uniform(8, 20), 2.5)
            set_col(ctx, pal["snow"], 0.9)
            ctx.fill()


# --- the lake ----------------------------------------------------------------

def lake(ctx, pal, rng, season, moon=True):
    ctx.rectangle(0, LAKE_TOP, SCREEN_W, BANK_TOP - LAKE_TOP + 40)
    ctx.set_source(vgradient(LAKE_TOP, BANK_TOP, pal["lake"]))
    ctx.fill()
    # The far shore mirrored in the water, softened toward the water colour.
    ctx.save()
    ctx.rectangle(0, LAKE_TOP, SCREEN_W, 120)
    ctx.clip()
    ctx.push_group()
    refl = dict(pal)
    refl["far_trees"] = mix(pal["far_trees"], pal["lake"][0][1], 0.45)
    refl["far_trees_light"] = mix(pal["far_trees_light"], pal["lake"][0][1], 0.45)
    if "foliage" in pal:
        refl["foliage"] = [mix(c, pal["lake"][0][1], 0.4) for c in pal["foliage"]]
    treeline(ctx, refl, np.random.default_rng(int(rng.integers(1 << 30))), LAKE_TOP, season, flip=True)
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(0.8)
    ctx.restore()
    # Ripples: thin light strokes, denser near the far shore.
    for _ in range(230):
        y = LAKE_TOP + 6 + (BANK_TOP - LAKE_TOP) * rng.uniform() ** 1.6
        x = rng.uniform(-20, SCREEN_W)
        ln = rng.uniform(14, 60) * (0.6 + (y - LAKE_TOP) / 200)
        set_col(ctx, pal["lake_shine"], rng.uniform(0.2, 0.55))
        ctx.set_line_width(1.2 + (y - LAKE_TOP) / 160)
        ctx.move_to(x, y)
        ctx.line_to(x + ln, y)
        ctx.stroke()
    if season == "night" and moon:
        moon_path(ctx, pal, rng)
    if season == "spring":
        for _ in range(7):
            lily(ctx, rng.uniform(330, 700), rng.uniform(560, 615), rng)
    if season == "winter":
        for _ in range(9):
            x, y = rng.uniform(320, 700), rng.uniform(470, 610)
            ice(ctx, x, y, rng.uniform(30, 80) * (y - LAKE_TOP) / 150, pal, rng)
    if season == "fall":
        for _ in range(40):
            x, y = rng.uniform(320, 710), rng.uniform(480, 625)
            leaf(ctx, x, y, 5, pal["foliage"][int(rng.integers(4))], rng.uniform(0, 3), squash=0.45)


def moon_path(ctx, pal, rng):
    """The moon's glitter on the water, straight below it, widening toward us."""
    for i in range(44):
        y = LAKE_TOP + 6 + i * 3.2
        w = 10 + i * 1.1
        cx = MOON[0] + rng.uniform(-6, 6)
        set_col(ctx, pal["lake_shine"], 0.6 - i * 0.009)
        ctx.set_line_width(1.6)
        ctx.move_to(cx - w * rng.uniform(0.3, 1.0), y)
        ctx.line_to(cx + w * rng.uniform(0.3, 1.0), y)
        ctx.stroke()


def lily(ctx, x, y, rng):
    ctx.move_to(x, y)
    ctx.arc(x, y, 14, 0.3, 2 * math.pi - 0.3)
    ctx.close_path()
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(1, 0.36)
    ctx.translate(-x, -y)
    ctx.restore()
    ctx.new_path()
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(1.0, 0.38)
    ctx.move_to(0, 0)
    ctx.arc(0, 0, 15, 0.35, 2 * math.pi - 0.35)
    ctx.close_path()
    ctx.restore()
    set_col(ctx, (70, 140, 70))
    ctx.fill_preserve()
    set_col(ctx, (40, 96, 50))
    ctx.set_line_width(1.2)
    ctx.stroke()
    if rng.uniform() < 0.5:
        ellipse(ctx, x - 3, y - 3, 4, 3)
        set_col(ctx, (250, 236, 240))
        ctx.fill()


def ice(ctx, x, y, w, pal, rng):
    pts = []
    for k in range(7):
        a = 2 * math.pi * k / 7
        pts.append((x + math.cos(a) * w * rng.uniform(0.7, 1.0), y + math.sin(a) * w * 0.22 * rng.uniform(0.7, 1.0)))
    polygon(ctx, pts)
    set_col(ctx, (232, 242, 250), 0.92)
    ctx.fill_preserve()
    set_col(ctx, (170, 196, 220))
    ctx.set_line_width(1.2)
    ctx.stroke()


def leaf(ctx, x, y, s, col, angle, squash=1.0):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(1, squash)
    ctx.rotate(angle)
    ctx.move_to(-s, 0)
    ctx.curve_to(-s * 0.4, -s * 0.8, s * 0.4, -s * 0.8, s, 0)
    ctx.curve_to(s * 0.4, s * 0.8, -s * 0.4, s * 0.8, -s, 0)
    ctx.restore()
    set_col(ctx, col)
    ctx.fill()


def fog_band(ctx, col, y, h, alpha):
    g = cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgba(0, *rgb(col, 0))
    g.add_color_stop_rgba(0.5, *rgb(col, alpha))
    g.add_color_stop_rgba(1, *rgb(col, 0))
    ctx.rectangle(0, y, SCREEN_W, h)
    ctx.set_source(g)
    ctx.fill()


# --- trees on the banks ------------------------------------------------------

def pine(ctx, x, base, h, w, pal, rng, snow=False):
    dark, mid, light = pal["pine"]
    tw = max(3.0, w * 0.1)
    ctx.rectangle(x - tw / 2, base - h * 0.2, tw, h * 0.2 + 4)
    set_col(ctx, pal["trunk"])
    ctx.fill()
    tiers = max(4, int(h / 34))
    crown_bottom = base - h * 0.1
    step = (h * 0.9) / (tiers + 0.6)
    for i in range(tiers):
        yb = crown_bottom - i * step
        yt = base - h if i == tiers - 1 else yb - step * 1.9
        wi = w * (1.0 - i / (tiers + 0.4)) * 0.55 + w * 0.08
        pts = [(x, yt), (x + wi, yb)]
        n = 5
        for k in range(1, n):
            px = x + wi - 2 * wi * k / n
            droop = (step * 0.22) if k % 2 else 0.0
            pts.append((px, yb - step * 0.16 + droop * rng.uniform(0.6, 1.2)))
        pts.append((x - wi, yb))
        polygon(ctx, pts)
        set_col(ctx, dark)
        ctx.fill()
        # Lit side, toward the sun on the right.
        polygon(ctx, [(x, yt + 2), (x + wi * 0.92, yb - 2), (x + wi * 0.25, yb - step * 0.22)])
        set_col(ctx, mid)
        ctx.fill()
        ctx.set_line_width(1.3)
        set_col(ctx, light, 0.8)
        for k in range(3):
            t = rng.uniform(0.3, 0.9)
            ctx.move_to(x + wi * t * 0.35, yt + (yb - yt) * t * 0.6)
            ctx.line_to(x + wi * t * 0.85, yt + (yb - yt) * t)
        ctx.stroke()
        if snow:
            sp = [(x, yt - 1), (x + wi * 0.55, yt + (yb - yt) * 0.55)]
            for k in range(1, 6):
                t = 0.55 - 1.1 * k / 6
                sp.append((x + wi * t, yt + (yb - yt) * (0.5 + 0.08 * (k % 2)) - abs(t) * 4))
            sp.append((x - wi * 0.55, yt + (yb - yt) * 0.55))
            polygon(ctx, sp)
            set_col(ctx, pal["snow"])
            ctx.fill()
            ellipse(ctx, x - wi * 0.1, yb - 3, wi * 0.8, 3)
            set_col(ctx, pal["snow"], 0.9)
            ctx.fill()


def leafy_tree(ctx, x, base, h, pal, rng):
    ctx.set_line_width(h * 0.06)
    set_col(ctx, pal["trunk"])
    ctx.move_to(x, base)
    ctx.line_to(x, base - h * 0.55)
    ctx.move_to(x, base - h * 0.35)
    ctx.line_to(x + h * 0.14, base - h * 0.6)
    ctx.stroke()
    cols = pal["foliage"]
    for k in range(16):
        a = rng.uniform(0, 2 * math.pi)
        rr = rng.uniform(0, h * 0.24)
        cx, cy = x + math.cos(a) * rr, base - h * 0.68 + math.sin(a) * rr * 0.8
        r = rng.uniform(h * 0.1, h * 0.17)
        ellipse(ctx, cx, cy, r, r * 0.9)
        set_col(ctx, mix(cols[k % len(cols)], (90, 40, 20), 0.25 if k < 8 else 0.0))
        ctx.fill()


# Where the side shores run into the lake: (x, y) points from the far shore down
# to the near bank, for the left side; the right side mirrors them. Every tree
# beside the lake stands on these. At night the left shore stays low, so the
# moon's reflection shows on open water below the moon.
LEFT_SHORE = [(0, LAKE_TOP + 40), (70, LAKE_TOP + 80), (150, LAKE_TOP + 130), (220, LAKE_TOP + 168),
              (280, BANK_TOP + 2)]
NIGHT_LEFT_SHORE = [(0, LAKE_TOP + 150), (80, LAKE_TOP + 170), (150, LAKE_TOP + 186),
                    (200, BANK_TOP + 2)]
RIGHT_SHORE = [(SCREEN_W - x, y) for x, y in LEFT_SHORE]


def side_shores(ctx, pal, season):
    top, _, dark = pal["bank"]
    left = NIGHT_LEFT_SHORE if season == "night" else LEFT_SHORE
    for points in (left, RIGHT_SHORE):
        # The edge runs smoothly through the midpoints of the listed segments,
        # then the shape closes below the near bank, which covers its foot.
        ctx.move_to(*points[0])
        for a, b in zip(points[1:], points[2:]):
            ctx.curve_to(a[0], a[1], a[0], a[1], (a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        ctx.line_to(*points[-1])
        ctx.line_to(points[-1][0], BANK_TOP + 40)
        ctx.line_to(points[0][0], BANK_TOP + 40)
        ctx.close_path()
        ctx.set_source(vgradient(LAKE_TOP, BANK_TOP, [(0, mix(top, pal["far_trees"], 0.45)), (1, top)]))
        ctx.fill_preserve()
        set_col(ctx, dark, 0.5)
        ctx.set_line_width(2)
        ctx.stroke()


def side_trees(ctx, pal, rng, season):
    snow = season == "winter"
    night = season == "night"
    # Back row: smaller, hazier trees on the side shores.
    back = dict(pal)
    back["pine"] = tuple(mix(c, pal["far_trees"], 0.45) for c in pal["pine"])
    left_back = [(150, 610, 250), (215, 618, 190), (60, 615, 290)]
    right_back = [(818, 614, 200), (885, 612, 260), (990, 616, 300)]
    if night:
        left_back = [(40, 622, 290)]
    for x, base, h in left_back + right_back:
        pine(ctx, x + rng.uniform(-4, 4), base, h, h * 0.42, back, rng, snow)
    if season == "fall":
        for x, base, h in [(300, 652, 120), (745, 650, 140), (690, 656, 100)]:
            leafy_tree(ctx, x, base, h, pal, rng)
    # Front row: the tall pines that frame the picture; their tips stay
    # below the aircraft's lane and clear of the status corner.
    front = [(20, 700, 520), (110, 690, 430), (940, 700, 500), (1030, 706, 560), (860, 688, 380)]
    if night:
        front = [(-30, 704, 540), (250, 700, 360)] + front[2:]
    for x, base, h in front:
        pine(ctx, x + rng.uniform(-6, 6), base, h, h * 0.4, pal, rng, snow)
    if season == "fall":
        leafy_tree(ctx, 200, 680, 160, pal, rng)
        leafy_tree(ctx, 800, 686, 170, pal, rng)


# --- the near bank and the shallows --------------------------------------------

def wavy_edge(ctx, y, amp, rng, bottom=SCREEN_H):
    phase = rng.uniform(0, 6.28, 3)
    ctx.move_to(0, bottom)
    for x in range(0, SCREEN_W + 9, 8):
        yy = y + amp * (math.sin(x / 140 + phase[0]) + 0.5 * math.sin(x / 53 + phase[1])
                        + 0.25 * math.sin(x / 23 + phase[2]))
        ctx.line_to(x, yy)
    ctx.line_to(SCREEN_W, bottom)
    ctx.close_path()


def bank(ctx, pal, rng, season):
    top, mid, dark = pal["bank"]
    wavy_edge(ctx, BANK_TOP + 6, 5, rng)
    ctx.set_source(vgradient(BANK_TOP, SHALLOWS_TOP, [(0, top), (1, mid)]))
    ctx.fill()
    # A dark lip where the bank meets the water.
    wavy_edge(ctx, BANK_TOP + 2, 4, np.random.default_rng(3), bottom=BANK_TOP + 14)
    set_col(ctx, dark, 0.35)
    ctx.fill()
    if season in ("spring", "fall", "misty"):
        for _ in range(46):
            reeds(ctx, rng.uniform(0, SCREEN_W), BANK_TOP + rng.uniform(8, 26), pal, rng, season)
    for _ in range(14):
        rock(ctx, rng.uniform(0, SCREEN_W), rng.uniform(BANK_TOP + 22, SHALLOWS_TOP - 6),
             rng.uniform(6, 16), season, rng)
    for _ in range(260):
        x, y = rng.uniform(0, SCREEN_W), rng.uniform(BANK_TOP + 14, SHALLOWS_TOP + 4)
        tuft(ctx, x, y, rng.uniform(5, 11), dark if rng.uniform() < 0.6 else top, rng)
    for _ in range(90 if pal["flowers"] else 0):
        x, y = rng.uniform(0, SCREEN_W), rng.uniform(BANK_TOP + 20, SHALLOWS_TOP)
        c = pal["flowers"][int(rng.integers(len(pal["flowers"])))]
        ellipse(ctx, x, y, 2.6, 2.2)
        set_col(ctx, c)
        ctx.fill()
    if season == "winter":
        for _ in range(40):
            x, y = rng.uniform(0, SCREEN_W), rng.uniform(BANK_TOP + 10, SHALLOWS_TOP)
            ellipse(ctx, x, y, rng.uniform(10, 30), 3)
            set_col(ctx, pal["snow_shade"], 0.6)
            ctx.fill()


def reeds(ctx, x, y, pal, rng, season):
    col = (70, 104, 48) if season != "fall" else (150, 120, 60)
    if season == "misty":
        col = (96, 116, 90)
    for k in range(3):
        h = rng.uniform(18, 40)
        lean = rng.uniform(-6, 6)
        ctx.move_to(x + k * 3, y)
        ctx.curve_to(x + k * 3, y - h * 0.5, x + k * 3 + lean, y - h * 0.8, x + k * 3 + lean, y - h)
        set_col(ctx, col)
        ctx.set_line_width(1.6)
        ctx.stroke()
        if k == 1 and rng.uniform() < 0.6:
            ellipse(ctx, x + k * 3 + lean * 0.9, y - h + 5, 2.4, 6)
            set_col(ctx, (110, 70, 40) if season != "misty" else (110, 100, 90))
            ctx.fill()


def rock(ctx, x, y, r, season, rng):
    base = {"night": (60, 64, 84), "misty": (150, 152, 148)}.get(season, (140, 136, 128))
    ellipse(ctx, x, y, r, r * 0.62)
    set_col(ctx, mix(base, (0, 0, 0), 0.3))
    ctx.fill()
    ellipse(ctx, x - r * 0.15, y - r * 0.12, r * 0.82, r * 0.46)
    set_col(ctx, base)
    ctx.fill()
    if season == "winter":
        ellipse(ctx, x - r * 0.1, y - r * 0.4, r * 0.7, r * 0.25)
        set_col(ctx, (250, 252, 255))
        ctx.fill()


def tuft(ctx, x, y, h, col, rng):
    set_col(ctx, col)
    ctx.set_line_width(1.3)
    for k in range(4):
        ctx.move_to(x + k * 1.5, y)
        ctx.line_to(x + k * 1.5 + rng.uniform(-4, 4), y - h * rng.uniform(0.6, 1.0))
    ctx.stroke()


def shallows(ctx, pal, rng, season):
    """The lake's near edge, ankle deep: the water of the lake over the season's sand,
    so that trash falling past Zib is seen to land in water."""
    sand_light, sand, sand_dark = pal["path"]
    near, deep = pal["lake"][0][1], pal["lake"][-1][1]
    wavy_edge(ctx, SHALLOWS_TOP + 4, 3, rng)
    ctx.set_source(vgradient(SHALLOWS_TOP, SCREEN_H, [(0, mix(near, sand_light, 0.35)),
                                                    (0.5, mix(deep, sand, 0.3)),
                                                    (1, mix(deep, sand_dark, 0.35))]))
    ctx.fill()
    # Pebbles under the water, dimmed by it.
    for _ in range(110):
        x, y = rng.uniform(0, SCREEN_W), rng.uniform(SHALLOWS_TOP + 10, SCREEN_H)
        r = rng.uniform(1.5, 5.0)
        ellipse(ctx, x, y, r, r * 0.55)
        set_col(ctx, sand_dark if rng.uniform() < 0.6 else sand_light, 0.35)
        ctx.fill()
    # The wet lip where the bank meets the water, and foam along it.
    wavy_edge(ctx, SHALLOWS_TOP + 3, 3, np.random.default_rng(5), bottom=SHALLOWS_TOP + 9)
    set_col(ctx, sand_dark, 0.45)
    ctx.fill()
    for _ in range(70):
        x = rng.uniform(-10, SCREEN_W)
        ln = rng.uniform(10, 34)
        set_col(ctx, pal["lake_shine"], rng.uniform(0.45, 0.8))
        ctx.set_line_width(1.6)
        ctx.move_to(x, SHALLOWS_TOP + 9 + rng.uniform(-1, 2))
        ctx.line_to(x + ln, SHALLOWS_TOP + 9 + rng.uniform(-1, 2))
        ctx.stroke()
    # Ripples over the whole of it, longer toward the viewer.
    for _ in range(120):
        y = rng.uniform(SHALLOWS_TOP + 14, SCREEN_H)
        x = rng.uniform(-20, SCREEN_W)
        ln = rng.uniform(16, 50) * (0.7 + (y - SHALLOWS_TOP) / 80)
        set_col(ctx, pal["lake_shine"], rng.uniform(0.2, 0.5))
        ctx.set_line_width(1.4)
        ctx.move_to(x, y)
        ctx.line_to(x + ln, y)
        ctx.stroke()
    if season == "winter":
        for _ in range(5):
            ice(ctx, rng.uniform(0, SCREEN_W), rng.uniform(SHALLOWS_TOP + 20, SCREEN_H - 8),
                rng.uniform(24, 48), pal, rng)


# --- seasonal touches -------------------------------------------------------

def calm_corner(x, y):
    """True inside the top-left corner that must stay quiet for the status text."""
    return x < 240 and y < 130


def extras(ctx, pal, rng, season):
    if season == "winter":
        for _ in range(220):
            x, y = rng.uniform(0, SCREEN_W), rng.uniform(0, SCREEN_H)
            if calm_corner(x, y):
                continue
            r = rng.uniform(1.2, 3.2)
            ellipse(ctx, x, y, r, r)
            set_col(ctx, (255, 255, 255), 0.85)
            ctx.fill()
    elif season == "fall":
        for _ in range(36):
            x, y = rng.uniform(0, SCREEN_W), rng.uniform(140, SCREEN_H)
            leaf(ctx, x, y, rng.uniform(4, 7), pal["foliage"][int(rng.integers(4))], rng.uniform(0, 6))
        for _ in range(120):
            x, y = rng.uniform(0, SCREEN_W), rng.uniform(SHALLOWS_TOP - 60, SCREEN_H)
            leaf(ctx, x, y, rng.uniform(3, 6), pal["foliage"][int(rng.integers(4))], rng.uniform(0, 6), 0.5)
    elif season == "misty":
        fog_band(ctx, pal["fog"], 250, 200, 0.5)
        fog_band(ctx, pal["fog"], SHALLOWS_TOP - 70, 110, 0.35)
    elif season == "night":
        for _ in range(26):
            x, y = rng.uniform(0, SCREEN_W), rng.uniform(BANK_TOP - 120, SHALLOWS_TOP)
            ctx.rectangle(x - 12, y - 12, 24, 24)
            ctx.set_source(radial(x, y, 12, [(0, (220, 250, 140), 0.9), (0.3, (200, 240, 120), 0.4),
                                           (1, (200, 240, 120), 0.0)]))
            ctx.fill()
