"""The five pictures that share one canvas per car: body, dirt, shine, wet look and running water.

Each canvas is centred on the point where the car layer places the picture, so all layers line up
and the tyres, marks and bubbles of the layout table fall on the body. Content is drawn in the
car layer's coordinates (y up) and flipped into the canvas by `svgkit.document`.
"""
import math
import random

from model import WELL_RADIUS, eye, glass_glint
from svgkit import (DETAIL_WIDTH, OUTLINE, OUTLINE_WIDTH, PALETTE, blob_d, circle, document, element, ellipse,
                    group, outlined, path, sparkle_d)

MARGIN = 20          # room round the silhouette for the outline, bumpers and roof parts
FAR = 3000           # big enough to cover any canvas


def canvas_size(model):
    """One canvas for all five layers: wide and tall enough round both the body and shine centres."""
    x0, y0, x1, y1 = model.outline.bounds()
    cx = model.centre[0]
    half_w = max(cx - x0, x1 - cx) + MARGIN
    half_h = max(max(cy - y0, y1 - cy) for cy in (model.centre[1], model.shine_centre[1])) + MARGIN
    return 2 * math.ceil(half_w), 2 * math.ceil(half_h)


def layer_defs(model):
    """Clip to the silhouette, and a mask of the painted body (silhouette without the wheel arches)."""
    d = model.outline.d()
    wells = [circle(x, y, WELL_RADIUS, fill="black") for x, y in model.tires]
    return [
        element("clipPath", [path(d)], id="body"),
        element("mask", [path(d, fill="white")] + wells, id="paint", maskUnits="userSpaceOnUse",
                x=-FAR, y=-FAR, width=2 * FAR, height=2 * FAR),
        element("clipPath", [element("rect", x=-FAR, y=model.belt + 30, width=2 * FAR, height=FAR)], id="upper"),
    ]


def _picture(model, content, shine=False):
    w, h = canvas_size(model)
    centre = model.shine_centre if shine else model.centre
    return document(w, h, content, defs=layer_defs(model), centre=centre)


def _in_paint(model, x, y, edge):
    """True when (x, y) lies on the painted body at least `edge` away from its outline and arches."""
    if not model.outline.contains(x, y) or model.outline.distance_to_edge(x, y) < edge:
        return False
    return all(math.hypot(x - tx, y - ty) > WELL_RADIUS + edge for tx, ty in model.tires)


def scatter(model, rng, count, edge, avoid=(), spacing=0.0):
    """Random points on the painted body, kept clear of the edge, of `avoid` circles and of each other."""
    x0, y0, x1, y1 = model.outline.bounds()
    points = []
    for _ in range(count * 200):
        if len(points) == count:
            break
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        if not _in_paint(model, x, y, edge):
            continue
        if any(math.hypot(x - ax, y - ay) < ar for ax, ay, ar in avoid):
            continue
        if any(math.hypot(x - px, y - py) < spacing for px, py in points):
            continue
        points.append((x, y))
    return points


def body_content(model):
    """The painted body with windows, face and arches; the tyres are separate sprites on top."""
    d = model.outline.d()
    paint = [
        element("rect", x=-FAR, y=-FAR, width=2 * FAR, height=FAR + model.belt, fill=PALETTE[model.shade]),
        group([path(d, fill="none", stroke=PALETTE["white"], stroke_width=22, opacity=0.28)], clip_path="url(#upper)"),
    ] + model.paint
    paint += [circle(x, y, WELL_RADIUS, fill=PALETTE["dark"]) for x, y in model.tires]
    paint += [circle(x, y + 6, WELL_RADIUS - 12, fill=OUTLINE, opacity=0.5) for x, y in model.tires]
    windows = []
    for i, win in enumerate(model.windows):
        windows.append(path(win.d(), **outlined(fill=PALETTE["glass"])))
        windows.append(element("clipPath", [path(win.d())], id=f"win{i}"))
        windows.append(group([glass_glint(win)], clip_path=f"url(#win{i})"))
    arches = [circle(x, y, WELL_RADIUS, fill="none", stroke=OUTLINE, stroke_width=OUTLINE_WIDTH)
              for x, y in model.tires]
    return ([path(d, fill=PALETTE[model.body])]
            + [group(paint, clip_path="url(#body)")]
            + windows
            + [eye(x, y, model.eye_size) for x, y in model.eyes]
            + model.parts
            + [group(arches, clip_path="url(#body)")]
            + [path(d, **outlined(fill="none"))])


