# Checks that every sound is mastered for its role in play: BS.1770 integrated
# loudness against a table of roles, sample peaks, DC, the seams and first
# samples of the music loops, tails that fade out, and a trash hit that has a
# band of the spectrum to itself. The meter itself is checked first against
# the standard's own figures.
# Run from the repository root:
#   python3 -m unittest -v tests/assets/test_sound_mastering.py

import os
import sys
import unittest
import wave

import numpy as np

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))

import loudness  # noqa: E402

GAME_MUSIC = "newsounds/gamebackground.wav"
MUSIC = ["newsounds/titlebackground.wav", GAME_MUSIC, "newsounds/winningbackground.wav"]
REWARD = "newsounds/hitstrash.wav"
PENALTY = "newsounds/hitsground.wav"
ENGINES = ["newsounds/cessna.wav", "newsounds/helichopper.wav", "newsounds/ufo.wav"]
OTHERS = ["hit1.wav", "newsounds/conelaunch1.wav", "newsounds/conelaunch1soft.wav",
          "newsounds/zibhit1.wav", "newsounds/zibdeath.wav", "newsounds/ziblakedeath.wav",
          "newsounds/introdialogue.wav", "newsounds/bossintrodialogue.wav"]
EVERY_SOUND = MUSIC + [REWARD, PENALTY] + ENGINES + OTHERS

# What each role asks of its loudness (LUFS).
MUSIC_RANGE = (-22.0, -16.0)
MUSIC_SPREAD_LU = 2.0
ENGINE_UNDER_MUSIC_LU = 2.0
# Every other sound is heard in play without standing over the reward.
OTHER_RANGE = (-30.0, -14.0)

PEAK_CEILING_DBFS = -1.0
MAX_DC = 0.001
MAX_FIRST_SAMPLE = 0.01  # of full scale: a loop that starts mid-wave ticks
TAIL_SECONDS = 0.01
TAIL_UNDER_LOUDEST_DB = 30.0

# The music's hi-hats live above this and its blips and lead below the other.
HATS_FROM_HZ = 6000
BLIPS_UP_TO_HZ = 1100


def read(name):
    with wave.open(os.path.join(ASSETS, name), "rb") as w:
        rate = w.getframerate()
        raw = np.frombuffer(w.readframes(w.getnframes()), "<i2")
        return raw.reshape(-1, w.getnchannels()).astype(np.float64) / 32768.0, rate


def lufs(name):
    x, rate = read(name)
    return loudness.integrated_lufs(x, rate)


def band_shares(x, rate, edges):
    power = np.abs(np.fft.rfft(np.mean(x, axis=1))) ** 2
    freqs = np.fft.rfftfreq(len(x), 1.0 / rate)
    total = np.sum(power)
    return np.array([np.sum(power[(freqs >= lo) & (freqs < hi)]) / total
                     for lo, hi in zip(edges[:-1], edges[1:])])


class Meter(unittest.TestCase):
    def test_k_weighting_at_48k_is_the_standards(self):
        (shelf_b, shelf_a), (pass_b, pass_a) = loudness.k_weighting(48000)
        np.testing.assert_allclose(shelf_b, [1.53512485958697, -2.69169618940638, 1.19839281085285],
                                   atol=1e-8)
        np.testing.assert_allclose(shelf_a, [1.0, -1.69065929318241, 0.73248077421585], atol=1e-8)
        np.testing.assert_allclose(pass_b, [1.0, -2.0, 1.0], atol=1e-8)
        np.testing.assert_allclose(pass_a, [1.0, -1.99004745483398, 0.99007225036621], atol=1e-8)

    def test_full_scale_tone_in_one_channel_reads_minus_three(self):
        for rate in (22050, 48000):
            with self.subTest(rate=rate):
                t = np.arange(5 * rate) / rate
                tone = np.sin(2 * np.pi * 997 * t)
                silent = np.zeros_like(tone)
                self.assertAlmostEqual(loudness.integrated_lufs(np.stack([tone, silent], 1), rate),
                                       -3.01, delta=0.05)
                # Both channels: twice the power. A tenth of the level: 20 dB less.
                self.assertAlmostEqual(loudness.integrated_lufs(np.stack([tone, tone], 1), rate),
                                       0.0, delta=0.05)
                self.assertAlmostEqual(loudness.integrated_lufs(0.1 * np.stack([tone, silent], 1), rate),
                                       -23.01, delta=0.05)

    def test_gate_leaves_out_silence(self):
        rate = 22050
        t = np.arange(3 * rate) / rate
        tone = 0.1 * np.sin(2 * np.pi * 997 * t)
        with_silence = np.concatenate([tone, np.zeros(6 * rate)])
        # Ungated, two thirds of silence would read 4.8 LU lower; only the blocks
        # across the tone's end may pull the gated figure down a little.
        self.assertAlmostEqual(loudness.integrated_lufs(with_silence, rate),
                               loudness.integrated_lufs(tone, rate), delta=0.5)


