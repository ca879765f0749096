#!/usr/bin/python3
"""Serves a folder (the browser build, build/web/) over HTTP on the loopback
interface and prints its address. Port 0 (the default) lets the system choose
a free one. Used by `./play --web` and by the browser tests.

As a static host should (README.md, "The game in a browser"): a file that has
a compressed copy beside it (name.br, name.gz, written by the build) goes out
compressed to a browser that takes that encoding; the game's files, named by
their content (juros-<hash>.wasm and the like), may be kept for ever; the
page, its worker and manifest are asked for again each time. The server
counts the bytes it sends for each request (`sent`), for the tests, and can
stand for a slow shared link (`Link`): the browser's own network emulation
does not slow what a service worker fetches."""

import argparse
import email.utils
import functools
import http.server
import os
import re
import sys
import threading
import time
import urllib.parse

NAMED = re.compile(r"^juros-[0-9a-f]{16}\.(js|wasm|data)$")
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".svg": "image/svg+xml",
}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class Link:
    """A link of `bits_per_second` that every connection shares, each answer
    waiting `latency` seconds first: the time a phone's slow network takes."""

    def __init__(self, bits_per_second, latency):
        self.rate = bits_per_second / 8.0
        self.latency = latency
        self.lock = threading.Lock()
        self.free_at = time.monotonic()

    def take(self, size):
        """Waits until `size` more bytes have had their time on the link."""
        with self.lock:
            start = max(self.free_at, time.monotonic())
            self.free_at = start + size / self.rate
            done = self.free_at
        time.sleep(max(0.0, done - time.monotonic()))


class Counter:
    """The socket's writer, counting what goes through it (and slowed by the
    server's link, if it has one)."""

    def __init__(self, raw, link):
        self.raw = raw
        self.link = link
        self.count = 0

    def write(self, data):
        self.count += len(data)
        if not self.link:
            return self.raw.write(data)
        view = memoryview(data)
        for at in range(0, len(view), 16384):
            part = view[at:at + 16384]
            self.link.take(len(part))
            self.raw.write(part)
        return len(data)

    def __getattr__(self, name):
        return getattr(self.raw, name)


class Handler(http.server.SimpleHTTPRequestHandler):
    def setup(self):
        super().setup()
        self.wfile = Counter(self.wfile, self.server.link)

    def handle_one_request(self):
        start = self.wfile.count
        self.encoding = None
        super().handle_one_request()
        if getattr(self, "command", None) and self.wfile.count > start:
            with self.server.lock:
                self.server.sent.append({"path": self.path, "status": self.status,
                                         "encoding": self.encoding,
                                         "bytes": self.wfile.count - start})

    def send_response(self, code, message=None):
        self.status = code
        super().send_response(code, message)

    def send_head(self):
        if self.server.link:
            time.sleep(self.server.link.latency)
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            return super().send_head()  # the folder's index.html, or a listing
        name = os.path.basename(urllib.parse.urlsplit(self.path).path)
        accepted = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
        chosen, served = None, path
        for encoding, suffix in ENCODINGS:
            if encoding in accepted and os.path.isfile(path + suffix):
                chosen, served = encoding, path + suffix
                break
        try:
            f = open(served, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        try:
            fs = os.fstat(f.fileno())
            modified = email.utils.formatdate(fs.st_mtime, usegmt=True)
            since = self.headers.get("If-Modified-Since")
            if since and "If-None-Match" not in self.headers:
                try:
                    if int(email.utils.parsedate_to_datetime(since).timestamp()) >= int(fs.st_mtime):
                        self.send_response(304)
                        self.caching(name, chosen)
                        self.end_headers()
                        f.close()
                        return None
                except (TypeError, ValueError, IndexError, OverflowError):
                    pass
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1],
                                                       "application/octet-stream"))
            if chosen:
                self.send_header("Content-Encoding", chosen)
                self.encoding = chosen
            self.send_header("Content-Length", str(fs.st_size))
            self.send_header("Last-Modified", modified)
            self.caching(name, chosen)
            self.end_headers()
            return f
        except Exception:
            f.close()
            raise

    def caching(self, name, encoding):
        # The game's content-named files never change; everything else is
        # asked for again, so that a new build is seen.
        if NAMED.match(name):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    verbose = False
    link = None


def start(folder, port=0, verbose=False):
    """Starts serving `folder` on 127.0.0.1 in a thread; returns the server."""
    server = Server(("127.0.0.1", port), functools.partial(Handler, directory=folder))
    server.verbose = verbose
    server.sent = []
    server.lock = threading.Lock()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def address(server):
    return "http://127.0.0.1:%d/" % server.server_address[1]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    server = start(args.folder, args.port, args.verbose)
    print("Juros is served at %s (Ctrl+C stops it)" % address(server), flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        print("stopped", file=sys.stderr)
    server.shutdown()


if __name__ == "__main__":
    main()