def body_svg(model):
    return _picture(model, body_content(model))


def _mud_band(model, rng):
    """Mud splashed up from the road along the lower body, with a wavy top edge."""
    x0, _, x1, _ = model.outline.bounds()
    top = [(x, model.bottom + 42 + rng.uniform(-16, 16)) for x in range(int(x0) - 30, int(x1) + 60, 34)]
    d = f"M {top[0][0]},{model.bottom - 60} L {top[0][0]},{top[0][1]:.1f}"
    for (xa, ya), (xb, yb) in zip(top, top[1:]):
        d += f" Q {xa + 17},{ya + rng.choice((-14, 14)):.1f} {xb},{yb:.1f}"
    d += f" L {top[-1][0]},{model.bottom - 60} Z"
    drops = [circle(x + rng.uniform(-8, 8), y + rng.uniform(14, 30), rng.uniform(4, 8), fill=PALETTE["mud"])
             for x, y in top[::2]]
    return [path(d, fill=PALETTE["mud"], stroke=PALETTE["brown_shade"], stroke_width=DETAIL_WIDTH)] + drops


def dirt_svg(model):
    rng = random.Random(100 + model.number)
    eyes = [(x, y, model.eye_size + 26) for x, y in model.eyes]
    splotches = []
    for x, y in scatter(model, rng, 16, 14, avoid=eyes, spacing=55):
        r = rng.uniform(12, 26)
        tone = rng.choice(("mud", "brown"))
        splotches.append(path(blob_d(x, y, r, rng), fill=PALETTE[tone], stroke=PALETTE["brown_shade"],
                              stroke_width=DETAIL_WIDTH))
        for _ in range(3):
            a = rng.uniform(0, 2 * math.pi)
            splotches.append(circle(x + math.cos(a) * r * 1.6, y + math.sin(a) * r * 1.6, rng.uniform(3, 6),
                                    fill=PALETTE[tone]))
    return _picture(model, [group(_mud_band(model, rng) + splotches, mask="url(#paint)")])


def _streaks(model, colour, opacity, widths=(46, 22, 30)):
    """Slanted gloss bands across the body."""
    x0, y0, x1, y1 = model.outline.bounds()
    out = []
    for i, w in enumerate(widths):
        x = x0 + (x1 - x0) * (0.2 + 0.27 * i)
        drop = (y1 - y0) + 80
        out.append(path(f"M {x:.1f},{y1 + 40} l {w},0 l {-drop * 0.45:.1f},{-drop} l {-w},0 Z",
                        fill=PALETTE[colour], opacity=opacity))
    return out


def shine_svg(model):
    rng = random.Random(200 + model.number)
    d = model.outline.d()
    gloss = _streaks(model, "white", 0.3) + [
        group([path(d, fill="none", stroke=PALETTE["white"], stroke_width=14, opacity=0.55)], clip_path="url(#upper)"),
    ]
    stars = []
    for x, y in scatter(model, rng, 9, 22, spacing=90):
        r = rng.uniform(14, 26)
        stars.append(path(sparkle_d(x, y, r), fill=PALETTE["shine"], stroke=PALETTE["yellow_shade"],
                          stroke_width=2, stroke_linejoin="round"))
        stars.append(circle(x + r * 0.9, y + r * 0.8, r * 0.16, fill=PALETTE["white"], stroke=PALETTE["yellow_shade"],
                            stroke_width=1.5))
    return _picture(model, [group(gloss, mask="url(#paint)")] + stars, shine=True)


