"""Full-screen pictures: splash, main screen, car choice screen and the wash bay (wash and repair screens).

Each screen centres its background and then scales its whole layer about the window centre, so every
background is drawn larger than the design size and covers both orientations:

- splash "default.png", 1206 x 1280: placed at (512, 384) in both orientations, layer x 0.85. Landscape
  shows rows 256..1024, portrait columns 23..927 and rows 0..1024; rows below 1024 are never seen.
- "Mainscreen_BG.png", 1206 x 1024: centred, layer x 0.85 in both orientations. Landscape shows rows
  128..896, portrait columns 151..1055.
- "Level_bg.png", 1280 x 1280: centred, layer 0.8 along the long axis. Landscape shows rows 256..1024,
  portrait columns 256..1024. The thumbnail stands 120 below the centre in both.
- "Wash_bg.png", 1206 x 1206: centred, layer 0.85 along the long axis. Landscape shows rows 219..987,
  portrait columns 219..987. The floor starts at row 880, where the tyres stand in landscape.
The parts outside the design size also fill the strip that a shrunk scene leaves at the bottom.
What both orientations show is one drawing; the rows or columns only one of them shows are drawn for it
alone (the car choice awning, the wash bay's second row of pads are portrait's), and a change there must
leave the other orientation's pixels as they are: compare a landscape screenshot before and after.
"""

import buttons
import logo
import mainscreen
import parts
from portrait_pieces import PIECES
from svg import OUTLINE, C, Svg, circle_d, ellipse_d, fmt, poly_d, rrect_d, smooth_d, star_d


def _sky(svg, w, h):
    sky = svg.linear([(0, C["sky_deep"]), (0.7, C["sky"]), (1, "#e8f7ff")])
    svg.fill(f"M0,0 H{w} V{h} H0 Z", sky)


def _hills(svg, w, top, colour, shade, bumps):
    pts = [(-40, top + 300)] + [(x, top + dy) for x, dy in bumps] + [(w + 40, top + 300)]
    svg.shape(smooth_d(pts), colour, shade, shift=(0, -14), width=5)


def _tree(svg, x, ground, k=1.0):
    svg.shape(rrect_d(x - 9 * k, ground - 60 * k, 18 * k, 62 * k, 6 * k), C["brown"], C["brown_shade"], shift=(3, 0),
              width=4)
    svg.shape(circle_d(x, ground - 86 * k, 46 * k), C["green"], C["green_shade"], shift=(8 * k, 10 * k))
    svg.fill(ellipse_d(x - 16 * k, ground - 104 * k, 14 * k, 9 * k), C["white"], 0.35)


def _bubbles(svg, spots):
    for x, y, r in spots:
        parts.bubble(svg, x, y, r)


def _piece(draw, left, top, w, h):
    """Rows top..top+h and columns left..left+w of a picture that `draw(svg)` makes whole: a piece that a
    screen lays over the whole picture in one orientation, pixel for pixel where nothing differs."""
    svg = Svg(w, h)
    svg.group(f"translate({-left},{-top})")
    draw(svg)
    svg.end()
    return svg


def _main_scene(svg, portrait=False):
    w, h = 1206, 1024
    _sky(svg, w, h)
    parts.sun(svg, *((420, 400) if portrait else (250, 430)), 48)
    clouds = [(640, 200, 0.9), (960, 330, 0.75)]
    clouds += [(470, 460, 0.6)] if portrait else [(150, 460, 0.6), (1080, 170, 0.6)]
    for x, y, k in clouds:
        parts.cloud(svg, x, y, k)
    _hills(svg, w, 600, C["grass"], C["green"], [(120, 20), (360, -60), (640, 10), (900, -70), (1120, 0)])
    for x, k in ((240, 0.8), (700, 0.9), (1000, 0.75)):
        _tree(svg, x, 690, k)
    _hills(svg, w, 690, C["green"], C["green_shade"], [(200, 30), (520, -10), (820, 40), (1100, 0)])
    # pavement, kerb and road the van stands on
    svg.shape(f"M-10,770 H{w + 10} V800 H-10 Z", C["grey"], C["grey_shade"], shift=(0, -6))
    svg.shape(f"M-10,800 H{w + 10} V{h + 10} H-10 Z", "#8f98b3", "#7a83a0", shift=(0, -10))
    for x in range(40, w, 180):
        svg.shape(rrect_d(x, 950, 100, 16, 8), C["white"], width=4)
    for x, y, rx in ((330, 860, 60), (880, 880, 80)):
        svg.fill(ellipse_d(x, y, rx, 10), C["water_light"], 0.5)
    _bubbles(svg, ((110, 300, 20), (1090, 560, 16), (470, 520, 12), (790, 470, 14)))


def main_background():
    svg = Svg(1206, 1024)
    _main_scene(svg)
    return svg


