#!/usr/bin/python3
"""Puts the browser build's site together in OUT_DIR from the module that emcc
wrote (juros.js, juros.wasm, juros.data in MODULE_DIR) and the page's own
files (PAGE_DIR):

- the module's files are named by their content (juros-<hash>.wasm and the
  like), so a browser may keep each for ever and a new build downloads only
  the files that changed;
- the page's files get those names and the build stamp (a hash of everything
  served) where they say {{JS}}, {{WASM}}, {{DATA}} and {{BUILD}};
- every file that compresses is also written compressed beside itself
  (.br and .gz), for a server to send in place of the file to a browser that
  takes it (scripts/web-serve.py does; README.md says how a static host does);
- build.json names the build and its files, with their sizes.

  web/tools/page.py MODULE_DIR PAGE_DIR OUT_DIR

Brotli through Debian's python3-brotli (scripts/setup.sh --web).
"""

import gzip
import hashlib
import json
import os
import re
import shutil
import sys

import brotli

MODULE = ("juros.js", "juros.wasm", "juros.data")
COMPRESSED = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".svg")
NAMED = re.compile(r"^juros-[0-9a-f]{16}\.(js|wasm|data)$")


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def write(path, data):
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def compress(path, always):
    """Writes path.br and path.gz; a content-named file only once."""
    with open(path, "rb") as f:
        data = f.read()
    if always or not os.path.exists(path + ".br"):
        write(path + ".br", brotli.compress(data, quality=11))
    if always or not os.path.exists(path + ".gz"):
        write(path + ".gz", gzip.compress(data, 9, mtime=0))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    module, page, out = sys.argv[1:]
    os.makedirs(out, exist_ok=True)

    names, sizes = {}, {}
    for name in MODULE:
        source = os.path.join(module, name)
        stem, ext = os.path.splitext(name)
        named = "%s-%s%s" % (stem, digest(source)[:16], ext)
        target = os.path.join(out, named)
        if not os.path.exists(target):
            shutil.copyfile(source, target + ".tmp")
            os.replace(target + ".tmp", target)
        names[name] = named
        sizes[named] = os.path.getsize(target)

    page_files = sorted(f for f in os.listdir(page) if os.path.isfile(os.path.join(page, f)))
    stamp = hashlib.sha256()
    for named in sorted(names.values()):
        stamp.update(named.encode())
    for name in page_files:
        stamp.update(name.encode() + b"\0")
        with open(os.path.join(page, name), "rb") as f:
            stamp.update(f.read())
    for extra in sorted(os.listdir(out)):  # the icons, drawn beside the page
        if extra.startswith("icon-") and extra.endswith(".png"):
            stamp.update(extra.encode() + digest(os.path.join(out, extra)).encode())
    build = stamp.hexdigest()[:12]

    for name in page_files:
        with open(os.path.join(page, name), encoding="utf-8") as f:
            text = f.read()
        text = (text.replace("{{BUILD}}", build).replace("{{JS}}", names["juros.js"])
                .replace("{{WASM}}", names["juros.wasm"]).replace("{{DATA}}", names["juros.data"]))
        write(os.path.join(out, name), text.encode("utf-8"))
        sizes[name] = len(text.encode("utf-8"))

    # Older builds' module files go; so do the names emcc itself used.
    current = set(names.values())
    for name in os.listdir(out):
        base = name[:-3] if name.endswith((".br", ".gz")) else name
        if (NAMED.match(base) and base not in current) or base in MODULE:
            os.remove(os.path.join(out, name))

    info = {"build": build, "files": names, "bytes": sizes}
    write(os.path.join(out, "build.json"), (json.dumps(info, indent=1) + "\n").encode())

    for name in sorted(os.listdir(out)):
        if name.endswith(COMPRESSED):
            compress(os.path.join(out, name), always=not NAMED.match(name))


if __name__ == "__main__":
    main()
