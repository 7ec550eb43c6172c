#!/usr/bin/env python3
"""Makes the static site from the web build: a folder ready to copy to any static host.

    site.py WEB_BUILD_DIR SITE_DIR ICON_512_PNG SERVICE_WORKER_TEMPLATE [--label TEXT]

Every file but index.html and sw.js lies in v/ with a hash of its contents in
its name (v/pobblewick.0123456789.wasm); index.html names them (window.pobblewickSite) and
the service worker lists them. Beside each file lie NAME.br and NAME.gz. The
cache rules are in _headers (the format several static hosts read) and in
serve.py --site, which serves the folder the same way:
  v/*  (hashed names)  Cache-Control: public, max-age=31536000, immutable
  index.html, sw.js    Cache-Control: no-cache   (revalidated on every visit)
--label TEXT goes into the build's version (two builds of the same files told apart).
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import icons  # noqa: E402

# The game's background colour, behind the maskable icon and the page.
BACKGROUND = (0x8F, 0xD3, 0xFF)
VERSIONED = ["pobblewick.js", "pobblewick.wasm", "data.json", "index.js", "page.js", "packs.js", "favicon.svg"]
HEADERS = """# Cache rules for a static host (this is the _headers format; others take the same rules).
/*
  X-Content-Type-Options: nosniff
/index.html
  Cache-Control: no-cache
/
  Cache-Control: no-cache
/sw.js
  Cache-Control: no-cache
/v/*
  Cache-Control: public, max-age=31536000, immutable
"""


def hashed_name(name, data):
    stem, dot, ext = name.rpartition(".")
    return f"v/{stem}.{hashlib.sha256(data).hexdigest()[:10]}.{ext}"


def compress(path):
    with open(path, "rb") as f:
        data = f.read()
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(data, 9, mtime=0))
    subprocess.run(["brotli", "--force", "--best", "--output=" + path + ".br", path], check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("web")
    parser.add_argument("site")
    parser.add_argument("icon")
    parser.add_argument("service_worker")
    parser.add_argument("--label", default="")
    args = parser.parse_args()
    if shutil.which("brotli") is None:
        sys.exit("site: brotli is missing (tools/web-build/setup.sh installs it)")
    shutil.rmtree(args.site, ignore_errors=True)
    os.makedirs(os.path.join(args.site, "v"))

    contents = {}
    with open(os.path.join(args.web, "data.json"), encoding="utf-8") as f:
        packs = [p["file"] for p in json.load(f)["packs"]]
    for name in VERSIONED + packs:
        with open(os.path.join(args.web, name), "rb") as f:
            contents[name] = f.read()

    # The icons, made once from the game's own.
    width, height, pixels = icons.read_png(args.icon)
    made = os.path.join(args.site, "made")
    os.makedirs(made)
    for name, side, picture in [("icon-192.png", 192, None), ("icon-512.png", 512, pixels),
                                ("icon-maskable-512.png", 512, icons.maskable(width, height, pixels, 512, BACKGROUND)),
                                ("apple-touch-icon.png", 180, None)]:
        if picture is None:
            picture = icons.resize(width, height, pixels, side, side)
        icons.write_png(os.path.join(made, name), side, side, picture)
        with open(os.path.join(made, name), "rb") as f:
            contents[name] = f.read()
    shutil.rmtree(made)

    urls = {name: hashed_name(name, data) for name, data in contents.items()}
    # The manifest lies in v/ too: its addresses are relative to it.
    beside = {name: url.removeprefix("v/") for name, url in urls.items()}
    manifest = {
        "name": "Pobblewick Car Wash & Repair", "short_name": "Pobblewick", "start_url": "../", "scope": "../", "display": "fullscreen", "orientation": "any",
        "background_color": "#8fd3ff", "theme_color": "#8fd3ff",
        "icons": [
            {"src": beside["icon-192.png"], "sizes": "192x192", "type": "image/png", "purpose": "any"},
            {"src": beside["icon-512.png"], "sizes": "512x512", "type": "image/png", "purpose": "any"},
            {"src": beside["icon-maskable-512.png"], "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
        ],
    }
    contents["manifest.webmanifest"] = json.dumps(manifest, indent=1).encode()
    urls["manifest.webmanifest"] = hashed_name("manifest.webmanifest", contents["manifest.webmanifest"])
    for name, data in contents.items():
        with open(os.path.join(args.site, urls[name]), "wb") as f:
            f.write(data)

    everything = hashlib.sha256(("".join(sorted(urls.values())) + args.label).encode()).hexdigest()[:12]
    version = everything + (f"-{args.label}" if args.label else "")
    site = {"version": version, "serviceWorker": "sw.js",
            "files": {name: {"url": urls[name], "size": len(contents[name])} for name in contents}}
    with open(os.path.join(args.web, "index.html"), encoding="utf-8") as f:
        page = f.read()
    for name in ("index.js", "page.js", "packs.js", "favicon.svg"):
        page = page.replace(f'"{name}"', f'"{urls[name]}"')
    # What the first frame needs is asked for as soon as index.html is in, not after the scripts.
    preloads = "".join(f'\n  <link rel="preload" href="{urls[name]}" as="fetch" crossorigin>'
                       for name in ("pobblewick.wasm", "data.json", packs[0]))
    page = page.replace("<!--page-links-->", f'<link rel="manifest" href="{urls["manifest.webmanifest"]}">\n'
                        f'  <link rel="apple-touch-icon" href="{urls["apple-touch-icon.png"]}">'
                        f'\n  <link rel="preload" href="{urls["pobblewick.js"]}" as="script">' + preloads)
    page = page.replace("<!--page-files-->",
                        f"<script>window.pobblewickSite = {json.dumps(site, separators=(',', ':'))};</script>")
    with open(os.path.join(args.site, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)

    with open(args.service_worker, encoding="utf-8") as f:
        worker = f.read()
    build = {"version": version, "files": sorted(urls.values())}
    with open(os.path.join(args.site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(f"self.pobblewickBuild = {json.dumps(build)};\n" + worker)
    with open(os.path.join(args.site, "_headers"), "w", encoding="utf-8") as f:
        f.write(HEADERS)

    for name in ["index.html", "sw.js"] + list(urls.values()):
        compress(os.path.join(args.site, name))
    print(f"site: build {version} in {args.site}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
