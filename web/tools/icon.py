#!/usr/bin/python3
"""Draws the game's home-screen icon as PNG files: a ball rolling through a
maze towards a gold coin, on the page's dark background. Square, with the
picture inside the middle 80 % so that phones may cut it to a circle.

  web/tools/icon.py OUT_DIR 192 512     writes OUT_DIR/icon-192.png, icon-512.png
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


def draw(size, samples=4):
    rows = []
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            acc = [0, 0, 0]
            for sj in range(samples):
                for si in range(samples):
                    c = colour_at((i + (si + 0.5) / samples) / size,
                                  (j + (sj + 0.5) / samples) / size)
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
    for size in (int(s) for s in sys.argv[2:]):
        path = os.path.join(out, "icon-%d.png" % size)
        with open(path + ".tmp", "wb") as f:
            f.write(png(size, draw(size, 3 if size > 256 else 4)))
        os.replace(path + ".tmp", path)


if __name__ == "__main__":
    main()
