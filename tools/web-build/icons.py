"""The page's icons made from the game's 512 x 512 icon: smaller sizes by area
averaging, and the maskable one (the icon within the safe circle, on the
game's background colour). Plain Python: 8-bit RGBA or RGB PNGs, no interlace."""
import os
import struct
import sys
import zlib

# The game's art tools already read PNG chunks and undo their row filters.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art", "ui"))
import png_alpha  # noqa: E402


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    chunks = list(png_alpha._chunks(data))
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlace")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    pixels = []
    for row in png_alpha._unfilter(raw, width, height, channels):
        for x in range(width):
            px = row[x * channels:(x + 1) * channels]
            pixels.append(tuple(px) if channels == 4 else (px[0], px[1], px[2], 255))
    return width, height, pixels


def write_png(path, width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for r, g, b, a in pixels[y * width:(y + 1) * width]:
            raw += bytes((r, g, b, a))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + png_alpha._chunk(b"IHDR", header) +
                png_alpha._chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + png_alpha._chunk(b"IEND", b""))


def _weights(source, target):
    """For each target index, the (source index, weight) pairs of its span."""
    scale = source / target
    spans = []
    for t in range(target):
        start, end = t * scale, (t + 1) * scale
        span, s = [], int(start)
        while s < end and s < source:
            overlap = min(end, s + 1) - max(start, s)
            if overlap > 0:
                span.append((s, overlap / scale))
            s += 1
        spans.append(span)
    return spans


def resize(width, height, pixels, new_width, new_height):
    """Area average, in premultiplied alpha so clear pixels lend no colour."""
    pre = [(r * a, g * a, b * a, a) for r, g, b, a in pixels]
    across, down = _weights(width, new_width), _weights(height, new_height)
    rows = []
    for y in range(height):
        line = pre[y * width:(y + 1) * width]
        rows.append([tuple(sum(line[s][k] * w for s, w in span) for k in range(4)) for span in across])
    out = []
    for span in down:
        for x in range(new_width):
            r, g, b, a = (sum(rows[s][x][k] * w for s, w in span) for k in range(4))
            out.append((0, 0, 0, 0) if a <= 0 else
                       (round(r / a), round(g / a), round(b / a), min(255, round(a))))
    return out


def maskable(width, height, pixels, size, background, share=0.72):
    """The icon at share of the side, centred on background: inside the circle any mask keeps."""
    inner = round(size * share)
    small = resize(width, height, pixels, inner, inner)
    offset = (size - inner) // 2
    out = [background + (255,)] * (size * size)
    for y in range(inner):
        for x in range(inner):
            r, g, b, a = small[y * inner + x]
            br, bg, bb, _ = out[(y + offset) * size + x + offset]
            out[(y + offset) * size + x + offset] = (
                (r * a + br * (255 - a)) // 255, (g * a + bg * (255 - a)) // 255, (b * a + bb * (255 - a)) // 255, 255)
    return out
