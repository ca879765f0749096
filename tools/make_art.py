#!/usr/bin/env python3
"""Writes the game's pictures as SVG files.

    python3 tools/make_art.py [CONTENT_DIR]     (default: content/ next to tools/)

Every picture is drawn at 100 pixels per world unit and its pivot is its
centre. The drawing rules follow what SDL2_image (nanosvg) renders: shapes,
paths, strokes, dashes and gradients; no text, no clip paths, no <use>.
Letters on pictures are drawn as stroked paths.

One palette serves every picture so the style stays the same. Nothing is told
apart by colour alone: simple and compound contracts differ in sheet count,
chart shape, badge shape and letter; hazards differ in outline and pattern.
"""

import os
import sys

# Palette.
INK = "#1F2A33"  # outlines
CREAM = "#F6EDD8"  # floor face
CREAM_DARK = "#E6D6B3"  # floor grout
SLATE = "#3A5D73"  # wall face
SLATE_LIGHT = "#4F7A93"
SLATE_DARK = "#1E3342"
BLUE = "#2D7DD2"  # simple interest
BLUE_DARK = "#1B5A9E"
AMBER = "#F2A900"  # compound interest
AMBER_DARK = "#A86F00"
CORAL = "#E9573F"  # the ball
CORAL_DARK = "#A83A25"
STEEL = "#8A94A6"
STEEL_LIGHT = "#E3E8EF"
STEEL_DARK = "#2E3440"
WARN = "#FFC93C"
RED = "#D7263D"
GREEN = "#2E9E5B"
GREEN_DARK = "#1E6E3E"
PAPER = "#FFFFFF"
PAPER_WARM = "#FFF6DD"
EARTH = "#8A7560"


def svg(width, height, body, defs=""):
    defs_text = f"<defs>{defs}</defs>" if defs else ""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">{defs_text}{body}</svg>\n'
    )


def pct(v):
    # nanosvg reads bounding-box gradient coordinates only as percentages.
    return f"{v * 100:g}%"