class Mastering(unittest.TestCase):
    def test_peaks_and_dc(self):
        for name in EVERY_SOUND:
            with self.subTest(name=name):
                x, _ = read(name)
                self.assertLessEqual(loudness.peak_dbfs(x), PEAK_CEILING_DBFS)
                self.assertLess(loudness.dc(x), MAX_DC)

    def test_music_sits_in_its_range_and_together(self):
        levels = {name: lufs(name) for name in MUSIC}
        for name, level in levels.items():
            with self.subTest(name=name):
                self.assertGreaterEqual(level, MUSIC_RANGE[0])
                self.assertLessEqual(level, MUSIC_RANGE[1])
        self.assertLessEqual(max(levels.values()) - min(levels.values()), MUSIC_SPREAD_LU)

    def test_reward_and_penalty_stand_over_the_game_music(self):
        music = lufs(GAME_MUSIC)
        for name in (REWARD, PENALTY):
            with self.subTest(name=name):
                self.assertGreaterEqual(lufs(name), music)

    def test_engines_sit_under_the_game_music(self):
        music = lufs(GAME_MUSIC)
        for name in ENGINES:
            with self.subTest(name=name):
                self.assertLessEqual(lufs(name), music - ENGINE_UNDER_MUSIC_LU)

    def test_other_sounds_are_heard_without_drowning_the_reward(self):
        reward = lufs(REWARD)
        for name in OTHERS:
            with self.subTest(name=name):
                level = lufs(name)
                self.assertGreaterEqual(level, OTHER_RANGE[0])
                self.assertLessEqual(level, OTHER_RANGE[1])
                self.assertLessEqual(level, reward)


class Loops(unittest.TestCase):
    def test_music_starts_at_a_zero_crossing(self):
        for name in MUSIC:
            with self.subTest(name=name):
                x, _ = read(name)
                self.assertLessEqual(np.max(np.abs(x[0])), MAX_FIRST_SAMPLE)

    def test_seam_is_no_larger_than_the_music_steps(self):
        # Played in a loop, the last sample runs into the first: that step must
        # look like any other step of the music.
        for name in MUSIC:
            with self.subTest(name=name):
                x, _ = read(name)
                steps = np.abs(np.diff(x, axis=0))
                seam = np.abs(x[0] - x[-1])
                for channel in range(x.shape[1]):
                    self.assertLessEqual(seam[channel], np.percentile(steps[:, channel], 99))


class OneShots(unittest.TestCase):
    def test_tails_fade_out(self):
        # A ringing tail cut short clicks: each one-shot ends far under its
        # loudest moment.
        for name in [REWARD, PENALTY] + ENGINES + OTHERS:
            with self.subTest(name=name):
                x, rate = read(name)
                n = int(TAIL_SECONDS * rate)
                chunks = np.sqrt(np.mean(x[:len(x) // n * n].reshape(-1, n, x.shape[1]) ** 2, axis=(1, 2)))
                tail = np.sqrt(np.mean(x[-n:] ** 2))
                self.assertLessEqual(20 * np.log10(max(tail, 1e-9) / np.max(chunks)), -TAIL_UNDER_LOUDEST_DB)

    def test_trash_hit_has_a_band_to_itself(self):
        # Third-octave bands over the range the game plays in. The band that
        # carries most of the trash hit carries little of the game music, and
        # the trash hit keeps out of the music's hi-hats and blips.
        edges = 100 * 2 ** (np.arange(0, 21) / 3)
        hit, rate = read(REWARD)
        music, _ = read(GAME_MUSIC)
        hit_shares = band_shares(hit, rate, edges)
        music_shares = band_shares(music, rate, edges)
        loudest = int(np.argmax(hit_shares))
        self.assertLess(music_shares[loudest], hit_shares[loudest] / 5)
        outside = band_shares(hit, rate, [0, BLIPS_UP_TO_HZ, HATS_FROM_HZ, rate / 2 + 1])
        self.assertLess(outside[0] + outside[2], 0.2)


if __name__ == "__main__":
    unittest.main(verbosity=2)
