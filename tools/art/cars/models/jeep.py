"""Car 3: a boxy yellow jeep with a roof rack."""
from model import Model, bumper, handle, headlight, rounded_rect, seam, shape, smile, taillight
from svgkit import OUTLINE, PALETTE, outlined, path

OUTLINE_SHAPE = shape(
    (195, 200),
    ((820, 200),), ((842, 200), (852, 212), (852, 232)),
    ((852, 372),), ((852, 392), (842, 402), (820, 404)),
    ((752, 406),),                                        # bonnet
    ((742, 470), (730, 540), (718, 566)),                 # upright windscreen
    ((712, 578), (704, 584), (690, 584)),
    ((200, 584),), ((184, 584), (172, 574), (172, 558)),
    ((172, 225),), ((172, 210), (180, 200), (195, 200)),
)

WINDOWS = [
    rounded_rect(204, 452, 318, 556, 12),
    rounded_rect(334, 452, 500, 556, 12),
    shape((528, 452), ((724, 452),), ((702, 556),), ((528, 556),), ((520, 556), (516, 550), (516, 542)),
          ((516, 464),), ((516, 456), (520, 452), (528, 452))),
]

ROOF_RACK = "\n".join([
    path(rounded_rect(262, 580, 274, 600, 3).d(), **outlined(fill=PALETTE["grey_shade"])),
    path(rounded_rect(630, 580, 642, 600, 3).d(), **outlined(fill=PALETTE["grey_shade"])),
    path(rounded_rect(226, 594, 680, 608, 7).d(), **outlined(fill=PALETTE["grey"])),
])

MODEL = Model(
    number=3, body="yellow", shade="yellow_shade", outline=OUTLINE_SHAPE, belt=260, bottom=200,
    windows=WINDOWS,
    eyes=[(584, 502), (634, 502)], eye_size=20,
    paint=[
        path(rounded_rect(140, 416, 880, 432, 6).d(), fill=PALETTE["orange"]),
        path("M 140 416 L 880 416", stroke=OUTLINE, stroke_width=2, opacity=0.4),
        seam("M 404 444 L 404 222"), seam("M 606 444 L 606 222"), seam("M 752 404 L 752 300"),
    ],
    parts=[
        ROOF_RACK, headlight(832, 372, 16), taillight(164, 300, 188, 356, "red"), bumper(810, 192, 872, 222),
        bumper(150, 192, 212, 222), handle(446, 404), handle(648, 404), smile(818, 300, 32),
    ],
)
