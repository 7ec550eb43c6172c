#!/usr/bin/env python3
"""Serves a folder until stopped, printing the page's address on a line of its own.

    serve.py FOLDER [--port N] [--site] [--host ADDRESS]

Port 0, the default, picks a free one. The host is 127.0.0.1 unless another address is given:
0.0.0.0 serves on every network this machine is on, so that a tablet on the same network can
open the page. Whoever reaches the address can read every file under FOLDER (nothing else),
over plain HTTP.

A development build is served with Cache-Control: no-store. With --site the
folder is the static site (site.py) and is served as a static host would:
NAME.br or NAME.gz in place of NAME where the browser accepts it (with its
Content-Encoding), hashed files under v/ cached for a year as immutable,
everything else revalidated (no-cache).
"""
import argparse
import functools
import http.server
import os
import socket
import sys

EVERY_ADDRESS = ("0.0.0.0", "::", "")

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".svg": "image/svg+xml", ".json": "application/json",
         ".webmanifest": "application/manifest+json", ".data": "application/octet-stream"}


def address_on_the_network():
    """This machine's address on the network its default route leads to (nothing is sent)."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        try:
            probe.connect(("192.0.2.1", 9))
            return probe.getsockname()[0]
        except OSError:
            return socket.gethostname()


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    site = False

    def send_head(self):
        if not self.site:
            return super().send_head()
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        encoding, body = None, path
        for name, ending in (("br", ".br"), ("gzip", ".gz")):
            if name in accepted and os.path.isfile(path + ending):
                encoding, body = name, path + ending
                break
        f = open(body, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        versioned = os.path.relpath(path, self.directory).startswith("v" + os.sep)
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if versioned else "no-cache")
        self.end_headers()
        return f

    def end_headers(self):
        # A development build is always the latest: a rebuilt page must not mix with a cached one.
        if not self.site:
            self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--site", action="store_true")
    parser.add_argument("--host", default="127.0.0.1")
    args = parser.parse_args()
    handler = functools.partial(type("SiteHandler", (Handler,), {"site": args.site}), directory=args.folder)
    server_class = http.server.ThreadingHTTPServer
    if ":" in args.host:
        server_class = type("ThreadingHTTPServerV6", (server_class,), {"address_family": socket.AF_INET6})
    with server_class((args.host, args.port), handler) as server:
        port = server.server_address[1]
        shown = address_on_the_network() if args.host in EVERY_ADDRESS else args.host
        if ":" in shown:
            shown = f"[{shown}]"
        if args.host != "127.0.0.1":
            print(f"web: serving {args.folder} to the network on {args.host}: anyone who can reach "
                  f"this machine can read every file in it", flush=True)
        print(f"web: serving {args.folder}; open this address (Ctrl-C stops):", flush=True)
        print(f"http://{shown}:{port}/index.html", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
