"""Background music: a 16-bar cheerful tune in C major at 120 beats per minute
(exactly 32 s). Marimba melody, glockenspiel doubling in the second half, plucked
chords on the off-beats, a round bass and soft percussion.

Every note is mixed into a circular buffer one loop long, so tails of the last bar
ring on into the first and the loop joins without a seam.
"""
import random

from synth import (
    bandpass, decaying_partials, exp_decay, fade, lowpass, mix_into, noise, pluck,
    silence, sweep,
)

BEAT = 0.5  # seconds at 120 bpm
BAR = 4 * BEAT
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# One entry per bar: (chords as (root, beats), melody as "note:beats ..." with r = rest).
BARS = [
    ([("C", 4)], "E5:.5 G5:.5 C6:1 G5:1 E5:1"),
    ([("Am", 4)], "A5:.5 G5:.5 E5:1 C5:1 E5:1"),
    ([("F", 4)], "F5:.5 A5:.5 C6:1 A5:1 F5:1"),
    ([("G", 4)], "G5:1.5 F5:.5 E5:1 D5:1"),
    ([("C", 4)], "E5:.5 G5:.5 C6:1 G5:1 E5:1"),
    ([("Am", 4)], "A5:.5 C6:.5 B5:.5 A5:.5 G5:1 E5:1"),
    ([("F", 4)], "F5:.5 E5:.5 D5:.5 F5:.5 A5:1 G5:1"),
    ([("G", 4)], "B4:.5 C5:.5 D5:1 G5:1 r:1"),
    ([("F", 4)], "A5:1 A5:.5 G5:.5 F5:1 A5:1"),
    ([("G", 4)], "G5:1 G5:.5 F5:.5 D5:1 B4:1"),
    ([("Em", 4)], "E5:.5 G5:.5 B5:1 G5:1 E5:1"),
    ([("Am", 4)], "A5:1.5 G5:.5 E5:1 C5:1"),
    ([("F", 4)], "F5:.5 G5:.5 A5:.5 C6:.5 A5:1 F5:1"),
    ([("G", 4)], "G5:.5 A5:.5 B5:.5 D6:.5 B5:1 G5:1"),
    ([("C", 4)], "C6:1.5 G5:.5 E5:1 G5:1"),
    ([("C", 2), ("G", 2)], "C6:2 r:1 G5:.5 F5:.5"),
]
LOOP_SECONDS = len(BARS) * BAR


def midi(name):
    """'C5' -> 72, 'A2' -> 45."""
    return 12 * (int(name[1:]) + 1) + NOTE_NAMES[name[0]]


def hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def chord_notes(chord):
    """Root position triad around middle C, and the bass root in octave 2-3."""
    root = NOTE_NAMES[chord[0]]
    third = 3 if chord.endswith("m") else 4
    low = 48 + root if root <= 7 else 36 + root
    mid = 55 + (root - 7) % 12
    return [mid, mid + third, mid + 7], low


def parse_melody(text):
    beat = 0.0
    for token in text.split():
        name, length = token.split(":")
        if name != "r":
            yield beat, midi(name), float(length)
        beat += float(length)


def marimba(note, beats):
    ring = max(0.6, beats * BEAT + 0.3)
    tone = decaying_partials(hz(note), ring, ((1, 1.0, 0.45), (4.0, 0.3, 0.05)), attack=0.003)
    return fade(tone, fade_out=0.08)


def glockenspiel(note):
    f = hz(note + 12)
    return fade(decaying_partials(f, 0.8, ((1, 1.0, 0.3), (2.76, 0.15, 0.06)), attack=0.002),
                fade_out=0.1)


def bass(note, beats):
    tone = sweep(hz(note), hz(note), beats * BEAT, partials=((1, 1.0), (2, 0.35), (3, 0.12)))
    return fade(exp_decay(tone, 0.35, attack=0.006), fade_out=0.04)


def strum(notes, seed):
    out = silence(0.6)
    for i, n in enumerate(notes):
        string = pluck(hz(n), 0.6, seed=seed + i, damping=0.993, brightness=0.45)
        mix_into(out, string, 0.012 * i, gain=0.6)
    return fade(lowpass(out, 3500), fade_out=0.2)


def kick():
    return fade(exp_decay(sweep(150, 55, 0.25, glide=0.06), 0.08, attack=0.002), fade_out=0.05)


def snap(seed):
    tick = exp_decay(bandpass(noise(0.12, seed=seed), 1200, 2600), 0.03, attack=0.001)
    body = exp_decay(sweep(210, 180, 0.12), 0.025, attack=0.001)
    return fade([t + 0.6 * b for t, b in zip(tick, body)], fade_out=0.03)


def shaker(seed):
    return fade(exp_decay(bandpass(noise(0.08, seed=seed), 3000, 6000, order=4), 0.018,
                          attack=0.004), fade_out=0.02)


class Stereo:
    """Two circular buffers; each part is placed with a fixed left/right gain."""

    def __init__(self, seconds):
        self.left, self.right = silence(seconds), silence(seconds)

    def add(self, sig, at, gain, pan=0.0):
        mix_into(self.left, sig, at, gain * (1 - pan) ** 0.5, wrap=True)
        mix_into(self.right, sig, at, gain * (1 + pan) ** 0.5, wrap=True)


def background_music():
    """Returns [left, right] for the whole seamless loop."""
    song = Stereo(LOOP_SECONDS)
    rng = random.Random(5)
    for bar, (chords, melody) in enumerate(BARS):
        t0 = bar * BAR
        for beat, note, length in parse_melody(melody):
            song.add(marimba(note, length), t0 + beat * BEAT, 0.5, pan=0.25)
            if bar >= 8:
                song.add(glockenspiel(note), t0 + beat * BEAT, 0.12, pan=0.4)
        beat = 0.0
        for chord, beats in chords:
            triad, root = chord_notes(chord)
            fifth = root + 7 if root + 7 <= 55 else root - 5
            pattern = [(0, root, 1), (1.5, root, 0.5), (2, fifth, 1), (3, root, 0.5),
                       (3.5, fifth, 0.5)]
            for b, n, length in pattern:
                if b < beats:
                    song.add(bass(n, length), t0 + (beat + b) * BEAT, 0.45)
            for b in (1, 3):
                if b < beats:
                    song.add(strum(triad, seed=rng.randrange(10 ** 6)),
                             t0 + (beat + b) * BEAT, 0.28, pan=-0.35)
            beat += beats
        for b in range(4):
            if b % 2 == 0:
                song.add(kick(), t0 + b * BEAT, 0.45)
            else:
                song.add(snap(seed=rng.randrange(10 ** 6)), t0 + b * BEAT, 0.14)
        for e in range(8):
            song.add(shaker(seed=rng.randrange(10 ** 6)), t0 + e * BEAT / 2,
                     0.05 if e % 2 else 0.03, pan=0.3)
    return [song.left, song.right]
