"""Debian's headless Chromium driven through the DevTools protocol, for the
browser tests: start it on a fresh profile, open a page, send commands, read
events, evaluate script in the page. Uses python3-websocket; downloads nothing.
"""

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket


class BrowserError(Exception):
    pass


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise BrowserError("no Chromium found (scripts/setup.sh --web installs Debian's chromium)")


# As a user Chromium sandboxes itself in user namespaces (which a chroot or a
# locked-down kernel refuses) or else through Debian's setuid helper.
SANDBOX_HELPER = "/usr/lib/chromium/chrome-sandbox"


def no_sandbox_reason():
    if not os.path.exists(SANDBOX_HELPER):
        helper = "it is not installed"
    elif not (os.stat(SANDBOX_HELPER).st_mode & 0o4000 and os.stat(SANDBOX_HELPER).st_uid == 0):
        helper = "its helper %s is there but not setuid root" % SANDBOX_HELPER
    else:
        helper = "its helper %s is installed but could not start (a nosuid mount?)" % SANDBOX_HELPER
    return ("Chromium found no usable sandbox: as a user it needs Debian's chromium-sandbox "
            "package (bash scripts/setup.sh --web installs it; %s) or unprivileged user "
            "namespaces, which a chroot never has" % helper)


class Chromium:
    """One headless Chromium with its own profile folder. The profile outlives
    reloads and restarts of the page (IndexedDB lives there)."""

    def __init__(self, width=1280, height=720, profile=None, autoplay=True):
        """autoplay=False keeps the browser's rule that sound starts only
        after the pupil's first touch, click or key."""
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="juros-chromium-")
        args = [
            find_chromium(),
            "--headless",
            # The GPU through SwiftShader's Vulkan behind ANGLE: WebGL that keeps
            # drawing (the plain swiftshader GL path loses the canvas).
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            "--remote-debugging-port=0",
            "--remote-allow-origins=*",
            "--user-data-dir=" + self.profile,
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--mute-audio",
            "--window-size=%d,%d" % (width, height),
            "about:blank",
        ]
        if autoplay:
            args.insert(1, "--autoplay-policy=no-user-gesture-required")
        if os.geteuid() == 0:
            # Chromium refuses to start as root with its sandbox; this is the
            # documented way to run it as root.
            args.insert(1, "--no-sandbox")
        self.log = open(os.path.join(self.profile, "chromium.log"), "wb")
        self.process = subprocess.Popen(args, stdout=self.log, stderr=subprocess.STDOUT)
        self.port = self._wait_for_port()

    def _wait_for_port(self, timeout=60):
        marker = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                log = self.log_text()
                if "No usable sandbox" in log:
                    raise BrowserError(no_sandbox_reason())
                raise BrowserError("Chromium exited with %s; its log: %s" %
                                   (self.process.returncode, log))
            try:
                with open(marker) as f:
                    first = f.readline().strip()
                if first:
                    return int(first)
            except (OSError, ValueError):
                pass
            time.sleep(0.05)
        raise BrowserError("Chromium did not open its DevTools port: " + self.log_text())

    def log_text(self):
        try:
            with open(os.path.join(self.profile, "chromium.log"), "rb") as f:
                return f.read()[-4000:].decode("utf-8", "replace")
        except OSError:
            return ""

    def page(self):
        """A DevTools session on the browser's first page."""
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % self.port, timeout=10) as r:
            targets = json.load(r)
        for target in targets:
            if target.get("type") == "page":
                return Session(target["webSocketDebuggerUrl"])
        raise BrowserError("Chromium has no page")

    def close(self, keep_profile=False):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
        if self.own_profile and not keep_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


class Session:
    """Commands and events of one DevTools target."""

    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=30, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def send(self, method, timeout=60, **params):
        self.next_id += 1
        ident = self.next_id
        self.socket.send(json.dumps({"id": ident, "method": method, "params": params}))
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise BrowserError("no answer to " + method)
            self.socket.settimeout(left)
            message = json.loads(self.socket.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise BrowserError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def evaluate(self, expression, timeout=60):
        """The value of a script expression in the page (promises awaited)."""
        result = self.send("Runtime.evaluate", timeout=timeout, expression=expression,
                           returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise BrowserError("script failed: %s\n%s" % (expression, text))
        return result.get("result", {}).get("value")

    def wait_for(self, expression, timeout=60, what=None):
        """Waits until a script expression is truthy and returns its value. The
        page checks it once per animation frame (the frames the game runs on),
        so the wait follows the game's own time; only a reload, which leaves no
        page to ask for a moment, makes this ask again."""
        deadline = time.monotonic() + timeout
        script = """new Promise(function (resolve) {
          var until = performance.now() + %d;
          function check() {
            var value = null;
            try { value = (%s); } catch (e) { value = null; }
            if (value || performance.now() > until) resolve(value || null);
            else requestAnimationFrame(check);
          }
          check();
        })"""
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise BrowserError("timed out waiting for " + (what or expression))
            try:
                value = self.evaluate(script % (int(min(left, 5) * 1000), expression),
                                      timeout=left + 10)
            except BrowserError as e:
                # While the page (re)loads there is no document to ask.
                if "navigated" not in str(e) and "context" not in str(e).lower():
                    raise
                value = None
            if value:
                return value

    def frames(self, count):
        """Waits for `count` animation frames of the page."""
        self.evaluate("""new Promise(function (resolve) {
          var left = %d;
          function next() { if (--left <= 0) resolve(true); else requestAnimationFrame(next); }
          requestAnimationFrame(next);
        })""" % count)

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def console_messages(self):
        out = []
        for e in self.events:
            if e["method"] == "Runtime.consoleAPICalled":
                args = e["params"].get("args", [])
                out.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
            elif e["method"] == "Runtime.exceptionThrown":
                out.append("exception: " + json.dumps(e["params"].get("exceptionDetails", {}))[:500])
        return out

    def close(self):
        try:
            self.socket.close()
        except Exception:
            pass


# Keys as Input.dispatchKeyEvent wants them.
KEYS = {
    "ArrowLeft": ("ArrowLeft", 37),
    "ArrowUp": ("ArrowUp", 38),
    "ArrowRight": ("ArrowRight", 39),
    "ArrowDown": ("ArrowDown", 40),
}


def key(session, name, down):
    code, vk = KEYS[name]
    session.send("Input.dispatchKeyEvent", type="rawKeyDown" if down else "keyUp", key=name,
                 code=code, windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk)


def report_failure(page, error, picture, more=None):
    """Says on stderr why a browser test failed: the error, the page's last console lines, a
    picture of the page (at `picture`) and, when given, what `more(page)` returns."""
    print("FAILED: %s" % error, file=sys.stderr)
    if not page:
        return
    for line in page.console_messages()[-30:]:
        print("  console: " + line, file=sys.stderr)
    try:
        page.screenshot(picture)
        if more:
            print("  state: %s" % more(page), file=sys.stderr)
    except Exception:
        pass  # the page may be gone with the error
