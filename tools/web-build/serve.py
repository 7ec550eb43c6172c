#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 until stopped, printing the page's address on a line of its own.

    serve.py FOLDER [--port N] [--site]     (port 0, the default, picks a free one)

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
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".svg": "image/svg+xml", ".json": "application/json",
         ".webmanifest": "application/manifest+json", ".data": "application/octet-stream"}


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
    args = parser.parse_args()
    handler = functools.partial(type("SiteHandler", (Handler,), {"site": args.site}), directory=args.folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        print(f"web: serving {args.folder}; open this address (Ctrl-C stops):", flush=True)
        print(f"http://127.0.0.1:{server.server_address[1]}/index.html", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
