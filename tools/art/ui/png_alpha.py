"""Gives a PNG an alpha channel when the renderer wrote a fully opaque one as RGB, and reads RGBA rows back.

Every picture of the game is RGBA, backgrounds included, so the decoder sees one format.
"""
import struct
import zlib


def _chunks(data):
    pos = 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(line)
        prev = line
    return rows


def ensure_alpha(path):
    with open(path, "rb") as f:
        data = f.read()
    chunks = list(_chunks(data))
    width, height, depth, colour = struct.unpack(">IIBB", chunks[0][1][:10])
    if colour != 2 or depth != 8:
        return False
    rows = _unfilter(zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT")), width, height, 3)
    out = bytearray()
    for row in rows:
        out.append(0)
        rgba = bytearray(width * 4)
        rgba[0::4], rgba[1::4], rgba[2::4] = row[0::3], row[1::3], row[2::3]
        rgba[3::4] = b"\xff" * width
        out += rgba
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(bytes(out), 9))
                + _chunk(b"IEND", b""))
    return True


def read_rgba_rows(path, rows=None):
    """The first `rows` rows (all without it) of an 8-bit RGBA PNG, each a bytearray of width * 4."""
    with open(path, "rb") as f:
        data = f.read()
    chunks = list(_chunks(data))
    width, height, depth, colour = struct.unpack(">IIBB", chunks[0][1][:10])
    if colour != 6 or depth != 8:
        raise ValueError(f"{path}: not 8-bit RGBA")
    stream = zlib.decompressobj()
    wanted = height if rows is None else min(rows, height)
    raw = b""
    for kind, body in chunks:  # inflate only as far as the rows asked for
        if kind == b"IDAT" and len(raw) < wanted * (width * 4 + 1):
            raw += stream.decompress(body)
    return _unfilter(raw, width, wanted, 4)
