"""The game's sound effects, each a function returning one mono signal.

All of them are soft-edged: every onset has a few milliseconds of attack, noise
is band-limited well below 8 kHz, and tails fade out instead of stopping.
"""
import random

from synth import (
    bandpass, decaying_partials, exp_decay, fade, highpass, loop_crossfade, lowpass,
    mix_into, noise, shape, silence, sweep, swept_bandpass,
)


def button_press():
    """A round little 'boop' that lifts in pitch, like a soap bubble."""
    tone = sweep(520, 820, 0.16, glide=0.05, partials=((1, 1.0), (2, 0.15)))
    return fade(exp_decay(tone, 0.045, attack=0.003), fade_out=0.03)


def dressup_particle():
    """Magic twinkle: a quick rising bell arpeggio over a soft upward whoosh."""
    out = silence(1.3)
    bell = ((1, 1.0, 0.35), (2.76, 0.22, 0.07), (5.4, 0.06, 0.03))
    for i, freq in enumerate((1047, 1319, 1568, 2093, 2637)):
        note = decaying_partials(freq, 0.9, [p for p in bell if freq * p[0] < 7000])
        mix_into(out, note, 0.07 * i, gain=0.5 if i < 4 else 0.6)
    whoosh = swept_bandpass(noise(0.7, seed=11), 700, 3200, q=2.5)
    mix_into(out, shape(whoosh, [(0, 0), (0.25, 0.5), (0.7, 0)]), 0.0)
    return fade(out, fade_out=0.25)


def car_horn():
    """Friendly toy horn, 'meep-meep': a major-third dyad with a rounded square-ish
    timbre and a small upward scoop at each honk."""
    def honk(seconds):
        voices = [sweep(f * 0.96, f, seconds, glide=0.03,
                        partials=((1, 1.0), (3, 0.25), (5, 0.08), (7, 0.03)))
                  for f in (415, 523)]
        tone = [a + b for a, b in zip(*voices)]
        return fade(lowpass(tone, 2800), fade_in=0.012, fade_out=0.045)

    out = silence(0.75)
    mix_into(out, honk(0.2), 0.0)
    mix_into(out, honk(0.34), 0.3)
    return out


def sparkle_small():
    """A handful of high glassy pings scattered over a third of a second."""
    rng = random.Random(7)
    out = silence(0.7)
    pentatonic = (2093, 2349, 2637, 3136, 3520)
    for i in range(7):
        freq = rng.choice(pentatonic)
        ping = decaying_partials(freq, 0.35, ((1, 1.0, rng.uniform(0.05, 0.1)),), attack=0.005)
        mix_into(out, ping, 0.05 * i + rng.uniform(0, 0.02), gain=rng.uniform(0.5, 1.0))
    return fade(out, fade_out=0.1)


def spa_shower():
    """Running water loop: a soft hiss of falling water plus scattered droplets."""
    loop, xfade = 4.0, 0.5
    hiss = bandpass(noise(loop + xfade, seed=21), 350, 4200, order=4)
    body = loop_crossfade(hiss, loop, xfade)
    rng = random.Random(22)
    for _ in range(int(loop * 45)):
        freq = rng.uniform(1400, 3200)
        drop = exp_decay(sweep(freq, freq * 1.4, 0.03), 0.008, attack=0.001)
        mix_into(body, drop, rng.uniform(0, loop), gain=rng.uniform(0.05, 0.18), wrap=True)
    return body


def tool_blower():
    """Hair-dryer loop: a gentle motor hum under a warm rush of air. The hum uses
    frequencies with a whole number of cycles per loop so it joins exactly."""
    loop, xfade = 3.0, 0.5
    air = bandpass(noise(loop + xfade, seed=31), 250, 2600, order=4)
    body = loop_crossfade(air, loop, xfade)
    hum = sweep(180, 180, loop, partials=((1, 0.10), (2, 0.06), (3, 0.03), (4, 0.015)))
    wobble = sweep(2, 2, loop)  # 6 cycles per loop
    return [a + h * (1 + 0.2 * w) for a, h, w in zip(body, hum, wobble)]


def spray():
    """Tyre-pump loop: four soft strokes of air, each a 'pssh' with a quiet
    return breath, laid out on a circular buffer so the loop is seamless."""
    loop = 2.0
    out = silence(loop)
    for i in range(4):
        push = bandpass(noise(0.32, seed=40 + i), 900, 3800, order=4)
        push = shape(push, [(0, 0), (0.04, 1.0), (0.16, 0.7), (0.32, 0)])
        back = bandpass(noise(0.14, seed=50 + i), 500, 2000, order=4)
        back = shape(back, [(0, 0), (0.05, 0.35), (0.14, 0)])
        thump = decaying_partials(140, 0.12, ((1, 0.25, 0.03),), attack=0.004)
        start = 0.5 * i
        mix_into(out, push, start, wrap=True)
        mix_into(out, thump, start + 0.3, wrap=True)
        mix_into(out, back, start + 0.34, wrap=True)
    return out


