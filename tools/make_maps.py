#!/usr/bin/env python3
"""Writes the shipped level maps (Tiled TMX) and the Tiled tilesets from the text
drawings below.

    python3 tools/make_maps.py [CONTENT_DIR] [--check]

The maps were first drawn here as text; the TMX files in content/Maps/ are
what the game reads and what a content author opens in Tiled. Running this
script writes them again from the drawings, so once a map has been changed in
Tiled, change its drawing here too (or stop using the script for that map).
With --check it only checks the drawings and writes nothing.

Drawing legend (20 x 12 cells, one character a cell, the outer ring is wall):

    #  wall                      .  floor
    P  player start (floor)      C  contract point (floor)
    S  spike trap (floor)        H  hole
    D  door: a wall gap with walls to its left and right; its gate bar closes
       across the gap

What each drawing must satisfy (checked before anything is written):
  - every floor cell is reachable from every player start without crossing a
    spike trap, a hole or a door: hazards and doors are only ever short cuts;
  - no hazard on or next to a player start (8 neighbours), no hole next to a
    contract point (4 neighbours);
  - at least maxConcurrentContracts + 1 contract points (from the level list).
"""

import json
import os
import sys
from collections import deque

WIDTH, HEIGHT = 20, 12
TILE = 100  # pixels per cell in the map files (the tile pictures are 100 x 100)

# Tile numbers: tile k is the k-th picture of content/Tiles/ in file name order.
FLOOR, FLOOR_START, WALL, WALL_BORDER = 1, 2, 3, 4
# The objects' pictures for the editor: a second tileset from gid 101.
OBJECTS_FIRSTGID = 101
GID = {"P": 101, "C": 102, "S": 103, "H": 104, "D": 105}

