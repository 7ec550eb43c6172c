"""Renders every car picture: writes the SVG sources next to this script and turns each into a PNG
with alpha in the game's asset folder.

    python3 tools/art/cars/render.py
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

import body_layers  # noqa: E402
import parts  # noqa: E402
import thumbs  # noqa: E402
from models import MODELS  # noqa: E402
from png_shrink import shrink  # noqa: E402

SVG_DIR = os.path.join(HERE, "svg")
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "..", "assets"))


def pictures():
    """Every picture name (as the game loads it, without .png) with its SVG text."""
    out = {}
    for n, model in MODELS.items():
        out[f"Car_{n}"] = body_layers.body_svg(model)
        out[f"Car_{n}_Dirt"] = body_layers.dirt_svg(model)
        out[f"Car_Shine_{n}"] = body_layers.shine_svg(model)
        out[f"Car_Water_{n}"] = body_layers.water_svg(model)
        out[f"Water_Down_{n}"] = body_layers.water_down_svg(model)
        out[f"Repair_Oil_{n}"] = parts.oil_spot_svg(model)
        out[f"Car_Thumb_{n}"] = thumbs.thumb_svg(model)
    for k in range(1, 5):
        out[f"Repair_Scratch_{k}"] = parts.scratch_svg(k)
    for k in (5, 6):
        out[f"Repair_Scratch_{k}"] = parts.dent_svg(k)
    out["Repair_Oil_Track"] = parts.oil_track_svg()
    out["Tire"] = parts.tire_svg()
    out["Dirt"] = parts.tire_dirt_svg()
    out["Water_Tyre"] = parts.tire_water_svg()
    out["Repair_Tire_1"] = parts.flat_tire_svg()
    out["Repair_Tire_2"] = parts.soft_tire_svg()
    out["Repair_Tire_3"] = parts.pumped_tire_svg()
    out["SopeBubble"] = parts.bubble_svg()
    return out


def main():
    os.makedirs(SVG_DIR, exist_ok=True)
    os.makedirs(ASSETS, exist_ok=True)
    made = pictures()
    for name, svg in made.items():
        src = os.path.join(SVG_DIR, name + ".svg")
        with open(src, "w") as f:
            f.write(svg)
        out = os.path.join(ASSETS, name + ".png")
        subprocess.run(["rsvg-convert", "-o", out, src], check=True)
        shrink(out)
    print(f"rendered {len(made)} pictures into {ASSETS}")


if __name__ == "__main__":
    main()
