# The full-screen pictures: the five play backgrounds and every screen around
# play (title, help, credits, story, level and boss intros, the two endings and
# the victory). Text sits on parchment panels; the top-left corner of every
# picture stays pale for the status lines the game writes there.

import math

import numpy as np

import actors
import aircraft
import trash
from canvas import (SCREEN_H, SCREEN_W, centred_baseline, ellipse, new_canvas,
                    radial, rgb_array, set_col, text, text_width)
from scenery import BANK_TOP, LAKE_TOP, paint_scene
from ui import (INK, INK_SOFT, LEAF, arrow_key, body, heading, keycap,
                logo, motion_lines, panel, paragraph, place, plank, prompt, prompt_tag,
                veil)

# Title menu: where the game puts the pinecone cursor for each entry.
MENU = [("New Game", 600, 250), ("Help", 650, 350), ("Credits", 650, 450), ("Options", 650, 550),
        ("Quit", 600, 650)]
# Help and credits show the cursor here.
BACK_CURSOR = (500, 600)
LEVEL_SEASONS = ["spring", "winter", "fall", "misty", "night"]


def canvas_with_scene(season, seed, moon=True, behind_hills=None):
    surface, ctx = new_canvas(SCREEN_W, SCREEN_H)
    paint_scene(ctx, season, seed, moon, behind_hills)
    return surface, ctx


def zib_stand(ctx, x, feet_y, scale):
    place(ctx, lambda c: actors.zib(c, "stand"), x, feet_y - 128 * scale, scale)


def cone_icon(ctx, x, y, scale=1.0, falling=False):
    def draw(c):
        if falling:
            c.translate(0, 46)
            c.scale(1, -1)
        actors.pinecone(c)
    place(ctx, draw, x, y, scale)


def back_row(ctx):
    """'Back' beside the spot where the game shows the cursor on help and credits; the
    game writes the key or button that goes back after it."""
    cx, cy = BACK_CURSOR
    base = centred_baseline(ctx, 30, cy + 24)
    text(ctx, "Back", cx + 40, base, 30, INK)


# --- play backgrounds --------------------------------------------------------

def background(season, seed):
    surface, _ = canvas_with_scene(season, seed)
    return rgb_array(surface)


# --- title -------------------------------------------------------------------

def title():
    surface, ctx = canvas_with_scene("spring", 101)
    # Mischief in the sky: the cessna dumps a sneaker, the chopper a can.
    place(ctx, lambda c: aircraft.cessna(c, 1), 250, 250, 1.3, mirror=True, width=120)
    place(ctx, trash.sneaker, 420, 360, 1.0, angle=0.3)
    motion_lines(ctx, 420, 282, 50)
    place(ctx, lambda c: aircraft.chopper(c, "side", 1), 880, 150, 1.0, mirror=True, width=112)
    # Zib on the shore with a pinecone ready.
    zib_stand(ctx, 120, 748, 1.7)
    cone_icon(ctx, 260, 660, 1.3)
    cone_icon(ctx, 300, 700, 1.0, falling=True)
    logo(ctx, "Pinefall", 460, 186, 124)
    text(ctx, "Save the lake, one pinecone at a time", 460, 230, 26, (40, 70, 40), align="center",
         outline=(250, 250, 236), outline_w=5)
    # The menu is a signpost; each board sits just right of the cursor.
    post_x = 742
    ctx.rectangle(post_x, 240, 18, 470)
    set_col(ctx, (110, 72, 40))
    ctx.fill_preserve()
    set_col(ctx, (70, 44, 24))
    ctx.set_line_width(2.5)
    ctx.stroke()
    for i, (word, cx, cy) in enumerate(MENU):
        size = 34
        w = text_width(ctx, word, size) + 56
        plank(ctx, cx + 28, cy - 4, max(w, 150), 56, seed=i)
        text(ctx, word, cx + 40, centred_baseline(ctx, size, cy + 24), size, (60, 36, 18),
             outline=(246, 222, 170), outline_w=3)
    return rgb_array(surface)


# --- help and credits ---------------------------------------------------------

