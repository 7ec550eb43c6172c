"""The game's name, "Pobblewick", over a ribbon that reads "Car Wash & Repair"."""

import lettering
from svg import OUTLINE, C, Svg, circle_d, fmt

NAME = "Pobblewick"
SUBTITLE = "Car Wash & Repair"
LETTER_COLOURS = ["red", "orange", "yellow", "green", "teal", "blue", "purple", "pink", "orange", "green"]


def _letters(svg, text, size, cx, baseline, colours, wobble):
    """Chunky letters: a wide dark outline under a two-tone fill, each letter tilted a little."""
    placed = lettering.word(text, size, cx, spacing=size * 0.02)
    for i, (d, x) in enumerate(placed):
        tilt = wobble * (1 if i % 2 else -1)
        lift = wobble * 0.8 * (1 if i % 2 == 0 else -1)
        base, shade = colours(i)
        mid = x + size * 0.28
        svg.group(f"translate({fmt(x)},{fmt(baseline + lift)}) rotate({fmt(tilt)},{fmt(mid - x)},{fmt(-size * 0.35)})")
        svg.raw(f'<path d="{d}" fill="{OUTLINE}" transform="translate(3,5)" stroke="{OUTLINE}" '
                f'stroke-width="14" stroke-linejoin="round" opacity="0.35"/>')
        svg.raw(f'<path d="{d}" fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="13" stroke-linejoin="round"/>')
        if shade:
            cid = svg.uid("c")
            svg.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
            svg.raw(f'<path d="{d}" fill="{shade}"/>')
            svg.raw(f'<g clip-path="url(#{cid})"><path d="{d}" fill="{base}" transform="translate(-3,-4)"/>'
                    f'<path d="{d}" fill="#ffffff" opacity="0.35" transform="translate(0,{fmt(size * 0.62)}) '
                    f'scale(1,0.5)"/></g>')
        else:
            svg.raw(f'<path d="{d}" fill="{base}"/>')
        svg.end()


def draw(svg: Svg, cx, cy, k=1.0):
    """The logo centred on (cx, cy); at k = 1 it fills 640 x 215."""
    svg.group(f"translate({fmt(cx)},{fmt(cy)}) scale({fmt(k)})")
    # ribbon behind the subtitle
    # Close under the name, so the title's foot stays clear of the Play button below it.
    ribbon = ("M-250,18 Q0,-2 250,18 L262,76 Q0,56 -262,76 Z")
    tail_l = "M-250,28 L-300,36 L-284,58 L-300,82 L-256,80 Z"
    tail_r = "M250,28 L300,36 L284,58 L300,82 L256,80 Z"
    for tail in (tail_l, tail_r):
        svg.shape(tail, C["blue_shade"], "#24609f", shift=(0, 4))
    svg.shape(ribbon, C["blue"], C["blue_shade"], shift=(0, 6))
    _letters(svg, SUBTITLE, 40, 0, 58, lambda i: (C["white"], C["water_light"]), 0)
    # the name
    _letters(svg, NAME, 106, 0, 6, lambda i: (C[LETTER_COLOURS[i]], C[LETTER_COLOURS[i] + "_shade"]), 4)
    # a few soap bubbles for sparkle
    for bx, by, r in ((-300, -92, 14), (-272, -104, 7), (300, -96, 12), (276, -106, 6), (-150, -104, 7)):
        svg.shape(circle_d(bx, by, r), C["water_light"], C["water"], shift=(2, 2), width=3,
                  highlight=circle_d(bx - r * 0.35, by - r * 0.35, r * 0.25))
    svg.end()


def title():
    svg = Svg(660, 230)
    draw(svg, 330, 112, 0.92)
    return svg
