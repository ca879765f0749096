#!/usr/bin/python3
"""The game on a phone, in Debian's headless Chromium through the DevTools
protocol, with the screen of a phone (844 x 390 CSS pixels at a device pixel
ratio of 3, touch, turned to landscape and back to portrait):

- the tilt sensor (the protocol's accelerometer override) rolls the ball into
  a contract in landscape and in portrait, and the money rises;
- a tap of a finger presses a control, and the sound starts with that first
  touch; every control is at least 48 CSS pixels each way, in landscape and
  in portrait;
- without a sensor the page says once that a finger's drag tilts, and a drag
  rolls the ball into a contract;
- the web app manifest is valid and the page installable; the service worker
  keeps the build, so with the server gone the page starts and plays again;
  a new build served replaces the old one, which is then what starts offline;
- screenshots in landscape and portrait; the frame time with the CPU
  throttled 4 times is printed (measured, not judged: docs/performance.md).

  tests/web/phone_test.py --site build/web --out build/test/test-output
"""

import argparse
import json
import math
import os
import shutil
import struct
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
from browser_test import Failure, check, control, expect_no_exceptions, load_server, state  # noqa: E402

DPR = 3
G = 9.80665
LANDSCAPE = dict(width=844, height=390, angle=90, type="landscapePrimary")
PORTRAIT = dict(width=390, height=844, angle=0, type="portraitPrimary")


def phone(page, screen):
    page.send("Emulation.setDeviceMetricsOverride", width=screen["width"],
              height=screen["height"], deviceScaleFactor=DPR, mobile=True,
              screenOrientation={"type": screen["type"], "angle": screen["angle"]})


def sensor(page, available):
    page.send("Emulation.setSensorOverrideEnabled", enabled=False, type="accelerometer")
    page.send("Emulation.setSensorOverrideEnabled", enabled=True, type="accelerometer",
              metadata={"available": available})


def tilt(page, screen, tx, ty):
    """The phone tipped so that, along the screen as the pupil sees it, the
    right edge is down by tx g and the top edge by ty g: the accelerometer
    reading a phone turned `screen["angle"]` degrees sends (m/s², the device's
    own axes, the push that holds it up)."""
    a = math.radians(screen["angle"])
    gx = tx * math.cos(a) + ty * math.sin(a)
    gy = -tx * math.sin(a) + ty * math.cos(a)
    gz = -math.sqrt(max(0.0, 1 - tx * tx - ty * ty))
    page.send("Emulation.setSensorOverrideReadings", type="accelerometer",
              reading={"xyz": {"x": -gx * G, "y": -gy * G, "z": -gz * G}})


def touch(page, kind, x=None, y=None):
    points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
    page.send("Input.dispatchTouchEvent", type=kind, touchPoints=points)


def tap(page, c):
    x = (c["rect"][0] + c["rect"][2] / 2) / DPR
    y = (c["rect"][1] + c["rect"][3] / 2) / DPR
    touch(page, "touchStart", x, y)
    touch(page, "touchEnd")


def wait_playing(page, what):
    page.wait_for("!window.oldPage && window.juros && window.juros.phase !== 'loading'", 90,
                  "the first frame (%s)" % what)
    check(page.evaluate("window.juros.phase") == "playing",
          "the game did not start (%s): %s" % (what, page.evaluate("window.juros.problem")))
    page.wait_for("(function(){var s = window.juros.state(); return s && s.ball && "
                  "s.contracts.length > 0 && s.frames > 10;})()", 60, "the level (%s)" % what)


def reload(page, what):
    page.evaluate("window.oldPage = true")
    page.send("Page.reload", ignoreCache=False)
    wait_playing(page, what)


def skip_tutorial(page):
    page.wait_for("window.juros.state().controls.some(function(c){"
                  "return c.label === 'Pular tutorial' && c.reachable;})", 30,
                  "the tutorial's skip button")
    tap(page, control(page, "Pular tutorial"))
    page.wait_for("!window.juros.state().controls.some(function(c){"
                  "return c.label === 'Pular tutorial';})", 10, "the tutorial to close")


