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
from scipy import signal

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))

import loudness  # noqa: E402
import sounds  # noqa: E402

GAME_MUSIC = "newsounds/gamebackground.wav"
GAME_LOOPS = [GAME_MUSIC, "newsounds/gamefall.wav", "newsounds/gamenight.wav"]
TITLE_MUSIC = ["newsounds/titlebackground.wav", "newsounds/winningbackground.wav"]
MUSIC = TITLE_MUSIC + GAME_LOOPS
REWARD = "newsounds/hitstrash.wav"
LEVEL_WON = "newsounds/levelwon.wav"  # the tally's sting, mastered as a reward
PENALTY = "newsounds/hitsground.wav"
HURT = "newsounds/zibhit1.wav"
SPLASH = "newsounds/splash.wav"
ENGINES = ["newsounds/cessna.wav", "newsounds/helichopper.wav", "newsounds/ufo.wav"]
VOICES = ["newsounds/introdialogue.wav", "newsounds/bossintrodialogue.wav"]
CUES = ["newsounds/menumove.wav", "newsounds/menuchoice.wav", "newsounds/pause.wav",
        "newsounds/resume.wav", "newsounds/lakewarning.wav"]
# The cries of the death screens play alone, as the screens' voices do.
CRIES = ["newsounds/zibdeath.wav", "newsounds/ziblakedeath.wav"]
OTHERS = ["hit1.wav", "newsounds/conelaunch1.wav", "newsounds/conelaunch1soft.wav", SPLASH] + CUES
ONE_SHOTS = [REWARD, LEVEL_WON, PENALTY, HURT] + OTHERS + VOICES + CRIES
LOOPS = MUSIC + ENGINES
EVERY_SOUND = LOOPS + ONE_SHOTS

# What each role asks of its loudness (LUFS), so that play sits near -20 LUFS with
# the title and the voices within 2 LU of it.
TITLE_RANGE = (-23.0, -19.0)
GAME_MUSIC_RANGE = (-26.0, -22.0)
VOICE_FROM_TITLE_LU = 2.0
# Near the music, so that an aircraft at one side moves the whole mix's balance.
ENGINE_UNDER_MUSIC_LU = (-1.0, 4.0)
REWARD_OVER_PENALTY_LU = 3.0
HURT_OVER_PENALTY_LU = 3.0
OTHER_RANGE = (-34.0, -17.0)
MIN_LOOP_SECONDS = 60.0

PEAK_CEILING_DBFS = -1.0
TRUE_PEAK_OVERSAMPLING = 4
MAX_DC = 0.001
MAX_FIRST_SAMPLE = 0.01  # of full scale: a loop that starts mid-wave ticks
TAIL_SECONDS = 0.01
TAIL_UNDER_LOUDEST_DB = 30.0

# The landing's voice on a small speaker: this share of its power over 500 Hz at least.
LANDING_MID_FROM_HZ = 500
LANDING_MID_SHARE = 0.3
# The reward's first 150 ms stand this far over each failure's.
ONSET_SECONDS = 0.15
REWARD_OVER_FAILURE_DB = 2.0
# Cues a player must tell apart: their spectrograms correlate less than this.
CUES_APART = [("newsounds/menuchoice.wav", "newsounds/resume.wav"),
              ("newsounds/pause.wav", "newsounds/resume.wav")]
MAX_CUE_CORRELATION = 0.8
README = os.path.join(ROOT, "tools", "assets", "README.md")

# The music's hi-hats live above this and its blips and lead below the other.
HATS_FROM_HZ = 6000
BLIPS_UP_TO_HZ = 1100


def read(name):
    """A sound as the game plays it: a mono file in both channels."""
    with wave.open(os.path.join(ASSETS, name), "rb") as w:
        rate = w.getframerate()
        raw = np.frombuffer(w.readframes(w.getnframes()), "<i2")
        x = raw.reshape(-1, w.getnchannels()).astype(np.float64) / 32768.0
        return (np.repeat(x, 2, axis=1) if x.shape[1] == 1 else x), rate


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
    def test_peaks_true_peaks_and_dc(self):
        for name in EVERY_SOUND:
            with self.subTest(name=name):
                x, _ = read(name)
                self.assertLessEqual(loudness.peak_dbfs(x), PEAK_CEILING_DBFS)
                up = signal.resample_poly(x, TRUE_PEAK_OVERSAMPLING, 1, axis=0)
                self.assertLessEqual(loudness.peak_dbfs(up), PEAK_CEILING_DBFS)
                self.assertLess(loudness.dc(x), MAX_DC)

    def test_music_sits_in_its_range(self):
        for names, (low, high) in ((TITLE_MUSIC, TITLE_RANGE), (GAME_LOOPS, GAME_MUSIC_RANGE)):
            for name in names:
                with self.subTest(name=name):
                    self.assertGreaterEqual(lufs(name), low)
                    self.assertLessEqual(lufs(name), high)

    def test_voices_and_cries_sit_with_the_title(self):
        title = lufs(TITLE_MUSIC[0])
        for name in VOICES + CRIES:
            with self.subTest(name=name):
                self.assertLessEqual(abs(lufs(name) - title), VOICE_FROM_TITLE_LU)

    def test_reward_and_hurt_stand_over_the_penalty(self):
        penalty = lufs(PENALTY)
        self.assertGreaterEqual(lufs(REWARD), penalty + REWARD_OVER_PENALTY_LU)
        self.assertGreaterEqual(lufs(LEVEL_WON), penalty + REWARD_OVER_PENALTY_LU)
        self.assertGreaterEqual(lufs(HURT), penalty + HURT_OVER_PENALTY_LU)
        self.assertLess(lufs(SPLASH), lufs(REWARD))

    def test_engines_sit_under_the_game_music(self):
        for music in GAME_LOOPS:
            for name in ENGINES:
                with self.subTest(music=music, engine=name):
                    under = lufs(music) - lufs(name)
                    self.assertGreaterEqual(under, ENGINE_UNDER_MUSIC_LU[0])
                    self.assertLessEqual(under, ENGINE_UNDER_MUSIC_LU[1])

    def test_other_sounds_are_heard_without_drowning_the_reward(self):
        reward = lufs(REWARD)
        for name in OTHERS:
            with self.subTest(name=name):
                level = lufs(name)
                self.assertGreaterEqual(level, OTHER_RANGE[0])
                self.assertLessEqual(level, OTHER_RANGE[1])
                self.assertLessEqual(level, reward)


