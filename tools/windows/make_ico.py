"""Turns the game's PNG icon into a Windows .ico holding the usual sizes.

Usage: make_ico.py ICON.png OUT.ico
"""
import sys

from PIL import Image

SIZES = [(16, 16), (24, 24), (32, 32), (48, 48), (64, 64), (128, 128)]


def main() -> None:
    source, target = sys.argv[1], sys.argv[2]
    with Image.open(source) as picture:
        picture.convert("RGBA").save(target, format="ICO", sizes=SIZES)


if __name__ == "__main__":
    main()
