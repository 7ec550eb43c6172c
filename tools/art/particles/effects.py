#!/usr/bin/python3
"""Writes the game's particle files (Particle Designer property lists) into assets/.

Each effect is a small table of the numbers that differ from a quiet default emitter; every file still
carries every key, so the engine reads it without complaint. Units: seconds, points, degrees counter-
clockwise from +x (y up), colours 0..1. The emission rate is maxParticles / particleLifespan, so a burst
is a short duration with a large maxParticles.

Run from anywhere:  tools/art/particles/effects.py
Look at them with:  tools/art/particles/preview.sh
"""

import os
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "..", "assets"))

ALPHA = (770, 771)  # source alpha, one minus source alpha


def rgba(r, g, b, a):
    return {"Red": r, "Green": g, "Blue": b, "Alpha": a}


BASE = {
    "maxParticles": 50, "duration": -1.0, "emitterType": 0,
    "angle": 90.0, "angleVariance": 0.0, "speed": 0.0, "speedVariance": 0.0,
    "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0,
    "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "startParticleSize": 32.0, "startParticleSizeVariance": 0.0,
    "finishParticleSize": -1.0, "finishParticleSizeVariance": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "startColor": rgba(1, 1, 1, 1), "startColorVariance": rgba(0, 0, 0, 0),
    "finishColor": rgba(1, 1, 1, 0), "finishColorVariance": rgba(0, 0, 0, 0),
    "gravityx": 0.0, "gravityy": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    "blend": ALPHA, "textureFileName": "Particle_Soft.png", "yCoordFlipped": 1,
}

