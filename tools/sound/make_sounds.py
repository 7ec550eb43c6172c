"""Render every game sound from nothing into assets/ as MP3.

    python3 tools/sound/make_sounds.py          # all sounds
    python3 tools/sound/make_sounds.py oil.mp3  # just some

Each sound is synthesised (or spoken), brought to its level from catalogue.py,
written as 16-bit WAV and encoded with lame. lame's header records the encoder
delay and padding, so gapless decoders (mpg123, as SDL_mixer uses) play loops
without a gap.
"""
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import music  # noqa: E402
import voice  # noqa: E402
from catalogue import SOUNDS  # noqa: E402
from synth import fit_level, write_wav  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

BUILDERS = {
    "BG_sound.mp3": music.background_music,
    "button_press.mp3": effects.button_press,
    "Dressup Particle.mp3": effects.dressup_particle,
    "car horn.mp3": effects.car_horn,
    "nice.mp3": voice.nice,
    "particles_sparkle_small.mp3": effects.sparkle_small,
    "spa_shower.mp3": effects.spa_shower,
    "TOOL_BLOWER.mp3": effects.tool_blower,
    "rub1.mp3": effects.rub,
    "hammer.mp3": effects.hammer,
    "oil.mp3": effects.oil,
    "brush.mp3": effects.brush,
    "welder.mp3": effects.welder,
    "spray.mp3": effects.spray,
    "balloon-pop_GJ9b1hEd.mp3": effects.balloon_pop,
}


def encoder_args(channels):
    if channels == 2:
        return ["-m", "j", "-b", "128"]
    return ["-m", "m", "-b", "96"]


def render(name):
    _, loud_db = SOUNDS[name]
    channels = BUILDERS[name]()
    if not isinstance(channels[0], list):
        channels = [channels]
    channels = fit_level(channels, loud_db)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        write_wav(wav, channels)
        out = os.path.join(ASSETS, name)
        subprocess.run(["lame", "--silent", "-q", "2", *encoder_args(len(channels)), wav, out],
                       check=True)
    return name


def main(names):
    if set(BUILDERS) != set(SOUNDS):
        sys.exit("make_sounds: builders and catalogue list different sounds")
    unknown = [n for n in names if n not in SOUNDS]
    if unknown:
        sys.exit(f"make_sounds: unknown sound(s): {', '.join(unknown)}")
    os.makedirs(ASSETS, exist_ok=True)
    # Longest first so the music does not start last.
    todo = sorted(names or SOUNDS, key=lambda n: n != "BG_sound.mp3")
    with ProcessPoolExecutor() as pool:
        for done in pool.map(render, todo):
            print("wrote", os.path.normpath(os.path.join(ASSETS, done)))


if __name__ == "__main__":
    main(sys.argv[1:])
