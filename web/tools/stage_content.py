#!/usr/bin/python3
"""Lays out the content that the browser build packs into its data file: the
game's content/ as it is, but for what only the desktop or the map editor
reads, and with each font cut to the characters the game's languages write
(Brazilian Portuguese on every screen, English in the developer console, and
the Latin letters a pupil may type in a name). A cut DejaVu font is about a
tenth of the whole one; the glyphs kept draw exactly as the whole font's.
The colour emoji font (Debian's fonts-noto-color-emoji, 11 MB) joins them cut
to the emoji the game can show: those of the content's texts and the ones
pupils put in their names most (NAME_EMOJI), each picture as it is.

  web/tools/stage_content.py CONTENT_DIR OUT_DIR

Needs fontTools (Debian's python3-fonttools, in scripts/setup.sh --web).
"""

import filecmp
import json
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


# The whole emoji font, and what its cut is called in the content's Fonts/
# (beside its licence).
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI_LICENCE = "/usr/share/doc/fonts-noto-color-emoji/copyright"
EMOJI_CUT = "NotoColorEmoji.ttf"

# The emoji pupils put in their names most: faces, hearts, hands, stars,
# animals, plants, sports and school things. One code point each: the
# browser's text has no ligatures, so sequences (flags, families) show as
# their parts.
NAME_EMOJI = (
    "😀😁😂😃😄😅😆😇😈😉😊😋😌😍😎😏😐😑😒😓😔😕😖😗😘😙😚😛😜😝😞😟"
    "😠😡😢😣😤😥😦😧😨😩😪😫😬😭😮😯😰😱😲😳😴😵😶😷😸😹😺😻😼😽😾😿"
    "🙀🙁🙂🙃🙄🙈🙉🙊🤗🤔🤩🤪🤭🤫🤯🥰🥳🥺🤠🤓🤡👻👽🤖💩"
    "❤🧡💛💚💙💜🖤🤍🤎💔💕💖💗💘💝💞💟"
    "👍👎👋✌👏🙌🙏💪🤝👑💎"
    "⭐✨🌟🔥🎉🎊🌈☀🌙⚡❄🌸🌻🌹🍀🌵"
    "🐶🐱🐻🐼🦄🦊🦁🐯🐸🦋🐰🐧🐢🐬"
    "⚽🏀🏐🎮🎵🎶🎨📚✏🚀🏆🎯🍕🍓🍉")


def content_emoji(content):
    """Emoji in the strings of the content's JSON files."""
    found = set()

    def walk(value):
        if isinstance(value, str):
            found.update(ch for ch in value if ord(ch) >= 0x2190)
        elif isinstance(value, dict):
            for v in value.values():
                walk(v)
        elif isinstance(value, list):
            for v in value:
                walk(v)

    for folder, _, files in os.walk(content):
        for name in files:
            if name.endswith(".json"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    walk(json.load(f))
    return found


def cut_emoji(content, target):
    font = TTFont(EMOJI_FONT)
    cmap = font.getBestCmap()
    wanted = {ord(ch) for ch in set(NAME_EMOJI) | content_emoji(content)}
    options = subset.Options()
    options.layout_features = []  # the browser's text draws no ligatures
    options.drop_tables += ["GSUB", "GPOS"]
    options.name_IDs = ["*"]  # the licence and the font's names stay
    options.name_languages = ["*"]
    options.notdef_outline = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(c for c in wanted if c in cmap))
    subsetter.subset(font)
    font.save(target + ".tmp")
    os.replace(target + ".tmp", target)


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
    emoji = os.path.join(os.path.normpath(out), "Fonts", EMOJI_CUT)
    licence = os.path.join(os.path.normpath(out), "Fonts", "LICENSE-NotoColorEmoji.txt")
    wanted.update((emoji, licence))
    sources = [EMOJI_FONT, __file__] + [
        os.path.join(folder, name) for folder, _, files in os.walk(content) for name in files
        if name.endswith(".json")]
    if not os.path.exists(emoji) or os.path.getmtime(emoji) < max(map(os.path.getmtime, sources)):
        os.makedirs(os.path.dirname(emoji), exist_ok=True)
        cut_emoji(content, emoji)
        shutil.copyfile(EMOJI_LICENCE, licence)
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
