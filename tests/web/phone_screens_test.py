#!/usr/bin/python3
"""The game's screens on a phone, in Debian's headless Chromium through the
DevTools protocol: a first visit goes by finger from the terms and the name to
the main menu, the student area's popup, the level selection with its
tutorial, level 1's tutorial and the level in play, and leaves the level by
the pause menu. Each screen is seen held sideways (844 x 390 CSS pixels) and
upright (390 x 844), at a device pixel ratio of 3, turned while it shows:

- every control a finger can reach is at least 48 CSS pixels each way, lies
  wholly on the screen and is not under the page's full-screen button;
- the numbers are legible: the digits of the contracts' values and of the
  display's numbers (the money, the day, the level, the debt panel's lines)
  are at least 12 CSS pixels high, as the font's own digits measure at the
  size drawn, and every text in the maze has an em of 12 at least; the maze
  takes the screen's width or the height below the display (turned with the
  phone where that shows it larger), the display's texts and buttons lie off
  it, and its tile size is printed;
- the terms' two columns keep apart;
- the pause menu and its alert, opened over level 1's last tutorial step
  (which lets the level run), have every button in reach;
- a picture of each screen each way (web-phone-<screen>-<landscape|portrait>.png);
- with a notch's safe-area insets the game draws within the safe area;
- the screen's wake lock is wanted while the level is played and let go once
  the pupil leaves it.

  tests/web/phone_screens_test.py --site build/web --out build/test/test-output
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
from browser_test import Failure, check, expect_no_exceptions, load_server, state  # noqa: E402
from phone_test import DPR, LANDSCAPE, PORTRAIT, phone, sizes, small_controls, tap  # noqa: E402


def scene_is(page, name, what=None):
    page.wait_for("(function(){var s = window.juros.state(); return s && s.scene === '%s';})()"
                  % name, 30, what or ("the scene " + name))


def reachable(page, label, timeout=15):
    """Waits for the reachable control of that label and returns it."""
    page.wait_for("window.juros.state().controls.some(function(c){"
                  "return c.label === %r && c.reachable;})" % label, timeout,
                  "the control %r" % label)
    for c in state(page)["controls"]:
        if c["label"] == label and c["reachable"]:
            return c
    raise Failure("the control %r went away" % label)


def press(page, label):
    tap(page, reachable(page, label))
    page.frames(45)  # the screen's animations end


def outside(page, screen):
    """The reachable controls that reach past the screen's edges."""
    w, h = screen["width"] * DPR, screen["height"] * DPR
    return [c for c in state(page)["controls"] if c["reachable"] and (
        c["rect"][0] < -0.5 or c["rect"][1] < -0.5 or
        c["rect"][0] + c["rect"][2] > w + 0.5 or c["rect"][1] + c["rect"][3] > h + 0.5)]


ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def digit_share():
    """How high the shortest digit of the game's fonts stands, as a share of
    the em (read from the font files, not from the game)."""
    from fontTools.ttLib import TTFont
    share = 1.0
    for name in ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf"):
        font = TTFont(os.path.join(ROOT, "content", "Fonts", name))
        glyphs, cmap, em = font["glyf"], font.getBestCmap(), font["head"].unitsPerEm
        for digit in "0123456789":
            glyph = glyphs[cmap[ord(digit)]]
            share = min(share, (glyph.yMax - glyph.yMin) / em)
    return share


DIGITS = digit_share()
# The display's numbers, by the path of their label below the display's canvas.
DISPLAY = re.compile(r"^(Money/Collected|Money/Goal|Days/Day|Days/Level Number|"
                     r"Debt Increase/Text|Debt Info/Info/.*)$")


def digits_css(em):
    return em * DIGITS / DPR


def apart(a, b, gap):
    """Whether rectangles [x, y, w, h] keep `gap` pixels between them."""
    return (a[0] + a[2] + gap <= b[0] or b[0] + b[2] + gap <= a[0] or
            a[1] + a[3] + gap <= b[1] or b[1] + b[3] + gap <= a[1])


