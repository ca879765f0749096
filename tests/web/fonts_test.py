#!/usr/bin/python3
"""The browser build's fonts are cut to the characters the game's languages
write (web/tools/stage_content.py): every character of every text the game
can show that a whole font has must still be in its cut (what a whole font
lacks, the cut cannot have: that is listed, not failed). The fonts are read from the data
file the browser downloads (where the module's script says they lie), the
texts from the sources: every string literal of the game's C++ code (screens,
popups, tutorial, console, logs), every string of the content's JSON files
(levels, popups), and the letters a pupil may type in a name. The colour
emoji font's cut holds the emoji of those texts and those pupils put in their
names, and is no larger than a tenth of the whole font.

  tests/web/fonts_test.py --site build/web
"""

import argparse
import io
import json
import os
import re
import sys

from fontTools.ttLib import TTFont

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "web", "tools"))
from stage_content import EMOJI_CUT, EMOJI_FONT, NAME_EMOJI  # noqa: E402
SOURCES = ("game", "screenflow", "framework", "engine", "analytics")
FONTS = ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-ExtraLight.ttf")
# What a name may hold: the letters of Portuguese and of the names of
# pupils from elsewhere that Latin scripts write.
TYPED = "ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäçèéêëìíîïñòóôõöùúûüýÿŁłŒœŠšŽžĞğŞşİı'-"


def literals(code):
    """The string literals of C++ source text, comments left out."""
    out, i, n = [], 0, len(code)
    while i < n:
        c = code[i]
        if code.startswith("//", i):
            i = code.find("\n", i)
            i = n if i < 0 else i
        elif code.startswith("/*", i):
            i = code.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c == "R" and code.startswith('R"', i) and (i == 0 or not code[i - 1].isalnum()):
            open_paren = code.find("(", i + 2)
            delimiter = code[i + 2:open_paren]
            end = code.find(")" + delimiter + '"', open_paren)
            out.append(code[open_paren + 1:end])
            i = end + len(delimiter) + 2
        elif c in "\"'":
            j = i + 1
            while j < n and code[j] != c:
                j += 2 if code[j] == "\\" else 1
            if c == '"':
                out.append(code[i + 1:j])
            i = j + 1
        else:
            i += 1
    return out


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)


def texts():
    """(character, where it was found) for every character outside ASCII's
    printable range that the game can show."""
    found = {}
    for top in SOURCES:
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    for text in literals(f.read()):
                        for ch in text:
                            found.setdefault(ch, os.path.relpath(path, ROOT))
    for folder, _, files in os.walk(os.path.join(ROOT, "content")):
        for name in files:
            if name.endswith(".json"):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    for text in json_strings(json.load(f)):
                        for ch in text:
                            found.setdefault(ch, os.path.relpath(path, ROOT))
    for ch in TYPED:
        found.setdefault(ch, "a typed name")
    return {ch: where for ch, where in found.items() if ord(ch) >= 0x20 and ch not in "\x7f"}


def packed_fonts(site):
    """Each font's bytes, from the site's data file, where its script says."""
    with open(os.path.join(site, "build.json")) as f:
        files = json.load(f)["files"]
    with open(os.path.join(site, files["juros.js"]), encoding="utf-8") as f:
        script = f.read()
    with open(os.path.join(site, files["juros.data"]), "rb") as f:
        data = f.read()
    fonts = {}
    for m in re.finditer(r'"filename":\s*"/content/Fonts/([^"]+)",\s*"start":\s*(\d+),'
                         r'\s*"end":\s*(\d+)', script):
        fonts[m.group(1)] = data[int(m.group(2)):int(m.group(3))]
    return fonts


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True)
    args = parser.parse_args()
    fonts = packed_fonts(args.site)
    wanted = texts()
    print("%d characters the game can show; %d outside ASCII: %s" % (
        len(wanted), sum(1 for c in wanted if ord(c) > 0x7e),
        "".join(sorted(c for c in wanted if ord(c) > 0x7e))))
    failed = False
    for name in FONTS:
        if name not in fonts:
            print("FAILED: %s is not in the browser's data (has %s)" % (name, sorted(fonts)))
            failed = True
            continue
        font = TTFont(io.BytesIO(fonts[name]))
        cmap = font.getBestCmap()
        whole = TTFont(os.path.join(ROOT, "content", "Fonts", name)).getBestCmap()
        lacking = sorted(c for c in wanted if ord(c) not in whole)
        if lacking:
            print("note: the whole %s lacks %s" % (name, ", ".join(
                "%r (U+%04X, in %s)" % (c, ord(c), wanted[c]) for c in lacking)))
        missing = sorted(c for c in wanted if ord(c) not in cmap and ord(c) in whole)
        size = len(fonts[name])
        print("%s: %d bytes, %d characters" % (name, size, len(cmap)))
        if missing:
            failed = True
            print("FAILED: %s lacks %s" % (name, ", ".join(
                "%r (U+%04X, in %s)" % (c, ord(c), wanted[c]) for c in missing)))
    # The emoji: the texts' own (above the first plane) and the names'.
    if EMOJI_CUT not in fonts:
        print("FAILED: %s is not in the browser's data" % EMOJI_CUT)
        failed = True
    else:
        cut = TTFont(io.BytesIO(fonts[EMOJI_CUT])).getBestCmap()
        whole = TTFont(EMOJI_FONT).getBestCmap()
        emoji = set(NAME_EMOJI) | {c for c in wanted if ord(c) >= 0x1F000}
        missing = sorted(c for c in emoji if ord(c) in whole and ord(c) not in cut)
        size = len(fonts[EMOJI_CUT])
        print("%s: %d bytes, %d emoji" % (EMOJI_CUT, size, len(cut)))
        if missing:
            failed = True
            print("FAILED: %s lacks %s" % (EMOJI_CUT, " ".join(missing)))
        if size > os.path.getsize(EMOJI_FONT) // 10:
            failed = True
            print("FAILED: %s is %d bytes: not cut" % (EMOJI_CUT, size))
    # A cut font: a whole DejaVu font is over 300 kB.
    for name, data in fonts.items():
        if name.endswith(".ttf") and name != EMOJI_CUT and len(data) > 200_000:
            failed = True
            print("FAILED: %s is %d bytes: not cut" % (name, len(data)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