def linear(name, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (
        f'<linearGradient id="{name}" x1="{pct(x1)}" y1="{pct(y1)}" x2="{pct(x2)}" '
        f'y2="{pct(y2)}">{s}</linearGradient>'
    )


def radial(name, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (
        f'<radialGradient id="{name}" cx="{pct(cx)}" cy="{pct(cy)}" r="{pct(r)}">{s}'
        "</radialGradient>"
    )


def rect(x, y, w, h, fill, rx=0, stroke=None, sw=0, extra=""):
    st = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}"{st}{extra}/>'


def circle(cx, cy, r, fill, stroke=None, sw=0, extra=""):
    st = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{st}{extra}/>'


def path(d, fill="none", stroke=None, sw=0, cap="round", join="round", extra=""):
    st = (
        f' stroke="{stroke}" stroke-width="{sw}" stroke-linecap="{cap}" stroke-linejoin="{join}"'
        if stroke
        else ""
    )
    return f'<path d="{d}" fill="{fill}"{st}{extra}/>'


# ----------------------------------------------------------------------------
# Tiles: 100 x 100, opaque, so that they join without seams.


def floor_tile():
    body = rect(0, 0, 100, 100, CREAM_DARK)
    body += rect(2, 2, 96, 96, CREAM, rx=7)
    for cx, cy in ((28, 70), (72, 30), (60, 78)):
        body += circle(cx, cy, 1.8, CREAM_DARK)
    return svg(100, 100, body)


def floor_start_tile():
    """A floor cell where the ball starts or comes back after a hazard."""
    body = rect(0, 0, 100, 100, CREAM_DARK)
    body += rect(2, 2, 96, 96, CREAM, rx=7)
    body += circle(50, 50, 33, "none", stroke="#C4AE82", sw=5, extra=' stroke-dasharray="9 7"')
    body += circle(50, 50, 7, "#C4AE82")
    return svg(100, 100, body)


def wall_tile():
    defs = linear("face", [(0, SLATE_LIGHT), (1, SLATE)])
    body = rect(0, 0, 100, 100, SLATE_DARK)
    body += rect(4, 3, 92, 90, "url(#face)", rx=9)
    body += path("M 13 9 L 87 9", stroke="#6F9AB2", sw=3)
    return svg(100, 100, body, defs)


def wall_border_tile():
    """The outer ring of a maze: darker, with rivets, so the edge reads at once."""
    defs = linear("face", [(0, "#3E5F74"), (1, "#2C475A")])
    body = rect(0, 0, 100, 100, "#15242F")
    body += rect(4, 3, 92, 90, "url(#face)", rx=9)
    for cx, cy in ((18, 17), (82, 17), (18, 79), (82, 79)):
        body += circle(cx, cy, 5, "#5E8299", stroke="#15242F", sw=2)
    body += path("M 30 48 L 70 48", stroke="#15242F", sw=4)
    return svg(100, 100, body, defs)


TILES = [
    ("01_floor.svg", floor_tile),
    ("02_floor_start.svg", floor_start_tile),
    ("03_wall.svg", wall_tile),
    ("04_wall_border.svg", wall_border_tile),
]

# ----------------------------------------------------------------------------
# Sprites.


def ball():
    """The player, 72 px: the white band and the dot show the roll."""
    defs = radial("body", [(0, "#F58A68"), (0.7, CORAL), (1, CORAL_DARK)], cx=0.4, cy=0.38, r=0.62)
    body = circle(36, 36, 33, "url(#body)", stroke="#5A1E10", sw=3)
    # A band across the ball, slightly tilted.
    body += path(
        "M 9 27 C 24 19, 48 19, 63 27 L 65 40 C 48 33, 24 33, 7 40 Z",
        fill=PAPER,
        stroke="#5A1E10",
        sw=2,
    )
    body += circle(36, 55, 6, PAPER, stroke="#5A1E10", sw=2)
    return svg(72, 72, body, defs)


def ball_shine():
    """Optional still highlight drawn over the ball; it does not turn."""
    body = (
        '<ellipse cx="27" cy="22" rx="12" ry="7" fill="#FFFFFF" opacity="0.45" '
        'transform="rotate(-30 27 22)"/>'
    )
    return svg(72, 72, body)


def letter_s(cx, cy, color, sw):
    # An S of height 16 around (cx, cy), as two stacked arcs.
    x0, x1 = cx - 5.5, cx + 5.5
    d = (
        f"M {x1} {cy - 5.5} C {x1 - 1} {cy - 9}, {x0} {cy - 9.5}, {x0} {cy - 4} "
        f"C {x0} {cy + 0.5}, {x1} {cy - 0.5}, {x1} {cy + 4} "
        f"C {x1} {cy + 9.5}, {x0 + 0.5} {cy + 9}, {x0} {cy + 5.5}"
    )
    return path(d, stroke=color, sw=sw)


def letter_c(cx, cy, color, sw):
    d = f"M {cx + 5.5} {cy - 5.5} A 7.5 8 0 1 0 {cx + 5.5} {cy + 5.5}"
    return path(d, stroke=color, sw=sw)


def sheet(x, y, w, h, band, paper=PAPER):
    """A sheet of paper with a folded top-right corner and a coloured top band."""
    f = 11  # fold size
    outline = (
        f"M {x + 5} {y} L {x + w - f} {y} L {x + w} {y + f} L {x + w} {y + h - 5} "
        f"Q {x + w} {y + h}, {x + w - 5} {y + h} L {x + 5} {y + h} Q {x} {y + h}, {x} {y + h - 5} "
        f"L {x} {y + 5} Q {x} {y}, {x + 5} {y} Z"
    )
    band_path = (
        f"M {x + 5} {y} L {x + w - f} {y} L {x + w - f + 11} {y + 11} L {x} {y + 11} "
        f"L {x} {y + 5} Q {x} {y}, {x + 5} {y} Z"
    )
    out = path(outline, fill=paper)
    out += path(band_path, fill=band)
    out += path(outline, stroke=INK, sw=3)
    out += path(f"M {x + w - f} {y} L {x + w - f} {y + f} L {x + w} {y + f} Z", fill="#D9D2C0",
                stroke=INK, sw=2.5)
    return out


def contract_simple():
    """Simple interest: one sheet, a straight chart with even steps, a round badge with S."""
    body = sheet(12, 6, 50, 64, BLUE)
    # Ruled lines and a straight rising chart with evenly spaced points.
    for yy in (30, 42, 54):
        body += path(f"M 18 {yy} L 56 {yy}", stroke="#D5DCE6", sw=2)
    body += path("M 19 60 L 53 24", stroke=BLUE_DARK, sw=4)
    for k in range(4):
        px, py = 19 + k * 34 / 3, 60 - k * 36 / 3
        body += circle(round(px, 2), round(py, 2), 3.2, PAPER, stroke=BLUE_DARK, sw=2.5)
    body += circle(60, 62, 15, BLUE, stroke=INK, sw=3)
    body += letter_s(60, 62, PAPER, 4.2)
    return svg(100, 100, f'<g transform="scale(1.25)">{body}</g>')


def contract_compound():
    """Compound interest: stacked sheets, a curve that steepens, a square badge with C."""
    body = sheet(20, 2, 50, 62, AMBER, paper=PAPER_WARM)
    body += sheet(10, 10, 50, 62, AMBER)
    for yy in (34, 46, 58):
        body += path(f"M 16 {yy} L 54 {yy}", stroke="#E9E1CC", sw=2)
    body += path("M 17 64 C 32 63, 43 55, 51 28", stroke=AMBER_DARK, sw=4)
    for px, py in ((17, 64), (33, 61.2), (44, 51.5), (51, 28)):
        body += circle(px, py, 3.2, PAPER, stroke=AMBER_DARK, sw=2.5)
    body += rect(45, 48, 30, 30, AMBER, rx=6, stroke=INK, sw=3)
    body += letter_c(60, 63, INK, 4.2)
    return svg(100, 100, f'<g transform="scale(1.25)">{body}</g>')


def value_label():
    """Background of a contract's value label: a speech bubble pointing down."""
    body = path(
        "M 26 3 L 124 3 Q 147 3, 147 26 Q 147 49, 124 49 L 84 49 L 75 61 L 66 49 L 26 49 "
        "Q 3 49, 3 26 Q 3 3, 26 3 Z",
        fill=PAPER,
        stroke=INK,
        sw=3,
    )
    return svg(150, 64, body)


def timer_back():
    """The track of a contract's time-left bar: dark and see-through."""
    return svg(86, 14, rect(0, 0, 86, 14, "#0F1C25", rx=7, extra=' fill-opacity="0.7"'))


def timer_fill():
    """A contract's time left: white, so the game tints it as the time runs out."""
    return svg(80, 8, rect(0, 0, 80, 8, PAPER, rx=4))


def spikes_base():
    """The plate of a spike trap: warning corners and the slot the blades come out of."""
    defs = linear("plate", [(0, "#9AA4B5"), (1, "#727D8F")])
    body = rect(4, 4, 92, 92, "url(#plate)", rx=10, stroke=STEEL_DARK, sw=3)
    for cx, cy, rot in ((4, 4, 0), (96, 4, 90), (96, 96, 180), (4, 96, 270)):
        body += (
            f'<g transform="rotate({rot} {cx} {cy})">'
            + path(f"M {cx + 6} {cy + 6} L {cx + 26} {cy + 6} L {cx + 6} {cy + 26} Z", fill=WARN,
                   stroke=STEEL_DARK, sw=2.5)
            + "</g>"
        )
    body += rect(14, 45, 72, 10, "#1B1F27", rx=5)
    for cx in (26, 50, 74):
        body += circle(cx, 50, 2, "#4A5263")
    return svg(100, 100, body, defs)


def spike_row(up):
    defs = linear("blade", [(0, STEEL_LIGHT), (1, "#A9B2C1")], x1=0, y1=0, x2=1, y2=0)
    body = ""
    for cx in (26, 50, 74):
        tip = 12 if up else 88
        d = f"M {cx - 11} 50 L {cx} {tip} L {cx + 11} 50 Z"
        body += path(d, fill="url(#blade)", stroke=STEEL_DARK, sw=2.5)
        body += path(f"M {cx} {tip + (6 if up else -6)} L {cx} 50", stroke="#FFFFFF", sw=1.5,
                     extra=' opacity="0.7"')
    return svg(100, 100, body, defs)


def hole():
    defs = radial("pit", [(0, "#050302"), (0.55, "#1D140D"), (1, "#4A3A2C")])
    body = circle(50, 50, 45, EARTH, stroke=INK, sw=3)
    body += circle(50, 50, 37, "url(#pit)", stroke="#3A2D22", sw=2)
    body += circle(50, 50, 26, "none", stroke="#3A2D22", sw=1.5, extra=' opacity="0.8"')
    body += circle(50, 50, 15, "none", stroke="#2A2018", sw=1.5, extra=' opacity="0.8"')
    for d in ("M 50 5 L 52 12", "M 93 46 L 86 49", "M 18 82 L 23 77", "M 12 30 L 18 33"):
        body += path(d, stroke="#5C4A39", sw=2)
    return svg(100, 100, body, defs)


def door_base():
    """The frame of a door: a post on the left (the hinge), a catch on the right and
    the line the gate bar closes along."""
    body = path("M 24 50 L 84 50", stroke="#5A6B7A", sw=3, cap="butt",
                extra=' stroke-dasharray="7 6"')
    body += rect(2, 34, 22, 32, "#5A6B7A", rx=5, stroke=INK, sw=3)
    body += circle(12, 50, 4, "#8FA1B0")
    body += rect(84, 40, 14, 20, "#5A6B7A", rx=4, stroke=INK, sw=3)
    return svg(100, 100, body)


def gate_bar():
    """The gate bar: 176 x 24 with its hinge at the centre of the picture, the bar
    running right from it (0.86 units). Turning it 90 degrees opens the door."""
    body = rect(88, 5, 86, 14, PAPER, rx=7)
    for k in range(6):
        x = 96 + k * 13
        if k % 2 == 0:
            body += rect(x, 5, 13, 14, RED)
    body += rect(88, 5, 86, 14, "none", rx=7, stroke=INK, sw=2.5)
    body += circle(88, 12, 10, "#5A6B7A", stroke=INK, sw=2.5)
    body += circle(88, 12, 3.5, "#D0D8DF")
    return svg(176, 24, body)


# ----------------------------------------------------------------------------
# The in-level display.


def panel():
    """Light panel; nine-slice border 36 px."""
    return svg(128, 128, rect(3, 3, 122, 122, "#FDF8EE", rx=28, stroke="#2F4858", sw=5))


def panel_dark():
    """Dark translucent panel for the top bar; nine-slice border 36 px."""
    body = rect(2, 2, 124, 124, "#1F3342", rx=28, stroke="#0F1C25", sw=3,
                extra=' fill-opacity="0.88"')
    return svg(128, 128, body)


def days_bar_back():
    return svg(512, 48, rect(2, 2, 508, 44, "#0F1C25", rx=22, extra=' fill-opacity="0.55"'))


def days_bar_fill():
    """White, so the display tints it; the stripes show the filled part without colour."""
    body = rect(4, 4, 504, 40, PAPER, rx=20)
    for k in range(-1, 26):
        x = 14 + k * 21
        body += path(f"M {x} 41 L {x + 14} 7", stroke="#DCDCDC", sw=6, cap="butt")
    # The stripes may overrun the rounded ends: cover them with the back colour ring.
    body += rect(4, 4, 504, 40, "none", rx=20, stroke=PAPER, sw=4)
    return svg(512, 48, body)


def days_bar_frame():
    return svg(512, 48, rect(3, 3, 506, 42, "none", rx=21, stroke="#FDF8EE", sw=5))


def days_bar_due():
    """The due day on the days bar, told without colour: a notch above the bar
    and a line through it, dark with a light edge so it reads on any fill."""
    body = path("M 20 60 L 20 20", stroke=PAPER, sw=10, cap="butt")
    body += path("M 20 60 L 20 20", stroke=INK, sw=5, cap="butt")
    body += path("M 6 4 L 34 4 L 20 22 Z", fill=INK, stroke=PAPER, sw=3)
    return svg(40, 64, body)


def badge_simple():
    """The debt's kind beside it: the round blue S of the simple contracts."""
    return svg(48, 48, circle(24, 24, 20, BLUE, stroke=INK, sw=3) + letter_s(24, 24, PAPER, 4.2))


def badge_compound():
    """The square amber C of the compound contracts."""
    return svg(48, 48, rect(5, 5, 38, 38, AMBER, rx=7, stroke=INK, sw=3) + letter_c(25, 24, INK, 4.2))


def fade_edge(bottom):
    """The panel's colour fading in towards one edge of a list: laid over the
    row cut off at that edge, it says that more rows lie beyond it."""
    a, b = (0, 1) if bottom else (1, 0)
    defs = (
        '<linearGradient id="fade" x1="0%" y1="0%" x2="0%" y2="100%">'
        f'<stop offset="0" stop-color="#FDF8EE" stop-opacity="{a}"/>'
        f'<stop offset="1" stop-color="#FDF8EE" stop-opacity="{b}"/></linearGradient>'
    )
    return svg(64, 64, rect(0, 0, 64, 64, "url(#fade)"), defs)


def button(icon):
    body = circle(64, 64, 60, "#0F1C25")
    body += circle(64, 62, 56, "#2F4858", stroke="#FDF8EE", sw=5)
    return svg(128, 128, body + icon)


def button_pause():
    return button(rect(44, 38, 14, 48, PAPER, rx=5) + rect(70, 38, 14, 48, PAPER, rx=5))


def button_restart():
    icon = path("M 86 62 A 22 22 0 1 1 76 43", stroke=PAPER, sw=10)
    icon += path("M 68 30 L 86 38 L 72 54 Z", fill=PAPER, stroke=PAPER, sw=3)
    return button(icon)


def button_back():
    icon = path("M 84 62 L 46 62", stroke=PAPER, sw=11)
    icon += path("M 60 42 L 40 62 L 60 82", stroke=PAPER, sw=11)
    return button(icon)


def button_info():
    icon = circle(64, 38, 8, PAPER)
    icon += path("M 64 56 L 64 88", stroke=PAPER, sw=13)
    return button(icon)


def button_close():
    icon = path("M 46 44 L 82 80", stroke=PAPER, sw=12)
    icon += path("M 82 44 L 46 80", stroke=PAPER, sw=12)
    return button(icon)


def button_next():
    return button(path("M 54 40 L 78 62 L 54 84", stroke=PAPER, sw=12))


def button_prev():
    return button(path("M 74 40 L 50 62 L 74 84", stroke=PAPER, sw=12))


def button_play():
    return button(path("M 52 38 L 88 62 L 52 86 Z", fill=PAPER, stroke=PAPER, sw=6))


def note(off):
    """A music note; crossed out when off."""
    icon = path("M 56 82 L 56 40 L 86 34 L 86 76", stroke=PAPER, sw=8)
    icon += circle(48, 84, 10, PAPER) + circle(78, 78, 10, PAPER)
    if off:
        icon += path("M 36 36 L 94 92", stroke=RED, sw=10)
    return button(icon)


def speaker(off):
    """A speaker with waves, or with a cross when off."""
    icon = path("M 36 52 L 50 52 L 66 38 L 66 86 L 50 72 L 36 72 Z", fill=PAPER, stroke=PAPER,
                sw=4)
    if off:
        icon += path("M 76 50 L 96 74", stroke=RED, sw=9)
        icon += path("M 96 50 L 76 74", stroke=RED, sw=9)
    else:
        icon += path("M 76 50 A 14 14 0 0 1 76 74", stroke=PAPER, sw=7)
        icon += path("M 84 40 A 26 26 0 0 1 84 84", stroke=PAPER, sw=7)
    return button(icon)


def button_brightness():
    icon = circle(64, 62, 14, WARN, stroke=PAPER, sw=4)
    for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7),
                   (-0.7, -0.7)):
        icon += path(f"M {64 + dx * 24:g} {62 + dy * 24:g} L {64 + dx * 34:g} {62 + dy * 34:g}",
                     stroke=PAPER, sw=7)
    return button(icon)


