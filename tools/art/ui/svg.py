"""A tiny SVG writer with the game's cartoon look built in.

Coordinates are SVG's (y down, origin top left). Every filled shape gets the shared outline colour and
width from style.py, round joins, and optional two-tone shading: the shape is filled with its shade
colour and a copy of it, shifted up and to the left and clipped to the shape, is filled with the base
colour, which leaves a soft darker rim along the lower right.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from style import OUTLINE, OUTLINE_WIDTH, PALETTE  # noqa: E402

C = PALETTE


def fmt(v: float) -> str:
    return f"{v:.2f}".rstrip("0").rstrip(".")


# ---- path data for basic shapes -------------------------------------------------------------

def circle_d(cx, cy, r):
    return ellipse_d(cx, cy, r, r)


def ellipse_d(cx, cy, rx, ry):
    return (f"M{fmt(cx - rx)},{fmt(cy)} a{fmt(rx)},{fmt(ry)} 0 1,0 {fmt(2 * rx)},0 "
            f"a{fmt(rx)},{fmt(ry)} 0 1,0 {fmt(-2 * rx)},0 Z")


def rrect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{fmt(x + r)},{fmt(y)} H{fmt(x + w - r)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + w)},{fmt(y + r)} "
            f"V{fmt(y + h - r)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + w - r)},{fmt(y + h)} H{fmt(x + r)} "
            f"A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x)},{fmt(y + h - r)} V{fmt(y + r)} "
            f"A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + r)},{fmt(y)} Z")


def poly_d(points, closed=True):
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def smooth_d(points, closed=True):
    """A closed (or open) Catmull-Rom curve through the points, as cubic Beziers."""
    n = len(points)
    pts = list(points)
    d = f"M{fmt(pts[0][0])},{fmt(pts[0][1])}"
    count = n if closed else n - 1
    for i in range(count):
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} {fmt(p2[0])},{fmt(p2[1])}"
    return d + (" Z" if closed else "")


def star_d(cx, cy, r_out, r_in, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly_d(pts)


def rotate_pt(x, y, cx, cy, deg):
    a = math.radians(deg)
    dx, dy = x - cx, y - cy
    return cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a)


# ---- the document -----------------------------------------------------------------------------

class Svg:
    """One picture. `w` x `h` is the PNG size; `scale` draws in units that many times larger."""

    def __init__(self, w, h, scale=1.0):
        self.w, self.h, self.scale = w, h, scale
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, prefix="i"):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def raw(self, text):
        self.body.append(text)

    def group(self, transform):
        self.body.append(f'<g transform="{transform}">')

    def end(self):
        self.body.append("</g>")

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("g")
        s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"/>' for o, c in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.uid("g")
        s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}" stop-opacity="{op}"/>' for o, c, op in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>')
        return f"url(#{gid})"

    def fill(self, d, colour, opacity=1.0):
        """A flat shape without outline."""
        op = "" if opacity >= 1 else f' opacity="{fmt(opacity)}"'
        self.body.append(f'<path d="{d}" fill="{colour}"{op}/>')

    def line(self, d, colour=OUTLINE, width=OUTLINE_WIDTH, opacity=1.0):
        """An open stroke with round ends."""
        op = "" if opacity >= 1 else f' opacity="{fmt(opacity)}"'
        self.body.append(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{fmt(width)}" '
                         f'stroke-linecap="round" stroke-linejoin="round"{op}/>')

    def shape(self, d, base, shade=None, shift=(7, 8), outline=True, highlight=None, width=OUTLINE_WIDTH):
        """A filled shape with outline; `shade` adds the two-tone rim, `highlight` a glossy spot d."""
        if shade:
            cid = self.uid("c")
            self.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
            self.body.append(f'<path d="{d}" fill="{shade}"/>')
            self.body.append(f'<g clip-path="url(#{cid})"><path d="{d}" fill="{base}" '
                             f'transform="translate({fmt(-shift[0])},{fmt(-shift[1])})"/></g>')
        else:
            self.body.append(f'<path d="{d}" fill="{base}"/>')
        if highlight:
            self.body.append(f'<path d="{highlight}" fill="#ffffff" opacity="0.55"/>')
        if outline:
            self.line(d, width=width)

    def text(self):
        s = self.scale
        inner = "".join(self.body)
        if s != 1:
            inner = f'<g transform="scale({fmt(1 / s)})">{inner}</g>'
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}"><defs>{"".join(self.defs)}</defs>{inner}</svg>\n')
