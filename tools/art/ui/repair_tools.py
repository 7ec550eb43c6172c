"""The six repair tools: tray pictures (about 140 across) and in-use pictures, the pump gauge and the funnel.

In-use pictures are placed with their anchor at the finger; the working end is drawn at the tool's hit
offset from the finger (points, y up):
- tyre pump, 240 x 170, anchor (0.97, 0.75): the hose nozzle, which is set on the tyre's centre.
- hammer, 200 x 200, anchor (0.9, 0.1) at the end of the grip: the head is at (-100, +100).
- oil can, 130 x 230, centre: the spout ends at the top right corner, so that when the can is tipped
  135 degrees clockwise the spout is its lowest point, near the bottom right of its turned box, where
  the oil particles start.
- scratch brush, 200 x 200, anchor (0.9, 0.1): the bristles are at (-120, +120).
- welding torch, 100 x 100, centre: the tip is at the top left corner; the flame is emitted at
  (10, 115) of the picture, which is the hit point (-40, +65) from the finger.
- polisher, 180 x 170, centre: the buffing pad is under the finger.
The pump gauge is 240 x 230 with its round read-out window centred on (120, 115), where the game puts
the stroke count as a label; the funnel stands on the oil mark while the can pours.
"""

import math

import parts
from svg import OUTLINE, C, Svg, circle_d, ellipse_d, fmt, poly_d, rrect_d, smooth_d


def _at(anchor, w, h, offset):
    """Picture point (y down) of the working end, from the anchor and its offset (y up) from the finger."""
    return anchor[0] * w + offset[0], (1 - anchor[1]) * h - offset[1]


# ---- tyre pump ----------------------------------------------------------------------------------

PUMP_W, PUMP_H = 240, 170
PUMP_NOZZLE = _at((0.97, 0.75), PUMP_W, PUMP_H, (0, 0))


def _pump_body(svg, x, top, bottom, k=1.0):
    """An upright floor pump: T handle, barrel and foot."""
    svg.shape(rrect_d(x - 44 * k, bottom - 18 * k, 88 * k, 20 * k, 8 * k), C["grey"], C["grey_shade"], shift=(0, 4),
              width=4)
    svg.line(f"M{fmt(x)},{fmt(top - 6 * k)} V{fmt(top + 30 * k)}", OUTLINE, 14 * k)
    svg.line(f"M{fmt(x)},{fmt(top - 6 * k)} V{fmt(top + 30 * k)}", C["grey"], 6 * k)
    svg.shape(rrect_d(x - 40 * k, top - 20 * k, 80 * k, 20 * k, 10 * k), C["yellow"], C["yellow_shade"], shift=(0, 4))
    svg.shape(rrect_d(x - 22 * k, top + 24 * k, 44 * k, bottom - top - 40 * k, 14 * k), C["red"], C["red_shade"],
              shift=(7, 0))
    svg.fill(rrect_d(x - 14 * k, top + 34 * k, 8 * k, bottom - top - 64 * k, 4 * k), C["white"], 0.45)
    svg.shape(rrect_d(x - 26 * k, top + 20 * k, 52 * k, 12 * k, 6 * k), C["grey"], width=4)


def pump_use():
    svg = Svg(PUMP_W, PUMP_H)
    nx, ny = PUMP_NOZZLE
    hose = smooth_d([(62, 150), (118, 156), (146, 110), (168, ny + 6), (nx - 40, ny)], closed=False)
    svg.line(hose, OUTLINE, 20)
    svg.line(hose, C["dark"], 11)
    _pump_body(svg, 54, 26, 166, 0.85)
    # the nozzle, pointing right into the valve
    svg.shape(rrect_d(nx - 44, ny - 13, 36, 26, 8), C["yellow"], C["yellow_shade"], shift=(0, 4), width=4)
    svg.shape(rrect_d(nx - 12, ny - 7, 12, 14, 4), C["grey"], C["grey_shade"], shift=(0, 2), width=4)
    return svg


def pump_tray():
    svg = Svg(150, 150)
    hose = "M60,136 Q104,146 112,104 Q118,70 136,66"
    svg.line(hose, OUTLINE, 16)
    svg.line(hose, C["dark"], 8)
    svg.shape(rrect_d(124, 58, 22, 16, 5), C["yellow"], width=4)
    _pump_body(svg, 52, 24, 142, 0.8)
    return svg


