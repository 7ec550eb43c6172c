"""Checks the car pictures by eye: composes each model the way the car layer places its sprites
(layout table positions on a 1024 x 768 layer) and makes a contact sheet of every car picture.

    python3 tools/art/cars/preview.py [output folder, default /tmp/car_preview]

Writes car_<n>.png (top: wash set-up with dirt, bubbles and spray places; bottom: wet, shiny,
repair set-up with flat tyres, marks and poured oil) and contact_sheet.png.
"""
import base64
import functools
import os
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import layout  # noqa: E402
from render import ASSETS, pictures  # noqa: E402

W, H = 1024, 768
FOAM_SIZE = (60, 120)  # stand-in for the rinse spray picture, anchored at its bottom centre


def png_size(name):
    with open(os.path.join(ASSETS, name + ".png"), "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


@functools.lru_cache(maxsize=None)
def data_uri(name):
    """The PNG inlined, since the SVG renderer only loads files next to the SVG itself."""
    with open(os.path.join(ASSETS, name + ".png"), "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode()


def sprite(name, x, y, opacity=1.0):
    """An <image> of the picture centred on layer point (x, y) (y up)."""
    w, h = png_size(name)
    left, top = x - w / 2, (H - y) - h / 2
    return (f'<image x="{left:.2f}" y="{top:.2f}" width="{w}" height="{h}" opacity="{opacity}" '
            f'xlink:href="{data_uri(name)}"/>')


def tyre_with_children(tyre_name, x, y, dirt=1.0, water=0.0):
    """A tyre and its water and dirt children: water on the centre, dirt 5 points above it."""
    return [sprite(tyre_name, x, y), sprite("Water_Tyre", x, y, water), sprite("Dirt", x, y + 5, dirt)]


def foam_rects(n):
    out = []
    for i, (x, y) in enumerate(layout.FOAM[n]):
        s = 1.1 if i % 2 else 1.0
        fw, fh = FOAM_SIZE[0] * s, FOAM_SIZE[1] * s
        out.append(f'<rect x="{x - fw / 2:.1f}" y="{H - y - fh:.1f}" width="{fw:.1f}" height="{fh:.1f}" '
                   f'fill="#34c6c6" opacity="0.5" stroke="#1f9d9d" stroke-width="2"/>')
    return out


def wash_scene(n):
    bx, by = layout.CENTRE_X, layout.BODY[n]
    items = [sprite(f"Car_{n}", bx, by), sprite(f"Car_{n}_Dirt", bx, by)]
    items += [sprite(f"Repair_Scratch_{i + 1}", x, y) for i, (x, y) in enumerate(layout.SCRATCHES[n])]
    for x, y in layout.TIRES[n]:
        items += tyre_with_children("Tire", x, y)
    items += [sprite("SopeBubble", x, y, 0.85) for x, y in layout.BUBBLES[n]]
    return items + foam_rects(n)


def repair_scene(n):
    bx, by = layout.CENTRE_X, layout.BODY[n]
    items = [sprite(f"Car_{n}", bx, by), sprite(f"Car_Shine_{n}", bx, layout.SHINE[n]),
             sprite("Repair_Oil_Track", *layout.OIL_TRACK[n]), sprite(f"Repair_Oil_{n}", *layout.OIL_SPOT[n]),
             sprite(f"Car_Water_{n}", bx, by, 0.8), sprite(f"Water_Down_{n}", bx, by)]
    items += [sprite(f"Repair_Scratch_{i + 1}", x, y) for i, (x, y) in enumerate(layout.SCRATCHES[n])]
    for name, (x, y) in zip(("Repair_Tire_1", "Repair_Tire_3"), layout.TIRES[n]):
        items += tyre_with_children(name, x, y, dirt=0.0, water=1.0)
    return items


def page(items):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{W}" height="{H}"><rect width="{W}" height="{H}" fill="#bfe8ff"/>'
            f'<rect y="{H - 160}" width="{W}" height="160" fill="#8fe07a"/>' + "".join(items) + "</svg>")


def render(svg_text, out_png):
    src = out_png[:-4] + ".svg"
    with open(src, "w") as f:
        f.write(svg_text)
    subprocess.run(["rsvg-convert", "-o", out_png, src], check=True)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/car_preview"
    os.makedirs(out, exist_ok=True)
    for n in layout.CARS:
        a, b = os.path.join(out, f"wash_{n}.png"), os.path.join(out, f"repair_{n}.png")
        render(page(wash_scene(n)), a)
        render(page(repair_scene(n)), b)
        subprocess.run(["convert", a, b, "-append", "-resize", "50%", os.path.join(out, f"car_{n}.png")], check=True)
    files = [os.path.join(ASSETS, name + ".png") for name in sorted(pictures())]
    subprocess.run(["montage", "-label", "%t", "-pointsize", "13", *files, "-texture", "pattern:checkerboard",
                    "-background", "none", "-geometry", "240x170+6+6", "-tile", "7x",
                    os.path.join(out, "contact_sheet.png")], check=True)
    print("previews in", out)


if __name__ == "__main__":
    main()
