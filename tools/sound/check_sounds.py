"""Measure every game sound in assets/ and fail on any that breaks the rules.

    python3 tools/sound/check_sounds.py

Prints per file: duration, peak, RMS, loudest 50 ms, the share of energy above
8 kHz (harshness) and, for loops, how smoothly the end runs into the start.
Fails (exit 1) when a file is missing, a peak is at or above the limit, a sound is
harsh, or a loop jumps at its join.

Peak and RMS come from `sox FILE -n stats`. Decoding for the other columns goes
through libmpg123, which honours lame's delay/padding header the way the game's
player does, so the loop join measured is the one the child hears.
"""
import array
import ctypes
import ctypes.util
import math
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from catalogue import PEAK_LIMIT_DB, SOUNDS  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
HARSH_LIMIT_DB = -20.0  # energy above 8 kHz relative to the whole sound
JOIN_LIMIT = 1.0        # join step relative to the largest step inside the loop
JOIN_LEVEL_LIMIT_DB = 1.0


def sox_stats(path, *effects):
    err = subprocess.run(["sox", path, "-n", *effects, "stats"], capture_output=True,
                         text=True, check=True).stderr
    stats = {}
    for line in err.splitlines():
        m = re.match(r"(\w[\w ]*?)\s{2,}(-?[\d.]+|-inf)", line)
        if m:
            stats[m.group(1)] = float(m.group(2))
    return stats


class Mpg123:
    MPG123_OK, MPG123_DONE, MPG123_NEW_FORMAT = 0, -12, -11
    ENC_SIGNED_16 = 0xD0

    def __init__(self):
        name = ctypes.util.find_library("mpg123") or "libmpg123.so.0"
        self.lib = ctypes.CDLL(name)
        self.lib.mpg123_init()
        self.lib.mpg123_new.restype = ctypes.c_void_p
        for fn in ("mpg123_open", "mpg123_read", "mpg123_getformat", "mpg123_close",
                   "mpg123_delete"):
            getattr(self.lib, fn).argtypes = None
        self.lib.mpg123_close.argtypes = [ctypes.c_void_p]
        self.lib.mpg123_delete.argtypes = [ctypes.c_void_p]

    def decode(self, path):
        """Returns (rate, channels, samples interleaved as floats)."""
        err = ctypes.c_int()
        mh = ctypes.c_void_p(self.lib.mpg123_new(None, ctypes.byref(err)))
        if self.lib.mpg123_open(mh, path.encode()) != self.MPG123_OK:
            raise OSError(f"mpg123 cannot open {path}")
        rate, channels, enc = ctypes.c_long(), ctypes.c_int(), ctypes.c_int()
        self.lib.mpg123_getformat(mh, ctypes.byref(rate), ctypes.byref(channels),
                                  ctypes.byref(enc))
        if enc.value != self.ENC_SIGNED_16:
            raise OSError(f"mpg123 decodes {path} to an unexpected format ({enc.value})")
        pcm = bytearray()
        buf = ctypes.create_string_buffer(1 << 16)
        done = ctypes.c_size_t()
        while True:
            rc = self.lib.mpg123_read(mh, buf, ctypes.c_size_t(len(buf)), ctypes.byref(done))
            pcm += buf.raw[:done.value]
            if rc == self.MPG123_DONE:
                break
            if rc not in (self.MPG123_OK, self.MPG123_NEW_FORMAT):
                raise OSError(f"mpg123 failed on {path} ({rc})")
        self.lib.mpg123_close(mh)
        self.lib.mpg123_delete(mh)
        data = array.array("h", bytes(pcm))  # default output: native signed 16-bit
        return rate.value, channels.value, [v / 32768.0 for v in data]


def loudest_window_db(mono, rate, window=0.05):
    w = max(1, int(rate * window))
    best = acc = 0.0
    for i, v in enumerate(mono):
        acc += v * v
        if i >= w:
            acc -= mono[i - w] ** 2
        best = max(best, acc)
    return 10 * math.log10(max(best / w, 1e-12))


def window_db(sig):
    """RMS level in dB, floored at -60 so near-silence does not count as a jump."""
    return 10 * math.log10(max(sum(v * v for v in sig) / max(1, len(sig)), 1e-6))


def prediction_errors(x):
    """How far each sample lies from the straight line through the two before it:
    large for jumps and for sudden changes of direction (kinks)."""
    return [abs(x[i] - 2 * x[i - 1] + x[i - 2]) for i in range(2, len(x))]


def join_quality(channel, rate):
    """How the end running into the start compares with the rest of the loop:
    (worst sample break at the join / worst break inside,
     level change across the join - largest change between neighbouring 20 ms
     stretches inside, in dB). Values at or below 1 and 0 mean the join is
    indistinguishable from any other point."""
    inside_break = max(prediction_errors(channel))
    join_break = max(prediction_errors(channel[-2:] + channel[:2]))
    w = int(rate * 0.02)
    levels = [window_db(channel[i:i + w]) for i in range(0, len(channel) - w + 1, w)]
    inside = max(abs(b - a) for a, b in zip(levels, levels[1:]))
    across = abs(window_db(channel[-w:]) - window_db(channel[:w]))
    return join_break / max(inside_break, 1e-9), across - inside


def check(name, loop, decoder):
    path = os.path.join(ASSETS, name)
    if not os.path.exists(path):
        return [name, "missing"], ["missing"]
    stats = sox_stats(path)
    high = sox_stats(path, "sinc", "8000")
    harsh_db = high["RMS lev dB"] - stats["RMS lev dB"]
    rate, channels, pcm = decoder.decode(path)
    chans = [pcm[c::channels] for c in range(channels)]
    mono = [sum(vals) / channels for vals in zip(*chans)]
    problems = []
    if stats["Pk lev dB"] >= PEAK_LIMIT_DB:
        problems.append(f"peak {stats['Pk lev dB']:.1f} dBFS")
    if harsh_db > HARSH_LIMIT_DB:
        problems.append(f"harsh ({harsh_db:.0f} dB above 8 kHz)")
    join = "-"
    if loop:
        qualities = [join_quality(c, rate) for c in chans]
        step = max(q[0] for q in qualities)
        level = max(q[1] for q in qualities)
        join = f"break {step:.2f}, level {level:+.1f} dB"
        if step > JOIN_LIMIT or level > JOIN_LEVEL_LIMIT_DB:
            problems.append("loop join jumps")
    row = [name, f"{len(mono) / rate:.2f}", f"{stats['Pk lev dB']:.1f}",
           f"{stats['RMS lev dB']:.1f}", f"{loudest_window_db(mono, rate):.1f}",
           f"{harsh_db:.0f}", "loop" if loop else "", join]
    return row, problems


def main():
    decoder = Mpg123()
    header = ["file", "seconds", "peak dB", "RMS dB", "loud50ms", ">8k dB", "", "join"]
    rows, failures = [header], []
    for name, (loop, _) in SOUNDS.items():
        row, problems = check(name, loop, decoder)
        rows.append(row)
        failures += [f"{name}: {p}" for p in problems]
    widths = [max(len(r[i]) if i < len(r) else 0 for r in rows) for i in range(len(header))]
    for r in rows:
        print("  ".join(cell.ljust(w) for cell, w in zip(r, widths)))
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
