"""Car 1: a round red hatchback."""
from model import Model, bumper, handle, headlight, rounded_rect, seam, shape, smile, taillight
from svgkit import PALETTE, path

OUTLINE_SHAPE = shape(
    (150, 226),
    ((862, 226),), ((890, 226), (904, 240), (904, 262)),
    ((904, 298),), ((904, 338), (892, 354), (852, 362)),
    ((800, 370), (740, 376), (702, 384)),                 # bonnet
    ((660, 400), (612, 448), (582, 476)),                 # windscreen
    ((566, 490), (552, 498), (530, 498)),
    ((330, 498),), ((296, 498), (276, 490), (258, 472)),  # roof
    ((226, 444), (180, 426), (148, 414)),                 # hatch
    ((128, 406), (118, 394), (118, 376)),
    ((118, 262),), ((118, 240), (130, 226), (150, 226)),
)

WINDOWS = [
    shape((354, 404), ((452, 404),), ((452, 478),), ((372, 478),), ((360, 478), (354, 470), (354, 458))),
    shape((468, 404), ((654, 404),), ((562, 478),), ((486, 478),), ((474, 478), (468, 470), (468, 460))),
]

MODEL = Model(
    number=1, body="red", shade="red_shade", outline=OUTLINE_SHAPE, belt=290, bottom=226,
    windows=WINDOWS,
    eyes=[(510, 440), (552, 440)],
    paint=[
        path(rounded_rect(100, 382, 920, 394, 6).d(), fill=PALETTE["white"], opacity=0.9),
        seam("M 354 398 L 354 236"), seam("M 462 398 L 462 232"), seam("M 668 390 C 680 330 680 280 670 236"),
    ],
    parts=[
        headlight(884, 320, 15), taillight(112, 300, 136, 348), bumper(844, 218, 914, 246),
        bumper(108, 218, 178, 246), handle(412, 368), handle(616, 368), smile(870, 286, 30),
    ],
)