EFFECTS = {
    # Water from the shower head. The wash screen's shower emits at the left edge of its head, whose
    # face looks down and to the left, and the water lands about 55 left and 100 below the emitter;
    # the main screen's shower head looks straight down. Drops leave down-left and gravity bends them
    # down, so both read right. Endless; the main screen trims the pool to 50.
    "Shower.plist": {
        "maxParticles": 220, "angle": 248.0, "angleVariance": 12.0, "speed": 210.0, "speedVariance": 40.0,
        "particleLifespan": 0.8, "particleLifespanVariance": 0.15,
        "sourcePositionVariancex": 10.0, "sourcePositionVariancey": 5.0,
        "gravityy": -450.0,
        "startParticleSize": 20.0, "startParticleSizeVariance": 5.0, "finishParticleSize": 14.0,
        "startColor": rgba(0.25, 0.60, 1.0, 1.0), "startColorVariance": rgba(0.05, 0.1, 0, 0),
        "finishColor": rgba(0.40, 0.75, 1.0, 0.5),
        "textureFileName": "Particle_Drop.png",
    },
    # Air from the back of the dryer, drawn behind it: pale puffs that leave up and to the left (the
    # dryer dries 30 left and 20 up from the emitter), swell and fade.
    "Blower.plist": {
        "maxParticles": 110, "angle": 146.0, "angleVariance": 10.0, "speed": 300.0, "speedVariance": 60.0,
        "particleLifespan": 0.5, "particleLifespanVariance": 0.1,
        "sourcePositionVariancex": 6.0, "sourcePositionVariancey": 6.0,
        "startParticleSize": 26.0, "startParticleSizeVariance": 8.0,
        "finishParticleSize": 96.0, "finishParticleSizeVariance": 20.0,
        "startColor": rgba(1.0, 1.0, 1.0, 0.95), "finishColor": rgba(0.85, 0.95, 1.0, 0.0),
    },
    # A puff of soap bubbles where the polisher rubs (at most one every 0.63 s): bubbles drift out,
    # rise a little, grow and pop away.
    "BathEffect.plist": {
        "maxParticles": 110, "duration": 0.3, "angle": 90.0, "angleVariance": 180.0,
        "speed": 80.0, "speedVariance": 35.0, "particleLifespan": 1.1, "particleLifespanVariance": 0.3,
        "sourcePositionVariancex": 16.0, "sourcePositionVariancey": 12.0, "gravityy": 45.0,
        "startParticleSize": 30.0, "startParticleSizeVariance": 10.0,
        "finishParticleSize": 46.0, "finishParticleSizeVariance": 10.0,
        "startColor": rgba(0.55, 0.80, 1.0, 1.0), "startColorVariance": rgba(0.1, 0.05, 0, 0),
        "finishColor": rgba(0.75, 0.70, 1.0, 0.0),
        "textureFileName": "Particle_Bubble.png",
    },
    # The welding flame at the torch's tip: a hot, small, flickering tongue leaving along the torch
    # (up and to the left), yellow at the root and orange-red at the edge, with a few sparks that fly
    # off and fall. Alpha blended: on the game's bright backgrounds an additive glow would vanish.
    "FIreParticle.plist": {
        "maxParticles": 150, "angle": 135.0, "angleVariance": 18.0, "speed": 130.0, "speedVariance": 50.0,
        "particleLifespan": 0.3, "particleLifespanVariance": 0.1,
        "sourcePositionVariancex": 3.0, "sourcePositionVariancey": 3.0, "gravityy": -100.0,
        "startParticleSize": 44.0, "startParticleSizeVariance": 8.0,
        "finishParticleSize": 6.0, "finishParticleSizeVariance": 3.0,
        "startColor": rgba(1.0, 0.9, 0.35, 1.0), "startColorVariance": rgba(0, 0.1, 0.2, 0),
        "finishColor": rgba(1.0, 0.25, 0.0, 0.0),
    },
    # Oil poured from the can's spout onto the oil mark, for the five seconds the can is tipped: a
    # narrow golden-brown stream of drops falling down.
    "OilParticle.plist": {
        "maxParticles": 100, "duration": 5.0, "angle": 262.0, "angleVariance": 4.0,
        "speed": 60.0, "speedVariance": 10.0, "particleLifespan": 0.5, "particleLifespanVariance": 0.08,
        "sourcePositionVariancex": 3.0, "gravityy": -300.0,
        "startParticleSize": 20.0, "startParticleSizeVariance": 3.0, "finishParticleSize": 14.0,
        "startColor": rgba(0.95, 0.65, 0.12, 1.0), "startColorVariance": rgba(0.05, 0.05, 0, 0),
        "finishColor": rgba(0.70, 0.40, 0.06, 0.9),
        "textureFileName": "Particle_Drop.png",
    },
    # The completion burst, part one: a ring of chubby stars in warm colours flying out, slowing and
    # spinning as they shrink.
    "ToolCompleted.plist": {
        "maxParticles": 180, "duration": 0.1, "angle": 90.0, "angleVariance": 180.0,
        "speed": 430.0, "speedVariance": 80.0, "particleLifespan": 1.0, "particleLifespanVariance": 0.2,
        "radialAcceleration": -350.0, "radialAccelVariance": 40.0, "gravityy": -60.0,
        "startParticleSize": 46.0, "startParticleSizeVariance": 10.0,
        "finishParticleSize": 14.0, "finishParticleSizeVariance": 4.0,
        "rotationStart": 0.0, "rotationStartVariance": 40.0, "rotationEnd": 300.0, "rotationEndVariance": 120.0,
        "startColor": rgba(1.0, 0.6, 0.3, 1.0), "startColorVariance": rgba(0, 0.4, 0.5, 0),
        "finishColor": rgba(1.0, 0.6, 0.3, 0.0), "finishColorVariance": rgba(0, 0.4, 0.5, 0),
        "textureFileName": "Particle_Star.png",
    },
    # The completion burst, part two, shown with part one: golden glints that swirl outwards on a
    # growing ring.
    "ToolFinish.plist": {
        "maxParticles": 150, "duration": 0.15, "emitterType": 1, "angle": 0.0, "angleVariance": 180.0,
        "particleLifespan": 0.8, "particleLifespanVariance": 0.15,
        "maxRadius": 10.0, "maxRadiusVariance": 6.0, "minRadius": 220.0, "minRadiusVariance": 30.0,
        "rotatePerSecond": 160.0, "rotatePerSecondVariance": 30.0,
        "startParticleSize": 40.0, "startParticleSizeVariance": 10.0,
        "finishParticleSize": 10.0, "finishParticleSizeVariance": 4.0,
        "startColor": rgba(1.0, 0.85, 0.2, 1.0), "finishColor": rgba(1.0, 1.0, 0.8, 0.0),
        "textureFileName": "Particle_Twinkle.png",
    },
    # The finale when every tool of a screen is done, from the top centre of the screen: a rain of
    # confetti in every colour across the whole width, tumbling down for a few seconds.
    "ToolComplete3.plist": {
        "maxParticles": 180, "duration": 2.6, "angle": 270.0, "angleVariance": 25.0,
        "speed": 150.0, "speedVariance": 70.0, "particleLifespan": 4.2, "particleLifespanVariance": 0.8,
        "sourcePositionVariancex": 540.0, "sourcePositionVariancey": 10.0, "gravityy": -90.0,
        "tangentialAccelVariance": 30.0,
        "startParticleSize": 40.0, "startParticleSizeVariance": 8.0,
        "rotationStart": 0.0, "rotationStartVariance": 180.0, "rotationEnd": 540.0, "rotationEndVariance": 360.0,
        # Each channel drawn from -0.5..1.5 and clamped: mostly full or none, so the strips come out
        # in clear primaries and secondaries rather than the greys and browns of mid mixes.
        "startColor": rgba(0.5, 0.5, 0.5, 1.0), "startColorVariance": rgba(1.0, 1.0, 1.0, 0),
        "finishColor": rgba(0.5, 0.5, 0.5, 0.9), "finishColorVariance": rgba(1.0, 1.0, 1.0, 0),
        "textureFileName": "Particle_Confetti.png",
    },
    # The tap burst on Play and on a chosen car: a fountain of bright multicoloured stars that pops up
    # and rains back down within a second.
    "Tool_Completion_Particle.plist": {
        "maxParticles": 180, "duration": 0.12, "angle": 90.0, "angleVariance": 70.0,
        "speed": 480.0, "speedVariance": 120.0, "particleLifespan": 1.0, "particleLifespanVariance": 0.25,
        "sourcePositionVariancex": 30.0, "sourcePositionVariancey": 20.0, "gravityy": -650.0,
        "startParticleSize": 40.0, "startParticleSizeVariance": 10.0, "finishParticleSize": 16.0,
        "rotationStart": 0.0, "rotationStartVariance": 90.0, "rotationEnd": 360.0, "rotationEndVariance": 180.0,
        "startColor": rgba(1.0, 0.6, 0.3, 1.0), "startColorVariance": rgba(0, 0.4, 0.5, 0),
        "finishColor": rgba(1.0, 0.6, 0.3, 0.0), "finishColorVariance": rgba(0, 0.4, 0.5, 0),
        "textureFileName": "Particle_Star.png",
    },
    # Sparkles that trail a point (the halo circling a sprite): a few soft glints that twinkle and fade
    # where they were left.
    "particle.plist": {
        "maxParticles": 36, "angle": 90.0, "angleVariance": 180.0, "speed": 18.0, "speedVariance": 10.0,
        "particleLifespan": 0.9, "particleLifespanVariance": 0.3,
        "sourcePositionVariancex": 6.0, "sourcePositionVariancey": 6.0,
        "startParticleSize": 30.0, "startParticleSizeVariance": 8.0, "finishParticleSize": 4.0,
        "rotationEnd": 90.0, "rotationEndVariance": 45.0,
        "startColor": rgba(1.0, 0.85, 0.25, 1.0), "startColorVariance": rgba(0, 0.1, 0.25, 0),
        "finishColor": rgba(1.0, 0.95, 0.7, 0.0),
        "textureFileName": "Particle_Twinkle.png",
    },
}


def value(v):
    if isinstance(v, str):
        return f"<string>{escape(v)}</string>"
    if isinstance(v, int):
        return f"<integer>{v}</integer>"
    return f"<real>{v:g}</real>"


def plist(overrides):
    fields = {**BASE, **overrides}
    lines = []
    for key, v in fields.items():
        if key == "blend":
            lines += [("blendFuncSource", v[0]), ("blendFuncDestination", v[1])]
        elif isinstance(v, dict):
            prefix, variance = (key[:-len("Variance")], "Variance") if key.endswith("Variance") else (key, "")
            lines += [(f"{prefix}{variance}{channel}", float(c)) for channel, c in v.items()]
        else:
            lines.append((key, v))
    body = "\n".join(f"    <key>{k}</key>\n    {value(v)}" for k, v in lines)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            f'<plist version="1.0">\n  <dict>\n{body}\n  </dict>\n</plist>\n')


def main():
    for name, overrides in EFFECTS.items():
        with open(os.path.join(ASSETS, name), "w") as f:
            f.write(plist(overrides))
        print(name)


if __name__ == "__main__":
    main()
