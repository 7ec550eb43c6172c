"""The six wash tools: tray pictures (about 140 across, on the round pad) and in-use pictures.

In-use pictures are placed with their anchor at the finger; the working end is drawn at the tool's hit
offset from the finger (points, y up):
- shower, 320 x 885, anchor (0.45, 0.87): the shower head's face is at the left edge at the finger's
  height, where the spray particles are emitted ((-2, 770) of the picture); the water lands at
  (-200, -100) from the finger. The hose hangs down to the bottom edge.
- soap sponge, 170 x 150, centre: it soaps where the finger is.
- scrubber, 240 x 540, two frames: a tall roller brush that rolls across the car by itself.
- rinse spray, 180 x 280, two frames, anchored at the bottom centre by the car layer: four of them stand
  on the floor in front of the car and spray upwards.
- dryer, 220 x 200, centre: the nozzle mouth is at (40, 155) of the picture, pointing up and left
  towards the drying point (-100, +75) from the finger; the air particles come out of it.
- polisher, 170 x 170, centre: the fluffy pad is under the finger.
"""

import math

import parts
from svg import OUTLINE, C, Svg, circle_d, ellipse_d, fmt, poly_d, rrect_d, smooth_d

SHOWER_W, SHOWER_H = 320, 885
SHOWER_FINGER = (0.45 * SHOWER_W, (1 - 0.87) * SHOWER_H)  # picture coordinates (y down)


# ---- shower ---------------------------------------------------------------------------------

def _shower_head(svg, face_x, face_y, k=1.0):
    """A round shower head whose spraying face looks down and to the left; its face centre is given."""
    svg.group(f"translate({fmt(face_x)},{fmt(face_y)}) rotate(-35) scale({fmt(k)})")
    svg.shape("M-6,-52 Q60,-52 70,0 Q60,52 -6,52 Z", C["yellow"], C["yellow_shade"], shift=(6, 0))
    svg.shape(rrect_d(-12, -56, 22, 112, 10), C["grey"], C["grey_shade"], shift=(4, 0))
    for i in range(-2, 3):
        svg.fill(circle_d(-1, i * 20, 4), C["blue_shade"])
    svg.end()


def shower_use():
    svg = Svg(SHOWER_W, SHOWER_H)
    fx, fy = SHOWER_FINGER
    # hose from the end of the handle down to the bottom edge
    hose = smooth_d([(fx + 96, fy + 40), (fx + 140, fy + 140), (fx + 60, fy + 320), (fx + 150, fy + 540),
                     (fx + 90, SHOWER_H + 20)], closed=False)
    svg.line(hose, OUTLINE, 30)
    svg.line(hose, C["teal"], 20)
    svg.line(hose, C["water_light"], 5, 0.6)
    # handle held at the finger
    handle = f"M{fmt(fx - 70)},{fmt(fy - 16)} Q{fmt(fx)},{fmt(fy - 14)} {fmt(fx + 96)},{fmt(fy + 34)}"
    svg.line(handle, OUTLINE, 40)
    svg.line(handle, C["blue"], 30)
    svg.line(f"M{fmt(fx - 60)},{fmt(fy - 24)} Q{fmt(fx)},{fmt(fy - 22)} {fmt(fx + 88)},{fmt(fy + 22)}",
             C["white"], 6, 0.5)
    svg.shape(rrect_d(fx + 78, fy + 18, 34, 34, 10), C["grey"], C["grey_shade"], shift=(3, 3), width=4)
    _shower_head(svg, 40, fy + 6)
    return svg


def shower_tray():
    svg = Svg(150, 150)
    coil = smooth_d([(100, 96), (130, 118), (110, 140), (70, 132), (64, 112)], closed=False)
    svg.line(coil, OUTLINE, 22)
    svg.line(coil, C["teal"], 13)
    handle = "M40,58 Q80,58 104,96"
    svg.line(handle, OUTLINE, 30)
    svg.line(handle, C["blue"], 21)
    _shower_head(svg, 30, 62, 0.62)
    for x, y in ((26, 116), (46, 132), (12, 134)):
        parts.drop(svg, x, y, 8, width=3)
    return svg


# ---- soap sponge ----------------------------------------------------------------------------

def _sponge(svg, cx, cy, k=1.0, bubbles=True):
    body = rrect_d(cx - 62 * k, cy - 38 * k, 124 * k, 80 * k, 24 * k)
    svg.shape(body, C["yellow"], C["yellow_shade"], shift=(8 * k, 10 * k))
    for x, y, r in ((-38, -18, 6), (28, -22, 5), (40, 14, 7), (-20, 22, 5), (0, -8, 4)):
        svg.fill(circle_d(cx + x * k, cy + y * k, r * k), C["yellow_shade"])
    parts.face(svg, cx, cy - 4 * k, 0.6 * k)
    if bubbles:
        for x, y, r in ((-50, -44, 16), (-24, -54, 11), (10, -50, 14), (44, -44, 12), (60, -20, 9)):
            parts.bubble(svg, cx + x * k, cy + y * k, r * k)


