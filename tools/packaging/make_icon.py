# Makes the menu icon, tools/packaging/pinefall.png: Zib standing, cut from his
# sprite sheet, the magenta key made transparent, centred on a 128x128 square.
# Usage: /usr/bin/python3 tools/packaging/make_icon.py [sheet] [icon]

import os
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SHEET = os.path.join(ROOT, "assets", "newsprites", "zib_72x128.png")
ICON = os.path.join(HERE, "pinefall.png")

ICON_SIZE = 128
CELL_WIDTH, CELL_HEIGHT = 72, 128
# Cells sit on a one-pixel grid; standing is row 2, column 0.
STANDING_LEFT, STANDING_TOP = 1, 2 * CELL_HEIGHT + 3
KEY = (255, 0, 255)


def make_icon(sheet_path, icon_path):
    sheet = Image.open(sheet_path).convert("RGBA")
    cell = sheet.crop((STANDING_LEFT, STANDING_TOP, STANDING_LEFT + CELL_WIDTH,
                       STANDING_TOP + CELL_HEIGHT))
    cell.putdata([(0, 0, 0, 0) if p[:3] == KEY else p for p in cell.getdata()])
    icon = Image.new("RGBA", (ICON_SIZE, ICON_SIZE), (0, 0, 0, 0))
    icon.paste(cell, ((ICON_SIZE - CELL_WIDTH) // 2, (ICON_SIZE - CELL_HEIGHT) // 2))
    icon.save(icon_path, optimize=True)


if __name__ == "__main__":
    make_icon(sys.argv[1] if len(sys.argv) > 1 else SHEET,
              sys.argv[2] if len(sys.argv) > 2 else ICON)