def roll(page, steer, stop, what, timeout_frames=2400):
    """Steers towards the nearest contract as the pupil sees it on the screen
    (the maze may be turned), steer(dx, dy) with dx, dy in -1, 0, 1 (towards
    the screen's right / top), until the money collected rises."""
    before = state(page)["money"]
    try:
        for _ in range(timeout_frames // 3):
            s = state(page)
            if s["money"] > before:
                print("%s: money collected rose from %.2f to %.2f" % (what, before, s["money"]))
                return
            if s.get("ballOnScreen") and s["contractsOnScreen"]:
                bx, by = s["ballOnScreen"]
                tx, ty = min(s["contractsOnScreen"],
                             key=lambda c: (c[0] - bx) ** 2 + (c[1] - by) ** 2)
                near = 0.2 * s["unitPixels"]
                # Screen pixels run downwards.
                steer((tx - bx > near) - (bx - tx > near), (by - ty > near) - (ty - by > near))
            page.frames(3)
    finally:
        stop()
    raise Failure("%s: the ball reached no contract; last state %s" % (what, state(page)))


def roll_by_sensor(page, screen, what):
    roll(page, lambda dx, dy: tilt(page, screen, 0.4 * dx, 0.4 * dy),
         lambda: tilt(page, screen, 0, 0), what)


def roll_by_finger(page, what):
    """A finger held on the maze and moved 40 CSS pixels towards the contract
    (the full tilt is 50)."""
    ax, ay = LANDSCAPE["width"] / 2, LANDSCAPE["height"] / 2
    touch(page, "touchStart", ax, ay)
    roll(page, lambda dx, dy: touch(page, "touchMove", ax + 40 * dx, ay - 40 * dy),
         lambda: touch(page, "touchEnd"), what)


def small_controls(page):
    """The reachable controls smaller than 48 CSS pixels either way."""
    return [c for c in state(page)["controls"] if c["reachable"] and
            (c["rect"][2] / DPR < 48 - 0.5 or c["rect"][3] / DPR < 48 - 0.5)]


def sizes(controls):
    return ["%s %.0fx%.0f" % (c["label"], c["rect"][2] / DPR, c["rect"][3] / DPR) for c in controls]


def outside_safe_zone(path):
    """The pixels of an icon (as web/tools/icon.py writes it: 8-bit RGB, no
    row filters) that differ from its corner's colour and lie outside the
    circle of 40 % of its size around the middle, which a phone may cut away."""
    with open(path, "rb") as f:
        data = f.read()
    width, height, depth, kind = struct.unpack(">IIBB", data[16:26])
    check(depth == 8 and kind == 2, "%s: not 8-bit RGB" % path)
    at, idat = 8, b""
    while at < len(data):
        size, tag = struct.unpack(">I4s", data[at:at + 8])
        if tag == b"IDAT":
            idat += data[at + 8:at + 8 + size]
        at += 12 + size
    raw = zlib.decompress(idat)
    stride = 1 + 3 * width
    background = raw[1:4]
    out = 0
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        check(row[0] == 0, "%s: a filtered row" % path)
        for x in range(width):
            if row[1 + 3 * x:4 + 3 * x] == background:
                continue
            if math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) > 0.4 * width:
                out += 1
    return out