def page_dot():
    return svg(32, 32, circle(16, 16, 12, PAPER, stroke=INK, sw=3))


def page_dot_on():
    return svg(32, 32, circle(16, 16, 12, AMBER, stroke=INK, sw=3))


def button_wide(fill, dark):
    """A text button; nine-slice border 40 px. The label is drawn by the display."""
    body = rect(4, 10, 232, 82, dark, rx=36)
    body += rect(4, 4, 232, 80, fill, rx=36, stroke=INK, sw=3)
    body += path("M 36 16 L 204 16", stroke="#FFFFFF", sw=4, extra=' opacity="0.35"')
    return svg(240, 96, body)


def icon_money():
    body = circle(48, 50, 40, "#B8860B")
    body += circle(48, 46, 40, "#F2C230", stroke=INK, sw=3)
    body += circle(48, 46, 30, "none", stroke="#C99A17", sw=3)
    body += path("M 58 33 C 52 27, 38 28, 38 37 C 38 46, 58 44, 58 54 C 58 63, 43 64, 37 58",
                 stroke=INK, sw=6)
    body += path("M 48 22 L 48 70", stroke=INK, sw=5)
    return svg(96, 96, body)


def icon_day():
    body = rect(10, 16, 76, 72, PAPER, rx=10, stroke=INK, sw=3)
    body += path("M 10 26 Q 10 16, 20 16 L 76 16 Q 86 16, 86 26 L 86 36 L 10 36 Z", fill=RED,
                 stroke=INK, sw=3)
    for x in (30, 66):
        body += rect(x - 4, 8, 8, 18, "#5A6B7A", rx=4, stroke=INK, sw=2)
    for row in range(3):
        for col in range(4):
            filled = row * 4 + col < 6
            body += rect(19 + col * 16, 44 + row * 13, 10, 8, INK if filled else "#C9CED6", rx=2)
    return svg(96, 96, body)