# Every control, as the help page lists it: what it does, its keys ("<" and ">"
# are the arrow keys) and what a game controller does it with, as the game's
# controls table binds it (A is the pad's lower face button, B its right one, X its
# left one: A chooses as Enter does, B goes back as Escape does, and Back is Escape,
# which also pauses play).
CONTROLS = [
    ("Walk", ["<", ">"], "D-pad or left stick"),
    ("Throw a pinecone", ["F", "Space", "Right Ctrl"], "A or B"),
    ("Pause", ["P", "Esc"], "Start or Back"),
    ("Go on, choose", ["Enter"], "A or Start"),
    ("Back, to the title", ["Esc"], "B or Back"),
    ("After a fall: try again", ["R"], "X"),
    ("Sound off and on", ["M"], ""),
    ("Full screen or window", ["F11"], ""),
    ("Change level", ["=", "-"], ""),
]
CONTROL_ROW = 35      # px from one row of the table to the next
CONTROL_KEY_H = 32    # height of the key caps in the table


def controls_table(ctx, top):
    label_x, keys_x, pad_x = 142, 392, 676
    body(ctx, "Keyboard", keys_x, top, 20, LEAF, bold=True)
    body(ctx, "Controller", pad_x, top, 20, LEAF, bold=True)
    cy = top + 32
    for what, keys, pad in CONTROLS:
        body(ctx, what, label_x, centred_baseline(ctx, 21, cy, bold=False), 21)
        x = keys_x
        for k in keys:
            if k in ("<", ">"):
                x += arrow_key(ctx, x, cy, "left" if k == "<" else "right", h=CONTROL_KEY_H) + 8
            else:
                x += keycap(ctx, k, x, cy, size=18, h=CONTROL_KEY_H) + 8
        if pad:
            body(ctx, pad, pad_x, centred_baseline(ctx, 21, cy, bold=False), 21, INK_SOFT)
        cy += CONTROL_ROW
    return cy


def help_screen():
    surface, ctx = canvas_with_scene("spring", 102)
    panel(ctx, 110, 96, 804, 622)
    heading(ctx, "How to Play", 512, 150, 44)
    y = paragraph(ctx, "Aircraft are dumping trash over Zib's lake: knock it out of the sky "
                  "with pinecones.", 142, 184, 740, 20)
    # The game writes the next line itself: how much trash the lake takes and how long
    # the levels last, for the difficulty chosen.
    paragraph(ctx, "What goes up comes down: a falling pinecone hurts Zib if it lands near him.",
              142, y + 27, 740, 20, colour=(150, 52, 30), bold=True)
    controls_table(ctx, 272)
    # Zib at work in the corner of the page.
    zib_stand(ctx, 170, 700, 0.72)
    cone_icon(ctx, 250, 624, 0.85)
    place(ctx, lambda c: actors.small_boom(c, 0), 238, 594, 0.5)
    place(ctx, trash.sneaker, 300, 612, 0.75, angle=0.5)
    back_row(ctx)
    return rgb_array(surface)


# Who made the game and what it is made with, each with its licence.
CREDITS = [
    ("Made by", "the Pinefall team"),
    ("Built with", "SDL2, SDL2_image, SDL2_ttf (zlib), FreeType (FTL),"),
    ("", "libpng (libpng), libjpeg-turbo (IJG, BSD), zlib (zlib)"),
    ("Lettering", "Liberation Sans (SIL Open Font Licence 1.1)"),
    ("Pictures", "drawn in code with cairo and pycairo (LGPL 2.1),"),
    ("", "numpy (BSD) and Pillow (MIT-CMU)"),
    ("Music and sound", "made in code with numpy and SciPy (BSD)"),
    ("Voices", "Festival with the CMU SLT voice (MIT-style)"),
]


def credits_screen():
    surface, ctx = canvas_with_scene("spring", 103)
    panel(ctx, 110, 118, 804, 600)
    logo(ctx, "Pinefall", 512, 196, 64)
    body(ctx, "A small arcade game about a lake, a forest and a lot of pinecones.", 512, 240, 22,
         INK_SOFT, align="center")
    y = 290
    for label, what in CREDITS:
        if label:
            body(ctx, label, 330, y, 21, LEAF, align="right", bold=True)
        body(ctx, what, 346, y, 21)
        y += 34
    body(ctx, "Thanks for playing, and keep the lake clean!", 512, y + 18, 23, INK, align="center", bold=True)
    zib_stand(ctx, 150, 700, 0.8)
    place(ctx, lambda c: aircraft.cessna(c, 0), 772, 628, 1.0, mirror=True, width=120)
    back_row(ctx)
    return rgb_array(surface)


# --- story and levels ---------------------------------------------------------

