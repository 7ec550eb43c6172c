"""Words as outline paths, so the pictures do not depend on the fonts of the machine that shows them.

The glyph outlines come from the rounded Comfortaa Bold font (Debian package fonts-comfortaa, read with
python3-fonttools); only the render step needs them, the written SVG holds plain paths.
"""

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

FONT_FILE = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"

_font = None


def _load():
    global _font
    if _font is None:
        _font = TTFont(FONT_FILE)
    return _font


def glyphs(text, size, spacing=0.0):
    """Per letter: (path d at the origin baseline, advance). `spacing` is extra advance in points."""
    font = _load()
    units = font["head"].unitsPerEm
    k = size / units
    cmap = font.getBestCmap()
    glyph_set = font.getGlyphSet()
    hmtx = font["hmtx"]
    out = []
    for ch in text:
        name = cmap.get(ord(ch), ".notdef")
        pen = SVGPathPen(glyph_set)
        glyph_set[name].draw(TransformPen(pen, (k, 0, 0, -k, 0, 0)))
        out.append((pen.getCommands(), hmtx[name][0] * k + spacing))
    return out


def width(text, size, spacing=0.0):
    return sum(adv for _, adv in glyphs(text, size, spacing)) - spacing


def word(text, size, cx, spacing=0.0):
    """Letters of `text` centred on `cx`: a list of (path d at baseline 0, left x of the letter)."""
    x = cx - width(text, size, spacing) / 2
    placed = []
    for d, adv in glyphs(text, size, spacing):
        placed.append((d, x))
        x += adv
    return placed