def soap_use():
    svg = Svg(170, 150)
    _sponge(svg, 85, 84)
    return svg


def soap_tray():
    svg = Svg(150, 150)
    _sponge(svg, 75, 86, 0.9)
    return svg


# ---- scrubber ---------------------------------------------------------------------------------

def _roller(svg, cx, top, height, width, phase, foam=True):
    """A car-wash roller brush standing upright: caps, axle and turning bristle bands."""
    left = cx - width / 2
    svg.shape(rrect_d(cx - 12, top - 20, 24, height + 40, 10), C["grey"], C["grey_shade"], shift=(4, 0))
    svg.shape(rrect_d(left, top, width, height, width * 0.32), C["blue"], C["blue_shade"], shift=(12, 0))
    cid = svg.uid("c")
    svg.defs.append(f'<clipPath id="{cid}"><path d="{rrect_d(left, top, width, height, width * 0.32)}"/></clipPath>')
    svg.raw(f'<g clip-path="url(#{cid})">')
    band = 36
    start = top - band + phase * band
    for i in range(int(height / band) + 3):
        y = start + i * band
        col = (C["pink"], C["purple"])[i % 2] if i % 2 else C["teal"]
        svg.fill(f"M{fmt(left - 4)},{fmt(y)} Q{fmt(cx)},{fmt(y + 22)} {fmt(left + width + 4)},{fmt(y)} "
                 f"V{fmt(y + band / 2)} Q{fmt(cx)},{fmt(y + band / 2 + 22)} {fmt(left - 4)},{fmt(y + band / 2)} Z", col, 0.9)
    svg.fill(rrect_d(left + width * 0.62, top, width * 0.38, height, 0), C["blue_shade"], 0.35)
    svg.fill(rrect_d(left + width * 0.12, top, width * 0.12, height, 0), C["white"], 0.3)
    svg.raw("</g>")
    svg.line(rrect_d(left, top, width, height, width * 0.32))
    # fringe of bristles on both sides
    for i in range(int(height / 24)):
        y = top + 24 + i * 24 + (12 if phase else 0)
        if y > top + height - 20:
            break
        for side in (-1, 1):
            x0 = cx + side * width / 2
            svg.line(f"M{fmt(x0)},{fmt(y)} l{fmt(side * 14)},{fmt(-6 if phase else 6)}", OUTLINE, 5)
    svg.shape(rrect_d(cx - width * 0.4, top - 28, width * 0.8, 34, 14), C["yellow"], C["yellow_shade"], shift=(0, 5))
    svg.shape(rrect_d(cx - width * 0.4, top + height - 6, width * 0.8, 34, 14), C["yellow"], C["yellow_shade"],
              shift=(0, 5))
    if foam:
        spots = ((-60, 120, 18), (58, 200, 16), (-54, 300, 20), (60, 380, 14), (-40, 440, 12))
        for i, (x, y, r) in enumerate(spots):
            dy = 14 if phase and i % 2 else 0
            parts.bubble(svg, cx + x, top + y + dy, r)


def scrubber_use(frame):
    def make():
        svg = Svg(240, 540)
        _roller(svg, 120, 40, 460, 150, frame)
        return svg
    return make


def scrubber_tray():
    svg = Svg(150, 150)
    svg.group("translate(75,75) scale(0.25) translate(-120,-270)")
    _roller(svg, 120, 40, 460, 150, 0, foam=False)
    svg.end()
    for x, y, r in ((28, 40, 11), (122, 100, 13), (30, 112, 8)):
        parts.bubble(svg, x, y, r)
    return svg


# ---- rinse spray ------------------------------------------------------------------------------

def _jets(svg, cx, base, frame, k=1.0):
    """Water fanning up from a floor nozzle at (cx, base)."""
    angles = (-24, -12, 0, 12, 24)
    lengths = ((210, 240, 252, 236, 206), (226, 214, 240, 222, 230))[frame]
    for a, length in zip(angles, lengths):
        length *= k
        t = math.radians(a)
        x2, y2 = cx + length * math.sin(t), base - 30 * k - length * math.cos(t)
        d = f"M{fmt(cx)},{fmt(base - 30 * k)} Q{fmt(cx + length * 0.6 * math.sin(t))},{fmt(base - 30 * k - length * 0.7)} {fmt(x2)},{fmt(y2)}"
        svg.line(d, C["blue_shade"], 20 * k, 0.55)
        svg.line(d, C["water"], 13 * k, 0.8)
        svg.line(d, C["white"], 4 * k, 0.8)
        for j in range(2):
            dx = (1 if (j + frame) % 2 else -1) * 12 * k
            parts.drop(svg, x2 + dx, y2 + (10 + j * 22) * k * (1 + frame * 0.4), 6 * k, width=3)


def _nozzle(svg, cx, base, k=1.0):
    svg.shape(rrect_d(cx - 34 * k, base - 22 * k, 68 * k, 22 * k, 8 * k), C["grey"], C["grey_shade"], shift=(0, 4),
              width=4)
    svg.shape(rrect_d(cx - 14 * k, base - 40 * k, 28 * k, 22 * k, 6 * k), C["yellow"], C["yellow_shade"], shift=(0, 3),
              width=4)


