#!/usr/bin/python3
"""What a phone downloads, in Debian's headless Chromium through the DevTools
protocol, counted from the server's side (scripts/web-serve.py counts every
byte it writes to each connection). A phone held sideways (844 x 390 CSS
pixels at 3x), its CPU throttled 4 times, on a shared 1.6 Mbit/s link with
150 ms of latency:

- the first visit: how many bytes went out, each file's body at most once
  (the page and the service worker share one fetch), all of it at most 3 MB,
  compressed where the browser takes it; the seconds to the first frame;
- the game's first save keeps one IndexedDB write at a time and asks for
  persistent storage;
- a second start downloads none of the game's files;
- a new build in which one file changed: only that file and the small app
  shell are downloaded, behind the old build, which the next start replaces;
- a server that accepts connections and never answers: the installed game
  still starts at once, from the worker's cache.

  tests/web/download_test.py --site build/web --out build/test/test-output
"""

import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import socket
import sys
import tempfile
import threading
import time

import brotli

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
from browser_test import Failure, check, expect_no_exceptions, load_server, state  # noqa: E402
from phone_test import LANDSCAPE, phone, skip_tutorial, wait_playing  # noqa: E402

BUDGET = 3_000_000  # bytes on the wire for a first visit
NAMED = re.compile(r"juros-[0-9a-f]{16}\.(js|wasm|data)")


class HangingServer:
    """Accepts every connection on the port and never answers."""

    def __init__(self, port):
        self.socket = socket.socket()
        self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.socket.bind(("127.0.0.1", port))
        self.socket.listen(64)
        self.held = []
        self.accepted = 0
        self.running = True
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while self.running:
            try:
                connection, _ = self.socket.accept()
            except OSError:
                return
            self.accepted += 1
            self.held.append(connection)

    def close(self):
        self.running = False
        for c in self.held:
            c.close()
        self.socket.close()


def path_of(entry):
    return entry["path"].split("?")[0].lstrip("/") or "index.html"


def sent_since(server, mark):
    with server.lock:
        return list(server.sent[mark:])


def table(entries):
    return "\n".join("  %-34s %3s %-5s %9d" % (path_of(e), e["status"], e["encoding"] or "-",
                                                e["bytes"]) for e in entries)


