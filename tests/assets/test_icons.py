# The menu icons: one PNG per hicolor size the install lays out, square, of its
# size, with a transparent corner (a round icon on any panel colour), and each
# one named by the install rules; the scalable one, an SVG of the same square.
# Run from the repository root: python3 -m unittest -v tests/assets/test_icons.py

import os
import re
import sys
import unittest
import xml.etree.ElementTree as ET

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "packaging"))
from make_icon import ICON_SIZES, ICONS  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"


class Icons(unittest.TestCase):
    def test_every_size_is_a_square_png_with_clear_corners(self):
        self.assertEqual(sorted(ICON_SIZES), [48, 64, 128, 256])
        for size in ICON_SIZES:
            with self.subTest(size=size):
                with Image.open(os.path.join(ICONS, "%dx%d" % (size, size), "pinefall.png")) as im:
                    self.assertEqual(im.format, "PNG")
                    self.assertEqual(im.size, (size, size))
                    rgba = im.convert("RGBA")
                    self.assertEqual(rgba.getpixel((0, 0))[3], 0)
                    self.assertEqual(rgba.getpixel((size // 2, size // 2))[3], 255)

    def test_every_size_is_installed(self):
        with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
            cmake = f.read()
        match = re.search(r"foreach\(icon_size ([^)]*)\)", cmake)
        self.assertIsNotNone(match, "no install rule for the icons")
        installed = match.group(1).split()
        self.assertEqual(installed, ["%dx%d" % (s, s) for s in ICON_SIZES])

    def test_the_scalable_icon_is_a_square_svg_that_draws_and_is_installed(self):
        root = ET.parse(os.path.join(ICONS, "scalable", "pinefall.svg")).getroot()
        self.assertEqual(root.tag, SVG + "svg")
        width, height = root.get("viewBox").split()[2:]
        self.assertEqual(width, height)
        self.assertGreater(len(root.findall(".//" + SVG + "path")), 10)
        with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
            cmake = f.read()
        self.assertRegex(cmake, r"icons/scalable/pinefall\.svg\s+DESTINATION \S*"
                         r"icons/hicolor/scalable/apps")


if __name__ == "__main__":
    unittest.main(verbosity=2)
