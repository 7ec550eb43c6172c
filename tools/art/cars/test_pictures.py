"""Checks that the car pictures fit the numbers the car layer places them by.

    python3 -m unittest discover -s tools/art/cars -p 'test_*.py'

The geometry tests run on the model outlines; the file tests read the rendered PNGs, so run
render.py first.
"""
import math
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import layout  # noqa: E402
from model import WELL_RADIUS  # noqa: E402
from models import MODELS  # noqa: E402
from parts import TIRE_RADIUS  # noqa: E402
from icon import ICON_SIZES, OUT as ICON_FOLDER  # noqa: E402
from render import ASSETS, pictures  # noqa: E402


def depth(model, point):
    """How far inside the body outline a point lies (negative: outside)."""
    d = model.outline.distance_to_edge(*point)
    return d if model.outline.contains(*point) else -d


def clear_of_wells(model, point):
    return min(math.hypot(point[0] - x, point[1] - y) for x, y in model.tires) - WELL_RADIUS


def png_header(name, folder=ASSETS):
    with open(os.path.join(folder, name + ".png"), "rb") as f:
        head = f.read(26)
    width, height = struct.unpack(">II", head[16:24])
    return width, height, head[25]  # colour type 6 = RGBA


class LayoutFitsBodies(unittest.TestCase):
    # (what, points per car, least depth inside the outline, least gap to a wheel arch or None)
    CASES = [
        ("bubble", layout.BUBBLES, 10, None),
        ("scratch or dent", layout.SCRATCHES, 25, 10),
        ("oil filler", {n: [p] for n, p in layout.OIL_TRACK.items()}, 30, 10),
    ]

    def test_marks_and_bubbles_lie_on_the_body(self):
        for what, table, inside, gap in self.CASES:
            for n, model in MODELS.items():
                for i, point in enumerate(table[n]):
                    with self.subTest(car=n, what=what, index=i):
                        self.assertGreaterEqual(depth(model, point), inside)
                        if gap is not None:
                            self.assertGreaterEqual(clear_of_wells(model, point), gap)

    def test_tyres_sit_in_arches_under_the_body(self):
        for n, model in MODELS.items():
            for x, y in model.tires:
                with self.subTest(car=n, tyre=(x, y)):
                    self.assertGreaterEqual(depth(model, (x, y + TIRE_RADIUS)), 40)  # top of the tyre hidden in the arch
                    self.assertLess(y - TIRE_RADIUS, model.bottom)  # bottom of the tyre below the body

    def test_sprays_stand_at_the_foot(self):
        for n, model in MODELS.items():
            for x, y in layout.FOAM[n]:
                with self.subTest(car=n, spray=(x, y)):
                    self.assertLess(y, model.bottom)
                    self.assertFalse(model.outline.contains(x, y))


class RenderedPictures(unittest.TestCase):
    def test_every_picture_is_rgba(self):
        for name in pictures():
            with self.subTest(name=name):
                self.assertEqual(png_header(name)[2], 6)

    def test_body_layers_share_one_canvas(self):
        for n in MODELS:
            names = [f"Car_{n}", f"Car_{n}_Dirt", f"Car_Shine_{n}", f"Car_Water_{n}", f"Water_Down_{n}"]
            sizes = {png_header(name)[:2] for name in names}
            with self.subTest(car=n):
                self.assertEqual(len(sizes), 1, sizes)

    def test_tyre_pictures_share_the_tyre_canvas(self):
        tyre = png_header("Tire")[:2]
        for name in ("Dirt", "Water_Tyre", "Repair_Tire_1", "Repair_Tire_2", "Repair_Tire_3"):
            with self.subTest(name=name):
                self.assertEqual(png_header(name)[:2], tyre)

    def test_thumbnails_are_big_enough_to_tap(self):
        for n in MODELS:
            with self.subTest(car=n):
                self.assertGreaterEqual(png_header(f"Car_Thumb_{n}")[0], 250)

    def test_the_icon_is_square_at_every_size(self):
        for n in ICON_SIZES:
            with self.subTest(size=n):
                self.assertEqual(png_header("pobblewick", os.path.join(ICON_FOLDER, f"{n}x{n}")), (n, n, 6))


if __name__ == "__main__":
    unittest.main()
