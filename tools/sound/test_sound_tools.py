"""Tests for the synthesiser pieces whose faults would be audible: seams in
loops, levels over the ceiling, and a tune whose bars do not add up.

    python3 -m unittest discover -s tools/sound
"""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_sounds  # noqa: E402
import music  # noqa: E402
from synth import (  # noqa: E402
    RATE, fit_level, loop_crossfade, loudest_window_db, lowpass, mix_into, noise, peak_db,
    samples,
)


def sine(freq, seconds, amp=0.5):
    return [amp * math.sin(2 * math.pi * freq * i / RATE) for i in range(samples(seconds))]


class LoopTests(unittest.TestCase):
    def test_crossfaded_noise_joins_like_any_other_point(self):
        source = lowpass(noise(1.3, seed=1), 2000)
        loop = loop_crossfade(source, 1.0, 0.3)
        self.assertEqual(len(loop), RATE)
        step, level = check_sounds.join_quality(loop, RATE)
        self.assertLess(step, 1.0)
        self.assertLess(level, 1.0)

    def test_crossfade_keeps_the_level_of_steady_noise(self):
        source = noise(1.5, seed=2)
        loop = loop_crossfade(source, 1.0, 0.5)
        fade_rms = math.sqrt(sum(v * v for v in loop[:samples(0.5)]) / samples(0.5))
        rest_rms = math.sqrt(sum(v * v for v in loop[samples(0.5):]) / samples(0.5))
        self.assertAlmostEqual(fade_rms / rest_rms, 1.0, delta=0.08)

    def test_crossfade_needs_enough_source(self):
        with self.assertRaises(ValueError):
            loop_crossfade(noise(1.1, seed=3), 1.0, 0.2)

    def test_wrapped_mix_continues_at_the_start(self):
        buf = [0.0] * 10
        mix_into(buf, [1.0] * 4, 8 / RATE, wrap=True)
        self.assertEqual(buf, [1.0, 1.0] + [0.0] * 6 + [1.0, 1.0])
        buf = [0.0] * 10
        mix_into(buf, [1.0] * 4, 8 / RATE)
        self.assertEqual(buf, [0.0] * 8 + [1.0, 1.0])

    def test_join_check_tells_whole_periods_from_a_cut_wave(self):
        cases = [(100.0, False), (100.5, True), (441.3, True)]  # 1 s loops
        for freq, jumps in cases:
            with self.subTest(freq=freq):
                step, level = check_sounds.join_quality(sine(freq, 1.0), RATE)
                self.assertEqual(step > check_sounds.JOIN_LIMIT or
                                 level > check_sounds.JOIN_LEVEL_LIMIT_DB, jumps)

    def test_join_check_sees_a_dropout_at_the_seam(self):
        tone = sine(100, 1.0)
        gap = [0.0] * samples(0.03) + tone[samples(0.03):]
        step, level = check_sounds.join_quality(gap, RATE)
        self.assertGreater(level, check_sounds.JOIN_LEVEL_LIMIT_DB)


class LevelTests(unittest.TestCase):
    def test_fit_level_reaches_the_target_or_stops_at_the_ceiling(self):
        steady = sine(440, 0.5, amp=0.1)  # crest 3 dB: reaches the target
        click = [0.0] * 1000 + [0.9] + [0.0] * 1000 + sine(440, 0.2, amp=0.01)
        for sig, target in ((steady, -15.0), (click, -15.0), (steady, -1.0)):
            (out,) = fit_level([sig], target, peak_ceiling_db=-3.0)
            self.assertLessEqual(peak_db(out), -3.0 + 1e-9)
            reached = abs(loudest_window_db(out) - target) < 0.05
            self.assertTrue(reached or abs(peak_db(out) + 3.0) < 1e-6)

    def test_fit_level_scales_stereo_channels_together(self):
        left, right = sine(440, 0.3, 0.4), sine(440, 0.3, 0.1)
        out_l, out_r = fit_level([left, right], -20.0)
        self.assertAlmostEqual(peak_db(out_l) - peak_db(out_r), 20 * math.log10(4), places=6)


class TuneTests(unittest.TestCase):
    def test_every_bar_fills_four_beats(self):
        for bar, (chords, melody) in enumerate(music.BARS, start=1):
            with self.subTest(bar=bar):
                self.assertEqual(sum(beats for _, beats in chords), 4)
                beats = sum(float(t.split(":")[1]) for t in melody.split())
                self.assertAlmostEqual(beats, 4.0)

    def test_note_names_and_chords(self):
        self.assertEqual(music.midi("A4"), 69)
        self.assertEqual(music.midi("C5"), 72)
        self.assertAlmostEqual(music.hz(69), 440.0)
        self.assertEqual(music.chord_notes("C"), ([60, 64, 67], 48))
        self.assertEqual(music.chord_notes("Am"), ([57, 60, 64], 45))
        self.assertEqual(music.chord_notes("Em")[0], [64, 67, 71])

    def test_loop_is_whole_bars(self):
        self.assertAlmostEqual(music.LOOP_SECONDS, 32.0)


if __name__ == "__main__":
    unittest.main()