def gauge():
    """Round gauge: coloured soft / right / too-full bands round a dark window for the stroke count."""
    svg = Svg(240, 230)
    cx, cy, r = 120, 115, 98
    svg.shape(rrect_d(104, 206, 32, 22, 6), C["grey"], C["grey_shade"], shift=(0, 4), width=4)
    svg.fill(circle_d(cx + 4, cy + 6, r), OUTLINE, 0.25)
    svg.shape(circle_d(cx, cy, r), C["yellow"], C["yellow_shade"], shift=(0, 9))
    svg.shape(circle_d(cx, cy, r - 16), C["white"], C["cream"], shift=(0, -5), width=4)

    def arc(a0, a1, colour):
        rr = r - 30
        p0 = (cx + rr * math.cos(math.radians(a0)), cy + rr * math.sin(math.radians(a0)))
        p1 = (cx + rr * math.cos(math.radians(a1)), cy + rr * math.sin(math.radians(a1)))
        d = f"M{fmt(p0[0])},{fmt(p0[1])} A{rr},{rr} 0 0 1 {fmt(p1[0])},{fmt(p1[1])}"
        svg.line(d, OUTLINE, 20)
        svg.line(d, colour, 12)

    # 60 strokes over the dial from lower left (150 degrees) clockwise to lower right (390 degrees)
    def at(count):
        return 150 + 240 * count / 60

    arc(at(0), at(30), C["white"])
    arc(at(30), at(40), C["green"])
    arc(at(40), at(60), C["red"])
    svg.shape(rrect_d(cx - 58, cy - 27, 116, 54, 16), C["dark"], OUTLINE, shift=(0, -4))
    svg.fill(rrect_d(cx - 48, cy - 21, 40, 8, 4), C["white"], 0.18)
    parts.screw(svg, cx, cy + 52, 7)
    return svg


# ---- hammer -------------------------------------------------------------------------------------

HAMMER = 200
HAMMER_GRIP = _at((0.9, 0.1), HAMMER, HAMMER, (0, 0))
HAMMER_HEAD = _at((0.9, 0.1), HAMMER, HAMMER, (-100, 100))


def _hammer(svg, grip, head):
    gx, gy = grip
    hx, hy = head
    svg.line(f"M{fmt(gx)},{fmt(gy)} L{fmt(hx)},{fmt(hy)}", OUTLINE, 30)
    svg.line(f"M{fmt(gx)},{fmt(gy)} L{fmt(hx)},{fmt(hy)}", C["brown"], 20)
    svg.line(f"M{fmt(gx - 6)},{fmt(gy - 10)} L{fmt(hx - 4)},{fmt(hy - 6)}", C["white"], 4, 0.35)
    mid = (gx + (hx - gx) * 0.28, gy + (hy - gy) * 0.28)
    svg.line(f"M{fmt(gx + 4)},{fmt(gy + 4)} L{fmt(mid[0])},{fmt(mid[1])}", OUTLINE, 36)
    svg.line(f"M{fmt(gx + 4)},{fmt(gy + 4)} L{fmt(mid[0])},{fmt(mid[1])}", C["red"], 26)
    ang = math.degrees(math.atan2(hy - gy, hx - gx)) + 90
    svg.group(f"translate({fmt(hx)},{fmt(hy)}) rotate({fmt(ang)})")
    svg.shape(rrect_d(-54, -24, 108, 48, 12), C["grey"], C["grey_shade"], shift=(0, 8))
    svg.shape(rrect_d(-62, -28, 18, 56, 6), C["grey_shade"], C["dark"], shift=(0, 6), width=5)
    svg.fill(rrect_d(-40, -16, 60, 8, 4), C["white"], 0.5)
    svg.end()


def hammer_use():
    svg = Svg(HAMMER, HAMMER)
    _hammer(svg, HAMMER_GRIP, HAMMER_HEAD)
    return svg


def hammer_tray():
    svg = Svg(150, 150)
    svg.group("translate(0,2) scale(0.74)")
    _hammer(svg, HAMMER_GRIP, HAMMER_HEAD)
    svg.end()
    return svg


# ---- oil can ------------------------------------------------------------------------------------

OIL_W, OIL_H = 130, 230