def icon_debt():
    """The debt to pay: a receipt with a torn edge and an arrow that rises."""
    body = path(
        "M 16 8 L 64 8 L 64 84 L 58 78 L 52 84 L 46 78 L 40 84 L 34 78 L 28 84 L 22 78 L 16 84 Z",
        fill=PAPER, stroke=INK, sw=3,
    )
    for yy in (24, 36, 48):
        body += path(f"M 24 {yy} L 56 {yy}", stroke="#B8C0CC", sw=4)
    body += circle(70, 62, 20, RED, stroke=INK, sw=3)
    body += path("M 70 74 L 70 52 M 61 60 L 70 51 L 79 60", stroke=PAPER, sw=5)
    return svg(96, 96, body)


def icon_won():
    """Level won: a star with a check mark."""
    pts = []
    import math

    for k in range(10):
        r = 58 if k % 2 == 0 else 27
        a = -math.pi / 2 + k * math.pi / 5
        pts.append(f"{64 + r * math.cos(a):.1f} {68 + r * math.sin(a):.1f}")
    body = path("M " + " L ".join(pts) + " Z", fill="#F2C230", stroke=INK, sw=4)
    body += path("M 46 68 L 59 81 L 84 55", stroke=INK, sw=9)
    return svg(128, 128, body)


