# The small pictures of keys and buttons the game draws in its prompts, beside
# the words: keycaps for the keyboard, a mouse for a click, and each kind of
# controller's face and menu buttons (Xbox's coloured letters, PlayStation's
# shapes, Nintendo's letters, and any other pad's buttons by where they sit).
# They are as tall as a line of the game's 20 px text. They live in cells no
# sprite shows: the chopper's front row and the spare standing cells of Zib's
# sheet, so no new file is loaded. The game reads each one's place from its own
# table (game/world/glyphs.cpp), which must list the places GLYPH_CELLS gives;
# `python3 tools/assets/glyphs.py` prints them in the table's form.

import math

from canvas import ellipse, mix, new_canvas, polygon, rgb, round_rect, set_col, text, text_width
import cairo

GLYPH_H = 20

# Where the glyphs may go: sheet, and the free cells' left, top, width and height.
CHOPPER = "newsprites/chopper_112x80.png"
ZIB = "newsprites/zib_72x128.png"
FREE_CELLS = [
    (CHOPPER, 1, 1, 112, 80),
    (CHOPPER, 114, 1, 112, 80),
    (ZIB, 74, 259, 72, 128),
    (ZIB, 147, 259, 72, 128),
]
GAP = 1  # transparent pixels between two glyphs

KEY_FACE = ((255, 255, 250), (218, 212, 200))
KEY_EDGE = (70, 62, 54)
KEY_SIDE = (128, 116, 100)
KEY_INK = (44, 38, 34)
PAD_BODY = (46, 46, 50)
PAD_EDGE = (18, 18, 20)
PAD_INK = (246, 246, 246)

XBOX_COLOURS = {"A": (96, 192, 64), "B": (232, 72, 60), "X": (64, 140, 240), "Y": (246, 196, 40)}
PS_COLOURS = {"Cross": (128, 160, 240), "Circle": (240, 96, 100), "Triangle": (64, 200, 170),
              "Square": (236, 140, 206)}


def key_width(label, size):
    surface, ctx = new_canvas(4, 4)
    return max(GLYPH_H, int(math.ceil(text_width(ctx, label, size))) + 10)


def keycap(label, size=11):
    """A key seen from the front: a pale face over its darker side."""
    w = key_width(label, size)

    def draw(ctx):
        h = GLYPH_H
        round_rect(ctx, 0.5, 0.5, w - 1, h - 1, 4)
        set_col(ctx, KEY_SIDE)
        ctx.fill_preserve()
        set_col(ctx, KEY_EDGE)
        ctx.set_line_width(1.2)
        ctx.stroke()
        round_rect(ctx, 1.8, 1.6, w - 3.6, h - 5.4, 3)
        g = cairo.LinearGradient(0, 1, 0, h - 4)
        g.add_color_stop_rgb(0, *rgb(KEY_FACE[0]))
        g.add_color_stop_rgb(1, *rgb(KEY_FACE[1]))
        ctx.set_source(g)
        ctx.fill()
        if label:
            text(ctx, label, w / 2, 12.6, size, KEY_INK, align="center")
    return w, draw


ARROWS = {"Up": -math.pi / 2, "Down": math.pi / 2, "Left": math.pi, "Right": 0.0}


def arrow_key(way):
    w, face = keycap("")

    def draw(ctx):
        face(ctx)
        ctx.save()
        ctx.translate(w / 2, 8.4)
        ctx.rotate(ARROWS[way])
        polygon(ctx, [(5, 0), (-0.5, -5), (-0.5, -2), (-5, -2), (-5, 2), (-0.5, 2), (-0.5, 5)])
        set_col(ctx, KEY_INK)
        ctx.fill()
        ctx.restore()
    return w, draw


def mouse_click():
    """A mouse with its left button lit: a click."""
    w = 14

    def draw(ctx):
        round_rect(ctx, 0.8, 0.8, w - 1.6, GLYPH_H - 1.6, 6)
        set_col(ctx, KEY_FACE[0])
        ctx.fill_preserve()
        set_col(ctx, KEY_EDGE)
        ctx.set_line_width(1.4)
        ctx.stroke()
        # The left button, from the body's top-left corner to its middle line.
        ctx.new_path()
        ctx.move_to(w / 2, 1.4)
        ctx.line_to(w / 2, 8)
        ctx.line_to(1.4, 8)
        ctx.line_to(1.4, 6.4)
        ctx.arc(6.6, 6.6, 5.2, math.pi, 1.5 * math.pi)
        ctx.close_path()
        set_col(ctx, (226, 80, 50))
        ctx.fill()
        ctx.move_to(1, 8)
        ctx.line_to(w - 1, 8)
        ctx.move_to(w / 2, 1)
        ctx.line_to(w / 2, 8)
        set_col(ctx, KEY_EDGE)
        ctx.set_line_width(1.1)
        ctx.stroke()
    return w, draw