def _oil_can(svg, w, h):
    tip = (w - 8, 8)
    spout = f"M{fmt(w * 0.58)},{fmt(h * 0.5)} L{fmt(tip[0])},{fmt(tip[1])}"
    svg.line(spout, OUTLINE, 20)
    svg.line(spout, C["grey"], 11)
    svg.shape(circle_d(tip[0], tip[1], 5), C["dark"], width=3)
    # handle on the left
    svg.line(f"M{fmt(w * 0.2)},{fmt(h * 0.6)} Q{fmt(-2)},{fmt(h * 0.7)} {fmt(w * 0.16)},{fmt(h * 0.9)}", OUTLINE, 18)
    svg.line(f"M{fmt(w * 0.2)},{fmt(h * 0.6)} Q{fmt(-2)},{fmt(h * 0.7)} {fmt(w * 0.16)},{fmt(h * 0.9)}", C["red_shade"], 9)
    body = (f"M{fmt(w * 0.14)},{fmt(h - 8)} L{fmt(w * 0.14)},{fmt(h * 0.66)} Q{fmt(w * 0.16)},{fmt(h * 0.5)} "
            f"{fmt(w * 0.5)},{fmt(h * 0.48)} Q{fmt(w * 0.86)},{fmt(h * 0.5)} {fmt(w * 0.88)},{fmt(h * 0.66)} "
            f"L{fmt(w * 0.88)},{fmt(h - 8)} Z")
    svg.shape(body, C["red"], C["red_shade"], shift=(8, 6))
    svg.shape(rrect_d(w * 0.36, h * 0.42, w * 0.3, 18, 6), C["yellow"], C["yellow_shade"], shift=(0, 4), width=4)
    svg.shape(rrect_d(w * 0.24, h * 0.72, w * 0.54, 34, 10), C["yellow"], C["yellow_shade"], shift=(0, 4), width=4)
    parts.drop(svg, w * 0.51, h * 0.72 + 20, 7, C["dark"], width=3)


def oil_use():
    svg = Svg(OIL_W, OIL_H)
    _oil_can(svg, OIL_W, OIL_H)
    return svg


def oil_tray():
    svg = Svg(150, 150)
    svg.group("translate(32,6) scale(0.6)")
    _oil_can(svg, OIL_W, OIL_H)
    svg.end()
    return svg


def funnel():
    """The little funnel that stands in the oil filler while the can pours."""
    svg = Svg(96, 100)
    svg.shape(rrect_d(38, 60, 20, 36, 6), C["grey"], C["grey_shade"], shift=(3, 0), width=4)
    svg.shape("M6,14 L90,14 L60,66 L36,66 Z", C["yellow"], C["yellow_shade"], shift=(6, 0))
    svg.shape(ellipse_d(48, 14, 44, 10), C["dark"], OUTLINE, shift=(0, -3), width=5)
    svg.fill(ellipse_d(48, 16, 30, 5), "#6b4a1e", 0.9)
    return svg


# ---- scratch brush --------------------------------------------------------------------------------

BRUSH = 200
BRUSH_GRIP = _at((0.9, 0.1), BRUSH, BRUSH, (0, 0))
BRUSH_BRISTLES = _at((0.9, 0.1), BRUSH, BRUSH, (-120, 120))


def _brush(svg, grip, bristles):
    gx, gy = grip
    bx, by = bristles
    # the head sits behind the bristles, towards the grip
    ux, uy = (gx - bx), (gy - by)
    n = math.hypot(ux, uy)
    ux, uy = ux / n, uy / n
    hx, hy = bx + 30 * ux, by + 30 * uy
    svg.line(f"M{fmt(gx)},{fmt(gy)} L{fmt(hx)},{fmt(hy)}", OUTLINE, 28)
    svg.line(f"M{fmt(gx)},{fmt(gy)} L{fmt(hx)},{fmt(hy)}", C["blue"], 18)
    svg.line(f"M{fmt(gx - 5)},{fmt(gy - 7)} L{fmt(hx - 5)},{fmt(hy - 7)}", C["white"], 4, 0.4)
    ang = math.degrees(math.atan2(uy, ux))
    svg.group(f"translate({fmt(hx)},{fmt(hy)}) rotate({fmt(ang)})")
    for i in range(-4, 5):
        y = i * 11
        svg.line(f"M-4,{y} L-44,{y + (2 if i % 2 else -2)}", OUTLINE, 9)
        svg.line(f"M-4,{y} L-42,{y + (2 if i % 2 else -2)}", C["grey"], 4)
    svg.shape(rrect_d(-8, -56, 30, 112, 12), C["orange"], C["orange_shade"], shift=(5, 0))
    svg.end()


