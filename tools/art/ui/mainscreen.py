"""The main screen's actors: the wash van, its two wheels, the shower post and the child.

The van is 640 x 300; the screen hangs its wheels on it at (521.98, 50.31) and (116.65, 49.18) of the
van's own coordinates (y up), so the wheel arches are drawn around those two points. The shower post
stands with its centre at (899.36, -48.08) of the screen, and its nozzle is drawn where the screen
plays the water particles, (845.42, 311.71).
"""

import parts
from svg import OUTLINE, C, Svg, circle_d, ellipse_d, fmt, poly_d, rrect_d, smooth_d

VAN_W, VAN_H = 640, 300
WHEELS = ((521.98, 50.31), (116.65, 49.18))  # van coordinates, y up
WHEEL_R = 52

POST_W, POST_H = 260, 900
POST_CENTRE = (899.36, -48.08)
SHOWER_AT = (845.42, 311.71)


def draw_van(svg):
    """The van in its own 640 x 300 box (SVG coordinates)."""
    body = ("M36,236 L30,120 Q28,78 70,76 L452,76 Q486,76 506,100 L566,160 Q620,166 626,200 "
            "L628,226 Q630,246 608,246 L52,246 Q36,246 36,236 Z")
    svg.fill(ellipse_d(330, 292, 300, 10), OUTLINE, 0.18)
    # roof sign: a board with a big drop and bubbles
    svg.shape(rrect_d(150, 54, 16, 26, 4), C["grey"], C["grey_shade"], shift=(0, 3), width=4)
    svg.shape(rrect_d(330, 54, 16, 26, 4), C["grey"], C["grey_shade"], shift=(0, 3), width=4)
    svg.shape(rrect_d(100, 8, 296, 52, 24), C["yellow"], C["yellow_shade"], shift=(0, 6))
    for i, col in enumerate(("red", "green", "blue", "purple")):
        parts.drop(svg, 150 + i * 66, 38, 11, C[col], width=4)
    svg.shape(body, C["blue"], C["blue_shade"], shift=(8, 12))
    # side stripe
    svg.shape("M34,176 L614,176 Q622,182 624,196 L36,196 Z", C["white"], C["water_light"], shift=(0, 3), width=4)
    # windows
    svg.shape(rrect_d(60, 96, 130, 62, 18), C["glass"], C["sky_deep"], shift=(-6, -6), width=5)
    svg.shape(rrect_d(210, 96, 130, 62, 18), C["glass"], C["sky_deep"], shift=(-6, -6), width=5)
    windscreen = "M372,96 L452,96 Q474,96 490,112 L530,158 L372,158 Q362,158 362,148 L362,106 Q362,96 372,96 Z"
    svg.shape(windscreen, C["glass"], C["sky_deep"], shift=(-6, -6))
    for x in (78, 228):
        svg.line(f"M{x + 8},{108} L{x + 34},{108}", C["white"], 6, 0.8)
    parts.face(svg, 440, 124, 0.85)
    # door line and handle
    svg.line("M352,92 L352,236", width=4)
    svg.shape(rrect_d(318, 186, 24, 8, 4), C["grey"], width=3)
    # lights and bumper
    svg.shape(circle_d(604, 196, 12), C["yellow"], C["orange"], shift=(2, 3), width=4)
    svg.shape(rrect_d(24, 150, 16, 30, 6), C["red"], C["red_shade"], shift=(0, 3), width=4)
    svg.shape(rrect_d(560, 226, 76, 22, 10), C["grey"], C["grey_shade"], shift=(0, 4), width=4)
    svg.shape(rrect_d(20, 226, 60, 22, 10), C["grey"], C["grey_shade"], shift=(0, 4), width=4)
    # wheel arches around the points where the wheels are hung
    for wx, wy in WHEELS:
        x, y = wx, VAN_H - wy
        svg.shape(f"M{fmt(x - 64)},{fmt(y + 2)} A64,64 0 0 1 {fmt(x + 64)},{fmt(y + 2)} Z", C["dark"], OUTLINE,
                  shift=(0, -6))


def van():
    svg = Svg(VAN_W, VAN_H)
    draw_van(svg)
    return svg


def draw_wheel(svg, cx, cy, r=WHEEL_R):
    svg.shape(circle_d(cx, cy, r), C["dark"], OUTLINE, shift=(4, 5))
    svg.shape(circle_d(cx, cy, r * 0.58), C["grey"], C["grey_shade"], shift=(3, 4), width=4)
    for i in range(5):
        import math
        a = math.radians(i * 72 - 90)
        svg.shape(circle_d(cx + r * 0.36 * math.cos(a), cy + r * 0.36 * math.sin(a), 4), C["white"], width=2.5)
    svg.shape(circle_d(cx, cy, r * 0.2), C["yellow"], C["yellow_shade"], shift=(1, 2), width=3)
    # tread marks so the turning shows
    for i in range(8):
        import math
        a = math.radians(i * 45)
        x1, y1 = cx + r * 0.74 * math.cos(a), cy + r * 0.74 * math.sin(a)
        x2, y2 = cx + r * 0.9 * math.cos(a), cy + r * 0.9 * math.sin(a)
        svg.line(f"M{fmt(x1)},{fmt(y1)} L{fmt(x2)},{fmt(y2)}", C["grey_shade"], 4)


def wheel():
    svg = Svg(2 * WHEEL_R + 8, 2 * WHEEL_R + 8)
    draw_wheel(svg, WHEEL_R + 4, WHEEL_R + 4)
    return svg