def button_disc(ctx, d=GLYPH_H, body=PAD_BODY):
    ellipse(ctx, d / 2, d / 2, d / 2 - 0.7, d / 2 - 0.7)
    set_col(ctx, body)
    ctx.fill_preserve()
    set_col(ctx, PAD_EDGE)
    ctx.set_line_width(1.2)
    ctx.stroke()


def lettered_button(letter, colour):
    def draw(ctx):
        button_disc(ctx)
        text(ctx, letter, GLYPH_H / 2, 14.6, 13, colour, align="center")
    return GLYPH_H, draw


def playstation_button(shape):
    colour = PS_COLOURS[shape]

    def draw(ctx):
        button_disc(ctx)
        c = GLYPH_H / 2
        ctx.set_line_width(1.9)
        ctx.set_line_join(cairo.LINE_JOIN_MITER)
        if shape == "Cross":
            ctx.move_to(c - 4.6, c - 4.6)
            ctx.line_to(c + 4.6, c + 4.6)
            ctx.move_to(c + 4.6, c - 4.6)
            ctx.line_to(c - 4.6, c + 4.6)
        elif shape == "Circle":
            ellipse(ctx, c, c, 5, 5)
        elif shape == "Triangle":
            polygon(ctx, [(c, c - 5.4), (c + 5.4, c + 3.8), (c - 5.4, c + 3.8)])
        else:
            ctx.rectangle(c - 4.4, c - 4.4, 8.8, 8.8)
        set_col(ctx, colour)
        ctx.stroke()
    return GLYPH_H, draw


def pill(label, size=10):
    """An oblong button with its name on it, as menu buttons are marked: the full
    height of the line, so its name reads at 1x."""
    surface, probe = new_canvas(4, 4)
    w = int(math.ceil(text_width(probe, label, size))) + 12

    def draw(ctx):
        round_rect(ctx, 0.7, 0.7, w - 1.4, GLYPH_H - 1.4, (GLYPH_H - 1.4) / 2)
        set_col(ctx, PAD_BODY)
        ctx.fill_preserve()
        set_col(ctx, PAD_EDGE)
        ctx.set_line_width(1.2)
        ctx.stroke()
        text(ctx, label, w / 2, 13.8, size, PAD_INK, align="center")
    return w, draw


def xbox_menu():
    """Xbox's Menu button (Start): three lines."""
    def draw(ctx):
        button_disc(ctx)
        for dy in (-3.4, 0, 3.4):
            ctx.move_to(5.6, 10 + dy)
            ctx.line_to(14.4, 10 + dy)
        set_col(ctx, PAD_INK)
        ctx.set_line_width(1.6)
        ctx.stroke()
    return GLYPH_H, draw


def xbox_view():
    """Xbox's View button (Back): two overlapping windows."""
    def draw(ctx):
        button_disc(ctx)
        set_col(ctx, PAD_INK)
        ctx.set_line_width(1.4)
        ctx.rectangle(5.2, 5.6, 6.6, 5.4)
        ctx.stroke()
        ctx.rectangle(8.4, 8.8, 6.6, 5.4)
        set_col(ctx, PAD_BODY)
        ctx.fill_preserve()
        set_col(ctx, PAD_INK)
        ctx.stroke()
    return GLYPH_H, draw


def nintendo_sign(sign):
    def draw(ctx):
        button_disc(ctx)
        ctx.move_to(5.4, 10)
        ctx.line_to(14.6, 10)
        if sign == "+":
            ctx.move_to(10, 5.4)
            ctx.line_to(10, 14.6)
        set_col(ctx, PAD_INK)
        ctx.set_line_width(2.2)
        ctx.stroke()
    return GLYPH_H, draw