# Each level: drawing, spike timing (time_active, time_inactive) for every S in
# reading order (a single pair serves them all), door timing (time_open,
# time_closed) likewise.
LEVELS = [
    # 1. Tilt to roll; simple contracts only; a simple debt that waits.
    dict(rows=[
        "####################",
        "#..................#",
        "#.C..............C.#",
        "#....###....###....#",
        "#....#........#....#",
        "#.........P........#",
        "#..C.....##.....C..#",
        "#....#........#....#",
        "#....###....###....#",
        "#.C......P.......C.#",
        "#..................#",
        "####################",
    ]),
    # 2. The debt grows a little every day: two rooms and a hall.
    dict(rows=[
        "####################",
        "#........##........#",
        "#.C......##......C.#",
        "#..####......####..#",
        "#..#C..........C#..#",
        "#..#....P..P....#..#",
        "#..#............#..#",
        "#..#C..........C#..#",
        "#..####......####..#",
        "#........##........#",
        "#.C......##......C.#",
        "####################",
    ]),
    # 3. Compound contracts arrive: the same start and rate as the simple ones.
    dict(rows=[
        "####################",
        "#........##........#",
        "#C######.##.######C#",
        "#.#..............#.#",
        "#.#.C.##....##.C.#.#",
        "#......#.P..#......#",
        "#......#..P.#......#",
        "#.#.C.##....##.C.#.#",
        "#.#..............#.#",
        "#.######.##.######.#",
        "#C.......##.......C#",
        "####################",
    ]),
    # 4. Waiting pays: compound contracts in the corners grow large.
    dict(rows=[
        "####################",
        "#...#..........#...#",
        "#C..#.....C....#..C#",
        "#...#..##..##..#...#",
        "#.......#..#.......#",
        "#C......#P.#......C#",
        "#.......#..#.......#",
        "#...#..##..##..#...#",
        "#...#..........#...#",
        "#C..#.....C....#..C#",
        "#..................#",
        "####################",
    ]),
    # 5. Spikes: two traps on the short cuts; the long way round is safe.
    dict(rows=[
        "####################",
        "#........#.........#",
        "#C.......#........C#",
        "#..###...S...###...#",
        "#..#C..........C#..#",
        "#..#.....P......#..#",
        "#..#......P.....#..#",
        "#..#C..........C#..#",
        "#..###...S...###...#",
        "#........#.........#",
        "#C.......#........C#",
        "####################",
    ], spikes=[(1.5, 2.5)]),
    # 6. Holes: always there, easy to roll around.
    dict(rows=[
        "####################",
        "#........#.........#",
        "#C.......#........C#",
        "#..H..........H....#",
        "#.....##....##..C..#",
        "#.C...#..P...#.....#",
        "#.....#...P..#...C.#",
        "#..C..##....##.....#",
        "#...H.........H....#",
        "#........#.........#",
        "#C.......#........C#",
        "####################",
    ]),
    # 7. Spikes and holes together; the compound contracts hide behind them.
    dict(rows=[
        "####################",
        "#....#.......#.....#",
        "#C...#...C...#....C#",
        "#....S.......S.....#",
        "#.####.......####..#",
        "#.......#..#.......#",
        "#.......#PP#.......#",
        "#.####.H....H####..#",
        "#....S.......S.....#",
        "#....#...C...#.....#",
        "#C...#.......#....C#",
        "####################",
    ], spikes=[(1.0, 3.0), (1.0, 3.5), (1.0, 3.5), (1.0, 3.0)]),
    # 8. Doors: the quick way through the walls opens and closes.
    dict(rows=[
        "####################",
        "#........#.........#",
        "#C.......#........C#",
        "#.............C....#",
        "####D#######.###D###",
        "#.C......P.........#",
        "#........P.......C.#",
        "###D###.#######D####",
        "#....C.............#",
        "#.........#........#",
        "#C........#.......C#",
        "####################",
    ], doors=[(3.0, 3.0), (2.5, 3.5), (3.0, 3.0), (2.5, 3.5)]),
    # 9. A compound debt: it grows on what it has already grown.
    dict(rows=[
        "####################",
        "#.......#...#......#",
        "#C......#.C.#.....C#",
        "#..##.........##...#",
        "#..#...S....S..#...#",
        "#C.#...#.P..#..#..C#",
        "#..#...#..P.#..#...#",
        "#..#...S....S..#...#",
        "#..##.........##...#",
        "#.......#.C.#......#",
        "#C......#...#.....C#",
        "####################",
    ], spikes=[(1.0, 3.0), (1.0, 3.0), (1.0, 3.0), (1.0, 3.0)]),
    # 10. Doors and spikes, and a third kind of contract.
    dict(rows=[
        "####################",
        "#........#.........#",
        "#C...C...#...C....C#",
        "#..................#",
        "###D######..#####D##",
        "#.C......P.....S.C.#",
        "#....S......P......#",
        "##D######..######D##",
        "#..................#",
        "#....C...#....C....#",
        "#C.......#........C#",
        "####################",
    ], spikes=[(1.2, 2.8)], doors=[(3.0, 3.0), (3.0, 4.0), (3.0, 4.0), (3.0, 3.0)]),
    # 11. A debt that runs away: take contracts early and keep going.
    dict(rows=[
        "####################",
        "#........##........#",
        "#C..H.........H...C#",
        "#.......C..C.......#",
        "#####D###..###D#####",
        "#.C......P.........#",
        "#.........P....C...#",
        "#####D###..###D#####",
        "#.......C..C.......#",
        "#...H.........H....#",
        "#C.......##.......C#",
        "####################",
    ], doors=[(3.0, 3.0)]),
    # 12. Everything at once.
    dict(rows=[
        "####################",
        "#..................#",
        "#C...H....C.....H.C#",
        "#.......S..S.......#",
        "####D####..####D####",
        "#.C......P.......C.#",
        "#.....H.....P..H...#",
        "####D####..####D####",
        "#.......S..S.......#",
        "#.........C........#",
        "#C...H..........H.C#",
        "####################",
    ], spikes=[(1.2, 2.8)], doors=[(3.0, 3.0), (3.0, 4.0), (3.0, 4.0), (3.0, 3.0)]),
]


class DrawingError(Exception):
    pass


def cells(rows, chars):
    return [(r, c) for r, row in enumerate(rows) for c, ch in enumerate(row) if ch in chars]