def legible_numbers(page, where):
    """The display's numbers shown now: each with digits 12 CSS pixels high at
    least. Returns what was measured."""
    seen = []
    for box in state(page)["textBoxes"]:
        if DISPLAY.match(box["name"]) and re.search(r"\d", box["text"]):
            size = digits_css(box["em"])
            check(size >= 12 - 0.05, "%s: %r (%s) has digits %.1f CSS pixels high" % (
                where, box["text"], box["name"], size))
            seen.append("%s %.1f" % (box["text"], size))
    check(seen, "%s: no number of the display shows" % where)
    return seen


def check_level(page, screen, way):
    """The level: legible numbers in the display and the maze, and the maze as
    large as the screen allows, with the display off it."""
    where = "level, " + way
    s = state(page)
    shown = legible_numbers(page, where)
    values = [t for t in s["worldTexts"] if t["text"].startswith("R$")]
    check(values, "%s: no contract's value shows" % where)
    for t in s["worldTexts"]:
        check(t["em"] / DPR >= 12 - 0.05, "%s: %r in the maze has an em of %.1f CSS pixels" % (
            where, t["text"], t["em"] / DPR))
    for t in values:
        check(digits_css(t["em"]) >= 12 - 0.05, "%s: the value %r has digits %.1f CSS pixels high"
              % (where, t["text"], digits_css(t["em"])))
    maze = s["mazeOnScreen"]
    width, height = screen["width"] * DPR, screen["height"] * DPR
    display = [b["rect"] for b in s["textBoxes"] if DISPLAY.match(b["name"])]
    display += [c["rect"] for c in s["controls"] if c["reachable"]]
    for r in display:
        check(apart(r, maze, 0), "%s: the display at %s lies over the maze %s" % (where, r, maze))
    below = height - max(r[1] + r[3] for r in display)
    check(maze[0] >= -0.5 and maze[0] + maze[2] <= width + 0.5 and maze[1] + maze[3] <= height + 0.5,
          "%s: the maze %s runs off the screen" % (where, maze))
    check(maze[2] >= 0.9 * width or maze[3] >= 0.85 * below,
          "%s: the maze %s takes neither the width %d nor the height %d below the display" % (
              where, maze, width, below))
    print("%s: a maze tile is %.1f CSS pixels, the maze turned %.0f degrees; digits (CSS px): "
          "contracts' values %s, display %s" % (
              where, s["unitPixels"] / DPR, s.get("turn", 0),
              ", ".join("%.1f" % digits_css(t["em"]) for t in values), "; ".join(shown)))


def check_debt_panel(page, screen, way):
    print("debt panel, %s: digits (CSS px) %s" % (way, "; ".join(
        legible_numbers(page, "the debt panel, " + way))))


def over_the_step(*labels):
    """A dialog over a tutorial step that still shows: each of its buttons is
    reachable."""
    def checks(page, screen, way):
        controls = state(page)["controls"]
        check(any(c["label"] == "Pular tutorial" for c in controls),
              "%s: the tutorial's step is gone" % way)
        for label in labels:
            check(any(c["label"] == label and c["reachable"] for c in controls),
                  "%s: %r cannot be reached over the tutorial's step: %s" % (
                      way, label, [(c["label"], c["reachable"]) for c in controls]))
    return checks


def check_terms(page, screen, way):
    """The terms' two columns keep a space's width at least between them."""
    boxes = state(page)["textBoxes"]
    terms = [b for b in boxes if b["name"].endswith("Terms Panel/Text")]
    privacy = [b for b in boxes if b["name"].endswith("Privacy Panel/Text")]
    check(len(terms) == 1 and len(privacy) == 1, "terms, %s: the columns' texts: %s" % (
        way, [b["name"] for b in boxes]))
    a, b = terms[0]["rect"], privacy[0]["rect"]
    check(apart(a, b, 8 * DPR), "terms, %s: the columns %s and %s run together" % (way, a, b))
    print("terms, %s: the columns' texts at %s and %s" % (way, a, b))