class Loops(unittest.TestCase):
    def test_game_loops_run_a_minute_before_repeating(self):
        for name in GAME_LOOPS:
            with self.subTest(name=name):
                x, rate = read(name)
                self.assertGreaterEqual(len(x) / rate, MIN_LOOP_SECONDS)
        # Three different loops, not one file three times.
        firsts = {read(name)[0][:22050].tobytes() for name in GAME_LOOPS}
        self.assertEqual(len(firsts), len(GAME_LOOPS))

    def test_loops_start_at_a_zero_crossing(self):
        for name in LOOPS:
            with self.subTest(name=name):
                x, _ = read(name)
                self.assertLessEqual(np.max(np.abs(x[0])), MAX_FIRST_SAMPLE)

    def test_seam_is_no_larger_than_the_music_steps(self):
        # Played in a loop, the last sample runs into the first: that step must
        # look like any other step of the music.
        for name in LOOPS:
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
        for name in ONE_SHOTS:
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
        music, music_rate = read(GAME_MUSIC)
        hit_shares = band_shares(hit, rate, edges)
        music_shares = band_shares(music, music_rate, edges)
        loudest = int(np.argmax(hit_shares))
        self.assertLess(music_shares[loudest], hit_shares[loudest] / 5)
        outside = band_shares(hit, rate, [0, BLIPS_UP_TO_HZ, HATS_FROM_HZ, rate / 2 + 1])
        self.assertLess(outside[0] + outside[2], 0.2)

    def test_landing_is_heard_in_the_mid_range(self):
        x, rate = read(PENALTY)
        low, mid = band_shares(x, rate, [0, LANDING_MID_FROM_HZ, rate / 2 + 1])
        self.assertGreaterEqual(mid, LANDING_MID_SHARE)

    def test_reward_stands_over_the_splash_and_the_landing(self):
        def onset_lufs(name):
            x, rate = read(name)
            n = int(ONSET_SECONDS * rate)
            for b, a in loudness.k_weighting(rate):
                x = signal.lfilter(b, a, x, axis=0)
            return 10 * np.log10(np.sum(np.mean(x[:n] ** 2, axis=0)))
        reward = onset_lufs(REWARD)
        for name in (SPLASH, PENALTY):
            with self.subTest(name=name):
                self.assertGreaterEqual(reward - onset_lufs(name), REWARD_OVER_FAILURE_DB)

    def test_cues_that_mean_different_things_sound_different(self):
        def spectrogram(name):
            x, rate = read(name)
            _, _, power = signal.spectrogram(np.mean(x, axis=1), rate, nperseg=512)
            return np.log10(power + 1e-10)
        for a, b in CUES_APART:
            with self.subTest(a=a, b=b):
                sa, sb = spectrogram(a), spectrogram(b)
                n = min(sa.shape[1], sb.shape[1])
                r = np.corrcoef(sa[:, :n].ravel(), sb[:, :n].ravel())[0, 1]
                self.assertLess(r, MAX_CUE_CORRELATION)


class RoleTable(unittest.TestCase):
    def test_readme_table_is_the_mastering_table(self):
        with open(README, encoding="utf-8") as f:
            text = f.read()
        self.assertEqual(text, sounds.with_role_table(text))
        # Every role's figure is there, as the files are mastered.
        for role, target in sounds.ROLE_LUFS.items():
            with self.subTest(role=role):
                self.assertIn("| %s | %s |" % (role, ("%g" % target).replace("-", "\u2212")), text)

    def test_each_file_is_mastered_at_its_roles_figure(self):
        for name, build in sounds.SOUNDS.items():
            with self.subTest(name=name):
                self.assertAlmostEqual(lufs(name), sounds.ROLE_LUFS[build.role], delta=0.5)


if __name__ == "__main__":
    unittest.main(verbosity=2)