def icon_lost():
    """Level lost: the time ran out (an hourglass with the sand all below)."""
    body = rect(24, 10, 80, 12, "#5A6B7A", rx=5, stroke=INK, sw=3)
    body += rect(24, 106, 80, 12, "#5A6B7A", rx=5, stroke=INK, sw=3)
    body += path("M 34 22 L 94 22 C 94 48, 70 56, 70 64 C 70 72, 94 80, 94 106 L 34 106 "
                 "C 34 80, 58 72, 58 64 C 58 56, 34 48, 34 22 Z", fill="#EAF2F8", stroke=INK, sw=3)
    body += path("M 40 104 C 42 90, 56 84, 64 84 C 72 84, 86 90, 88 104 Z", fill="#E0A73A")
    body += path("M 64 66 L 64 84", stroke="#E0A73A", sw=3)
    return svg(128, 128, body)


SPRITES = [
    ("ball.svg", ball),
    ("ball_shine.svg", ball_shine),
    ("contract_simple.svg", contract_simple),
    ("contract_compound.svg", contract_compound),
    ("value_label.svg", value_label),
    ("spikes_base.svg", spikes_base),
    ("spike_upper.svg", lambda: spike_row(True)),
    ("spike_bottom.svg", lambda: spike_row(False)),
    ("hole.svg", hole),
    ("door_base.svg", door_base),
    ("gate_bar.svg", gate_bar),
    ("timer_back.svg", timer_back),
    ("timer_fill.svg", timer_fill),
]

