# Every WAV the game opens, by the relative path it uses, with the builder
# that makes it and the role it is mastered for. All are 22050 Hz, 16-bit,
# stereo PCM.
#
# Each role has a BS.1770 integrated loudness: the music sits in the middle;
# the player's reward (a trash hit) and penalty (trash on the ground) stand
# above it; the engines that drone all through a level sit well under it.
# Every file peaks at -1 dBFS at most and carries no DC.

import numpy as np

import loudness
import music
import sfx
import speech
from synth import SR, write_wav

ROLE_LUFS = {
    "music": -17.0,
    "reward": -15.0,
    "penalty": -15.0,
    "engine": -23.0,
    "throw": -20.0,
    "soft throw": -25.0,
    "knock": -19.0,
    "hurt": -17.0,
    "lost": -18.0,
    "voice": -17.0,
}
PEAK_DB = -1.0
# A loop starts at its quietest instant within this much of its downbeat.
LOOP_START_SEARCH_SECONDS = 0.2
ONE_SHOT_EDGE_SECONDS = 0.003


def start_near_zero(x):
    """Rotates a loop to begin where both channels are nearest zero, within
    the first moments, so its first start does not tick. A rotation keeps the
    seam as it was."""
    search = int(LOOP_START_SEARCH_SECONDS * SR)
    at = int(np.argmin(np.max(np.abs(x[:search]), axis=1)))
    return np.roll(x, -at, axis=0)


def mastered(build, role, looped=False):
    def make():
        x = loudness.master(build(), SR, ROLE_LUFS[role], PEAK_DB, looped)
        if looped:
            return start_near_zero(x)
        # The filter that took the DC out may lift a one-shot's ends off zero:
        # they fade back.
        n = int(ONE_SHOT_EDGE_SECONDS * SR)
        ramp = np.linspace(0, 1, n)[:, None]
        x[:n] *= ramp
        x[-n:] *= ramp[::-1]
        return loudness.window_out_dc(x)
    return make


SOUNDS = {
    "hit1.wav": mastered(sfx.hit, "knock"),
    "newsounds/conelaunch1.wav": mastered(lambda: sfx.launch(0.45, -3.0, 3200), "throw"),
    "newsounds/conelaunch1soft.wav": mastered(lambda: sfx.launch(0.28, -9.0, 2200), "soft throw"),
    "newsounds/hitsground.wav": mastered(sfx.ground_hit, "penalty"),
    "newsounds/hitstrash.wav": mastered(sfx.trash_hit, "reward"),
    "newsounds/cessna.wav": mastered(sfx.engine, "engine"),
    "newsounds/helichopper.wav": mastered(sfx.rotor, "engine"),
    "newsounds/ufo.wav": mastered(sfx.ufo, "engine"),
    "newsounds/zibhit1.wav": mastered(sfx.zib_hit, "hurt"),
    "newsounds/zibdeath.wav": mastered(sfx.sad_trombone, "lost"),
    "newsounds/ziblakedeath.wav": mastered(sfx.lake_lost, "lost"),
    "newsounds/introdialogue.wav": mastered(speech.intro_dialogue, "voice"),
    "newsounds/bossintrodialogue.wav": mastered(speech.boss_dialogue, "voice"),
    "newsounds/gamebackground.wav": mastered(music.game_music, "music", looped=True),
    "newsounds/titlebackground.wav": mastered(music.title_music, "music", looped=True),
    "newsounds/winningbackground.wav": mastered(music.winning_music, "music", looped=True),
    "newsounds/levelwon.wav": mastered(sfx.level_won, "reward"),
}

__all__ = ["SOUNDS", "write_wav"]
