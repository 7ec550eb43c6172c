"""Car 5: a low purple sports car with a stripe and a little spoiler."""
from model import Model, bumper, handle, headlight, rounded_rect, seam, shape, smile, taillight
from svgkit import PALETTE, outlined, path

OUTLINE_SHAPE = shape(
    (225, 198),
    ((798, 198),), ((822, 198), (834, 212), (832, 236)),
    ((830, 262), (822, 290), (800, 318)),                 # nose
    ((772, 356), (734, 384), (690, 400)),                 # bonnet
    ((660, 416), (622, 448), (582, 464)),                 # windscreen
    ((540, 480), (420, 480), (372, 464)),                 # roof
    ((332, 450), (304, 426), (272, 406)),
    ((240, 392), (206, 372), (200, 336)),                 # boot
    ((196, 240),), ((196, 214), (206, 198), (225, 198)),
)

WINDOWS = [
    shape((334, 398), ((452, 398),), ((452, 452),), ((410, 452), (364, 440), (334, 398))),
    shape((466, 398), ((648, 398),), ((610, 430), (580, 446), (550, 452)), ((466, 452),)),
]

SPOILER = "\n".join([
    path(rounded_rect(212, 360, 226, 392, 4).d(), **outlined(fill=PALETTE["dark"])),
    path(rounded_rect(180, 384, 250, 400, 7).d(), **outlined(fill=PALETTE["dark"])),
])

MODEL = Model(
    number=5, body="purple", shade="purple_shade", outline=OUTLINE_SHAPE, belt=250, bottom=198,
    windows=WINDOWS,
    eyes=[(520, 425), (562, 425)], eye_size=16,
    paint=[
        path("M 150 298 L 840 298 L 840 314 L 150 314 Z", fill=PALETTE["yellow"]),
        seam("M 458 392 L 458 210"), seam("M 636 394 C 640 330 636 270 626 212"),
    ],
    parts=[
        SPOILER, headlight(812, 272, 14), taillight(192, 292, 210, 332, "red"), bumper(784, 190, 842, 214),
        bumper(182, 190, 240, 214), handle(600, 372, 26), smile(806, 238, 26),
    ],
)
