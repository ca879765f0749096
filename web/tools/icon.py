#!/usr/bin/python3
"""Draws the game's home-screen icon as PNG files: a ball rolling through a
maze towards a gold coin, on the page's dark background. Square, in two
forms: as it is shown (icon-N.png), and a "maskable" one (icon-maskable-N.png)
whose picture is drawn smaller, wholly inside the circle of 40 % of the size
around the middle, for phones that cut icons to their own shape (a circle, a
rounded square) and may cut away anything outside that circle.

  web/tools/icon.py OUT_DIR 192 512     writes icon-192.png, icon-512.png and
                                        icon-maskable-512.png in OUT_DIR
"""

import math
import os
import struct
import sys
import zlib

BACKGROUND = (0x1F, 0x2A, 0x36)
WALL = (0x4E, 0x6A, 0x85)
BALL = (0xE8, 0x5D, 0x3A)
BALL_SHADE = (0xB8, 0x3E, 0x22)
SHINE = (0xFF, 0xD9, 0xC8)
COIN = (0xF2, 0xC2, 0x30)
COIN_RIM = (0xB8, 0x86, 0x0B)
INK = (0x1F, 0x2A, 0x33)

# Shapes in a 1 x 1 square, y down; painted in order.
WALLS = [  # rectangles (x0, y0, x1, y1)
    (0.14, 0.14, 0.86, 0.21), (0.14, 0.79, 0.86, 0.86),
    (0.14, 0.14, 0.21, 0.86), (0.79, 0.14, 0.86, 0.86),
    (0.40, 0.21, 0.47, 0.56), (0.21, 0.56, 0.62, 0.63),
]


def colour_at(x, y):
    c = BACKGROUND
    for x0, y0, x1, y1 in WALLS:
        if x0 <= x <= x1 and y0 <= y <= y1:
            c = WALL
    # The coin, top right, with a rim and an S-like stroke.
    cx, cy, r = 0.63, 0.38, 0.12
    d = math.hypot(x - cx, y - cy)
    if d <= r:
        c = COIN_RIM if d > r * 0.8 else COIN
        if abs(x - cx) < r * 0.12 and abs(y - cy) < r * 0.62:
            c = INK
    # The ball, bottom left, shaded with a shine.
    bx, by, br = 0.34, 0.71, 0.11
    d = math.hypot(x - bx, y - by)
    if d <= br:
        c = BALL_SHADE if math.hypot(x - bx + br * 0.25, y - by + br * 0.25) > br * 0.95 else BALL
        if math.hypot(x - bx + br * 0.4, y - by + br * 0.4) < br * 0.25:
            c = SHINE
    return c


# The maskable icon's picture, scaled about the middle: the maze's outer
# corners, the farthest points from it, end 0.36 * sqrt(2) * 0.76 = 0.387 from
# the middle, inside the safe circle of radius 0.4.
MASKABLE_SCALE = 0.76


def draw(size, samples=4, scale=1.0):
    rows = []
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            acc = [0, 0, 0]
            for sj in range(samples):
                for si in range(samples):
                    x = (i + (si + 0.5) / samples) / size
                    y = (j + (sj + 0.5) / samples) / size
                    c = colour_at(0.5 + (x - 0.5) / scale, 0.5 + (y - 0.5) / scale)
                    for k in range(3):
                        acc[k] += c[k]
            row += bytes(round(a / samples ** 2) for a in acc)
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    sizes = [int(s) for s in sys.argv[2:]]
    forms = [("icon-%d.png" % size, size, 1.0) for size in sizes]
    forms.append(("icon-maskable-%d.png" % max(sizes), max(sizes), MASKABLE_SCALE))
    for name, size, scale in forms:
        path = os.path.join(out, name)
        with open(path + ".tmp", "wb") as f:
            f.write(png(size, draw(size, 3 if size > 256 else 4, scale)))
        os.replace(path + ".tmp", path)


if __name__ == "__main__":
    main()
