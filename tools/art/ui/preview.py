#!/usr/bin/python3
"""Contact sheet of the interface pictures on a checkerboard, written to /tmp/ui_sheet.png."""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import pictures  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "..", "assets"))


def sheet(out="/tmp/ui_sheet.png", names=None):
    names = names or list(pictures.ALL)
    files = [os.path.join(ASSETS, n) for n in names]
    subprocess.run(["montage", "-label", "%f\\n%wx%h", *files, "-tile", "6x", "-geometry", "220x220+6+6",
                    "-background", "#777777", "-texture", "pattern:checkerboard", "-pointsize", "12", out],
                   check=True)
    print(out)


if __name__ == "__main__":
    sheet(names=sys.argv[1:] or None)