def intro_screen():
    surface, ctx = canvas_with_scene("spring", 104)
    place(ctx, lambda c: aircraft.cessna(c, 0), 640, 150, 1.2, mirror=True, width=120)
    place(ctx, trash.sneaker, 690, 250, 0.9, angle=-0.4)
    place(ctx, lambda c: aircraft.chopper(c, "side", 0), 300, 140, 1.0)
    place(ctx, trash.soda, 360, 240, 0.9, angle=0.5)
    panel(ctx, 150, 290, 724, 410)
    heading(ctx, "Trouble over the lake", 512, 352, 40)
    story = ("Deep in the pine forest lies a quiet lake, and Zib keeps watch over it. "
             "But the aircraft have found it: every day they fly over and dump their trash. "
             "Old sneakers, soda cans, even dead fish!")
    y = paragraph(ctx, story, 190, 398, 644, 23)
    paragraph(ctx, "Zib has had enough. He fights back with the only thing a forest has plenty of: pinecones!",
              190, y + 8, 644, 23, bold=True, colour=LEAF)
    prompt_tag(ctx, "Press Options to begin", 512, INTRO_PROMPT_Y)
    zib_stand(ctx, 30, 752, 1.25)
    return rgb_array(surface)


# The cards' "Press ... to go on" tags, whose words the game writes in the names of
# the device in use; it knows these places too.
CARD_PROMPT_Y = 628  # below the band the game writes in
INTRO_PROMPT_Y = 648
BOSS_PROMPT_Y = 702
VICTORY_PROMPT_Y = 550
THROW_ROW_Y = 486  # level 1's card: the row under its news

LEVELS = [
    dict(name="Spring", title="Level 1",
         news="A Cessna is dumping old sneakers into the lake.",
         throw_row=True,
         tip="Throw early: pinecones rise fast, then slow down."),
    dict(name="Winter", title="Level 2",
         news="A chopper joins the Cessna and showers the ice with soda cans.",
         tip="The chopper slows down near the edges before it turns."),
    dict(name="Fall", title="Level 3",
         news="The cargo plane arrives and dumps dead fish out of its back door.",
         tip="Dead fish fall slowly: there is time to get under them."),
    dict(name="Mist", title="Level 4",
         news="Morning mist on the lake, and all three aircraft are back for more.",
         tip="Keep moving, and keep out from under your own pinecones."),
    dict(name="Night", title="Level 5",
         news="The saucer boss comes out at night, fast and full of banana peels.",
         tip="Hold on until the clock runs out and the lake is saved!"),
]


CESSNA = (lambda c: aircraft.cessna(c, 0), 120, 72, trash.sneaker)
CHOPPER = (lambda c: aircraft.chopper(c, "side", 0), 112, 80, trash.soda)
CARGO = (lambda c: aircraft.cargo(c, 0), 160, 72, trash.fish)
SAUCER = (lambda c: aircraft.saucer(c, 2), 120, 112, trash.banana)


def level_art(ctx, level, cx, cy):
    """The level's new aircraft, large, with what it drops; level 4 shows all three."""
    if level == 4:
        for k, (draw, w, h, drop) in enumerate((CESSNA, CHOPPER, CARGO)):
            x = cx - 250 + k * 190
            place(ctx, draw, x, cy - h * 0.55, 1.05)
            place(ctx, drop, x + w * 0.4, cy + 36, 0.8)
        return
    draw, w, h, drop = [CESSNA, CHOPPER, CARGO, None, SAUCER][level - 1]
    s = 1.4 if level == 3 else 1.6
    place(ctx, draw, cx - w * s / 2, cy - h * s / 2, s)
    place(ctx, drop, cx + w * s / 2 + 16, cy - 10, 1.1)


def level_intro(level):
    info = LEVELS[level - 1]
    season = LEVEL_SEASONS[level - 1]
    surface, ctx = canvas_with_scene(season, 110 + level)
    panel(ctx, 162, 130, 700, 560)
    heading(ctx, info["title"], 512, 200, 60)
    body(ctx, info["name"], 512, 244, 32, (150, 90, 40), align="center", bold=True)
    level_art(ctx, level, 470 if level != 4 else 512, 340)
    y = paragraph(ctx, info["news"], 512, 452, 600, 25, align="center", bold=True)
    if info.get("throw_row"):
        # The game writes the throw keys or buttons of the device in use on this row.
        assert round(y) == THROW_ROW_Y, y
        y += 40
    paragraph(ctx, info["tip"], 512, y + 6, 600, 22, colour=INK_SOFT, align="center")
    # The game writes the level's length and the lake's health for the difficulty
    # played in the band above the prompt (y 544 to 588).
    prompt_tag(ctx, "Press Options to start", 512, CARD_PROMPT_Y)
    return rgb_array(surface)