def shot(page, out, name):
    page.frames(20)
    path = os.path.join(out, name)
    page.screenshot(path)
    print("screenshot: %s" % path)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    check(os.path.isfile(os.path.join(args.site, "sw.js")),
          "no browser build in %s (scripts/web.sh builds it)" % args.site)
    os.makedirs(args.out, exist_ok=True)
    # A copy of the build, so that a new build can be served from it later.
    site = tempfile.mkdtemp(prefix="juros-site-")
    shutil.copytree(args.site, site, dirs_exist_ok=True)

    serve = load_server()
    server = serve.start(site)
    port = server.server_address[1]
    url = serve.address(server) + "index.html?level=1&seed=7"
    browser = devtools.Chromium(LANDSCAPE["width"], LANDSCAPE["height"], autoplay=False)
    page = None
    try:
        page = browser.page()
        page.send("Runtime.enable")
        page.send("Page.enable")
        phone(page, LANDSCAPE)
        page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        sensor(page, True)
        tilt(page, LANDSCAPE, 0, 0)
        page.send("Page.navigate", url=url)
        wait_playing(page, "landscape")
        s = state(page)
        check(s["screen"] == [LANDSCAPE["width"] * DPR, LANDSCAPE["height"] * DPR],
              "the game does not draw at the device's pixels: %s" % s["screen"])
        wake = page.evaluate("(function(){var w = window.juros.module.jurosWake;"
                             " return w ? {want: w.want, lock: !!w.lock, error: w.error} : null;})()")
        check(wake and wake["want"], "the level does not keep the screen awake: %s" % wake)
        print("screen wake lock while playing: %s" % wake)

        # One finger: the tutorial's buttons (a finger's size, as every
        # control of the phone's layout) and the sound's start.
        page.wait_for("window.juros.state().controls.some(function(c){"
                      "return c.label === 'Pular tutorial' && c.reachable;})", 30,
                      "the tutorial's skip button")
        check(not small_controls(page), "controls under 48 CSS pixels in landscape: %s" %
              sizes(small_controls(page)))
        audio = "(function(){var m = window.juros.module; var a = m && m.SDL2 && m.SDL2.audioContext;" \
                " return a ? a.state : 'none';})()"
        print("sound before the first touch: %s" % page.evaluate(audio))
        skip_tutorial(page)
        page.wait_for(audio + " === 'running'", 10, "the sound to start on the first touch")

        roll_by_sensor(page, LANDSCAPE, "landscape, tilt sensor")
        check(page.evaluate("window.juros.notices.length") == 0,
              "a notice with a working sensor: %s" % page.evaluate("window.juros.notices"))
        shot(page, args.out, "web-phone-landscape.png")

        # Installable, and kept for offline use.
        manifest = page.send("Page.getAppManifest")
        check(not manifest.get("errors"), "manifest errors: %s" % manifest.get("errors"))
        parsed = json.loads(manifest["data"])
        check(parsed["short_name"] == "Juros" and parsed["icons"], "manifest: %s" % parsed)
        installability = page.send("Page.getInstallabilityErrors").get("installabilityErrors")
        check(not installability, "not installable: %s" % installability)
        maskable = [i["src"] for i in parsed["icons"] if "maskable" in i.get("purpose", "")]
        check(maskable, "no maskable icon: %s" % parsed["icons"])
        for src in maskable:
            cut = outside_safe_zone(os.path.join(site, src))
            check(cut == 0, "%s: %d pixels of the picture outside the safe zone" % (src, cut))
        print("maskable icon %s: the whole picture inside the safe zone" % maskable)
        page.wait_for("window.juros.offlineReady", 60, "the service worker")
        build = page.evaluate("window.juros.build")
        caches = sorted(page.evaluate("caches.keys()"))
        check(caches == sorted(["juros-" + build, "juros-files"]), "caches: %s" % caches)

        # Portrait: the same level, the axes turned with the screen.
        phone(page, PORTRAIT)
        page.wait_for("window.juros.state().screen[0] === %d" % (PORTRAIT["width"] * DPR), 10,
                      "the portrait screen")
        page.frames(5)  # the screen laid out for portrait
        check(not small_controls(page), "controls under 48 CSS pixels in portrait: %s" %
              sizes(small_controls(page)))
        shot(page, args.out, "web-phone-portrait.png")
        roll_by_sensor(page, PORTRAIT, "portrait, tilt sensor")

        # No sensor: said once, and a finger's drag tilts.
        phone(page, LANDSCAPE)
        sensor(page, False)
        reload(page, "no sensor")
        skip_tutorial(page) if control(page, "Pular tutorial") else None
        # The first touch (some phones ask for the sensor then), two seconds
        # of play, and the page says what to do instead.
        touch(page, "touchStart", LANDSCAPE["width"] / 2, LANDSCAPE["height"] / 2)
        touch(page, "touchEnd")
        page.wait_for("window.juros.notices.length > 0", 20, "the no-sensor notice")
        roll_by_finger(page, "landscape, finger drag")
        notices = page.evaluate("window.juros.notices")
        check(len(notices) == 1 and "Arraste o dedo" in notices[0], "notices: %s" % notices)

        # The server gone: the service worker starts the game, and it plays.
        sensor(page, True)
        tilt(page, LANDSCAPE, 0, 0)
        server.shutdown()
        server.server_close()
        reload(page, "offline")
        roll_by_sensor(page, LANDSCAPE, "offline, tilt sensor")

        # A new build served: the worker takes it behind the running game,
        # the next start is the new build, and it starts offline afterwards.
        new = build[:-1] + ("0" if build[-1] != "0" else "1")
        for name in ("index.html", "sw.js", "build.json"):
            path = os.path.join(site, name)
            with open(path) as f:
                text = f.read()
            with open(path, "w") as f:
                f.write(text.replace(build, new))
            for packed in (path + ".br", path + ".gz"):  # the old build's, compressed
                if os.path.exists(packed):
                    os.remove(packed)
        server = serve.start(site, port)
        reload(page, "a new build")
        page.wait_for("window.juros.updateReady === %r" % new, 60, "the new build installed")
        reload(page, "the new build's first start")
        check(page.evaluate("window.juros.build") == new, "the new build was not loaded")
        page.wait_for("caches.keys().then(function(k){return k.length === 2 && "
                      "k.indexOf('juros-%s') >= 0 && k.indexOf('juros-files') >= 0;})" % new, 60,
                      "the new build's caches alone")
        server.shutdown()
        server.server_close()
        reload(page, "the new build offline")
        check(page.evaluate("window.juros.build") == new, "offline, the old build started")
        print("a new build replaced %s with %s and starts offline" % (build, new))

        # A low-end phone: the CPU 4 times slower.
        page.send("Emulation.setCPUThrottlingRate", rate=4)
        page.frames(240)
        s = state(page)
        page.send("Emulation.setCPUThrottlingRate", rate=1)
        print(json.dumps({"throttle": 4, "frameWorkMs": s["frameWorkMs"],
                          "frameIntervalMs": s["frameIntervalMs"]}))
        expect_no_exceptions(page)
    except (Failure, devtools.BrowserError) as e:
        devtools.report_failure(page, e, os.path.join(args.out, "web-phone-failure.png"))
        return 1
    finally:
        if page:
            page.close()
        browser.close()
        try:
            server.shutdown()
            server.server_close()
        except Exception:
            pass
        shutil.rmtree(site, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