POSITIONS = {"North": (0, -1), "East": (1, 0), "South": (0, 1), "West": (-1, 0)}


def pad_position(which):
    """Any other pad: the four face buttons as a diamond, the one meant filled."""
    def draw(ctx):
        c, r, spread = GLYPH_H / 2, 3.9, 5.9  # the dots as large as the diamond allows
        for name, (dx, dy) in POSITIONS.items():
            ellipse(ctx, c + dx * spread, c + dy * spread, r, r)
            set_col(ctx, PAD_BODY if name == which else KEY_FACE[0])
            ctx.fill_preserve()
            set_col(ctx, PAD_EDGE)
            ctx.set_line_width(1.1)
            ctx.stroke()
    return GLYPH_H, draw


# Every glyph by the name the game gives it, in the order they are placed.
GLYPHS = [
    ("KeyEnter", keycap("Enter")),
    ("KeyEsc", keycap("Esc")),
    ("KeySpace", keycap("Space", 10)),
    ("KeyRightCtrl", keycap("Right Ctrl", 10)),
    ("KeyF11", keycap("F11")),
    ("KeyP", keycap("P")),
    ("KeyR", keycap("R")),
    ("KeyF", keycap("F")),
    ("KeyM", keycap("M")),
    ("KeyUp", arrow_key("Up")),
    ("KeyDown", arrow_key("Down")),
    ("KeyLeft", arrow_key("Left")),
    ("KeyRight", arrow_key("Right")),
    ("MouseClick", mouse_click()),
    ("XboxA", lettered_button("A", XBOX_COLOURS["A"])),
    ("XboxB", lettered_button("B", XBOX_COLOURS["B"])),
    ("XboxX", lettered_button("X", XBOX_COLOURS["X"])),
    ("XboxY", lettered_button("Y", XBOX_COLOURS["Y"])),
    ("XboxMenu", xbox_menu()),
    ("XboxView", xbox_view()),
    ("PlayStationCross", playstation_button("Cross")),
    ("PlayStationCircle", playstation_button("Circle")),
    ("PlayStationSquare", playstation_button("Square")),
    ("PlayStationTriangle", playstation_button("Triangle")),
    ("PlayStationOptions", pill("OPTIONS")),
    ("PlayStationShare", pill("SHARE")),
    ("NintendoA", lettered_button("A", PAD_INK)),
    ("NintendoB", lettered_button("B", PAD_INK)),
    ("NintendoX", lettered_button("X", PAD_INK)),
    ("NintendoY", lettered_button("Y", PAD_INK)),
    ("NintendoPlus", nintendo_sign("+")),
    ("NintendoMinus", nintendo_sign("-")),
    ("PadSouth", pad_position("South")),
    ("PadEast", pad_position("East")),
    ("PadWest", pad_position("West")),
    ("PadNorth", pad_position("North")),
    ("PadStart", pill("START")),
    ("PadBack", pill("BACK")),
]


def layout():
    """name -> (sheet, left, top, width, height): rows of glyphs filling each free
    cell in turn, a pixel apart."""
    cells = {}
    free = iter(FREE_CELLS)
    sheet, left, top, width, height = next(free)
    x, y = left, top
    for name, (w, _) in GLYPHS:
        if x + w > left + width:
            x, y = left, y + GLYPH_H + GAP
        if y + GLYPH_H > top + height:
            sheet, left, top, width, height = next(free)
            x, y = left, top
        cells[name] = (sheet, x, y, w, GLYPH_H)
        x += w + GAP
    return cells


GLYPH_CELLS = layout()


def glyph_image(name):
    from sheets import render_cell
    w, draw = dict(GLYPHS)[name]
    return render_cell(draw, w, GLYPH_H)


def place_glyphs(img, sheet):
    """Draws every glyph that lives on `sheet` into its image, in place."""
    for name, (on, x, y, w, h) in GLYPH_CELLS.items():
        if on == sheet:
            img[y:y + h, x:x + w] = glyph_image(name)
    return img


if __name__ == "__main__":
    owners = {CHOPPER: "&chopper.texture", ZIB: "&player.texture"}
    for name, (sheet, x, y, w, h) in GLYPH_CELLS.items():
        print("    {Glyph::%s, %s, {%d, %d, %d, %d}}," % (name, owners[sheet], x, y, x + w, y + h))
