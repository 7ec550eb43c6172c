"""Pictures shared by every car: tyres (round, flat, soft, pumped), tyre dirt and water, soap foam,
scratches, dents, the oil filler cap, and the poured oil at each car's filler.

Tyre pictures all use one square canvas so the dirt and water sprites (children of the tyre) stay
put when the game swaps the tyre picture while pumping.
"""
import math
import random

import layout
from body_layers import droplet
from svgkit import (DETAIL_WIDTH, OUTLINE, PALETTE, blob_d, circle, document, element, ellipse, group, outlined,
                    path, smooth_closed_d, sparkle_d)

TIRE_CANVAS = 160
TIRE_RADIUS = 66          # centre to outside of the outline
C = TIRE_CANVAS / 2       # tyre centre in its picture (y down)
DIRT_DROP = 5             # the game puts the tyre's dirt 5 points above the tyre centre


def _rubber(outline_d, rim_y, rim_r, clip_id="rubber"):
    """A tyre: rubber with tread notches, a white rim and a hub with five bolts."""
    parts = [path(outline_d, **outlined(fill=PALETTE["dark"]))]
    parts.append(element("clipPath", [path(outline_d)], id=clip_id))
    notches = []
    for i in range(18):
        a = 2 * math.pi * i / 18
        notches.append(path(f"M {C + 56 * math.cos(a):.1f},{rim_y + 56 * math.sin(a):.1f} "
                            f"L {C + 70 * math.cos(a):.1f},{rim_y + 70 * math.sin(a):.1f}",
                            stroke=OUTLINE, stroke_width=DETAIL_WIDTH + 1, stroke_linecap="round"))
    notches.append(path(f"M {C - 44},{rim_y - 28} A 52 52 0 0 1 {C + 10},{rim_y - 52}", fill="none",
                        stroke=PALETTE["white"], stroke_width=6, stroke_linecap="round", opacity=0.25))
    parts.append(group(notches, clip_path=f"url(#{clip_id})"))
    parts.append(circle(C, rim_y, rim_r, **outlined(fill=PALETTE["white"])))
    parts.append(path(f"M {C - rim_r * 0.7},{rim_y + rim_r * 0.7} A {rim_r} {rim_r} 0 0 0 {C + rim_r * 0.7},"
                      f"{rim_y - rim_r * 0.7} A {rim_r * 0.8} {rim_r * 0.8} 0 0 1 {C - rim_r * 0.7},"
                      f"{rim_y + rim_r * 0.7} Z", fill=PALETTE["grey"]))
    parts.append(circle(C, rim_y, rim_r * 0.42, **outlined(fill=PALETTE["grey"], stroke_width=DETAIL_WIDTH)))
    for i in range(5):
        a = 2 * math.pi * i / 5 - math.pi / 2
        parts.append(circle(C + rim_r * 0.66 * math.cos(a), rim_y + rim_r * 0.66 * math.sin(a), 3.6, fill=OUTLINE))
    return parts


def _round_d(r=TIRE_RADIUS - 2.5):
    return f"M {C - r},{C} A {r} {r} 0 1 1 {C + r},{C} A {r} {r} 0 1 1 {C - r},{C} Z"


def _squashed_d(top, bulge):
    """A tyre sagging on the road: lower top, flat bottom on the same ground, sides bulging out."""
    ground = C + TIRE_RADIUS - 2.5
    r = TIRE_RADIUS - 2.5
    right = [(C + r * 0.74, C - top * 0.7), (C + r + (bulge - r) * 0.35, C + 4), (C + bulge, ground - 22),
             (C + bulge - 18, ground)]
    left = [(2 * C - x, y) for x, y in reversed(right)]
    return smooth_closed_d([(C, C - top)] + right + [(C, ground + 0.5)] + left)


def tire_content(clip_id="rubber"):
    """The plain tyre, in its picture's coordinates (centre at (C, C), y down)."""
    return _rubber(_round_d(), C, 34, clip_id)


def tire_svg():
    return document(TIRE_CANVAS, TIRE_CANVAS, tire_content())


def flat_tire_svg():
    folds = [path(f"M {C + s * 50},{C + 36} q {s * 10},8 {s * 4},22", fill="none", stroke=OUTLINE,
                  stroke_width=DETAIL_WIDTH, stroke_linecap="round") for s in (-1, 1)]
    return document(TIRE_CANVAS, TIRE_CANVAS, _rubber(_squashed_d(46, 76), C + 16, 30) + folds)


def soft_tire_svg():
    return document(TIRE_CANVAS, TIRE_CANVAS, _rubber(_squashed_d(58, 70), C + 6, 33))


def pumped_tire_svg():
    """Just right: round and firm, with a twinkle."""
    extra = [path(sparkle_d(C + 44, C - 46, 16), fill=PALETTE["shine"], stroke=PALETTE["yellow_shade"],
                  stroke_width=2, stroke_linejoin="round")]
    return document(TIRE_CANVAS, TIRE_CANVAS, _rubber(_round_d(), C, 36) + extra)


