# What the browser game's canvas shows, for tools/web/test.mjs: one request a line on
# standard input, one JSON answer a line on standard output. The game's own pictures
# (and its native title screen) are the yardstick, as in the end-to-end tests.
#
#   look SHOT.png        the nearest full-screen picture, and the distance to each
#   title SHOT.png       the distance to the native game's title screenshot
#   zib SHOT.png         the column Zib stands at on the spring level, or null
#   changed A.png B.png LEFT TOP WIDTH HEIGHT   pixels that clearly differ there, and
#                                               the box around them (left, top, right, bottom)
#   trash SHOT.png       the lowest piece over the spring level's sky and lake, as its
#                        column and row, or null: where a touch player aims
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "e2e"))
import xsession as xs  # noqa: E402
from PIL import Image  # noqa: E402

ZIB_BAND = (625, 128)  # rows where Zib stands
ZIB_MIN_ROWS = 30  # changed pixels in a column that belong to Zib, not to noise


# The canvas's screenshot can come out a pixel larger than the game's frame when the
# page places it at a fraction of a pixel: it is scaled back to the frame's size.
FRAME = (1024, 768)


def shot(path):
    with Image.open(path) as image:
        picture = image.convert("RGB")
        if picture.size != FRAME:
            picture = picture.resize(FRAME, Image.BILINEAR)
        return xs.Shot(picture.tobytes())


def zib_column(picture, background):
    counts = picture.changed_columns(background, *ZIB_BAND)
    columns = [x for x, n in enumerate(counts) if n >= ZIB_MIN_ROWS]
    if not columns:
        return None
    runs, start = [], columns[0]
    for a, b in zip(columns, columns[1:] + [None]):
        if b != a + 1:
            runs.append((start, a))
            start = b
    first, last = max(runs, key=lambda r: r[1] - r[0])
    return (first + last) / 2


TRASH_BAND = (110, 600)  # rows below the HUD and above Zib's head
TRASH_MIN_PIXELS = 40  # a piece, not the faint touch marks or noise
TRASH_ROW_STEP = 10


def lowest_piece(picture, background):
    """The lowest band of rows with a piece in it, and the piece's middle column."""
    top, bottom = TRASH_BAND
    found = None
    for row in range(top, bottom, TRASH_ROW_STEP):
        counts = picture.changed_columns(background, row, TRASH_ROW_STEP)
        columns = [x for x, n in enumerate(counts) if n >= 3]
        if len(columns) * 3 >= TRASH_MIN_PIXELS:
            found = {"column": (columns[0] + columns[-1]) / 2, "row": row}
    return found


def main():
    repo = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    pictures = xs.load_pictures(os.path.join(repo, "assets"))
    native_title = shot(os.path.join(repo, "docs", "screenshots", "title.png"))
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        try:
            if words[0] == "look":
                ranked = xs.classify(shot(words[1]), pictures)
                answer = {"nearest": ranked[0][1], "distance": ranked[0][0],
                          "next": ranked[1][1], "next_distance": ranked[1][0]}
            elif words[0] == "title":
                answer = {"distance": shot(words[1]).distance(native_title)}
            elif words[0] == "zib":
                answer = {"column": zib_column(shot(words[1]), pictures["spring"])}
            elif words[0] == "trash":
                answer = {"piece": lowest_piece(shot(words[1]), pictures["spring"])}
            elif words[0] == "changed":
                a, b = shot(words[1]), shot(words[2])
                left, top, width, height = (int(w) for w in words[3:7])
                columns = a._region(left, top, width, height) - b._region(left, top, width, height)
                differ = abs(columns).sum(axis=2) > 60
                rows, cols = differ.nonzero()
                box = None if rows.size == 0 else [left + int(cols.min()), top + int(rows.min()),
                                                   left + int(cols.max()), top + int(rows.max())]
                answer = {"pixels": int(differ.sum()), "box": box}
            else:
                answer = {"error": "unknown request %r" % words[0]}
        except Exception as error:  # the test reports it
            answer = {"error": str(error)}
        print(json.dumps(answer), flush=True)


if __name__ == "__main__":
    main()