def check(number, level, max_contracts):
    rows = level["rows"]
    where = f"level {number}"
    if len(rows) != HEIGHT or any(len(r) != WIDTH for r in rows):
        raise DrawingError(f"{where}: the drawing must be {WIDTH} x {HEIGHT}")
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch not in "#.PCSHD":
                raise DrawingError(f"{where}: unknown character {ch!r} at row {r}, column {c}")
            ring = r in (0, HEIGHT - 1) or c in (0, WIDTH - 1)
            if ring and ch != "#":
                raise DrawingError(f"{where}: the outer ring must be wall (row {r}, column {c})")
    at = lambda r, c: rows[r][c] if 0 <= r < HEIGHT and 0 <= c < WIDTH else "#"
    starts = cells(rows, "P")
    if not starts:
        raise DrawingError(f"{where}: no player start")
    contracts = cells(rows, "C")
    if len(contracts) < max_contracts + 1:
        raise DrawingError(f"{where}: {len(contracts)} contract points; needs {max_contracts + 1}")
    for r, c in starts:
        for dr in (-1, 0, 1):
            for dc in (-1, 0, 1):
                if at(r + dr, c + dc) in "SHD":
                    raise DrawingError(f"{where}: hazard next to the player start at {r}, {c}")
    for r, c in contracts:
        for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            if at(r + dr, c + dc) == "H":
                raise DrawingError(f"{where}: hole next to the contract point at {r}, {c}")
    for r, c in cells(rows, "D"):
        if at(r, c - 1) != "#" or at(r, c + 1) != "#" or at(r - 1, c) == "#" or \
                at(r + 1, c) == "#":
            raise DrawingError(f"{where}: the door at {r}, {c} must close a vertical gap "
                               "(walls left and right, open above and below)")
    # Reachability without crossing a hazard or a door: a door is only ever a
    # short cut.
    safe = lambda r, c: at(r, c) in ".PC"
    seen = {starts[0]}
    queue = deque([starts[0]])
    while queue:
        r, c = queue.popleft()
        for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            n = (r + dr, c + dc)
            if n not in seen and safe(*n):
                seen.add(n)
                queue.append(n)
    for r, c in cells(rows, ".PC"):
        if (r, c) not in seen:
            raise DrawingError(f"{where}: cell {r}, {c} cannot be reached without crossing a "
                               "hazard or a door")
    for key, count_char in (("spikes", "S"), ("doors", "D")):
        timing = level.get(key, [])
        n = len(cells(rows, count_char))
        if n and not timing:
            raise DrawingError(f"{where}: {n} {key} without timing")
        if len(timing) not in (0, 1, n):
            raise DrawingError(f"{where}: {n} {key} but {len(timing)} timings")


def tile_layers(rows):
    floor, walls = [], []
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            ring = r in (0, HEIGHT - 1) or c in (0, WIDTH - 1)
            if ch == "#":
                floor.append(0)
                walls.append(WALL_BORDER if ring else WALL)
            else:
                floor.append(FLOOR_START if ch == "P" else FLOOR)
                walls.append(0)
    return floor, walls


def csv(numbers):
    lines = []
    for r in range(HEIGHT):
        row = numbers[r * WIDTH : (r + 1) * WIDTH]
        lines.append(",".join(str(n) for n in row) + ("," if r < HEIGHT - 1 else ""))
    return "\n".join(lines)


