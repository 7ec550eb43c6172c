"""Recompresses a rendered PNG losslessly: the same pixels, colour type and size, fewer bytes.

rsvg-convert writes quickly rather than small; optipng (Debian's optipng) finds better filters and
deflate settings, about a fifth off the game's download. Colour type, bit depth and palette are
kept, so every picture stays 8-bit RGBA; metadata chunks are dropped.
"""
import shutil
import subprocess
import sys


def shrink(path):
    if shutil.which("optipng") is None:
        print(f"optipng is missing (Debian's optipng): {path} left as rendered", file=sys.stderr)
        return
    subprocess.run(["optipng", "-quiet", "-o2", "-nb", "-nc", "-np", "-strip", "all", path], check=True)
