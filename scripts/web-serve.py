#!/usr/bin/python3
"""Serves a folder (the browser build, build/web/) over HTTP on the loopback
interface and prints its address. Port 0 (the default) lets the system choose
a free one. Used by `./play --web` and by the browser tests."""

import argparse
import functools
import http.server
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".json": "application/json",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        # Files are named by build (?v=stamp); the page itself must be asked for
        # again each time so that a new build is seen.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    verbose = False


def start(folder, port=0, verbose=False):
    """Starts serving `folder` on 127.0.0.1 in a thread; returns the server."""
    server = Server(("127.0.0.1", port), functools.partial(Handler, directory=folder))
    server.verbose = verbose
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