def boss_intro():
    surface, ctx = canvas_with_scene("night", 120)
    # The saucer towers over the lake, beam down on the water.
    ctx.move_to(420, 330)
    ctx.line_to(604, 330)
    ctx.line_to(700, 640)
    ctx.line_to(324, 640)
    ctx.close_path()
    ctx.set_source(radial(512, 330, 330, [(0, (190, 255, 220), 0.45), (1, (190, 255, 220), 0.05)]))
    ctx.fill()
    place(ctx, lambda c: aircraft.saucer(c, 1), 512 - 150, 110, 2.5)
    for k, (x, y, a) in enumerate(((380, 420, 0.4), (600, 470, -0.6), (470, 540, 1.2))):
        place(ctx, trash.banana, x, y, 1.0, angle=a)
    panel(ctx, 130, 560, 764, 190)
    heading(ctx, "The Saucer Boss", 512, 612, 42, (120, 40, 150))
    body(ctx, "It has come to finish what the aircraft started.", 512, 652, 23, INK,
         align="center", bold=True)
    prompt_tag(ctx, "Press Options to face it", 512, BOSS_PROMPT_Y, 24)
    return rgb_array(surface)


# --- endings -------------------------------------------------------------------

def dizzy_stars(ctx, cx, cy):
    for k in range(5):
        a = 2 * math.pi * k / 5
        x, y = cx + math.cos(a) * 46, cy + math.sin(a) * 14
        actors.star(ctx, x, y, 5, 9, 4, rot=a)
        set_col(ctx, (255, 214, 60))
        ctx.fill_preserve()
        set_col(ctx, (120, 80, 20))
        ctx.set_line_width(1.5)
        ctx.stroke()


def zib_death():
    surface, ctx = canvas_with_scene("misty", 130)
    # Zib flat on his back among the pinecones.
    rng = np.random.default_rng(5)
    for k in range(8):
        cone_icon(ctx, 260 + k * 72 + rng.uniform(-10, 10), 676 + rng.uniform(-10, 14), 1.0,
                  falling=bool(k % 2))
    place(ctx, lambda c: actors.zib(c, "stand"), 380, 752, 1.6, angle=-math.pi / 2)
    dizzy_stars(ctx, 440, 640)
    panel(ctx, 152, 150, 720, 330)  # room under the buttons for the game's line of keys
    heading(ctx, "Ouch! Zib is out of health", 512, 224, 42, (170, 50, 30))
    paragraph(ctx, "Too many pinecones came down on his head. Throw, then step aside before they land!",
              512, 280, 560, 25, align="center")
    death_menu(ctx, ZIB_DEATH_MENU_Y)
    return rgb_array(surface)


# The death menu's two buttons, where the game's death menu expects them: equal widths
# side by side around the middle, their row's centre given by each card. The game draws
# its pinecone beside the chosen one, and under them the keys of the device in use.
DEATH_MENU = ["Try again", "Title"]
DEATH_BUTTON_W = 220
DEATH_BUTTON_GAP = 40
ZIB_DEATH_MENU_Y = 392
LAKE_DEATH_MENU_Y = 408


def death_menu(ctx, centre_y):
    """What a player can do after a fall: two buttons, no key names."""
    left_centre = 512 - DEATH_BUTTON_GAP / 2 - DEATH_BUTTON_W / 2
    for k, label in enumerate(DEATH_MENU):
        prompt(ctx, label, left_centre + k * (DEATH_BUTTON_W + DEATH_BUTTON_GAP), centre_y, 24,
               width=DEATH_BUTTON_W)


def polluted_lake(ctx):
    veil(ctx, (96, 92, 56), 0.55, 0, LAKE_TOP, SCREEN_W, BANK_TOP - LAKE_TOP + 8)
    rng = np.random.default_rng(9)
    for _ in range(40):
        x, y = rng.uniform(200, 840), rng.uniform(LAKE_TOP + 20, BANK_TOP - 10)
        ellipse(ctx, x, y, rng.uniform(10, 30), 3)
        set_col(ctx, (60, 70, 40), 0.5)
        ctx.fill()
    items = [(trash.sneaker, 48), (trash.soda, 48), (trash.fish, 64), (trash.banana, 64)]
    for k in range(12):
        draw, w = items[k % 4]
        x, y = rng.uniform(220, 780), rng.uniform(LAKE_TOP + 30, BANK_TOP - 40)
        s = 0.7 + 0.6 * (y - LAKE_TOP) / (BANK_TOP - LAKE_TOP)
        place(ctx, draw, x, y, s, angle=rng.uniform(-0.6, 0.6))


