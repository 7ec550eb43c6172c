"""Car choice thumbnails: the whole car (body and tyres) on a soft ground shadow.

The choice screen shows them mirrored, so drawn facing right they drive in leftwards there.
"""
from body_layers import body_content, layer_defs
from parts import C, TIRE_RADIUS, tire_content
from svgkit import OUTLINE, document, ellipse, fmt, group

THUMB_SIZE = (480, 300)
PAD = 18


def thumb_svg(model):
    w, h = THUMB_SIZE
    return document(w, h, car_on_ground(model, w, h, PAD), defs=layer_defs(model))


def car_on_ground(model, w, h, pad):
    """The whole car with its ground shadow, fitted into a w x h canvas with pad at the sides."""
    x0, y0, x1, y1 = model.outline.bounds()
    y0 = min(y0, min(y for _, y in model.tires) - TIRE_RADIUS)
    scale = min((w - 2 * pad) / (x1 - x0 + 30), (h - 2 * pad - 16) / (y1 - y0 + 30))
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    tyres = [group(tire_content(f"rubber{i}"), transform=f"translate({fmt(x)},{fmt(y)}) scale(1,-1) translate({-C},{-C})")
             for i, (x, y) in enumerate(model.tires)]
    car = group(body_content(model) + tyres,
                transform=f"translate({w / 2},{h / 2 - 8}) scale({scale:.4f},{-scale:.4f}) translate({-mx:.1f},{-my:.1f})")
    ground = h / 2 - 8 + scale * (my - y0)
    shadow = ellipse(w / 2, ground - 2, (x1 - x0) * scale * 0.52, 14, fill=OUTLINE, opacity=0.18)
    return [shadow, car]
