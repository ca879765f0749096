#!/usr/bin/python3
"""Lays out the content that the browser build packs into its data file: the
game's content/ as it is, but for what only the desktop or the map editor
reads, and with each font cut to the characters the game's languages write
(Brazilian Portuguese on every screen, English in the developer console, and
the Latin letters a pupil may type in a name). A cut DejaVu font is about a
tenth of the whole one; the glyphs kept draw exactly as the whole font's.

  web/tools/stage_content.py CONTENT_DIR OUT_DIR

Needs fontTools (Debian's python3-fonttools, in scripts/setup.sh --web).
"""

import filecmp
import os
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Left out of the browser's data: the content's own notes and the map
# editor's tilesets (the game reads the tile pictures, never the .tsx files).
LEFT_OUT = {"README.md", "Tilesets"}

# The characters kept in each font.
CHARACTERS = sorted(set(
    list(range(0x20, 0x7F)) +       # Basic Latin
    list(range(0xA0, 0x100)) +      # Latin-1: Portuguese letters, º ª ° ² × ÷ « » ...
    list(range(0x100, 0x180)) +     # Latin Extended-A: the letters of other names
    [0x2013, 0x2014,                # – —
     0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,  # ‘ ’ ‚ “ ” „
     0x2022, 0x2026, 0x2030,        # • … ‰
     0x20AC, 0x2122,                # € ™
     0x2190, 0x2191, 0x2192, 0x2193,  # ← ↑ → ↓
     0x2212, 0x2264, 0x2265,        # − ≤ ≥
     0xFFFD]))                      # what stands for a character the font lacks


def cut_font(source, target):
    options = subset.Options()
    options.layout_features = ["kern", "liga"]
    options.legacy_kern = True  # SDL_ttf kerns from the 'kern' table
    options.notdef_outline = True
    options.name_IDs = ["*"]  # the licence and the font's names stay
    options.name_languages = ["*"]
    options.drop_tables += ["FFTM"]  # FontForge's time stamps
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=CHARACTERS)
    subsetter.subset(font)
    font.save(target + ".tmp")
    os.replace(target + ".tmp", target)


def stage(content, out):
    wanted = set()
    for folder, dirs, files in os.walk(content):
        relative = os.path.relpath(folder, content)
        if relative == ".":
            dirs[:] = [d for d in dirs if d not in LEFT_OUT]
            files = [f for f in files if f not in LEFT_OUT]
        dirs.sort()
        for name in sorted(files):
            source = os.path.join(folder, name)
            target = os.path.normpath(os.path.join(out, relative, name))
            wanted.add(target)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if name.endswith(".ttf"):
                newest = max(os.path.getmtime(source), os.path.getmtime(__file__))
                if not os.path.exists(target) or os.path.getmtime(target) < newest:
                    cut_font(source, target)
            elif not os.path.exists(target) or not filecmp.cmp(source, target, shallow=False):
                shutil.copyfile(source, target + ".tmp")
                os.replace(target + ".tmp", target)
    # What the content no longer has leaves the data too.
    for folder, _, files in os.walk(out):
        for name in files:
            path = os.path.normpath(os.path.join(folder, name))
            if path not in wanted:
                os.remove(path)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    stage(sys.argv[1], sys.argv[2])


if __name__ == "__main__":
    main()