def _splash_scene(svg, portrait=False):
    w, h = 1206, 1280
    _sky(svg, w, 1024)
    svg.fill(f"M0,1024 H{w} V{h} H0 Z", "#8f98b3")
    parts.sun(svg, 170, 350, 56)
    for x, y, k in ((720, 120, 1.0), (1000, 300, 0.8), (420, 320, 0.7), (120, 470, 0.6)):
        if not (portrait and x == 1000):
            parts.cloud(svg, x, y, k)
    _hills(svg, w, 760, C["grass"], C["green"], [(100, 10), (380, -50), (700, 0), (1000, -60), (1150, 0)])
    _hills(svg, w, 840, C["green"], C["green_shade"], [(220, 20), (600, -20), (900, 30), (1150, 0)])
    svg.shape(f"M-10,930 H{w + 10} V{h + 10} H-10 Z", "#8f98b3", "#7a83a0", shift=(0, -10))
    svg.shape(f"M-10,918 H{w + 10} V936 H-10 Z", C["grey"], C["grey_shade"], shift=(0, -5))
    _bubbles(svg, ((180, 620, 26), (250, 700, 14), (900, 640, 22), (960, 560, 12), (330, 420, 16),
                   (780, 380, 12), (620, 680, 10)))
    svg.group("translate(300,748) scale(0.75)")
    mainscreen.draw_van(svg)
    svg.end()
    for x in (300 + 116.65 * 0.75, 300 + 521.98 * 0.75):
        svg.group(f"translate({fmt(x)},{fmt(748 + (300 - 50) * 0.75)}) scale(0.75)")
        mainscreen.draw_wheel(svg, 0, 0)
        svg.end()
    logo.draw(svg, 560, 560, 1.05)


def splash():
    svg = Svg(1206, 1280)
    _splash_scene(svg)
    return svg


def portrait_piece(name):
    """The maker of a piece of a background as portrait shows it (portrait_pieces.py says which and where):
    on the main screen the sun clear of More and no cloud cut by an edge, on the splash no cloud cut."""
    background, *place = PIECES[name]
    scene = {"Mainscreen_BG.png": _main_scene, "default.png": _splash_scene}[background]
    return lambda: _piece(lambda svg: scene(svg, portrait=True), *place)


def _bunting(svg, w, y0):
    """A string of pennants sagging from outside the left edge to outside the right edge, `y0` at the ends."""
    svg.line(f"M-20,{y0} Q{w / 2},{y0 + 90} {w + 20},{y0}", OUTLINE, 4)
    for i, x in enumerate(range(20, w, 80)):
        t = (x + 20) / (w + 40)
        y = y0 + 180 * t * (1 - t)
        col = ("red", "yellow", "green", "blue", "purple", "orange")[i % 6]
        svg.shape(poly_d([(x - 26, y - 2), (x + 26, y - 2), (x, y + 46)]), C[col], C[col + "_shade"],
                  shift=(4, 4), width=4)


def _awning(svg, w, bottom=150, stripe=80):
    """A blue and white striped shop awning across the top, scalloped along `bottom`, with its shadow."""
    def edge(y):
        scallops = "".join(f" A{stripe / 2},{stripe / 4} 0 0 1 {x - stripe},{y}"
                           for x in range(w + stripe, -stripe, -stripe))
        return f"M-{stripe},-10 H{w + stripe} V{y}{scallops} Z"

    svg.fill(edge(bottom + 14), OUTLINE, 0.12)
    outline = edge(bottom)
    cid = svg.uid("c")
    svg.defs.append(f'<clipPath id="{cid}"><path d="{outline}"/></clipPath>')
    svg.raw(f'<g clip-path="url(#{cid})">')
    for i, x in enumerate(range(-stripe, w + stripe, stripe)):
        svg.fill(f"M{x},-10 H{x + stripe} V{bottom + 40} H{x} Z", C["blue"] if i % 2 else C["white"])
    svg.fill(f"M-{stripe},{bottom - 18} H{w + stripe} V{bottom + 40} H-{stripe} Z", OUTLINE, 0.1)
    svg.raw("</g>")
    svg.line(outline, OUTLINE, 5)
    # the rail the awning hangs from
    svg.shape(f"M-10,-10 H{w + 10} V34 H-10 Z", C["brown"], C["brown_shade"], shift=(0, -6))


