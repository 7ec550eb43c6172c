#!/usr/bin/python3
"""Writes every interface picture as SVG into tools/art/ui/svg/ and renders it to assets/ as PNG.

Run from anywhere:  tools/art/ui/render.py [name ...]   (no names: all pictures)
Needs rsvg-convert, optipng and, for the lettering, python3-fonttools and fonts-comfortaa (Debian packages).
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import pictures  # noqa: E402
from png_alpha import ensure_alpha  # noqa: E402

sys.path.insert(0, os.path.dirname(HERE))
from png_shrink import shrink  # noqa: E402

SVG_DIR = os.path.join(HERE, "svg")
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "..", "assets"))


def render(name, make):
    svg = make()
    src = os.path.join(SVG_DIR, name.replace(".png", ".svg"))
    with open(src, "w") as f:
        f.write(svg.text())
    out = os.path.join(ASSETS, name)
    subprocess.run(["rsvg-convert", "-f", "png", "-o", out, src], check=True)
    ensure_alpha(out)
    shrink(out)
    print(f"{name:28s} {svg.w} x {svg.h}")


def main(names):
    os.makedirs(SVG_DIR, exist_ok=True)
    table = pictures.ALL
    unknown = [n for n in names if n not in table]
    if unknown:
        sys.exit(f"unknown pictures: {', '.join(unknown)}")
    for name in names or table:
        render(name, table[name])


if __name__ == "__main__":
    main(sys.argv[1:])