def droplet(x, y, r):
    """A round water drop with a glint."""
    return "\n".join([
        ellipse(x, y, r, r * 1.15, fill=PALETTE["water_light"], stroke=PALETTE["blue_shade"], stroke_width=2,
                opacity=0.95),
        ellipse(x - r * 0.35, y + r * 0.4, r * 0.32, r * 0.24, fill=PALETTE["white"]),
    ])


def water_svg(model):
    rng = random.Random(300 + model.number)
    wet = [element("rect", x=-FAR, y=-FAR, width=2 * FAR, height=2 * FAR, fill=PALETTE["water"], opacity=0.3)]
    wet += _streaks(model, "water_light", 0.35, widths=(30, 16, 22))
    drops = [droplet(x, y, rng.uniform(5, 10)) for x, y in scatter(model, rng, 30, 12, spacing=40)]
    return _picture(model, [group(wet + drops, mask="url(#paint)")])


def _stream(x, top, bottom, rng):
    """One trickle of water from `top` down to `bottom`, wobbling a little, with a drop at its end."""
    w = rng.uniform(10, 16)
    steps = 10
    ys = [top + (bottom - top) * i / steps for i in range(steps + 1)]
    wob = [4 * math.sin(i * 1.3 + x) for i in range(steps + 1)]
    left = [(x + o - w / 2 * (0.6 + 0.4 * i / steps), y) for i, (o, y) in enumerate(zip(wob, ys))]
    right = [(x + o + w / 2 * (0.6 + 0.4 * i / steps), y) for i, (o, y) in enumerate(zip(wob, ys))]
    d = "M " + " L ".join(f"{px:.1f},{py:.1f}" for px, py in left + right[::-1]) + " Z"
    core = "M " + " L ".join(f"{x + o - w * 0.15:.1f},{y:.1f}" for o, y in zip(wob[:-1], ys[:-1]))
    head = (x + wob[-1], bottom)
    return [path(d, fill=PALETTE["water_light"], opacity=0.6, stroke=PALETTE["blue"], stroke_width=2,
                 stroke_linejoin="round"),
            circle(head[0], head[1], w * 0.75, fill=PALETTE["water"], opacity=0.75, stroke=PALETTE["blue_shade"],
                   stroke_width=1.5),
            circle(head[0] - w * 0.25, head[1] + w * 0.2, w * 0.22, fill=PALETTE["white"]),
            path(core, fill="none", stroke=PALETTE["white"], stroke_width=3, opacity=0.75, stroke_linecap="round")]


def drip(x, y, r):
    """A drop hanging from the body's lower edge (point up)."""
    return path(f"M {x},{y + r * 2.2} C {x + r * 0.4},{y + r} {x + r},{y + r * 0.5} {x + r},{y} "
                f"A {r} {r} 0 0 0 {x - r},{y} C {x - r},{y + r * 0.5} {x - r * 0.4},{y + r} {x},{y + r * 2.2} Z",
                fill=PALETTE["water"], stroke=PALETTE["blue_shade"], stroke_width=2, opacity=0.9)


def water_down_svg(model):
    rng = random.Random(400 + model.number)
    x0, y0, x1, y1 = model.outline.bounds()
    streams, drips = [], []
    x = x0 + 24
    while x < x1 - 16:
        long_one = rng.random() < 0.55
        end = model.bottom + (rng.uniform(6, 24) if long_one else rng.uniform(50, (y1 - model.bottom) * 0.6))
        streams += _stream(x, y1 + 20, end, rng)
        clear_of_wheels = all(abs(x - tx) > WELL_RADIUS + 10 for tx, _ in model.tires)
        if clear_of_wheels and long_one and x0 + 40 < x < x1 - 40:
            drips.append(drip(x, model.bottom - 10, rng.uniform(5, 7)))
        x += rng.uniform(40, 62)
    return _picture(model, [group(streams, mask="url(#paint)")] + drips)
