"""Menu buttons, the car choice arrows and home button, the video badge and the tool tray pad."""

import parts
from svg import OUTLINE, C, Svg, circle_d, ellipse_d, fmt, poly_d, rrect_d


def play():
    """Big green round Play button, 210 across."""
    svg = Svg(216, 216)
    parts.round_button(svg, 106, 104, 98, C["green"], C["green_shade"])
    tri = "M82,58 Q78,54 78,62 L78,146 Q78,154 86,149 L152,110 Q158,104 152,99 Z"
    svg.shape(tri, C["white"], C["cream"], shift=(0, 5))
    return svg


def _note(svg, x, y):
    """A white double music note whose lower left head sits at (x, y)."""
    beam = poly_d([(x + 8, y - 62), (x + 62, y - 76), (x + 62, y - 90), (x + 8, y - 76)])
    stems = f"M{x + 11},{y - 4} V{y - 68} M{x + 57},{y - 16} V{y - 80}"
    svg.line(stems, OUTLINE, 15)
    svg.shape(beam, C["white"], width=5)
    svg.line(stems, C["white"], 6)
    for hx, hy in ((x, y), (x + 46, y - 12)):
        svg.shape(ellipse_d(hx, hy, 15, 11), C["white"], C["cream"], shift=(0, 3), width=5)


def _music_button(off):
    svg = Svg(112, 112)
    parts.round_button(svg, 55, 53, 49, C["orange"], C["orange_shade"])
    svg.group("translate(55,53) scale(0.62) translate(-55,-53)")
    _note(svg, 30, 88)
    svg.end()
    if off:
        svg.line("M24,22 L86,84", OUTLINE, 15)
        svg.line("M24,22 L86,84", C["red"], 8)
    return svg


def sound_on():
    return _music_button(False)


def sound_off():
    return _music_button(True)


def more():
    """More games: four little coloured tiles."""
    svg = Svg(112, 112)
    parts.round_button(svg, 55, 53, 49, C["purple"], C["purple_shade"])
    for (x, y), col in zip(((31, 29), (57, 29), (31, 55), (57, 55)), ("yellow", "green", "teal", "pink")):
        svg.shape(rrect_d(x, y, 22, 22, 6), C[col], width=4)
    return svg


def share():
    """Share: the usual three joined dots, in white."""
    svg = Svg(112, 112)
    parts.round_button(svg, 55, 53, 49, C["teal"], C["teal_shade"])
    pts = ((70, 32), (36, 53), (70, 74))
    svg.line(f"M70,32 L36,53 L70,74", OUTLINE, 13)
    svg.line(f"M70,32 L36,53 L70,74", C["white"], 5)
    for x, y in pts:
        svg.shape(circle_d(x, y, 11), C["white"], C["cream"], shift=(0, 3), width=4)
    return svg


def next_arrow():
    """The right arrow of the car choice screen (mirrored for left and back)."""
    svg = Svg(164, 150)
    svg.fill(rrect_d(10, 12, 146, 132, 36), OUTLINE, 0.2)
    svg.shape(rrect_d(6, 6, 146, 132, 36), C["yellow"], C["yellow_shade"], shift=(0, 9))
    svg.fill(ellipse_d(79, 34, 54, 14), C["white"], 0.45)
    arrow = "M36,58 H78 V34 Q78,26 86,32 L126,66 Q132,72 126,78 L86,112 Q78,118 78,110 V86 H36 Q30,86 30,80 V64 Q30,58 36,58 Z"
    svg.shape(arrow, C["orange"], C["orange_shade"], shift=(0, 5))
    return svg


def home():
    svg = Svg(150, 150)
    svg.fill(rrect_d(10, 12, 132, 132, 36), OUTLINE, 0.2)
    svg.shape(rrect_d(6, 6, 132, 132, 36), C["red"], C["red_shade"], shift=(0, 9))
    svg.fill(ellipse_d(72, 32, 48, 13), C["white"], 0.4)
    roof = "M72,30 L120,72 Q124,78 116,78 L28,78 Q20,78 24,72 Z"
    svg.shape(rrect_d(38, 66, 68, 50, 8), C["cream"], C["yellow"], shift=(0, 5))
    svg.shape(roof, C["white"], C["cream"], shift=(0, 4))
    svg.shape(rrect_d(62, 86, 20, 30, 5), C["blue"], C["blue_shade"], shift=(0, 3), width=4)
    return svg


# The hanger: on a portrait car choice screen (layer 0.8 along y) the home button stands half-way down
# the wall, below the bunting. There it hangs from the bunting's string on a loop of cord. The picture is
# drawn in layer points, 100 x 185 centred on (60, 817.5), so its top row is layer y 910 and its left
# column layer x 10: the knot sits on the string at x 54 (the string is at layer y 896.25 there, between
# two pennants) and the cords run down behind the button's top corners (x 28 and 92, layer y 730).
HANGER_W, HANGER_H = 100, 185


def home_hanger():
    svg = Svg(HANGER_W, HANGER_H)
    knot = (44, 910 - 896.25)
    cords = f"M18,180 L{knot[0]},{fmt(knot[1])} L82,180"
    svg.line(cords, OUTLINE, 8)
    svg.line(cords, C["brown"], 3.5)
    # the layer squeezes the loop to 0.8 of its height, so it is drawn taller
    svg.shape(ellipse_d(knot[0], knot[1], 7, 9), C["yellow"], C["yellow_shade"], shift=(0, 2), width=4)
    return svg


def video_badge():
    """A little film screen with a play sign and a padlock; the car choice screen shows it 3 times larger,
    centred on the locked car. It is drawn in the lower part of a taller picture, so it sits on the
    car's lower body and leaves the face in the windscreen free."""
    svg = Svg(62, 80, scale=3)
    svg.group("translate(0,90)")
    svg.fill(rrect_d(12, 14, 168, 128, 26), OUTLINE, 0.25)
    svg.shape(rrect_d(6, 6, 168, 128, 26), C["red"], C["red_shade"], shift=(0, 9))
    svg.shape(rrect_d(24, 22, 132, 94, 14), C["white"], C["cream"], shift=(0, 6))
    svg.shape("M74,44 L74,96 Q74,102 80,98 L114,74 Q118,70 114,66 L80,42 Q74,38 74,44 Z", C["red"], C["red_shade"],
              shift=(0, 4))
    parts.padlock(svg, 152, 112, 0.85)
    svg.end()
    return svg


def draw_tray_pad(svg, cx, cy):
    """The round bubble pad, 168 across, centred on (cx, cy)."""
    svg.fill(ellipse_d(cx + 3, cy + 8, 84, 80), OUTLINE, 0.2)
    svg.shape(circle_d(cx, cy, 84), C["white"], C["sky_deep"], shift=(0, 7))
    svg.shape(circle_d(cx, cy + 2, 68), C["sky"], C["water_light"], shift=(-4, -6), width=4)
    svg.fill(ellipse_d(cx - 28, cy - 38, 22, 11), C["white"], 0.8)


def tray_pad():
    """The pad under each tray tool, in a picture 182 across."""
    svg = Svg(182, 182)
    draw_tray_pad(svg, 90, 90)
    return svg
