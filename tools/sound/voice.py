"""The spoken praise "Nice!": espeak-ng with a bright female voice, raised a
little further in pitch with sox, filtered to take the buzz off, and trimmed."""
import os
import subprocess
import tempfile

from synth import RATE, fade, read_wav_mono

WORDS = "Nice!"
ESPEAK = ["espeak-ng", "-v", "en-us+f4", "-p", "80", "-s", "135"]
# sox: trim the silence espeak leaves around the word, brighten the pitch, take
# off the low rumble and the synthetic buzz above 7 kHz, add a touch of room.
SOX_EFFECTS = ["silence", "1", "0.01", "-45d", "reverse", "silence", "1", "0.01", "-45d",
               "reverse", "pitch", "250", "highpass", "150", "lowpass", "6000", "lowpass", "6000",
               "reverb", "12", "50", "30", "pad", "0", "0.15", "rate", str(RATE)]


def nice():
    with tempfile.TemporaryDirectory() as tmp:
        raw, clean = os.path.join(tmp, "raw.wav"), os.path.join(tmp, "clean.wav")
        subprocess.run(ESPEAK + ["-w", raw, WORDS], check=True)
        subprocess.run(["sox", "-D", raw, "-b", "16", "-c", "1", clean] + SOX_EFFECTS, check=True)
        return fade(read_wav_mono(clean), fade_in=0.005, fade_out=0.08)
