"""Small sound synthesiser: oscillators, envelopes, filters, mixing and WAV output.

Signals are plain lists of floats at RATE samples per second, full scale = 1.0.
Everything random takes an explicit seed so every run renders the same audio.
"""
import array
import math
import random
import sys
import wave

RATE = 44100
TWO_PI = 2.0 * math.pi


def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def gain_to_db(gain):
    return 20.0 * math.log10(max(gain, 1e-12))


# --- sources ---------------------------------------------------------------

def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


def sweep(f_start, f_end, seconds, glide=None, partials=((1, 1.0),), phase=0.0):
    """Sum of harmonic partials whose pitch glides exponentially from f_start to
    f_end over `glide` seconds (default: the whole sound), then holds."""
    n = samples(seconds)
    glide_n = max(1, samples(glide if glide is not None else seconds))
    ratio = f_end / f_start
    out = [0.0] * n
    sin = math.sin
    for i in range(n):
        f = f_start * ratio ** (min(i, glide_n) / glide_n)
        phase += TWO_PI * f / RATE
        out[i] = sum(a * sin(k * phase) for k, a in partials)
    return out


def decaying_partials(freq, seconds, partials, attack=0.003, release=0.02):
    """Struck tone: each partial is (frequency ratio, amplitude, decay time
    constant in seconds). Used for bells, marimba and knocks. The last `release`
    seconds fade to zero so a cut-off tail never clicks."""
    n = samples(seconds)
    attack_n = max(1, samples(attack))
    out = [0.0] * n
    sin, exp = math.sin, math.exp
    for ratio, amp, tau in partials:
        f = freq * ratio
        if f >= RATE / 2:
            continue
        w = TWO_PI * f / RATE
        k = exp(-1.0 / (tau * RATE))
        e = amp
        for i in range(n):
            out[i] += e * sin(w * i)
            e *= k
    for i in range(min(attack_n, n)):
        out[i] *= i / attack_n
    return fade(out, fade_out=release)


def pluck(freq, seconds, seed, damping=0.996, brightness=0.5):
    """Karplus-Strong plucked string; `brightness` smooths the initial noise
    burst (lower = rounder, softer tone)."""
    period = max(2, int(round(RATE / freq)))
    rng = random.Random(seed)
    line = [rng.uniform(-1.0, 1.0) for _ in range(period)]
    for _ in range(3):  # pre-smooth the burst so the pluck is not scratchy
        line = [brightness * line[i] + (1 - brightness) * line[i - 1] for i in range(period)]
    n = samples(seconds)
    out = [0.0] * n
    idx = 0
    for i in range(n):
        nxt = (idx + 1) % period
        v = line[idx]
        out[i] = v
        line[idx] = damping * 0.5 * (v + line[nxt])
        idx = nxt
    return out


# --- envelopes and shaping -------------------------------------------------

def fade(sig, fade_in=0.0, fade_out=0.0):
    """Raised-cosine fade in and out, so starts and ends never click."""
    n = len(sig)
    a, r = min(samples(fade_in), n), min(samples(fade_out), n)
    out = list(sig)
    for i in range(a):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(r):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / r)
    return out


def exp_decay(sig, tau, attack=0.002, release=0.01):
    """Fast linear attack followed by exponential decay with time constant tau,
    faded to zero over the last `release` seconds."""
    attack_n = max(1, samples(attack))
    k = math.exp(-1.0 / (tau * RATE))
    e = 1.0
    out = [0.0] * len(sig)
    for i, v in enumerate(sig):
        if i < attack_n:
            out[i] = v * i / attack_n
        else:
            out[i] = v * e
            e *= k
    return fade(out, fade_out=release)


def shape(sig, points):
    """Piecewise-linear amplitude envelope through (seconds, gain) points."""
    out = [0.0] * len(sig)
    pts = [(samples(t), g) for t, g in points]
    seg = 0
    for i, v in enumerate(sig):
        while seg < len(pts) - 2 and i >= pts[seg + 1][0]:
            seg += 1
        (t0, g0), (t1, g1) = pts[seg], pts[seg + 1]
        if i <= t0:
            g = g0
        elif i >= t1:
            g = g1
        else:
            g = g0 + (g1 - g0) * (i - t0) / (t1 - t0)
        out[i] = v * g
    return out


def scale(sig, gain):
    return [v * gain for v in sig]


# --- filters (RBJ biquads) -------------------------------------------------

