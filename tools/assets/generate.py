# Makes every picture, sprite sheet and sound Pinefall opens, at the relative
# paths the game uses. Run with Debian's Python:
#   /usr/bin/python3 tools/assets/generate.py [--pictures] [outdir] [file ...]
# (outdir defaults to assets; --pictures makes the pictures and sheets only, no WAV)

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from canvas import save_jpeg, save_png  # noqa: E402
from screens import PICTURES  # noqa: E402
from sheets import SHEETS  # noqa: E402


def write_picture(path, array):
    if path.endswith(".jpg"):
        save_jpeg(array, path)
    else:
        save_png(array, path)


def main(argv):
    pictures_only = "--pictures" in argv
    args = [a for a in argv[1:] if a != "--pictures"]
    outdir = args[0] if args else "assets"
    only = set(args[1:])
    start = time.time()
    jobs = [(name, build, write_picture) for name, build in list(PICTURES.items()) + list(SHEETS.items())]
    try:
        from sounds import SOUNDS, write_wav
    except ImportError:
        SOUNDS = {}
    if not pictures_only:
        jobs += [(name, build, write_wav) for name, build in SOUNDS.items()]
    for name, build, write in jobs:
        if only and name not in only:
            continue
        path = os.path.join(outdir, name)
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        write(path, build())
        print("made", path)
    if SOUNDS and not pictures_only:
        write_role_table()
    print("done in %.1f s" % (time.time() - start))


def write_role_table():
    """The README's table of the sounds' roles, from the table the sounds are mastered by."""
    from sounds import with_role_table
    readme = os.path.join(os.path.dirname(os.path.abspath(__file__)), "README.md")
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    made = with_role_table(text)
    if made != text:
        with open(readme, "w", encoding="utf-8") as f:
            f.write(made)
        print("made", readme)


if __name__ == "__main__":
    main(sys.argv)