def tire_dirt_svg():
    rng = random.Random(7)
    cy = C + DIRT_DROP
    clip = element("clipPath", [circle(C, cy, TIRE_RADIUS - 1)], id="tyre")
    mud = [path(f"M 0,{cy + 20} Q {C},{cy + 4} {TIRE_CANVAS},{cy + 24} L {TIRE_CANVAS},{TIRE_CANVAS} L 0,{TIRE_CANVAS} Z",
                fill=PALETTE["mud"], stroke=PALETTE["brown_shade"], stroke_width=DETAIL_WIDTH)]
    for a in (200, 250, 300, 340, 20, 130):
        r = rng.uniform(36, 56)
        x, y = C + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))
        mud.append(path(blob_d(x, y, rng.uniform(9, 15), rng), fill=PALETTE[rng.choice(("mud", "brown"))],
                        stroke=PALETTE["brown_shade"], stroke_width=DETAIL_WIDTH))
    return document(TIRE_CANVAS, TIRE_CANVAS, [group(mud, clip_path="url(#tyre)")], defs=[clip])


def tire_water_svg():
    rng = random.Random(8)
    clip = element("clipPath", [circle(C, C, TIRE_RADIUS - 1)], id="tyre")
    wet = [circle(C, C, TIRE_RADIUS, fill=PALETTE["water"], opacity=0.35),
           path(f"M {C - 50},{C + 10} A 50 50 0 0 1 {C - 10},{C - 50}", fill="none", stroke=PALETTE["white"],
                stroke_width=8, stroke_linecap="round", opacity=0.6)]
    drops = []
    for i in range(9):
        a = 2 * math.pi * i / 9 + rng.uniform(-0.2, 0.2)
        r = rng.uniform(20, 56)
        drops.append(droplet(C + r * math.cos(a), C + r * math.sin(a), rng.uniform(4, 7)))
    wet.append(group(drops, transform=f"matrix(1 0 0 -1 0 {TIRE_CANVAS})"))  # droplets are drawn y up
    return document(TIRE_CANVAS, TIRE_CANVAS, [group(wet, clip_path="url(#tyre)")], defs=[clip])


def bubble_svg():
    """A little cluster of soap foam."""
    size = 84
    foam = []
    for x, y, r in ((46, 46, 27), (20, 28, 14), (64, 18, 11), (18, 62, 10), (70, 66, 9)):
        foam.append(circle(x, y, r, fill=PALETTE["white"], stroke=PALETTE["blue"], stroke_width=DETAIL_WIDTH,
                           opacity=0.95))
        foam.append(path(f"M {x + r * 0.75},{y - r * 0.1} A {r * 0.8} {r * 0.8} 0 0 1 {x - r * 0.1},{y + r * 0.75}",
                         fill="none", stroke=PALETTE["sky_deep"], stroke_width=r * 0.22, stroke_linecap="round"))
        foam.append(ellipse(x - r * 0.38, y - r * 0.38, r * 0.26, r * 0.16, fill=PALETTE["sky"],
                            transform=f"rotate(-45 {x - r * 0.38} {y - r * 0.38})"))
    foam.append(path("M 30,52 A 18 18 0 0 1 44,30", fill="none", stroke=PALETTE["pink"], stroke_width=3,
                     stroke_linecap="round", opacity=0.6))
    return document(size, size, foam)


def _jagged(rng, x0, y0, x1, y1, kinks):
    pts = [(x0, y0)]
    for i in range(1, kinks):
        t = i / kinks
        pts.append((x0 + (x1 - x0) * t + rng.uniform(-3, 3), y0 + (y1 - y0) * t + rng.choice((-5, 5))))
    pts.append((x1, y1))
    return "M " + " L ".join(f"{x:.1f},{y:.1f}" for x, y in pts)


SCRATCH_LINES = {
    1: [(12, 22, 88, 40), (18, 38, 80, 54)],
    2: [(14, 52, 86, 14), (26, 58, 74, 32), (10, 34, 40, 22)],
    3: [(10, 18, 90, 28), (12, 34, 86, 42), (16, 50, 82, 58)],
    4: [(14, 14, 84, 56), (30, 10, 90, 38), (10, 40, 54, 60), (46, 12, 60, 26)],
}


def scratch_svg(number):
    """Scratched paint: light jagged gashes with dark edges, readable on every body colour and glass."""
    rng = random.Random(number)
    lines = []
    for x0, y0, x1, y1 in SCRATCH_LINES[number]:
        d = _jagged(rng, x0, y0, x1, y1, 5)
        lines.append(path(d, fill="none", stroke=OUTLINE, stroke_width=8, stroke_linecap="round",
                          stroke_linejoin="round", opacity=0.75))
        lines.append(path(d, fill="none", stroke=PALETTE["cream"], stroke_width=3.5, stroke_linecap="round",
                          stroke_linejoin="round"))
    return document(100, 70, lines)