def tmx(level):
    rows = level["rows"]
    floor, walls = tile_layers(rows)
    next_object = [1]

    def obj(ch, r, c, props=()):
        oid = next_object[0]
        next_object[0] += 1
        # A tile object stores the bottom edge of its tile as y: row r sits at
        # y = (r + 1) * TILE, which the game reads as the cell of tile row r.
        head = (f'  <object id="{oid}" gid="{GID[ch]}" x="{c * TILE}" y="{(r + 1) * TILE}" '
                f'width="{TILE}" height="{TILE}"')
        if not props:
            return head + "/>\n"
        body = head + ">\n   <properties>\n"
        for name, value in props:
            body += f'    <property name="{name}" type="float" value="{value:g}"/>\n'
        return body + "   </properties>\n  </object>\n"

    groups = []

    def group(name, ch, timing=None, names=None):
        found = cells(rows, ch)
        if not found and name not in ("player", "contracts"):
            return
        text = ""
        for k, (r, c) in enumerate(found):
            props = ()
            if timing:
                pair = timing[k] if len(timing) > 1 else timing[0]
                props = ((names[0], pair[0]), (names[1], pair[1]))
            text += obj(ch, r, c, props)
        groups.append((name, text))

    group("player", "P")
    group("contracts", "C")
    group("spikes", "S", level.get("spikes"), ("time_active", "time_inactive"))
    group("holes", "H")
    group("doors", "D", level.get("doors"), ("time_open", "time_closed"))

    out = ['<?xml version="1.0" encoding="UTF-8"?>\n']
    out.append(
        f'<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" '
        f'renderorder="right-down" width="{WIDTH}" height="{HEIGHT}" tilewidth="{TILE}" '
        f'tileheight="{TILE}" infinite="0" nextlayerid="{3 + len(groups)}" '
        f'nextobjectid="{next_object[0]}">\n'
    )
    out.append(' <tileset firstgid="1" source="../Tilesets/juros_tiles.tsx"/>\n')
    out.append(f' <tileset firstgid="{OBJECTS_FIRSTGID}" '
               'source="../Tilesets/juros_objects.tsx"/>\n')
    out.append(f' <layer id="1" name="floor" width="{WIDTH}" height="{HEIGHT}">\n')
    out.append(f'  <data encoding="csv">\n{csv(floor)}\n</data>\n </layer>\n')
    out.append(f' <layer id="2" name="walls" width="{WIDTH}" height="{HEIGHT}">\n')
    out.append('  <properties>\n   <property name="gen_colliders" type="bool" value="true"/>\n'
               '  </properties>\n')
    out.append(f'  <data encoding="csv">\n{csv(walls)}\n</data>\n </layer>\n')
    for k, (name, text) in enumerate(groups):
        out.append(f' <objectgroup id="{3 + k}" name="{name}">\n{text} </objectgroup>\n')
    out.append("</map>\n")
    return "".join(out)


def tileset(name, folder_rel, pictures, tileset_dir):
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n']
    out.append(f'<tileset version="1.10" tiledversion="1.10.2" name="{name}" tilewidth="{TILE}" '
               f'tileheight="{TILE}" tilecount="{len(pictures)}" columns="0">\n')
    out.append(' <grid orientation="orthogonal" width="1" height="1"/>\n')
    for k, picture in enumerate(pictures):
        out.append(f' <tile id="{k}">\n  <image width="{TILE}" height="{TILE}" '
                   f'source="{folder_rel}/{picture}"/>\n </tile>\n')
    out.append("</tileset>\n")
    with open(os.path.join(tileset_dir, name + ".tsx"), "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(out))


def pictures_of(folder):
    return sorted(
        (n for n in os.listdir(folder)
         if not n.startswith(".") and n.lower().endswith((".png", ".svg"))),
        key=lambda n: n.encode("utf-8"),
    )


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    only_check = "--check" in sys.argv[1:]
    content = args[0] if args else os.path.join(here, "..", "content")
    with open(os.path.join(content, "Levels", "levels.json"), encoding="utf-8") as f:
        levels = json.load(f)["levels"]
    if len(levels) != len(LEVELS):
        raise DrawingError(f"the level list has {len(levels)} levels and there are "
                           f"{len(LEVELS)} drawings")
    for k, level in enumerate(LEVELS):
        check(k + 1, level, levels[k]["maxConcurrentContracts"])
    if only_check:
        print(f"{len(LEVELS)} drawings are sound")
        return
    tiles = pictures_of(os.path.join(content, "Tiles"))
    if len(tiles) < WALL_BORDER:
        raise DrawingError("content/Tiles/ lacks the floor and wall pictures")
    tileset_dir = os.path.join(content, "Tilesets")
    os.makedirs(tileset_dir, exist_ok=True)
    tileset("juros_tiles", "../Tiles", tiles, tileset_dir)
    tileset("juros_objects", "editor", pictures_of(os.path.join(tileset_dir, "editor")),
            tileset_dir)
    maps_dir = os.path.join(content, "Maps")
    os.makedirs(maps_dir, exist_ok=True)
    for k, level in enumerate(LEVELS):
        target = os.path.join(maps_dir, f"level_{k + 1:02d}.tmx")
        with open(target, "w", encoding="utf-8", newline="\n") as f:
            f.write(tmx(level))
        print(os.path.relpath(target))


if __name__ == "__main__":
    try:
        main()
    except DrawingError as e:
        print(f"make_maps: {e}", file=sys.stderr)
        sys.exit(1)
