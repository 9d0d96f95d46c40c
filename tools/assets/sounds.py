# Every WAV the game opens, by the relative path it uses, with the builder
# that makes it, the role it is mastered for and the form it is stored in.
#
# Each role has a BS.1770 integrated loudness, set so that the whole mix in
# play sits near -20 LUFS with the menus and voices within 2 LU of it: the
# music under everything; the player's reward (a trash hit) clearly above the
# penalty (a short, dull ground hit) and Zib's hurt above both; the engines
# that drone all through a level well under the music.
#
# Effects are 22050 Hz 16-bit stereo. The music beds are mono at 16 kHz and
# the voices mono at 22050 Hz: a third of the bytes, nothing a player misses.
# A mono file's loudness is its loudness as played, in both channels.
# Every file peaks at the role's ceiling at most and carries no DC.

import numpy as np
from scipy import signal

import loudness
import music
import sfx
import speech
import synth
from synth import SR

ROLE_LUFS = {
    "title music": -21.0,
    "game music": -25.5,
    "reward": -21.0,
    "penalty": -24.5,
    "engine": -27.0,
    "throw": -28.0,
    "soft throw": -32.0,
    "knock": -26.0,
    "hurt": -19.0,
    "splash": -26.0,
    "warning": -23.0,
    "menu": -24.0,
    "cue": -22.0,
    "lost": -20.0,
    "voice": -20.0,
}
# One-shots peak well under full scale, so that a few at once, each up to
# 1.5 dB louder than its file, still pass the output without the limiter.
PEAK_DB = {"default": -3.0, "title music": -3.0, "game music": -4.0, "voice": -2.0, "lost": -2.0}
BED_RATE = 16000
# A loop starts at its quietest instant within this much of its downbeat.
LOOP_START_SEARCH_SECONDS = 0.2
ONE_SHOT_EDGE_SECONDS = 0.003


def peak_of(role):
    return PEAK_DB.get(role, PEAK_DB["default"])


def start_near_zero(x, rate):
    """Rotates a loop to begin where both channels are nearest zero, within
    the first moments, so its first start does not tick. A rotation keeps the
    seam as it was."""
    search = int(LOOP_START_SEARCH_SECONDS * rate)
    at = int(np.argmin(np.max(np.abs(x[:search]), axis=1)))
    return np.roll(x, -at, axis=0)


def as_bed(x):
    """A loop as mono at BED_RATE. The resampling goes through the spectrum, so
    the loop stays seamless."""
    mono = np.mean(loudness.as_channels(x), axis=1)
    frames = int(round(len(mono) * BED_RATE / SR))
    return signal.resample(mono, frames)[:, None], BED_RATE


def as_mono(x):
    return np.mean(loudness.as_channels(x), axis=1)[:, None], SR


def stereo(x):
    return loudness.as_channels(x), SR


def mastered(build, role, looped=False, form=stereo):
    def make():
        x, rate = form(build())
        # The game plays a mono file in both channels: it is mastered as heard, twice
        # the power of the one channel.
        heard = np.repeat(x, 2, axis=1) if x.shape[1] == 1 else x
        gain = 10 ** ((ROLE_LUFS[role] - loudness.integrated_lufs(heard, rate)) / 20)
        lufs = loudness.integrated_lufs(x * gain, rate)
        x = loudness.master(x, rate, lufs, peak_of(role), looped)
        if looped:
            return start_near_zero(x, rate), rate
        # The filter that took the DC out may lift a one-shot's ends off zero:
        # they fade back.
        n = int(ONE_SHOT_EDGE_SECONDS * rate)
        ramp = np.linspace(0, 1, n)[:, None]
        x[:n] *= ramp
        x[-n:] *= ramp[::-1]
        return loudness.window_out_dc(x), rate
    make.role = role
    return make


def bed(build, role):
    return mastered(build, role, looped=True, form=as_bed)


def engine(build):
    return mastered(build, "engine", looped=True)


def voice(build):
    return mastered(build, "voice", form=as_mono)


SOUNDS = {
    "hit1.wav": mastered(sfx.hit, "knock"),
    "newsounds/conelaunch1.wav": mastered(lambda: sfx.launch(0.45, -3.0, 3200), "throw"),
    "newsounds/conelaunch1soft.wav": mastered(lambda: sfx.launch(0.28, -9.0, 2200), "soft throw"),
    "newsounds/hitsground.wav": mastered(sfx.ground_hit, "penalty"),
    "newsounds/hitstrash.wav": mastered(sfx.trash_hit, "reward"),
    "newsounds/cessna.wav": engine(sfx.engine),
    "newsounds/helichopper.wav": engine(sfx.rotor),
    "newsounds/ufo.wav": engine(sfx.ufo),
    "newsounds/zibhit1.wav": mastered(sfx.zib_hit, "hurt"),
    "newsounds/zibdeath.wav": mastered(sfx.sad_trombone, "lost"),
    "newsounds/ziblakedeath.wav": mastered(sfx.lake_lost, "lost"),
    "newsounds/splash.wav": mastered(sfx.splash, "splash"),
    "newsounds/lakewarning.wav": mastered(sfx.lake_warning, "warning"),
    "newsounds/menumove.wav": mastered(sfx.menu_move, "menu"),
    "newsounds/menuchoice.wav": mastered(sfx.menu_choice, "cue"),
    "newsounds/pause.wav": mastered(sfx.pause_cue, "cue"),
    "newsounds/resume.wav": mastered(sfx.resume_cue, "cue"),
    "newsounds/introdialogue.wav": voice(speech.intro_dialogue),
    "newsounds/bossintrodialogue.wav": voice(speech.boss_dialogue),
    "newsounds/gamebackground.wav": bed(music.game_music, "game music"),
    "newsounds/gamefall.wav": bed(music.fall_music, "game music"),
    "newsounds/gamenight.wav": bed(music.night_music, "game music"),
    "newsounds/titlebackground.wav": bed(music.title_music, "title music"),
    "newsounds/winningbackground.wav": bed(music.winning_music, "title music"),
    "newsounds/levelwon.wav": mastered(sfx.level_won, "reward"),
}


def write_wav(path, sound):
    synth.write_wav(path, *sound)


# The README's table of roles sits between these lines, made from ROLE_LUFS and SOUNDS.
ROLE_TABLE_BEGIN = "<!-- The role table: made by generate.py from ROLE_LUFS in sounds.py. -->"
ROLE_TABLE_END = "<!-- End of the role table. -->"


def role_table():
    """The roles, their loudness and their files, as a Markdown table."""
    rows = ["| Role | LUFS | Files |", "| --- | --- | --- |"]
    for role, lufs in ROLE_LUFS.items():
        files = ", ".join("`%s`" % name.split("/")[-1] for name, build in SOUNDS.items() if build.role == role)
        rows.append("| %s | %s | %s |" % (role, ("%g" % lufs).replace("-", "\u2212"), files))
    return "\n".join(rows) + "\n"


def with_role_table(readme):
    """The README's text with its role table made afresh."""
    head, rest = readme.split(ROLE_TABLE_BEGIN + "\n", 1)
    _, tail = rest.split(ROLE_TABLE_END, 1)
    return head + ROLE_TABLE_BEGIN + "\n" + role_table() + ROLE_TABLE_END + tail


__all__ = ["SOUNDS", "ROLE_LUFS", "write_wav", "role_table", "with_role_table"]
