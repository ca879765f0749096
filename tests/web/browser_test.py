#!/usr/bin/python3
"""The game in a real browser: serves the browser build (build/web/) on a
loopback port, opens it in Debian's headless Chromium through the DevTools
protocol, waits for the first frame, rolls the ball with the arrow keys into a
contract and reads back that the money collected rose, reloads the page and
finds the data folder kept in IndexedDB, and takes a screenshot.

  tests/web/browser_test.py --site build/web --out build/test/test-output
"""

import argparse
import base64
import importlib.util
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def load_server():
    spec = importlib.util.spec_from_file_location("web_serve",
                                                  os.path.join(ROOT, "scripts", "web-serve.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def state(page):
    return page.evaluate("window.juros && window.juros.state && window.juros.state()")


def expect_no_exceptions(page):
    """Fails when the page logged an exception: the end of every browser test."""
    errors = [m for m in page.console_messages() if "exception" in m.lower()]
    check(not errors, "the page logged exceptions: %s" % errors)


def wait_until_playing(page, timeout=90):
    """Waits for the page's first game frame and a started level; returns the
    seconds from navigation to the first frame as the page measured them."""
    page.wait_for("!window.oldPage && window.juros && window.juros.phase !== 'loading'", timeout,
                  "the game's first frame")
    phase = page.evaluate("window.juros.phase")
    check(phase == "playing", "the page did not start the game: %s" %
          page.evaluate("window.juros.problem"))
    page.wait_for("(function(){var s = window.juros.state(); return s && s.ball && "
                  "s.contracts.length > 0 && s.frames > 10;})()", timeout,
                  "a level with the ball and its contracts")
    return page.evaluate("performance.now()") / 1000.0


# The data folder in the page's file system (IndexedDB behind it): every
# file's path and content, Base64.
SNAPSHOT = """(function () {
  var m = window.juros.module, FS = m.FS, root = m.jurosStorage.root, out = {};
  function walk(dir) {
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name, st = FS.stat(path);
      if (FS.isDir(st.mode)) return walk(path);
      var bytes = FS.readFile(path), text = '';
      for (var i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
      out[path.substring(root.length + 1)] = btoa(text);
    });
  }
  walk(root);
  return out;
})()"""


def control(page, label):
    """The visible control of that label, or None."""
    for c in state(page).get("controls", []):
        if c["label"] == label:
            return c
    return None


def click(page, c):
    """A left click at the centre of a control, as the mouse makes it."""
    dpr = page.evaluate("window.devicePixelRatio")
    x = (c["rect"][0] + c["rect"][2] / 2) / dpr
    y = (c["rect"][1] + c["rect"][3] / 2) / dpr
    page.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    page.send("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left",
              buttons=1, clickCount=1)
    page.send("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left",
              buttons=0, clickCount=1)


def decrypt_profile(text, key):
    """The player profile's JSON: as written, or decrypted by the host's
    `openssl enc` when the file is Base64 of (IV, AES-128-CBC cipher text)."""
    try:
        return json.loads(text)
    except ValueError:
        pass
    raw = base64.b64decode(text)
    iv, cipher = raw[:16], raw[16:]
    plain = subprocess.run(["openssl", "enc", "-d", "-aes-128-cbc", "-K", key.encode().hex(),
                            "-iv", iv.hex()], input=cipher, capture_output=True, check=True).stdout
    return json.loads(plain)


def roll_into_contract(page, timeout=45):
    """Steers the ball with the arrow keys towards the nearest contract until
    the money collected rises. Returns (money before, money after)."""
    start = state(page)
    before = start["money"]
    held = set()

    def hold(wanted):
        for k in list(held - wanted):
            devtools.key(page, k, False)
            held.discard(k)
        for k in wanted - held:
            devtools.key(page, k, True)
            held.add(k)

    deadline = time.monotonic() + timeout
    try:
        while time.monotonic() < deadline:
            s = state(page)
            if s["money"] > before:
                return before, s["money"]
            if not s.get("ball") or not s["contracts"]:
                hold(set())
                page.frames(6)
                continue
            bx, by = s["ball"]
            tx, ty = min(s["contracts"], key=lambda c: (c[0] - bx) ** 2 + (c[1] - by) ** 2)
            wanted = set()
            if tx - bx > 0.2:
                wanted.add("ArrowRight")
            elif bx - tx > 0.2:
                wanted.add("ArrowLeft")
            if ty - by > 0.2:
                wanted.add("ArrowUp")
            elif by - ty > 0.2:
                wanted.add("ArrowDown")
            hold(wanted)
            page.frames(3)
    finally:
        hold(set())
    raise Failure("the ball reached no contract in %d s; last state %s" % (timeout, state(page)))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "test", "test-output"))
    parser.add_argument("--keep", action="store_true", help="keep the browser profile")
    parser.add_argument("--profile-key", default=os.environ.get("JUROS_PROFILE_KEY",
                                                                "JurosDevProfile1"),
                        help="the build's AES key of the player profile")
    args = parser.parse_args()
    check(os.path.isfile(os.path.join(args.site, "index.html")),
          "no browser build in %s (scripts/web.sh builds it)" % args.site)
    os.makedirs(args.out, exist_ok=True)

    serve = load_server()
    server = serve.start(args.site)
    url = serve.address(server) + "index.html?level=1&seed=7"
    browser = devtools.Chromium(1280, 720)
    page = None
    try:
        page = browser.page()
        page.send("Runtime.enable")
        page.send("Page.enable")
        page.send("Emulation.setDeviceMetricsOverride", width=1280, height=720,
                  deviceScaleFactor=1, mobile=False)
        page.send("Page.navigate", url=url)
        first_frame = wait_until_playing(page)
        s = state(page)
        check(s["screen"] == [1280, 720], "the game does not fill the window: %s" % s["screen"])
        check(s["level"] == 1, "not level 1: %s" % s)
        print("first frame after %.2f s; %d contracts; ball at %s" %
              (first_frame, len(s["contracts"]), s["ball"]))

        # The tutorial greets a new pupil; skipping it with the mouse is kept in
        # the player profile.
        page.wait_for("(function(){var s = window.juros.state(); return s.controls.some("
                      "function(c){return c.label === 'Pular tutorial' && c.reachable;});})()",
                      30, "the tutorial's skip button")
        click(page, control(page, "Pular tutorial"))
        page.wait_for("!window.juros.state().controls.some(function(c){"
                      "return c.label === 'Pular tutorial';})", 10, "the tutorial to close")

        before, after = roll_into_contract(page)
        print("money collected rose from %.2f to %.2f" % (before, after))

        # Saves reach IndexedDB right after the frame that wrote them.
        page.wait_for("!window.juros.state().storageBusy", 30, "the data folder's write-through")
        saved = page.evaluate(SNAPSHOT)
        print("data folder before reload: %s" % sorted(saved))
        check("player.data" in saved, "no player profile in the data folder: %s" % sorted(saved))
        profile = decrypt_profile(base64.b64decode(saved["player.data"]).decode(), args.profile_key)
        print("player profile (read with the host's openssl): %s" % json.dumps(profile)[:300])
        s = state(page)
        frame_ms = s["frameIntervalMs"]
        work_ms = s["frameWorkMs"]

        page.evaluate("window.oldPage = true")  # gone once the new page is there
        page.send("Page.reload", ignoreCache=False)
        wait_until_playing(page)
        kept = page.evaluate(SNAPSHOT)
        for name, content in saved.items():
            check(name in kept, "%s is gone after the reload" % name)
            if name.startswith("Analytics/"):
                # The event log grows with the new start; what it held stays.
                check(base64.b64decode(kept[name]).startswith(base64.b64decode(content)),
                      "%s lost events across the reload" % name)
            else:
                check(kept[name] == content, "%s changed across the reload" % name)
        print("data folder after reload: all %d files kept" % len(saved))
        # The game read them: the tutorial stays skipped.
        frames = state(page)["frames"]
        page.wait_for("window.juros.state().frames > %d" % (frames + 60), 10)
        check(control(page, "Pular tutorial") is None, "the tutorial came back after the reload")

        # The picture of the level, as the pupil sees it.
        page.frames(30)
        shot = os.path.join(args.out, "web-level1.png")
        page.screenshot(shot)
        print("screenshot: %s" % shot)
        print(json.dumps({"firstFrameSeconds": round(first_frame, 2),
                          "frameIntervalMs": frame_ms, "frameWorkMs": work_ms}))
        expect_no_exceptions(page)
    except (Failure, devtools.BrowserError) as e:
        devtools.report_failure(page, e, os.path.join(args.out, "web-failure.png"))
        return 1
    finally:
        if page:
            page.close()
        browser.close(keep_profile=args.keep)
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