UI = [
    ("panel.svg", panel),
    ("panel_dark.svg", panel_dark),
    ("days_bar_back.svg", days_bar_back),
    ("days_bar_fill.svg", days_bar_fill),
    ("days_bar_frame.svg", days_bar_frame),
    ("days_bar_due.svg", days_bar_due),
    ("badge_simple.svg", badge_simple),
    ("badge_compound.svg", badge_compound),
    ("fade_bottom.svg", lambda: fade_edge(True)),
    ("fade_top.svg", lambda: fade_edge(False)),
    ("button_pause.svg", button_pause),
    ("button_restart.svg", button_restart),
    ("button_back.svg", button_back),
    ("button_info.svg", button_info),
    ("button_close.svg", button_close),
    ("button_next.svg", button_next),
    ("button_prev.svg", button_prev),
    ("button_play.svg", button_play),
    ("button_music_on.svg", lambda: note(False)),
    ("button_music_off.svg", lambda: note(True)),
    ("button_sound_on.svg", lambda: speaker(False)),
    ("button_sound_off.svg", lambda: speaker(True)),
    ("button_brightness.svg", button_brightness),
    ("page_dot.svg", page_dot),
    ("page_dot_on.svg", page_dot_on),
    ("button_wide.svg", lambda: button_wide(GREEN, GREEN_DARK)),
    ("button_wide_alt.svg", lambda: button_wide("#4F7A93", SLATE_DARK)),
    ("icon_money.svg", icon_money),
    ("icon_day.svg", icon_day),
    ("icon_debt.svg", icon_debt),
    ("icon_won.svg", icon_won),
    ("icon_lost.svg", icon_lost),
]


