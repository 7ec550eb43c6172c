"""Checks that the pieces of sky portrait screens lay over their backgrounds still fit them.

    python3 -m unittest discover -s tools/art/ui -p 'test_*.py'

A piece is a crop of its background drawn for portrait: along its edges that the screen shows it must be the
background's own pixels, or a redrawn background (a new sky colour, a moved hill) would show every piece as a
patch. Inside, it must differ, or it lays nothing. Reads the rendered PNGs.
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from png_alpha import read_rgba_rows  # noqa: E402
from portrait_pieces import PIECES, PORTRAIT_COLUMNS  # noqa: E402

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets"))
EDGE = 2  # pixels along each side that must be the background's
TOLERANCE = 2  # of 255, for the renderer's rounding


class PiecesFitTheirBackgrounds(unittest.TestCase):
    def test_edges_are_the_backgrounds_pixels_and_the_inside_differs(self):
        for name, (background, left, top, w, h) in PIECES.items():
            with self.subTest(piece=name):
                piece = read_rgba_rows(os.path.join(ASSETS, name))
                whole = read_rgba_rows(os.path.join(ASSETS, background), top + h)[top:]
                self.assertEqual((len(piece[0]) // 4, len(piece)), (w, h))
                first, last = PORTRAIT_COLUMNS[background]
                edge_off, inside_differs = [], False
                for y in range(h):
                    for x in range(max(0, first - left), min(w, last + 1 - left)):
                        ours = piece[y][4 * x:4 * x + 4]
                        theirs = whole[y][4 * (left + x):4 * (left + x) + 4]
                        off = max(abs(a - b) for a, b in zip(ours, theirs))
                        if min(x, y, w - 1 - x, h - 1 - y) < EDGE:
                            if off > TOLERANCE:
                                edge_off.append((x, y))
                        elif off > TOLERANCE:
                            inside_differs = True
                self.assertEqual(edge_off[:5], [], f"{len(edge_off)} edge pixels differ from {background}")
                self.assertTrue(inside_differs, f"{name} is the same as {background} there")


if __name__ == "__main__":
    unittest.main()
