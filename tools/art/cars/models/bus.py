"""Car 4: a tall green bus with a row of windows and a big front window."""
from model import Model, bumper, headlight, rounded_rect, seam, shape, taillight
from svgkit import DETAIL_WIDTH, OUTLINE, PALETTE, outlined, path

OUTLINE_SHAPE = shape(
    (160, 318),
    ((858, 318),), ((880, 318), (892, 330), (892, 352)),
    ((892, 540),), ((892, 610), (862, 648), (800, 648)),
    ((170, 648),), ((142, 648), (126, 632), (126, 606)),
    ((126, 352),), ((126, 330), (140, 318), (160, 318)),
)

WINDOWS = [rounded_rect(x, 532, x + 108, 618, 12) for x in (150, 272, 394, 516, 638)]
WINDOWS.append(rounded_rect(764, 478, 874, 618, 16))

DOOR = "\n".join([
    path(rounded_rect(650, 334, 730, 512, 10).d(), **outlined(fill=PALETTE["glass"])),
    path("M 690 338 L 690 508", stroke=OUTLINE, stroke_width=DETAIL_WIDTH),
    path("M 662 350 l 16 40 M 702 350 l 16 40", stroke=PALETTE["white"], stroke_width=6, stroke_linecap="round",
         opacity=0.8),
])

MODEL = Model(
    number=4, body="green", shade="green_shade", outline=OUTLINE_SHAPE, belt=380, bottom=318,
    windows=WINDOWS,
    eyes=[(798, 560), (842, 560)], eye_size=19,
    paint=[
        path(rounded_rect(100, 492, 920, 512, 8).d(), fill=PALETTE["yellow"]),
        path(rounded_rect(100, 420, 920, 430, 5).d(), fill=PALETTE["yellow"]),
        seam("M 126 476 L 892 476"),
    ],
    parts=[
        DOOR, headlight(872, 452, 14), taillight(120, 380, 142, 446, "red"), bumper(852, 310, 906, 340),
        bumper(112, 310, 172, 340),
    ],
)