def level_background():
    w, h = 1280, 1280
    svg = Svg(w, h)
    wall = svg.linear([(0, "#ffe9b8"), (1, C["cream"])])
    svg.fill(f"M0,0 H{w} V{h} H0 Z", wall)
    for x in range(0, w, 160):  # soft wallpaper stripes
        svg.fill(f"M{x},0 H{x + 80} V880 H{x} Z", "#fff1cc", 0.8)
    glow = svg.radial([(0, "#ffffff", 0.95), (0.6, "#fffbe6", 0.5), (1, "#fffbe6", 0)])
    svg.fill(ellipse_d(640, 700, 420, 320), glow)
    # Portrait alone shows the rows above 256: a striped awning over the showroom there, its scallops
    # ending well above the bunting, which landscape shows along its top edge.
    _awning(svg, w)
    _bunting(svg, w, 222)
    for x, y in ((140, 520), (1140, 520)):
        parts.sparkle(svg, x, y, 20)
    # floor and the round stage the chosen car stands on
    # The car's wheels stand at y 836 of this picture in both orientations: the stage's top lies
    # around that line, so the car stands on it, not on its back rim.
    floor = 800
    svg.shape(f"M-10,{floor} H{w + 10} V{h + 10} H-10 Z", "#f4a86a", "#e08a4a", shift=(0, -10))
    for x in range(-200, w + 200, 130):
        svg.line(f"M{640 + (x - 640) * 0.35},{floor} L{x},{h}", "#e08a4a", 4, 0.6)
    stage = 850
    svg.shape(ellipse_d(640, stage + 26, 330, 66), C["purple_shade"], OUTLINE, shift=(0, -10))
    svg.shape(ellipse_d(640, stage, 330, 66), C["purple"], C["purple_shade"], shift=(0, 10))
    svg.fill(ellipse_d(640, stage - 4, 270, 44), C["white"], 0.25)
    for i in range(8):
        import math
        a = math.radians(i * 45)
        svg.shape(star_d(640 + 300 * math.cos(a), stage + 13 + 58 * math.sin(a), 10, 4), C["yellow"], width=2.5)
    return svg


def wash_background():
    w = h = 1206
    svg = Svg(w, h)
    tile = svg.uid("p")
    svg.defs.append(
        f'<pattern id="{tile}" width="86" height="86" patternUnits="userSpaceOnUse">'
        f'<rect width="86" height="86" fill="{C["water"]}"/>'
        f'<rect x="4" y="4" width="78" height="78" rx="16" fill="{C["water_light"]}"/>'
        f'<rect x="4" y="4" width="78" height="78" rx="16" fill="none" stroke="{C["sky_deep"]}" stroke-width="4"/>'
        f'<ellipse cx="26" cy="22" rx="12" ry="6" fill="#ffffff" opacity="0.7"/></pattern>')
    svg.fill(f"M0,0 H{w} V{h} H0 Z", f"url(#{tile})")
    # a coloured band along the wall, under the tool tray and over the car
    svg.shape(f"M-10,566 H{w + 10} V612 H-10 Z", C["yellow"], C["yellow_shade"], shift=(0, 6))
    for x in range(20, w, 120):
        parts.drop(svg, x + 40, 592, 9, C["blue"], width=3)
    # big soft bubbles on the wall
    _bubbles(svg, ((140, 420, 34), (1060, 440, 30), (290, 180, 22), (80, 760, 20), (1130, 760, 24)))
    # Portrait alone shows the rows above 219. There the second three tools wait from the start (layer
    # y 1000, picture row 115), so they get pads of their own, in line with the three pads of the tray
    # below them (layer x 241.8, 441.47 and 653.12, picture column = layer x + 219).
    for x in (241.8, 441.47, 653.12):
        buttons.draw_tray_pad(svg, x + 219, 117)
    # side brushes of the wash bay, seen only in landscape
    for x in (70, 1136):
        svg.shape(rrect_d(x - 16, 260, 32, 620, 10), C["grey"], C["grey_shade"], shift=(4, 0))
        svg.shape(rrect_d(x - 52, 320, 104, 520, 40), C["pink"], C["pink_shade"], shift=(10, 0))
        for y in range(350, 830, 44):
            svg.line(f"M{x - 44},{y} Q{x},{y + 16} {x + 44},{y}", C["pink_shade"], 5)
    # floor: wet tiles running towards the back wall, a drain in the middle
    svg.shape(f"M-10,880 H{w + 10} V{h + 10} H-10 Z", C["grey"], C["grey_shade"], shift=(0, -8))
    for x in range(-600, w + 600, 120):
        svg.line(f"M{603 + (x - 603) * 0.5},{880} L{x},{h}", C["grey_shade"], 4, 0.5)
    for y in (930, 1000, 1090, 1190):
        svg.line(f"M-10,{y} H{w + 10}", C["grey_shade"], 4, 0.5)
    svg.shape(rrect_d(523, 1080, 160, 40, 12), C["dark"], OUTLINE, shift=(0, -4))
    for x in range(543, 683, 20):
        svg.line(f"M{x},1088 V1112", C["grey_shade"], 5)
    for x, y, rx in ((250, 1010, 110), (900, 1030, 130), (603, 1160, 160)):
        svg.fill(ellipse_d(x, y, rx, 16), C["water_light"], 0.6)
    svg.line(f"M-10,880 H{w + 10}", OUTLINE, 5)
    return svg
