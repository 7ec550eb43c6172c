"""Small helpers for writing SVG by hand: elements, outline paths, blobs and sparkles.

Car pictures are drawn in the car layer's own coordinates (y up, as the game places sprites);
`document` flips them into the picture's canvas, so a point of the layout table can be used as is.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from style import OUTLINE, OUTLINE_WIDTH, PALETTE  # noqa: E402  (shared palette of the game)

DETAIL_WIDTH = OUTLINE_WIDTH * 0.6  # inner lines (door seams, scratches) stay thinner than outlines


def fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def element(tag, children=None, **attrs):
    """One SVG element; attribute names use '_' for '-' (stroke_width -> stroke-width)."""
    text = " ".join(f'{k.rstrip("_").replace("_", "-")}="{fmt(v)}"' for k, v in attrs.items() if v is not None)
    if not children:
        return f"<{tag} {text}/>"
    inner = "\n".join(children) if isinstance(children, (list, tuple)) else children
    return f"<{tag} {text}>\n{inner}\n</{tag}>"


def group(children, **attrs):
    return element("g", list(children), **attrs)


def path(d, **attrs):
    return element("path", d=d, **attrs)


def circle(cx, cy, r, **attrs):
    return element("circle", cx=cx, cy=cy, r=r, **attrs)


def ellipse(cx, cy, rx, ry, **attrs):
    return element("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **attrs)


def outlined(**attrs):
    """Attributes of a filled shape with the game's dark rounded outline."""
    base = dict(stroke=OUTLINE, stroke_width=OUTLINE_WIDTH, stroke_linejoin="round", stroke_linecap="round")
    base.update(attrs)
    return base


class Shape:
    """A closed outline made of line and cubic segments, in layer coordinates.

    Built as Shape((x, y)).line((x, y)).curve((c1), (c2), (end)); keeps both the SVG path and a
    sampled polygon, so pictures can test whether a point lies inside the outline.
    """

    def __init__(self, start):
        self.segments = [("M", start)]
        self.points = [start]

    def line(self, p):
        self.segments.append(("L", p))
        self.points.append(p)
        return self

    def curve(self, c1, c2, p):
        p0 = self.points[-1]
        self.segments.append(("C", c1, c2, p))
        for i in range(1, 17):
            t = i / 16
            a, b, c, d = (1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3
            self.points.append((a * p0[0] + b * c1[0] + c * c2[0] + d * p[0],
                                a * p0[1] + b * c1[1] + c * c2[1] + d * p[1]))
        return self

    def d(self):
        parts = []
        for seg in self.segments:
            parts.append(seg[0] + " " + " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in seg[1:]))
        return " ".join(parts) + " Z"

    def bounds(self):
        xs = [p[0] for p in self.points]
        ys = [p[1] for p in self.points]
        return min(xs), min(ys), max(xs), max(ys)

    def contains(self, x, y):
        inside = False
        pts = self.points
        for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                inside = not inside
        return inside

    def distance_to_edge(self, x, y):
        best = float("inf")
        pts = self.points
        for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]):
            dx, dy = x2 - x1, y2 - y1
            t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy or 1)))
            best = min(best, math.hypot(x - x1 - t * dx, y - y1 - t * dy))
        return best


def smooth_closed_d(points):
    """A smooth closed path through the points (Catmull-Rom turned into cubic segments)."""
    n = len(points)
    d = [f"M {fmt(float(points[0][0]))},{fmt(float(points[0][1]))}"]
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append("C " + " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in (c1, c2, p2)))
    return " ".join(d) + " Z"


def blob_d(cx, cy, r, rng, lumps=9, wobble=0.28, squash=1.0):
    """An irregular round splotch (mud, oil) of about radius r."""
    pts = []
    for i in range(lumps):
        a = 2 * math.pi * i / lumps + rng.uniform(-0.2, 0.2)
        rr = r * (1 + rng.uniform(-wobble, wobble))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * squash))
    return smooth_closed_d(pts)


def sparkle_d(cx, cy, r, waist=0.22):
    """A four-pointed twinkle star."""
    w = r * waist
    return (f"M {fmt(cx)},{fmt(cy + r)} Q {fmt(cx + w)},{fmt(cy + w)} {fmt(cx + r)},{fmt(cy)} "
            f"Q {fmt(cx + w)},{fmt(cy - w)} {fmt(cx)},{fmt(cy - r)} "
            f"Q {fmt(cx - w)},{fmt(cy - w)} {fmt(cx - r)},{fmt(cy)} "
            f"Q {fmt(cx - w)},{fmt(cy + w)} {fmt(cx)},{fmt(cy + r)} Z")


def document(width, height, content, defs=(), centre=None):
    """A whole picture. With `centre` = the layer point placed at the canvas centre, the content
    is in layer coordinates (y up); without it, in plain picture coordinates (y down)."""
    body = list(content)
    if centre is not None:
        cx, cy = centre
        body = [group(body, transform=f"matrix(1 0 0 -1 {fmt(width / 2 - cx)} {fmt(height / 2 + cy)})")]
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{fmt(width)}" height="{fmt(height)}" viewBox="0 0 {fmt(width)} {fmt(height)}">']
    if defs:
        parts.append(element("defs", list(defs)))
    parts.extend(body)
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


__all__ = ["OUTLINE", "OUTLINE_WIDTH", "PALETTE", "DETAIL_WIDTH", "element", "group", "path", "circle",
           "ellipse", "outlined", "Shape", "smooth_closed_d", "blob_d", "sparkle_d",
           "document", "fmt"]
