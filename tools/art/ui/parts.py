"""Small drawn pieces that several pictures share: faces, bubbles, sparkles, drops, clouds, icons."""

from svg import OUTLINE, C, circle_d, ellipse_d, fmt, poly_d, rrect_d, star_d


def face(svg, cx, cy, k=1.0, mood="smile"):
    """Two shiny eyes, rosy cheeks and a smile, `k` = 1 for a face about 80 points wide."""
    for side in (-1, 1):
        ex = cx + side * 22 * k
        svg.shape(ellipse_d(ex, cy, 10 * k, 13 * k), OUTLINE, outline=False)
        svg.fill(circle_d(ex + 3 * k, cy - 5 * k, 4 * k), C["white"])
        svg.fill(ellipse_d(cx + side * 38 * k, cy + 16 * k, 9 * k, 6 * k), C["pink"], 0.6)
    if mood == "smile":
        svg.line(f"M{fmt(cx - 14 * k)},{fmt(cy + 16 * k)} Q{fmt(cx)},{fmt(cy + 32 * k)} {fmt(cx + 14 * k)},{fmt(cy + 16 * k)}",
                 width=max(3, 5 * k))
    else:  # open, happy mouth
        d = (f"M{fmt(cx - 15 * k)},{fmt(cy + 14 * k)} Q{fmt(cx)},{fmt(cy + 40 * k)} {fmt(cx + 15 * k)},{fmt(cy + 14 * k)} Z")
        svg.shape(d, "#c7324b", width=max(3, 4 * k))


def bubble(svg, cx, cy, r, width=3):
    """A see-through soap bubble with a white glint."""
    svg.fill(circle_d(cx, cy, r), C["water_light"], 0.55)
    svg.line(circle_d(cx, cy, r), C["blue_shade"], width, 0.9)
    svg.fill(ellipse_d(cx - r * 0.38, cy - r * 0.4, r * 0.28, r * 0.18), C["white"], 0.95)


def sparkle(svg, cx, cy, r, colour=None):
    svg.shape(star_d(cx, cy, r, r * 0.38, 4, -90), colour or C["yellow"], width=3)


def drop(svg, cx, cy, r, colour=None, width=4):
    """A water drop, pointed at the top."""
    d = (f"M{fmt(cx)},{fmt(cy - 1.8 * r)} C{fmt(cx + 0.4 * r)},{fmt(cy - r)} {fmt(cx + r)},{fmt(cy - 0.4 * r)} "
         f"{fmt(cx + r)},{fmt(cy + 0.2 * r)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(cx - r)},{fmt(cy + 0.2 * r)} "
         f"C{fmt(cx - r)},{fmt(cy - 0.4 * r)} {fmt(cx - 0.4 * r)},{fmt(cy - r)} {fmt(cx)},{fmt(cy - 1.8 * r)} Z")
    svg.shape(d, colour or C["water"], C["blue"], shift=(r * 0.2, r * 0.2), width=width,
              highlight=ellipse_d(cx - r * 0.35, cy, r * 0.18, r * 0.3))


def cloud(svg, cx, cy, k=1.0):
    d = (f"M{fmt(cx - 90 * k)},{fmt(cy + 30 * k)} "
         f"A{fmt(36 * k)},{fmt(36 * k)} 0 0 1 {fmt(cx - 60 * k)},{fmt(cy - 20 * k)} "
         f"A{fmt(48 * k)},{fmt(48 * k)} 0 0 1 {fmt(cx + 20 * k)},{fmt(cy - 40 * k)} "
         f"A{fmt(40 * k)},{fmt(40 * k)} 0 0 1 {fmt(cx + 88 * k)},{fmt(cy)} "
         f"A{fmt(30 * k)},{fmt(30 * k)} 0 0 1 {fmt(cx + 90 * k)},{fmt(cy + 30 * k)} Z")
    svg.shape(d, C["white"], "#e3f3ff", shift=(0, 10 * k), width=4)


def sun(svg, cx, cy, r):
    rays = star_d(cx, cy, r * 1.45, r * 1.05, 12)
    svg.shape(rays, C["yellow"], C["yellow_shade"], shift=(0, 5), width=4)
    svg.shape(circle_d(cx, cy, r), C["yellow"], C["orange"], shift=(6, 8))
    face(svg, cx, cy - r * 0.1, r / 70)


def round_button(svg, cx, cy, r, base, shade):
    """The glossy round body shared by the menu buttons."""
    svg.fill(circle_d(cx + 3, cy + 6, r), OUTLINE, 0.25)
    svg.shape(circle_d(cx, cy, r), base, shade, shift=(0, 9))
    svg.fill(ellipse_d(cx, cy - r * 0.55, r * 0.62, r * 0.26), C["white"], 0.4)


def screw(svg, cx, cy, r=6):
    svg.shape(circle_d(cx, cy, r), C["grey"], C["grey_shade"], shift=(1, 2), width=3)
    svg.line(f"M{fmt(cx - r * 0.6)},{fmt(cy)} H{fmt(cx + r * 0.6)}", width=2.5)


def padlock(svg, cx, cy, k=1.0):
    svg.line(f"M{fmt(cx - 14 * k)},{fmt(cy)} V{fmt(cy - 12 * k)} A{fmt(14 * k)},{fmt(14 * k)} 0 0 1 "
             f"{fmt(cx + 14 * k)},{fmt(cy - 12 * k)} V{fmt(cy)}", C["grey_shade"], 11 * k)
    svg.line(f"M{fmt(cx - 14 * k)},{fmt(cy)} V{fmt(cy - 12 * k)} A{fmt(14 * k)},{fmt(14 * k)} 0 0 1 "
             f"{fmt(cx + 14 * k)},{fmt(cy - 12 * k)} V{fmt(cy)}", C["grey"], 5 * k)
    svg.shape(rrect_d(cx - 24 * k, cy - 4 * k, 48 * k, 38 * k, 8 * k), C["yellow"], C["yellow_shade"], shift=(0, 5 * k))
    svg.shape(poly_d([(cx - 4 * k, cy + 8 * k), (cx + 4 * k, cy + 8 * k), (cx + 2 * k, cy + 22 * k), (cx - 2 * k, cy + 22 * k)]),
              OUTLINE, outline=False)
