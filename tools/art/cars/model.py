"""What a car model is made of, and the small body parts every model uses.

All coordinates are the car layer's (y up), so the model is drawn right where the layout table
puts its tyres, marks and bubbles.
"""
from dataclasses import dataclass, field

import layout
from svgkit import DETAIL_WIDTH, OUTLINE, PALETTE, Shape, circle, ellipse, outlined, path

WELL_RADIUS = 77  # wheel arch around a tyre of radius 66: a dark rim shows round the tyre


@dataclass
class Model:
    number: int
    body: str                      # palette name of the paint
    shade: str                     # palette name of its shaded tone
    outline: Shape                 # silhouette of the body
    belt: float                    # below this height the body is in its shaded tone
    bottom: float                  # height of the body's lower edge between the wheels
    windows: list = field(default_factory=list)
    eyes: list = field(default_factory=list)   # (x, y) of each eye, looking forward (+x)
    eye_size: float = 17
    paint: list = field(default_factory=list)  # stripes and seams, clipped to the body
    parts: list = field(default_factory=list)  # lights, bumpers, handles drawn over the body

    @property
    def centre(self):
        return layout.CENTRE_X, layout.BODY[self.number]

    @property
    def shine_centre(self):
        return layout.CENTRE_X, layout.SHINE[self.number]

    @property
    def tires(self):
        return layout.TIRES[self.number]


def shape(start, *segments):
    """Shape from a start point and segments: a 1-tuple is a line, a 3-tuple a cubic curve."""
    s = Shape(start)
    for seg in segments:
        if len(seg) == 1:
            s.line(seg[0])
        else:
            s.curve(*seg)
    return s


def rounded_rect(x0, y0, x1, y1, r):
    k = r * 0.45
    return shape((x0 + r, y0),
                 ((x1 - r, y0),), ((x1 - k, y0), (x1, y0 + k), (x1, y0 + r)),
                 ((x1, y1 - r),), ((x1, y1 - k), (x1 - k, y1), (x1 - r, y1)),
                 ((x0 + r, y1),), ((x0 + k, y1), (x0, y1 - k), (x0, y1 - r)),
                 ((x0, y0 + r),), ((x0, y0 + k), (x0 + k, y0), (x0 + r, y0)))


def seam(d):
    """A panel line (door edge, bonnet edge)."""
    return path(d, fill="none", stroke=OUTLINE, stroke_width=DETAIL_WIDTH, stroke_linecap="round",
                stroke_linejoin="round", opacity=0.75)


def headlight(x, y, r=16):
    return "\n".join([
        circle(x, y, r, **outlined(fill=PALETTE["yellow"])),
        circle(x + r * 0.25, y + r * 0.3, r * 0.38, fill=PALETTE["white"]),
    ])


def taillight(x0, y0, x1, y1, colour="orange"):
    return "\n".join([
        path(rounded_rect(x0, y0, x1, y1, min(x1 - x0, y1 - y0) * 0.45).d(), **outlined(fill=PALETTE[colour])),
        path(rounded_rect(x0 + 4, y1 - 10, x1 - 4, y1 - 5, 2).d(), fill=PALETTE["white"], opacity=0.6),
    ])


def bumper(x0, y0, x1, y1):
    return "\n".join([
        path(rounded_rect(x0, y0, x1, y1, (y1 - y0) * 0.48).d(), **outlined(fill=PALETTE["grey"])),
        path(rounded_rect(x0 + 6, y0 + 4, x1 - 6, y0 + (y1 - y0) * 0.4, 3).d(), fill=PALETTE["grey_shade"]),
    ])


def handle(x, y, w=30):
    return path(rounded_rect(x - w / 2, y - 5, x + w / 2, y + 5, 4.5).d(),
                **outlined(fill=PALETTE["grey"], stroke_width=DETAIL_WIDTH))


def smile(x, y, w=34):
    """A happy mouth on the car's nose (the car faces right)."""
    return path(f"M {x - w / 2},{y + 4} Q {x},{y - w * 0.45} {x + w / 2},{y + 4}", fill="none", stroke=OUTLINE,
                stroke_width=DETAIL_WIDTH + 1, stroke_linecap="round")


def glass_glint(shape_, strength=0.75):
    """Two white slashes across a window."""
    x0, y0, x1, y1 = shape_.bounds()
    w, h = x1 - x0, y1 - y0
    a = (x0 + w * 0.18, y0 + h * 0.15)
    return "\n".join([
        path(f"M {a[0]},{a[1]} l {h * 0.45},{h * 0.7}", stroke=PALETTE["white"], stroke_width=9,
             stroke_linecap="round", opacity=strength),
        path(f"M {a[0] + 22},{a[1]} l {h * 0.3},{h * 0.46}", stroke=PALETTE["white"], stroke_width=5,
             stroke_linecap="round", opacity=strength),
    ])


def eye(x, y, r):
    """A friendly eye looking ahead, in layer coordinates (y up)."""
    return "\n".join([
        ellipse(x, y, r * 0.86, r, **outlined(fill=PALETTE["white"])),
        circle(x + r * 0.3, y - r * 0.08, r * 0.5, fill=OUTLINE),
        circle(x + r * 0.45, y + r * 0.2, r * 0.18, fill=PALETTE["white"]),
    ])


__all__ = ["Model", "shape", "rounded_rect", "seam", "headlight", "taillight", "bumper", "handle", "smile",
           "glass_glint", "eye", "WELL_RADIUS"]