def lake_death():
    surface, ctx = canvas_with_scene("misty", 131)
    polluted_lake(ctx)
    zib_stand(ctx, 470, 752, 1.0)
    panel(ctx, 152, 140, 720, 350)
    heading(ctx, "The lake is ruined!", 512, 214, 46, (110, 80, 40))
    paragraph(ctx, "Too much trash reached the water. The fish and the frogs have moved away, "
              "and Zib can only stand on the shore and stare.", 512, 266, 580, 24, align="center")
    death_menu(ctx, LAKE_DEATH_MENU_Y)
    return rgb_array(surface)


RAINBOW = [(240, 80, 60), (250, 160, 60), (250, 230, 90), (110, 200, 90), (90, 160, 230),
           (140, 110, 210)]


def rainbow(ctx):
    """Drawn before the hills, so both of its feet stand behind them."""
    for k, col in enumerate(RAINBOW):
        ctx.arc(330, LAKE_TOP + 20, 270 - k * 14, math.pi, 2 * math.pi)
        set_col(ctx, col, 0.55)
        ctx.set_line_width(14)
        ctx.stroke()


def place_point(x, y, scale, angle, px, py):
    """Where a point of a sprite drawing lands on the screen when placed."""
    c, s = math.cos(angle), math.sin(angle)
    return x + (px * c - py * s) * scale, y + (px * s + py * c) * scale


def fleeing_saucer(ctx, x, y, scale, angle):
    """The saucer climbing away to the right, smoke pouring from its back rim."""
    tail_x, tail_y = place_point(x, y, scale, angle, 14, 62)
    back = (-math.cos(angle), -math.sin(angle))
    for k in range(7):
        d = k * 22 - 4
        px = tail_x + back[0] * d
        py = tail_y + back[1] * d + k * k * 1.6
        r = 9 + k * 2.2
        ellipse(ctx, px, py, r, r * 0.8)
        set_col(ctx, (110, 110, 120), 0.75 - k * 0.08)
        ctx.fill()
    place(ctx, lambda c: aircraft.saucer(c, 2), x, y, scale, angle=angle)


def victory():
    surface, ctx = canvas_with_scene("spring", 140, behind_hills=rainbow)
    fleeing_saucer(ctx, 860, 70, 0.7, -0.3)
    rng = np.random.default_rng(12)
    for _ in range(60):
        x, y = rng.uniform(220, 1000), rng.uniform(120, 700)
        col = [(240, 80, 60), (250, 200, 60), (110, 200, 90), (90, 160, 230)][int(rng.integers(4))]
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rng.uniform(0, 3))
        ctx.rectangle(-4, -2, 8, 4)
        ctx.restore()
        set_col(ctx, col)
        ctx.fill()
    zib_stand(ctx, 270, 752, 1.7)
    panel(ctx, 460, 300, 530, 300)
    logo(ctx, "Victory!", 725, 386, 76)
    paragraph(ctx, "The saucer flees and the sky above the lake is clear again. Zib saved the lake!",
              725, 438, 480, 25, align="center", bold=True)
    prompt_tag(ctx, "Press Options to return to the title", 725, VICTORY_PROMPT_Y, 23)
    return rgb_array(surface)


# File name -> builder, at the relative paths the game opens.
PICTURES = {
    "springbackground.png": lambda: background("spring", 1),
    "winterbackground.png": lambda: background("winter", 2),
    "fallbackground.jpg": lambda: background("fall", 3),
    "mistybackground.png": lambda: background("misty", 4),
    "nightbackground.png": lambda: background("night", 5),
    "newsprites/MainScreen.jpg": title,
    "newsprites/HelpScreen.jpg": help_screen,
    "newsprites/CreditsScreen.jpg": credits_screen,
    "introscreen.jpg": intro_screen,
    "level1intro.jpg": lambda: level_intro(1),
    "level2intro.jpg": lambda: level_intro(2),
    "level3intro.jpg": lambda: level_intro(3),
    "level4intro.jpg": lambda: level_intro(4),
    "level5intro.jpg": lambda: level_intro(5),
    "bossintro.jpg": boss_intro,
    "zibdeath.jpg": zib_death,
    "lakedeath.jpg": lake_death,
    "victory.jpg": victory,
}
