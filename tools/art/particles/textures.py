#!/usr/bin/python3
"""Draws the particle pictures as SVG into tools/art/particles/svg/ and renders them to assets/ as PNG.

Particles are tinted by their colours in the particle files, so the pictures are white (or nearly) with
soft edges; the cartoon ones (star, confetti) keep the game's dark outline, which stays dark under any tint.

Run from anywhere:  tools/art/particles/textures.py      (needs rsvg-convert and optipng)
"""

import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from png_shrink import shrink  # noqa: E402
from style import OUTLINE  # noqa: E402

SVG_DIR = os.path.join(HERE, "svg")
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "..", "assets"))
SIZE = 64
MID = SIZE / 2


def svg(body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
            f'viewBox="0 0 {SIZE} {SIZE}"><defs>{defs}</defs>{body}</svg>\n')


def radial(name, stops):
    s = "".join(f'<stop offset="{o}" stop-color="#ffffff" stop-opacity="{a}"/>' for o, a in stops)
    return f'<radialGradient id="{name}" cx="50%" cy="50%" r="50%">{s}</radialGradient>'


def soft():
    """A round glow: air, flame, sparkle halo."""
    defs = radial("g", [(0, 1), (0.35, 0.8), (0.7, 0.25), (1, 0)])
    return svg(f'<circle cx="{MID}" cy="{MID}" r="{MID}" fill="url(#g)"/>', defs)


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


def star():
    """A chubby five-pointed star with the game's outline: completion bursts."""
    pts = star_points(MID, MID + 2, 27, 13)
    shine = star_points(MID - 4, MID - 2, 9, 4.5)
    return svg(f'<polygon points="{pts}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4" '
               f'stroke-linejoin="round"/>'
               f'<polygon points="{shine}" fill="#ffffff" opacity="0.9"/>')


def twinkle():
    """A four-pointed glint with a soft glow: sparkles that add light."""
    defs = radial("g", [(0, 0.9), (0.3, 0.35), (1, 0)])
    glint = (f"M{MID},2 Q{MID + 4},{MID - 4} {SIZE - 2},{MID} Q{MID + 4},{MID + 4} {MID},{SIZE - 2} "
             f"Q{MID - 4},{MID + 4} 2,{MID} Q{MID - 4},{MID - 4} {MID},2 Z")
    return svg(f'<circle cx="{MID}" cy="{MID}" r="{MID}" fill="url(#g)"/><path d="{glint}" fill="#ffffff"/>', defs)


def drop():
    """A water drop, round end down, pale so that the file's blue shows; a white glint on the left."""
    body = (f"M{MID},4 C{MID + 6},18 {MID + 20},30 {MID + 20},42 A20,20 0 0 1 {MID - 20},42 "
            f"C{MID - 20},30 {MID - 6},18 {MID},4 Z")
    defs = ('<linearGradient id="g" x1="0" y1="0" x2="1" y2="1">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#b9c9d6"/></linearGradient>')
    return svg(f'<path d="{body}" fill="url(#g)" stroke="#8fa3b3" stroke-width="2.5"/>'
               f'<ellipse cx="{MID - 8}" cy="44" rx="4" ry="7" fill="#ffffff" transform="rotate(20 {MID - 8} 44)"/>',
               defs)


def bubble():
    """A soap bubble: clear middle, bright rim, a highlight at the top left."""
    defs = radial("g", [(0, 0.08), (0.7, 0.2), (0.9, 0.85), (1, 0)])
    return svg(f'<circle cx="{MID}" cy="{MID}" r="{MID - 1}" fill="url(#g)"/>'
               f'<circle cx="{MID}" cy="{MID}" r="{MID - 4}" fill="none" stroke="#ffffff" stroke-width="2.5" '
               f'stroke-opacity="0.9"/>'
               f'<ellipse cx="{MID - 10}" cy="{MID - 11}" rx="7" ry="4.5" fill="#ffffff" '
               f'transform="rotate(-40 {MID - 10} {MID - 11})"/>', defs)


def confetti():
    """A rounded paper strip with the game's outline: the finale's rain of colour."""
    return svg(f'<rect x="12" y="21" width="40" height="22" rx="6" fill="#ffffff" stroke="{OUTLINE}" '
               f'stroke-width="4"/><rect x="18" y="26" width="16" height="5" rx="2.5" fill="#ffffff" '
               f'opacity="0.9"/>')


PICTURES = {
    "Particle_Soft.png": soft,
    "Particle_Star.png": star,
    "Particle_Twinkle.png": twinkle,
    "Particle_Drop.png": drop,
    "Particle_Bubble.png": bubble,
    "Particle_Confetti.png": confetti,
}


def main():
    os.makedirs(SVG_DIR, exist_ok=True)
    for name, make in PICTURES.items():
        src = os.path.join(SVG_DIR, name.replace(".png", ".svg"))
        with open(src, "w") as f:
            f.write(make())
        out = os.path.join(ASSETS, name)
        subprocess.run(["rsvg-convert", "-f", "png", "-o", out, src], check=True)
        shrink(out)
        print(f"{name:24s} {SIZE} x {SIZE}")


if __name__ == "__main__":
    main()