def brush_use():
    svg = Svg(BRUSH, BRUSH)
    _brush(svg, BRUSH_GRIP, BRUSH_BRISTLES)
    return svg


def brush_tray():
    svg = Svg(150, 150)
    _brush(svg, (134, 134), (48, 48))
    return svg


# ---- welding torch --------------------------------------------------------------------------------

TORCH = 100


def _torch(svg, k=1.0):
    """Tip at the top left corner, grip towards the lower right, hose leaving at the bottom right."""
    svg.group(f"scale({fmt(k)})")
    svg.line("M78,80 Q92,96 104,100", OUTLINE, 16)
    svg.line("M78,80 Q92,96 104,100", C["dark"], 8)
    svg.line("M10,8 L34,32", OUTLINE, 16)
    svg.line("M10,8 L34,32", C["grey"], 8)
    svg.line("M30,28 L80,78", OUTLINE, 34)
    svg.line("M30,28 L80,78", C["blue"], 24)
    svg.line("M32,22 L78,68", C["white"], 5, 0.4)
    svg.shape(circle_d(50, 64, 9), C["red"], C["red_shade"], shift=(1, 2), width=4)
    svg.shape(circle_d(64, 42, 8), C["green"], C["green_shade"], shift=(1, 2), width=4)
    svg.shape(circle_d(8, 6, 5), C["orange"], width=3)
    svg.end()


def torch_use():
    svg = Svg(TORCH, TORCH)
    _torch(svg)
    return svg


def torch_tray():
    svg = Svg(150, 150)
    svg.group("translate(10,22)")
    _torch(svg, 1.2)
    svg.end()
    flame = "M20,30 Q4,18 10,6 Q16,16 22,12 Q20,2 30,0 Q26,14 34,22 Q32,32 20,30 Z"
    svg.shape(flame, C["orange"], C["red"], shift=(2, 3), width=3)
    svg.fill("M22,26 Q16,20 20,14 Q24,20 28,20 Q28,26 22,26 Z", C["yellow"])
    return svg


# ---- polisher (electric buffer) -------------------------------------------------------------------

def _buffer(svg, cx, cy, k=1.0):
    """A buffing machine: fluffy pad, round motor housing, a knob on top and a side grip."""
    svg.shape(ellipse_d(cx, cy + 34 * k, 80 * k, 30 * k), C["white"], C["grey"], shift=(0, 8 * k))
    for i in range(12):
        a = math.radians(i * 30)
        svg.fill(circle_d(cx + 62 * k * math.cos(a), cy + 34 * k + 20 * k * math.sin(a), 9 * k), C["cream"])
    grip = f"M{fmt(cx + 40 * k)},{fmt(cy - 10 * k)} L{fmt(cx + 70 * k)},{fmt(cy - 30 * k)}"
    svg.line(grip, OUTLINE, 26 * k)
    svg.line(grip, C["dark"], 16 * k)
    svg.shape(rrect_d(cx - 64 * k, cy - 2 * k, 128 * k, 30 * k, 14 * k), C["grey"], C["grey_shade"], shift=(0, 6 * k))
    svg.shape(rrect_d(cx - 52 * k, cy - 40 * k, 104 * k, 48 * k, 22 * k), C["orange"], C["orange_shade"],
              shift=(8 * k, 6 * k))
    for i in (-1, 0, 1):
        svg.line(f"M{fmt(cx + i * 20 * k)},{fmt(cy - 30 * k)} V{fmt(cy - 4 * k)}", C["orange_shade"], 5 * k)
    svg.shape(rrect_d(cx - 20 * k, cy - 62 * k, 40 * k, 26 * k, 12 * k), C["red"], C["red_shade"], shift=(0, 5 * k))
    svg.fill(ellipse_d(cx - 26 * k, cy - 30 * k, 12 * k, 6 * k), C["white"], 0.5)
    parts.sparkle(svg, cx - 72 * k, cy - 20 * k, 14 * k)


def polisher_use():
    svg = Svg(180, 170)
    _buffer(svg, 90, 96)
    return svg


def polisher_tray():
    svg = Svg(150, 150)
    _buffer(svg, 72, 86, 0.82)
    return svg