def dent_svg(number):
    """A dent: a shallow pressed-in hollow in the panel, shaded like a dish (shadow under its upper
    rim, light along its lower rim) with two soft creases; no cracks, so it never reads as a hole."""
    rng = random.Random(50 + number)
    cx, cy = 45, 36
    r = 30 if number == 5 else 26
    squash = 0.78 if number == 5 else 0.95
    d = blob_d(cx, cy, r, rng, lumps=11, wobble=0.12, squash=squash)
    ry = r * squash
    parts = [
        path(d, fill=OUTLINE, opacity=0.1),
        # the upper inside edge in shadow, the lower one catching the light
        path(f"M {cx - r * 0.8:.1f},{cy - ry * 0.2:.1f} Q {cx:.1f},{cy - ry * 1.05:.1f} {cx + r * 0.8:.1f},{cy - ry * 0.2:.1f}",
             fill="none", stroke=OUTLINE, stroke_width=6, stroke_linecap="round", opacity=0.35),
        path(f"M {cx - r * 0.75:.1f},{cy + ry * 0.35:.1f} Q {cx:.1f},{cy + ry * 1.1:.1f} {cx + r * 0.75:.1f},{cy + ry * 0.35:.1f}",
             fill="none", stroke=PALETTE["white"], stroke_width=5, stroke_linecap="round", opacity=0.85),
        path(f"M {cx - 12},{cy - 2} Q {cx - 2},{cy + 4} {cx + 8},{cy - 4} M {cx - 6},{cy + 9} Q {cx + 4},{cy + 13} {cx + 12},{cy + 7}",
             fill="none", stroke=OUTLINE, stroke_width=DETAIL_WIDTH * 0.7, stroke_linecap="round", opacity=0.4),
    ]
    turn = {5: 0, 6: -24}[number]  # the second dent leans, so the two do not look stamped
    return document(90, 72, [group(parts, transform=f"rotate({turn} {cx} {cy})")])


def oil_drop_d(x, y, r):
    """A drop shape pointing up, in picture coordinates (y down)."""
    return (f"M {x},{y - r * 1.7} C {x + r * 0.5},{y - r} {x + r},{y - r * 0.4} {x + r},{y} "
            f"A {r} {r} 0 0 1 {x - r},{y} C {x - r},{y - r * 0.4} {x - r * 0.5},{y - r} {x},{y - r * 1.7} Z")


def oil_track_svg():
    """The oil filler cap on the body, marked with an oil drop."""
    size = 68
    c = size / 2
    parts = [
        circle(c, c, 27, **outlined(fill=PALETTE["grey"])),
        circle(c, c, 19, fill=PALETTE["grey_shade"], stroke=OUTLINE, stroke_width=DETAIL_WIDTH),
        path(oil_drop_d(c, c + 4, 9), **outlined(fill=PALETTE["orange_shade"], stroke_width=DETAIL_WIDTH)),
        ellipse(c - 3, c + 3, 2.5, 3.5, fill=PALETTE["white"]),
    ]
    return document(size, size, parts)


OIL_CANVAS = (160, 200)


def oil_spot_svg(model):
    """Oil poured at this car's filler: a glossy puddle on the cap and drips running down the body."""
    n = model.number
    tx, ty = layout.OIL_TRACK[n]
    rng = random.Random(500 + n)
    drips = []
    for dx, length in ((-18, 58), (4, 84), (22, 44)):
        x = tx + dx
        drips.append(f"M {x - 7},{ty} L {x - 6},{ty - length} A 6 6 0 0 1 {x + 6},{ty - length} L {x + 7},{ty} Z")
    oil = [path(" ".join(drips), fill=PALETTE["orange_shade"], stroke=PALETTE["brown_shade"],
                stroke_width=DETAIL_WIDTH, stroke_linejoin="round"),
           path(blob_d(tx, ty, 34, rng, lumps=12, wobble=0.1, squash=0.8), fill=PALETTE["orange_shade"],
                stroke=PALETTE["brown_shade"], stroke_width=DETAIL_WIDTH),
           path(blob_d(tx - 4, ty + 6, 18, rng, lumps=8, wobble=0.15), fill=PALETTE["orange"], opacity=0.9),
           ellipse(tx - 12, ty + 14, 8, 5, fill=PALETTE["white"], opacity=0.85,
                   transform=f"rotate(-30 {tx - 12} {ty + 14})")]
    w, h = OIL_CANVAS
    defs = [element("clipPath", [path(model.outline.d())], id="body")]
    return document(w, h, [group(oil, clip_path="url(#body)")], defs=defs, centre=layout.OIL_SPOT[n])
