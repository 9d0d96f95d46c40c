# Spoken lines through Festival's HTS voice (festvox-us-slt-hts), much nearer a
# person than a formant synthesiser: the storyteller's line on the intro
# screen over a soft bed, and the saucer boss's threat, pitched down and slowed
# through sox, over a drone. The words come first: the voice stays dry (no
# echo, no room), and while it speaks the beds keep out of the band that
# carries speech, 200 Hz to 4 kHz, and step far back. Both are mono.

import functools
import os
import subprocess
import tempfile
import wave

import numpy as np
from scipy import signal

import instruments as ins
from synth import SR, Bus, additive, adsr, bandpass, fade, highpass, lowpass, midi_hz, note, reverb, saw_amps, times

VOICE = "(voice_cmu_us_slt_arctic_hts)"

INTRO_TEXT = ("Deep in the pine forest lies a quiet lake. Every day, the aircraft fly over it, "
              "and dump their trash. Zib has had enough. Knock that trash out of the sky!")
BOSS_TEXT = "So. You are the little creature who knocks down our garbage. Tonight, your lake becomes my dump!"

LINES = {"intro": INTRO_TEXT, "boss": BOSS_TEXT}

# The band that carries what is said; the beds leave it to the voice.
SPEECH_BAND_HZ = (200, 4000)
# How far the beds step back while the voice speaks: 20 dB.
DUCK_DEPTH = 0.9


@functools.lru_cache(maxsize=None)
def speak(text, tempo=1.0, semitones=0.0):
    """The line as mono float samples at SR. `tempo` below 1 speaks slower and
    `semitones` shifts the pitch, both without changing the other (sox)."""
    with tempfile.TemporaryDirectory() as tmp:
        said = os.path.join(tmp, "said.wav")
        shaped = os.path.join(tmp, "shaped.wav")
        lines = os.path.join(tmp, "line.txt")
        with open(lines, "w") as f:
            f.write(text)
        subprocess.run(["text2wave", "-eval", VOICE, lines, "-o", said], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        effects = []
        if semitones:
            effects += ["pitch", str(int(round(semitones * 100)))]
        if tempo != 1.0:
            effects += ["tempo", "-s", str(tempo)]
        # -R -D: no dither and a fixed seed, so two runs give the same file.
        subprocess.run(["sox", "-R", "-D", said, "-b", "16", shaped] + effects
                       + ["rate", "-v", str(SR)], check=True)
        with wave.open(shaped, "rb") as w:
            assert w.getframerate() == SR and w.getnchannels() == 1 and w.getsampwidth() == 2
            data = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(np.float64) / 32768.0
    return data



def envelope(x, seconds=0.15):
    """A smooth 0-to-1 envelope of a mono sound: 1 wherever the voice speaks,
    with a short hold over the gaps between words."""
    n = max(int(seconds * SR), 1)
    env = signal.filtfilt(np.ones(n) / n, [1.0], np.abs(x))
    return np.clip(env / max(np.max(env), 1e-9) * 8, 0, 1)


def duck(bed, voice_env):
    return bed * (1 - DUCK_DEPTH * voice_env)


def out_of_speech_band(bed):
    """The bed's parts under and over the band the words need."""
    lo, hi = SPEECH_BAND_HZ
    return lowpass(bed, lo * 0.9, 4) + highpass(bed, hi * 1.1, 4)


# The boss speaks two semitones down (his voice and its formants, a bigger throat)
# and a tenth slower: big, and still clear. Further down, or sub-bass under the words,
# and a listener loses them.
BOSS_SEMITONES = -2


def intro_voice():
    return highpass(speak(INTRO_TEXT, tempo=0.95), 90, 2)


def boss_voice():
    return bandpass(speak(BOSS_TEXT, tempo=0.9, semitones=BOSS_SEMITONES), 100, 7000, 2)


def placed(voice, lead, tail):
    out = np.zeros(lead + len(voice) + tail)
    out[lead:lead + len(voice)] = voice
    return out


def intro_dialogue():
    voice = placed(intro_voice(), int(0.7 * SR), int(2.0 * SR))
    total = len(voice)
    bed = Bus(samples=total)
    # Low chords under the speech band and a high harp over it.
    chords = [["F2", "A2", "C3"], ["C2", "E2", "G2"], ["D2", "F2", "A2"], ["Bb1", "D2", "F2"]]
    t, k = 0.0, 0
    while t < total / SR:
        for name in chords[k % 4]:
            bed.add(ins.pad(note(name), 3.6), t, 0.12)
        bed.add(ins.pluck(note(chords[k % 4][0]) + 60, 1.0), t + 0.5, 0.05, pan=0.4)
        t += 3.5
        k += 1
    music = out_of_speech_band(np.mean(reverb(bed.buf, 1.6, 0.25, seed=5, circular=False)[:total], axis=1))
    mix = duck(music, envelope(voice)) * 0.9 + voice * 1.3
    return fade(mix, 0.01, 1.5)


def boss_dialogue():
    voice = placed(boss_voice(), int(1.0 * SR), int(1.8 * SR))
    total = len(voice)
    t = times(total)
    # A drone under the words, stepping far back while he speaks. No high warble: a
    # listener (and the recogniser) loses the ends of his words under it.
    drone = (additive(midi_hz(note("A1")), total, saw_amps(24, 1.2))
             + 0.7 * additive(midi_hz(note("E2")) * 1.003, total, saw_amps(24, 1.2)))
    drone = lowpass(drone, 110, 4) * (0.8 + 0.2 * np.sin(2 * np.pi * 0.25 * t))
    bed = drone * 0.1 * adsr(total, 1.0, 0.1, 1.0, 1.5)
    mix = duck(out_of_speech_band(bed), envelope(voice)) * 0.6 + voice * 1.2
    return fade(mix, 0.01, 1.0)