# ----------------------------------------------------------------------------
# Pictures of the map objects for the Tiled editor only (the game never reads
# them): each one cell, 100 x 100, put together from the game's own pictures.


def inner(picture):
    """The drawing inside a picture's <svg> element."""
    return picture[picture.index(">") + 1 : picture.rindex("</svg>")]


def placed(picture, x, y, extra=""):
    return f'<g transform="translate({x} {y}){extra}">{inner(picture)}</g>'


def editor_player():
    return svg(100, 100, placed(floor_start_tile(), 0, 0) + placed(ball(), 14, 14))


def editor_contract():
    return svg(100, 100, placed(contract_compound(), 28, -4, " scale(0.7)")
               + placed(contract_simple(), 2, 30, " scale(0.7)"))


def editor_spikes():
    return svg(100, 100, placed(spikes_base(), 0, 0) + placed(spike_row(True), 0, 0)
               + placed(spike_row(False), 0, 0))


def editor_door():
    return svg(100, 100, placed(door_base(), 0, 0) + placed(gate_bar(), -76, 38))


EDITOR = [
    ("01_player.svg", editor_player),
    ("02_contract.svg", editor_contract),
    ("03_spikes.svg", editor_spikes),
    ("04_hole.svg", hole),
    ("05_door.svg", editor_door),
]


def write_all(content):
    written = []
    for folder, table in (("Tiles", TILES), ("Sprites", SPRITES), ("Sprites/UI", UI),
                          ("Tilesets/editor", EDITOR)):
        out_dir = os.path.join(content, folder)
        os.makedirs(out_dir, exist_ok=True)
        for name, make in table:
            target = os.path.join(out_dir, name)
            with open(target, "w", encoding="utf-8", newline="\n") as f:
                f.write(make())
            written.append(target)
    return written


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    content_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content")
    for target in write_all(content_dir):
        print(os.path.relpath(target))