def shower_post():
    """A tall blue pipe that bends over the van's nose and ends in a shower head, with a bush at its foot."""
    svg = Svg(POST_W, POST_H)
    left = POST_CENTRE[0] - POST_W / 2
    top = POST_CENTRE[1] + POST_H / 2
    nx, ny = SHOWER_AT[0] - left, top - SHOWER_AT[1]  # nozzle in picture coordinates
    ground = top  # screen y 0 in picture coordinates
    pipe = f"M196,{fmt(ground + 60)} L196,120 Q196,40 130,40 L{fmt(nx + 30)},40 Q{fmt(nx)},40 {fmt(nx)},{fmt(ny - 50)}"
    svg.line(pipe, OUTLINE, 34)
    svg.line(pipe, C["teal"], 24)
    svg.line(f"M190,{fmt(ground + 60)} L190,124 Q190,48 130,48", C["teal_shade"], 6, 0.7)
    for y in (160, 260, 360):
        svg.shape(rrect_d(178, y, 36, 16, 6), C["grey"], C["grey_shade"], shift=(0, 3), width=4)
    # shower head opening downwards at the nozzle point
    svg.shape(rrect_d(nx - 14, ny - 62, 28, 30, 8), C["grey"], C["grey_shade"], shift=(0, 4), width=4)
    svg.shape(f"M{fmt(nx - 44)},{fmt(ny - 4)} Q{fmt(nx)},{fmt(ny - 58)} {fmt(nx + 44)},{fmt(ny - 4)} Z",
              C["yellow"], C["yellow_shade"], shift=(0, 6))
    svg.shape(rrect_d(nx - 48, ny - 8, 96, 12, 6), C["grey"], C["grey_shade"], shift=(0, 3), width=4)
    for i in range(5):
        svg.fill(circle_d(nx - 32 + i * 16, ny + 8, 3), C["water"])
    # a round bush at the foot of the post, at the bottom edge of the screen
    # Rounded off inside the picture on both sides, so no edge of the canvas cuts it.
    bush = smooth_d([(40, ground + 10), (46, ground - 46), (96, ground - 84), (148, ground - 70),
                     (194, ground - 92), (236, ground - 60), (244, ground + 10)])
    svg.shape(bush, C["green"], C["green_shade"], shift=(6, 10))
    for x, y in ((104, ground - 44), (184, ground - 58), (216, ground - 24)):
        svg.shape(circle_d(x, y, 7), C["pink"], C["pink_shade"], shift=(1, 2), width=3)
    return svg


def kid():
    """A smiling child in a cap and dungarees, holding a sponge up high. Feet at the bottom edge."""
    svg = Svg(230, 340)
    sk, sks = C["skin"], C["skin_shade"]
    svg.fill(ellipse_d(112, 332, 70, 8), OUTLINE, 0.2)
    # legs and shoes
    for x in (86, 134):
        svg.shape(rrect_d(x - 14, 250, 28, 64, 10), C["blue_shade"], "#24609f", shift=(2, 0))
        svg.shape(f"M{x - 20},{330} Q{x - 22},{306} {x},{306} Q{x + 26},{306} {x + 28},{330} Z",
                  C["red"], C["red_shade"], shift=(0, 4))
    # raised arm (behind the body) with the sponge
    svg.line("M150,176 Q196,150 196,96", OUTLINE, 34)
    svg.line("M150,176 Q196,150 196,96", C["yellow"], 24)
    svg.shape(circle_d(196, 88, 15), sk, sks, shift=(2, 3))
    svg.shape(rrect_d(164, 30, 66, 46, 14), C["yellow"], C["yellow_shade"], shift=(0, 6))
    for x, y in ((178, 44), (196, 58), (214, 42), (206, 66)):
        svg.fill(circle_d(x, y, 4), C["yellow_shade"])
    parts.bubble(svg, 172, 22, 13)
    parts.bubble(svg, 212, 14, 9)
    # body: t-shirt and dungarees
    svg.shape("M62,190 Q62,158 96,156 L128,156 Q162,158 162,190 L164,262 Q112,274 60,262 Z", C["yellow"],
              C["yellow_shade"], shift=(8, 8))
    svg.shape("M68,212 L156,212 L160,264 Q112,276 64,264 Z", C["blue"], C["blue_shade"], shift=(6, 6))
    svg.shape(rrect_d(90, 196, 44, 30, 8), C["blue"], C["blue_shade"], shift=(0, 4), width=4)
    for x in (80, 144):
        svg.line(f"M{x},{168} L{x + (10 if x < 100 else -10)},{204}", C["blue"], 9)
        svg.shape(circle_d(x + (10 if x < 100 else -10), 206, 5), C["yellow"], width=3)
    # lower arm waving
    svg.line("M66,180 Q34,206 44,238", OUTLINE, 34)
    svg.line("M66,180 Q34,206 44,238", C["yellow"], 24)
    svg.shape(circle_d(45, 244, 15), sk, sks, shift=(2, 3))
    # head with ears, hair and cap
    svg.shape(rrect_d(100, 138, 26, 24, 8), sk, sks, shift=(2, 3))
    for x in (54, 170):
        svg.shape(circle_d(x, 96, 14), sk, sks, shift=(2, 3))
    svg.shape(circle_d(112, 92, 58), sk, sks, shift=(7, 8))
    svg.shape("M56,78 Q60,30 112,30 Q164,30 168,78 Q140,62 112,64 Q84,62 56,78 Z", C["red"], C["red_shade"],
              shift=(0, 6))
    svg.shape("M112,62 Q150,58 186,74 Q180,86 160,80 Q138,72 112,72 Z", C["red_shade"], "#b82a2a", shift=(0, 3),
              width=4)
    svg.shape(circle_d(112, 32, 7), C["yellow"], width=3)
    svg.shape("M60,80 Q66,66 80,72 Q74,86 62,92 Z", C["brown"], C["brown_shade"], shift=(1, 2), width=4)
    parts.face(svg, 112, 96, 0.85, mood="open")
    return svg