def both_ways(page, out, name, seen, checks=None):
    """The screen held sideways, then upright, then sideways again: pictured,
    and its controls checked each way (and `checks(page, screen, way)`)."""
    for screen, way in ((LANDSCAPE, "landscape"), (PORTRAIT, "portrait")):
        phone(page, screen)
        page.wait_for("window.juros.state().screen[0] === %d" % (screen["width"] * DPR), 10,
                      "the %s screen" % way)
        page.frames(45)  # laid out for the new shape, its animations ended
        small = small_controls(page)
        check(not small, "%s, %s: controls under 48 CSS pixels: %s" % (name, way, sizes(small)))
        off = outside(page, screen)
        check(not off, "%s, %s: controls past the screen's edge: %s" % (name, way, sizes(off)))
        under = page.evaluate("""(function(){
          var b = document.getElementById('fullscreen').getBoundingClientRect(), r = %d;
          if (!b.width) return [];
          return window.juros.state().controls.filter(function(c){
            return c.reachable && c.rect[0] / r < b.right && (c.rect[0] + c.rect[2]) / r > b.left &&
                   c.rect[1] / r < b.bottom && (c.rect[1] + c.rect[3]) / r > b.top;
          }).map(function(c){ return c.label; });
        })()""" % DPR)
        check(not under, "%s, %s: the full-screen button covers %s" % (name, way, under))
        if checks:
            checks(page, screen, way)
        count = sum(1 for c in state(page)["controls"] if c["reachable"])
        check(count > 0, "%s, %s: nothing to press" % (name, way))
        path = os.path.join(out, "web-phone-%s-%s.png" % (name, way))
        page.screenshot(path)
        seen.append("%s %s: %d controls, the smallest %s" % (
            name, way, count, min(sizes([c for c in state(page)["controls"] if c["reachable"]]),
                                  key=lambda s: min(map(float, s.rsplit(" ", 1)[1].split("x"))))))
        print("screenshot: %s" % path)
    phone(page, LANDSCAPE)
    page.wait_for("window.juros.state().screen[0] === %d" % (LANDSCAPE["width"] * DPR), 10,
                  "the landscape screen again")
    page.frames(30)