def _coefficients(kind, freq, q):
    w0 = TWO_PI * freq / RATE
    cw, alpha = math.cos(w0), math.sin(w0) / (2.0 * q)
    if kind == "low":
        b = ((1 - cw) / 2, 1 - cw, (1 - cw) / 2)
    elif kind == "high":
        b = ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2)
    elif kind == "band":
        b = (alpha, 0.0, -alpha)
    else:
        raise ValueError(kind)
    a0 = 1 + alpha
    return b[0] / a0, b[1] / a0, b[2] / a0, -2 * cw / a0, (1 - alpha) / a0


def biquad(sig, kind, freq, q=0.7071):
    b0, b1, b2, a1, a2 = _coefficients(kind, freq, q)
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(sig)
    for i, x in enumerate(sig):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def lowpass(sig, freq, order=2):
    for _ in range(order // 2):
        sig = biquad(sig, "low", freq)
    return sig


def highpass(sig, freq, order=2):
    for _ in range(order // 2):
        sig = biquad(sig, "high", freq)
    return sig


def bandpass(sig, low, high, order=2):
    return lowpass(highpass(sig, low, order), high, order)


def swept_bandpass(sig, f_start, f_end, q, block=32):
    """Resonant band-pass whose centre glides exponentially (a 'whoosh')."""
    n = len(sig)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    for start in range(0, n, block):
        f = f_start * (f_end / f_start) ** (start / max(1, n - 1))
        b0, b1, b2, a1, a2 = _coefficients("band", f, q)
        for i in range(start, min(start + block, n)):
            x = sig[i]
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out[i] = y
    return out


# --- mixing ----------------------------------------------------------------

def mix_into(buf, sig, at_seconds, gain=1.0, wrap=False):
    """Add `sig` into `buf` starting at `at_seconds`. With wrap=True the buffer is
    circular: whatever runs past the end continues at the start (seamless loops)."""
    n = len(buf)
    start = samples(at_seconds)
    for i, v in enumerate(sig):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += v * gain


def loop_crossfade(sig, loop_seconds, fade_seconds):
    """Turn a sound at least loop+fade long into a seamless loop of loop_seconds:
    the part past the loop end is faded out over the loop start while the start
    fades in (equal power, so steady noise keeps its level across the seam)."""
    n, f = samples(loop_seconds), samples(fade_seconds)
    if len(sig) < n + f:
        raise ValueError("source too short for the loop and its crossfade")
    out = sig[:n]
    for i in range(f):
        t = (i + 0.5) / f
        out[i] = sig[i] * math.sin(0.5 * math.pi * t) + sig[n + i] * math.cos(0.5 * math.pi * t)
    return out


# --- levels ----------------------------------------------------------------

def peak_db(sig):
    return gain_to_db(max(abs(v) for v in sig))


def loudest_window_db(sig, window=0.05):
    """RMS of the loudest `window`-second stretch: how loud a sound feels while it
    plays, independent of its length or trailing decay."""
    w = max(1, samples(window))
    best = acc = 0.0
    for i, v in enumerate(sig):
        acc += v * v
        if i >= w:
            acc -= sig[i - w] * sig[i - w]
        best = max(best, acc)
    return gain_to_db(math.sqrt(max(best, 0.0) / w))


def fit_level(channels, loud_db, peak_ceiling_db=-3.0):
    """Scale all channels together so the loudest 50 ms sits at loud_db, but never
    let the peak exceed the ceiling (head-room for the MP3 encoder's overshoot)."""
    loud = max(loudest_window_db(c) for c in channels)
    peak = max(peak_db(c) for c in channels)
    gain_db = min(loud_db - loud, peak_ceiling_db - peak)
    g = db_to_gain(gain_db)
    return [scale(c, g) for c in channels]


# --- files -----------------------------------------------------------------

def write_wav(path, channels):
    """Write one or two equally long channels as 16-bit PCM."""
    n = len(channels[0])
    pcm = array.array("h", bytes(2 * n * len(channels)))
    for ch, c in enumerate(channels):
        pcm[ch::len(channels)] = array.array(
            "h", (int(round(max(-1.0, min(1.0, v)) * 32767)) for v in c))
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def read_wav_mono(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1 or w.getframerate() != RATE:
            raise ValueError(f"{path}: expected 16-bit mono at {RATE} Hz")
        data = w.readframes(w.getnframes())
    pcm = array.array("h", data)
    if sys.byteorder == "big":
        pcm.byteswap()
    return [v / 32768.0 for v in pcm]