def rub():
    """Soapy rubbing: two wet squishy strokes with a faint squeak."""
    out = silence(0.56)
    for start, f0, f1, seed in ((0.0, 1100, 1350, 61), (0.27, 1300, 1080, 62)):
        swish = bandpass(noise(0.26, seed=seed), 700, 3000, order=4)
        swish = shape(swish, [(0, 0), (0.08, 1.0), (0.18, 0.8), (0.26, 0)])
        rng = random.Random(seed)
        bubbles = lowpass([rng.uniform(0.4, 1.0) for _ in swish], 40)
        mix_into(out, [s * b for s, b in zip(swish, bubbles)], start)
        squeak = sweep(f0, f1, 0.14, partials=((1, 1.0), (2, 0.2)))
        mix_into(out, fade(squeak, 0.03, 0.06), start + 0.06, gain=0.12)
    return fade(out, fade_out=0.03)


def hammer():
    """Soft toy hammer: a hollow plastic 'bonk' with a tiny squeak."""
    bonk = exp_decay(sweep(340, 170, 0.35, glide=0.07, partials=((1, 1.0), (2.3, 0.25))),
                     0.07, attack=0.002)
    knock = exp_decay(lowpass(noise(0.03, seed=71), 1800), 0.006, attack=0.001)
    mix_into(bonk, knock, 0.0, gain=0.5)
    squeak = fade(sweep(1250, 1500, 0.09, partials=((1, 1.0), (2, 0.15))), 0.02, 0.05)
    mix_into(bonk, squeak, 0.04, gain=0.1)
    return fade(bonk, fade_out=0.05)


def oil():
    """'Glug-glug-glug': rising bubble tones over a quiet pour."""
    out = silence(1.1)
    for i, (start, f0) in enumerate(((0.0, 190), (0.23, 230), (0.45, 205), (0.69, 250))):
        bubble = sweep(f0, f0 * 1.7, 0.16, glide=0.1, partials=((1, 1.0), (2, 0.18)))
        mix_into(out, exp_decay(bubble, 0.05, attack=0.006), start, gain=1.0 - 0.1 * i)
    pour = shape(bandpass(noise(1.1, seed=81), 300, 1200, order=4),
                 [(0, 0), (0.1, 0.12), (0.8, 0.1), (1.1, 0)])
    mix_into(out, pour, 0.0)
    return fade(out, fade_out=0.08)


def brush():
    """Three bristly scrub strokes, 'shk-shk-shk', with grainy bristle flutter."""
    out = silence(1.1)
    rng = random.Random(91)
    for i in range(3):
        stroke = bandpass(noise(0.32, seed=92 + i), 1200, 4500, order=4)
        grain = lowpass([rng.uniform(0.3, 1.0) for _ in stroke], 150)
        stroke = [s * g for s, g in zip(stroke, grain)]
        mix_into(out, shape(stroke, [(0, 0), (0.1, 1.0), (0.22, 0.6), (0.32, 0)]), 0.36 * i)
    return fade(out, fade_out=0.05)


def welder():
    """Soft welding crackle: gentle fizz with scattered rounded pops and a faint
    electric hum, all kept under 5 kHz so it never hisses."""
    length = 2.0
    fizz = bandpass(noise(length, seed=101), 500, 3000, order=4)
    rng = random.Random(102)
    flicker = lowpass([rng.uniform(0.2, 1.0) for _ in fizz], 12)
    out = [0.3 * f * g for f, g in zip(fizz, flicker)]
    for _ in range(int(length * 40)):
        pop = exp_decay(lowpass(noise(0.02, seed=rng.randrange(10 ** 6)), 3000, order=4),
                        rng.uniform(0.002, 0.005), attack=0.0015)
        mix_into(out, pop, rng.uniform(0, length - 0.02), gain=rng.uniform(0.2, 0.7))
    hum = sweep(100, 100, length, partials=((1, 0.03), (2, 0.025), (3, 0.012)))
    out = [a + h for a, h in zip(out, hum)]
    return fade(highpass(out, 60), fade_in=0.05, fade_out=0.35)


def balloon_pop():
    """A rounded pop: a short dark burst, a low thump and a rubbery flap."""
    burst = exp_decay(highpass(lowpass(noise(0.4, seed=111), 3200, order=4), 150), 0.022,
                      attack=0.0015)
    thump = exp_decay(sweep(150, 60, 0.4, glide=0.1), 0.06, attack=0.002)
    flap = exp_decay(bandpass(noise(0.4, seed=112), 400, 900), 0.07, attack=0.01)
    out = [b + 0.8 * t + 0.4 * f for b, t, f in zip(burst, thump, flap)]
    return fade(out, fade_out=0.1)