def new_build(site, build, changed):
    """The site as a new build would make it, with `changed` (a module file)
    given new content, hence a new name; returns (new stamp, new name)."""
    with open(os.path.join(site, changed), "rb") as f:
        content = f.read() + b"\n// rebuilt\n"
    ext = os.path.splitext(changed)[1]
    named = "juros-%s%s" % (hashlib.sha256(content).hexdigest()[:16], ext)
    for suffix, data in (("", content), (".br", brotli.compress(content)),
                         (".gz", gzip.compress(content, 9))):
        with open(os.path.join(site, named + suffix), "wb") as f:
            f.write(data)
    new = hashlib.sha256((build + named).encode()).hexdigest()[:12]
    for name in ("index.html", "sw.js", "build.json"):
        path = os.path.join(site, name)
        with open(path) as f:
            text = f.read().replace(build, new).replace(changed, named)
        with open(path, "w") as f:
            f.write(text)
        for suffix, pack in ((".br", brotli.compress), (".gz", lambda d: gzip.compress(d, 9))):
            if os.path.exists(path + suffix):
                with open(path + suffix, "wb") as f:
                    f.write(pack(text.encode()))
    return new, named


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    check(os.path.isfile(os.path.join(args.site, "build.json")),
          "no browser build in %s (scripts/web.sh builds it)" % args.site)
    os.makedirs(args.out, exist_ok=True)
    site = tempfile.mkdtemp(prefix="juros-site-")
    shutil.copytree(args.site, site, dirs_exist_ok=True)
    with open(os.path.join(site, "build.json")) as f:
        files = json.load(f)["files"]

    serve = load_server()
    server = serve.start(site)
    port = server.server_address[1]
    hanging = None
    browser = devtools.Chromium(LANDSCAPE["width"], LANDSCAPE["height"])
    page = None
    figures = {}
    try:
        page = browser.page()
        page.send("Runtime.enable")
        page.send("Page.enable")
        phone(page, LANDSCAPE)
        page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page.send("Emulation.setCPUThrottlingRate", rate=4)
        server.link = serve.Link(1_600_000, 0.150)

        # The first visit.
        page.send("Page.navigate", url=serve.address(server) + "index.html?level=1&seed=7")
        wait_playing(page, "the first visit")
        first_frame = page.evaluate("window.juros.firstFrameAt") / 1000.0
        page.wait_for("window.juros.offlineReady", 120, "the game kept for offline use")
        first = sent_since(server, 0)
        print("first visit, as the server sent it (path, status, encoding, bytes):")
        print(table(first))
        total = sum(e["bytes"] for e in first)
        bodies = {}
        for e in first:
            if e["status"] == 200:
                bodies[path_of(e)] = bodies.get(path_of(e), 0) + 1
        twice = sorted(p for p, n in bodies.items() if n > 1)
        check(not twice, "downloaded more than once on the first visit: %s" % twice)
        for name in files.values():
            check(bodies.get(name) == 1, "%s was not downloaded (once): %s" % (name, bodies))
        check(total <= BUDGET, "the first visit sent %d bytes, over %d" % (total, BUDGET))
        encodings = {e["encoding"] for e in first if NAMED.fullmatch(path_of(e))}
        check(None not in encodings, "a module file went out uncompressed: %s" % encodings)
        print("first visit: %d bytes in %d responses (%s); first frame after %.1f s on 1.6 "
              "Mbit/s with 150 ms latency, CPU throttled 4x; the page's worker: %s" %
              (total, len(first), "/".join(sorted(encodings)), first_frame,
               page.evaluate("window.juros.worker")))
        figures.update(firstVisitBytes=total, firstVisitResponses=len(first),
                       firstFrameSeconds=round(first_frame, 1), encodings=sorted(encodings))

        # The first save: one IndexedDB write at a time, persistent storage asked.
        skip_tutorial(page)  # the profile records the skipped tutorial
        page.wait_for("window.juros.module.jurosStorage.writes > 0 && "
                      "!window.juros.state().storageBusy", 30, "the first save in IndexedDB")
        storage = page.evaluate("(function(){var s = window.juros.module.jurosStorage;"
                                " return {overlaps: s.overlaps, persisted: s.persisted,"
                                " writes: s.writes, error: s.error};})()")
        print("storage after the first save: %s" % storage)
        check(storage["overlaps"] == 0, "IndexedDB writes overlapped: %s" % storage)
        check(storage["persisted"] in ("granted", "denied"),
              "persistent storage was not asked for: %s" % storage)
        overlapped = [m for m in page.console_messages() if "in flight" in m]
        check(not overlapped, "the file system warned: %s" % overlapped)

        # A second start takes everything from the worker's cache.
        server.link = None
        mark = len(server.sent)
        page.evaluate("window.oldPage = true")
        page.send("Page.reload")
        wait_playing(page, "a second start")
        again = [path_of(e) for e in sent_since(server, mark) if e["status"] == 200]
        check(not [p for p in again if NAMED.fullmatch(p)],
              "the second start downloaded the game again: %s" % again)
        print("second start: the server sent %s" % (again or "nothing but checks"))

        # A new build in which only the script changed.
        build = page.evaluate("window.juros.build")
        new, named = new_build(site, build, files["juros.js"])
        mark = len(server.sent)
        page.evaluate("window.oldPage = true")
        page.send("Page.reload")
        wait_playing(page, "the old build while the new one installs")
        check(page.evaluate("window.juros.build") == build, "the start waited for the new build")
        page.wait_for("window.juros.updateReady === %r" % new, 60, "the new build installed")
        update = sent_since(server, mark)
        print("a new build (%s, only %s changed), as the server sent it:" % (new, named))
        print(table(update))
        fetched = [path_of(e) for e in update if e["status"] == 200]
        check(named in fetched, "the changed file was not fetched: %s" % fetched)
        unchanged = [p for p in fetched if NAMED.fullmatch(p) and p != named]
        check(not unchanged, "unchanged files downloaded again: %s" % unchanged)
        figures["newBuildBytes"] = sum(e["bytes"] for e in update)
        page.evaluate("window.oldPage = true")
        page.send("Page.reload")
        wait_playing(page, "the new build")
        check(page.evaluate("window.juros.build") == new, "the next start is not the new build")
        caches = sorted(page.evaluate("caches.keys()"))
        check(caches == sorted(["juros-" + new, "juros-files"]), "caches: %s" % caches)
        kept = page.evaluate("caches.open('juros-files').then(function(c){return c.keys();})"
                             ".then(function(k){return k.map(function(r){"
                             "return r.url.split('/').pop();});})")
        check(sorted(kept) == sorted([named, files["juros.wasm"], files["juros.data"]]),
              "the files cache holds %s" % kept)

        # A network that accepts and never answers.
        server.shutdown()
        server.server_close()
        hanging = HangingServer(port)
        # The worker's look for a new build hangs with it.
        page.evaluate("navigator.serviceWorker.getRegistration().then(function(r){"
                      "r.update().catch(function(){}); return true;})")
        page.evaluate("window.oldPage = true")
        started = time.monotonic()
        page.send("Page.reload")
        wait_playing(page, "a server that never answers")
        seconds = time.monotonic() - started
        check(page.evaluate("window.juros.build") == new, "the wrong build started")
        print("with a server that never answers (%d connections held), the game played "
              "after %.1f s (CPU throttled 4x)" % (hanging.accepted, seconds))
        figures["hangingServerStartSeconds"] = round(seconds, 1)
        page.send("Emulation.setCPUThrottlingRate", rate=1)
        page.screenshot(os.path.join(args.out, "web-download-hanging.png"))
        print(json.dumps(figures))
        expect_no_exceptions(page)
    except (Failure, devtools.BrowserError) as e:
        devtools.report_failure(page, e, os.path.join(args.out, "web-download-failure.png"), state)
        return 1
    finally:
        if page:
            page.close()
        browser.close()
        if hanging:
            hanging.close()
        try:
            server.shutdown()
            server.server_close()
        except Exception:
            pass
        shutil.rmtree(site, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