def wake(page):
    return page.evaluate("(function(){var w = window.juros.module.jurosWake;"
                         " return w ? w.want : null;})()")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    check(os.path.isfile(os.path.join(args.site, "index.html")),
          "no browser build in %s (scripts/web.sh builds it)" % args.site)
    os.makedirs(args.out, exist_ok=True)
    serve = load_server()
    server = serve.start(args.site)
    browser = devtools.Chromium(LANDSCAPE["width"], LANDSCAPE["height"])
    page = None
    seen = []
    try:
        page = browser.page()
        page.send("Runtime.enable")
        page.send("Page.enable")
        phone(page, LANDSCAPE)
        page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page.send("Page.navigate", url=serve.address(server) + "index.html?seed=7")
        page.wait_for("window.juros && window.juros.phase !== 'loading'", 90, "the first frame")
        check(page.evaluate("window.juros.phase") == "playing",
              "the game did not start: %s" % page.evaluate("window.juros.problem"))

        # A first visit: the terms, the name, the main menu.
        scene_is(page, "TermsAndPrivacy", "the terms on a first visit")
        press(page, "Li e aceito os termos de uso e a política de privacidade")
        both_ways(page, args.out, "terms", seen, check_terms)
        press(page, "Continuar")
        scene_is(page, "Login")
        press(page, "Pular")
        scene_is(page, "Quiz")
        both_ways(page, args.out, "quiz", seen)
        press(page, "Pular")
        scene_is(page, "MainMenu")
        page.frames(30)
        both_ways(page, args.out, "menu", seen)

        press(page, "Área do estudante")
        reachable(page, "Close")
        both_ways(page, args.out, "popup", seen)
        press(page, "Close")

        # The level selection's tutorial, the contracts, level 1's tutorial.
        press(page, "Jogar")
        scene_is(page, "LevelSelection")
        reachable(page, "Pular tutorial")
        both_ways(page, args.out, "level-selection", seen)
        press(page, "1")
        reachable(page, "Voltar")
        both_ways(page, args.out, "contracts", seen)
        press(page, "Jogar")
        scene_is(page, "GameScene")
        reachable(page, "Continuar", 30)
        both_ways(page, args.out, "tutorial", seen)
        # The tutorial's last step lets the level run under it: the pause menu
        # and its alert open above it, their buttons in reach.
        for _ in range(4):
            press(page, "Continuar")
        check(not any(c["label"] == "Continuar" for c in state(page)["controls"]),
              "level 1's tutorial is not at its last step: %s" % state(page)["texts"])
        press(page, "Pausa")
        both_ways(page, args.out, "pause-over-tutorial", seen,
                  over_the_step("Continuar", "Reiniciar", "Sair da fase"))
        press(page, "Sair da fase")
        both_ways(page, args.out, "pause-alert-over-tutorial", seen, over_the_step("Sim", "Não"))
        press(page, "Não")
        press(page, "Continuar")
        press(page, "Pular tutorial")
        page.wait_for("!window.juros.state().controls.some(function(c){"
                      "return c.label === 'Pular tutorial';})", 10, "the tutorial to close")
        both_ways(page, args.out, "level", seen, check_level)
        press(page, "Debt Button")
        both_ways(page, args.out, "debt-panel", seen, check_debt_panel)
        press(page, "Debt Button")
        check(wake(page) is True, "the level does not keep the screen awake: %s" % wake(page))

        # A phone with a notch, sideways: the game keeps clear of the unsafe
        # edges, and its screen still fits a finger.
        insets = {"left": 44, "right": 44, "top": 0, "bottom": 21}
        page.send("Emulation.setSafeAreaInsetsOverride", insets=insets)
        # The insets come with the turn to sideways, as on a phone.
        phone(page, PORTRAIT)
        page.frames(10)
        phone(page, LANDSCAPE)
        width = LANDSCAPE["width"] - insets["left"] - insets["right"]
        height = LANDSCAPE["height"] - insets["top"] - insets["bottom"]
        page.wait_for("window.juros.state().screen[0] === %d" % (width * DPR), 10,
                      "the game within the safe area")
        page.frames(45)
        box = page.evaluate("(function(){var r = document.getElementById('canvas')"
                            ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height];})()")
        check(box == [insets["left"], insets["top"], width, height], "the canvas: %s" % box)
        check(state(page)["screen"] == [width * DPR, height * DPR],
              "the game's screen in the safe area: %s" % state(page)["screen"])
        notched = dict(LANDSCAPE, width=width, height=height)
        small = small_controls(page)
        check(not small, "notched: controls under 48 CSS pixels: %s" % sizes(small))
        check(not outside(page, notched), "notched: controls past the edge: %s" %
              sizes(outside(page, notched)))
        path = os.path.join(args.out, "web-phone-level-notched.png")
        page.screenshot(path)
        print("screenshot: %s" % path)
        page.send("Emulation.setSafeAreaInsetsOverride", insets={})
        phone(page, PORTRAIT)
        page.frames(10)
        phone(page, LANDSCAPE)
        page.wait_for("window.juros.state().screen[0] === %d" % (LANDSCAPE["width"] * DPR), 10,
                      "the whole screen again")
        page.frames(30)

        # Left by the pause menu: the screen may sleep again.
        press(page, "Pausa")
        both_ways(page, args.out, "pause", seen)
        press(page, "Sair da fase")
        press(page, "Sim")
        scene_is(page, "MainMenu", "the main menu after leaving the level")
        check(wake(page) is False, "the screen is kept awake out of the level: %s" % wake(page))
        for line in seen:
            print(line)
        expect_no_exceptions(page)
    except (Failure, devtools.BrowserError) as e:
        devtools.report_failure(page, e, os.path.join(args.out, "web-phone-screens-failure.png"), state)
        return 1
    finally:
        if page:
            page.close()
        browser.close()
        server.shutdown()
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
