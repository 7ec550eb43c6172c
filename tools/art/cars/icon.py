"""The desktop icon: car 1 on a rounded square of sky and road, rendered at the usual icon sizes
into host/desktop/data/icons/NxN/pobblewick.png (installed into the hicolor theme by cmake).

    python3 tools/art/cars/icon.py
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from body_layers import layer_defs  # noqa: E402
from models import MODELS  # noqa: E402
from svgkit import OUTLINE, OUTLINE_WIDTH, PALETTE, document, element, group  # noqa: E402
from thumbs import car_on_ground  # noqa: E402

SIZE = 512
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "..", "host", "desktop", "data", "icons"))


def icon_svg():
    model = MODELS[1]
    inset, radius = 16, 96
    side = SIZE - 2 * inset
    clip = element("clipPath", [element("rect", x=inset, y=inset, width=side, height=side, rx=radius)], id="tile")
    road_top = SIZE * 0.66
    scenery = group([
        element("rect", x=0, y=0, width=SIZE, height=SIZE, fill=PALETTE["sky"]),
        element("rect", x=0, y=SIZE * 0.5, width=SIZE, height=SIZE * 0.2, fill=PALETTE["grass"]),
        element("rect", x=0, y=road_top, width=SIZE, height=SIZE - road_top, fill=PALETTE["grey"]),
    ], clip_path="url(#tile)")
    # The car fills the tile's width and stands on the road.
    car = group(car_on_ground(model, side, side * 0.62, 6),
                transform=f"translate({inset},{road_top + 70 - side * 0.62})")
    frame = element("rect", x=inset, y=inset, width=side, height=side, rx=radius, fill="none",
                    stroke=OUTLINE, stroke_width=OUTLINE_WIDTH * 2.4)
    return document(SIZE, SIZE, [scenery, car, frame], defs=list(layer_defs(model)) + [clip])


def main():
    src = os.path.join(HERE, "svg", "pobblewick_icon.svg")
    with open(src, "w") as f:
        f.write(icon_svg())
    for n in ICON_SIZES:
        folder = os.path.join(OUT, f"{n}x{n}")
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["rsvg-convert", "-w", str(n), "-h", str(n), "-o", os.path.join(folder, "pobblewick.png"), src],
                       check=True)
    print(f"icon rendered at {', '.join(map(str, ICON_SIZES))} into {OUT}")


if __name__ == "__main__":
    main()
