"""Hint pointers: a gloved hand that points with its fingertip at the middle of its left edge (the hint
overlay's anchor (0, 0.5)), and a fat arrow whose tip is the middle of its right edge (anchor (1, 0.5))."""

from svg import C, Svg, ellipse_d, rrect_d

HAND_W, HAND_H = 170, 120
ARROW_W, ARROW_H = 150, 96


def hand():
    svg = Svg(HAND_W, HAND_H)
    cy = HAND_H / 2
    # cuff, palm with curled fingers, and the pointing finger reaching the left edge
    svg.shape(rrect_d(128, cy - 34, 36, 72, 14), C["blue"], C["blue_shade"], shift=(0, 6))
    palm = "M60,34 Q70,24 96,26 L124,28 Q140,30 140,50 L140,84 Q140,100 122,100 L84,100 Q64,100 58,86 Z"
    svg.shape(palm, C["white"], C["grey"], shift=(6, 8))
    for y in (62, 76, 90):
        svg.shape(rrect_d(56, y - 10, 46, 20, 10), C["white"], C["grey"], shift=(3, 4), width=5)
    svg.shape(rrect_d(3, cy - 12, 86, 24, 12), C["white"], C["grey"], shift=(3, 4))
    svg.shape("M98,24 Q112,8 122,18 Q126,26 116,36 L104,44 Z", C["white"], C["grey"], shift=(2, 3), width=5)
    svg.line("M118,48 L134,48 M118,62 L134,62", C["grey_shade"], 4)
    svg.fill(ellipse_d(24, cy - 4, 10, 4), C["white"], 0.9)
    return svg


def arrow():
    svg = Svg(ARROW_W, ARROW_H)
    cy = ARROW_H / 2
    d = (f"M8,{cy - 18} L78,{cy - 18} L78,{cy - 40} Q78,{cy - 46} 84,{cy - 42} L{ARROW_W - 4},{cy - 3} "
         f"Q{ARROW_W},{cy} {ARROW_W - 4},{cy + 3} L84,{cy + 42} Q78,{cy + 46} 78,{cy + 40} L78,{cy + 18} "
         f"L8,{cy + 18} Q4,{cy + 18} 4,{cy + 12} L4,{cy - 12} Q4,{cy - 18} 8,{cy - 18} Z")
    svg.shape(d, C["red"], C["red_shade"], shift=(0, 7))
    svg.fill(rrect_d(14, cy - 12, 58, 7, 3), C["white"], 0.5)
    return svg