def rinse_use(frame):
    def make():
        svg = Svg(180, 280)
        _jets(svg, 90, 276, frame)
        _nozzle(svg, 90, 276)
        return svg
    return make


def rinse_tray():
    svg = Svg(150, 150)
    _jets(svg, 75, 138, 0, 0.5)
    _nozzle(svg, 75, 138, 1.2)
    return svg


# ---- dryer --------------------------------------------------------------------------------------

DRYER_W, DRYER_H = 220, 200
DRYER_MOUTH = (40, DRYER_H - 155)  # picture coordinates (y down)


def _dryer(svg):
    mx, my = DRYER_MOUTH
    # the barrel runs back from the mouth towards the lower right, along the drying direction
    ang = math.degrees(math.atan2(75, 100))
    dx, dy = math.cos(math.radians(ang)), math.sin(math.radians(ang))  # back along the barrel (y down)
    bx, by = mx + 132 * dx, my + 132 * dy
    # handle
    hx, hy = mx + 88 * dx, my + 88 * dy
    svg.shape(poly_d([(hx - 16, hy), (hx + 18, hy + 2), (hx + 34, hy + 92), (hx + 2, hy + 96)]), C["purple"],
              C["purple_shade"], shift=(6, 0))
    svg.shape(rrect_d(hx + 2, hy + 30, 30, 10, 5), C["yellow"], width=3)
    # barrel as a fat rounded line with an outline; its round front end reaches the mouth
    fx, fy = mx + 30 * dx, my + 30 * dy
    barrel = f"M{fmt(fx)},{fmt(fy)} L{fmt(bx)},{fmt(by)}"
    svg.line(barrel, OUTLINE, 70)
    svg.line(barrel, C["pink_shade"], 60)
    svg.line(f"M{fmt(fx - 5)},{fmt(fy - 7)} L{fmt(bx - 5)},{fmt(by - 7)}", C["pink"], 44)
    svg.line(f"M{fmt(fx + 8 * dx - 8)},{fmt(fy + 8 * dy - 20)} L{fmt(bx - 18)},{fmt(by - 22)}", C["white"], 7, 0.5)
    # back grille
    svg.shape(ellipse_d(bx + 4, by + 2, 26, 38), C["grey"], C["grey_shade"], shift=(4, 4), width=5)
    for i in (-1, 0, 1):
        svg.line(f"M{fmt(bx + 4 + i * 9)},{fmt(by - 22)} V{fmt(by + 26)}", C["grey_shade"], 4)
    # yellow nozzle ring and the dark mouth, square to the barrel
    svg.group(f"rotate({fmt(ang)},{fmt(mx)},{fmt(my)})")
    svg.shape(rrect_d(mx + 4, my - 36, 22, 72, 10), C["yellow"], C["yellow_shade"], shift=(0, 5))
    svg.shape(ellipse_d(mx + 4, my, 9, 28), C["dark"], width=4)
    svg.end()
    parts.face(svg, mx + 75 * dx, my + 75 * dy - 4, 0.45)


def dryer_use():
    svg = Svg(DRYER_W, DRYER_H)
    _dryer(svg)
    return svg


def dryer_tray():
    svg = Svg(150, 150)
    svg.group("translate(-2,6) scale(0.7)")
    _dryer(svg)
    svg.end()
    for i, y in enumerate((16, 34, 52)):
        svg.line(f"M{14 - i * 2},{y + 4} q-6,-8 0,-14", C["blue_shade"], 4)
    return svg


# ---- polisher -----------------------------------------------------------------------------------

def _wax_pad(svg, cx, cy, k=1.0):
    svg.shape(ellipse_d(cx, cy + 26 * k, 74 * k, 34 * k), C["white"], C["grey"], shift=(0, 8 * k))
    for i in range(10):
        a = math.radians(i * 36)
        svg.fill(circle_d(cx + 54 * k * math.cos(a), cy + 26 * k + 22 * k * math.sin(a), 10 * k), C["cream"])
    svg.shape(ellipse_d(cx, cy + 8 * k, 60 * k, 24 * k), C["teal"], C["teal_shade"], shift=(0, 6 * k))
    svg.shape(rrect_d(cx - 26 * k, cy - 44 * k, 52 * k, 52 * k, 22 * k), C["teal"], C["teal_shade"], shift=(6 * k, 6 * k))
    svg.fill(ellipse_d(cx - 8 * k, cy - 30 * k, 12 * k, 7 * k), C["white"], 0.5)
    parts.sparkle(svg, cx + 58 * k, cy - 40 * k, 16 * k)
    parts.sparkle(svg, cx - 60 * k, cy - 20 * k, 11 * k)


def polisher_use():
    svg = Svg(170, 170)
    _wax_pad(svg, 85, 84)
    return svg


def polisher_tray():
    svg = Svg(150, 150)
    _wax_pad(svg, 75, 76, 0.88)
    return svg
