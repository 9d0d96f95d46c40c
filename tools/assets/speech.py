# Spoken lines through Festival's HTS voice (festvox-us-slt-hts), much nearer a
# person than a formant synthesiser: the storyteller's line on the intro
# screen over a soft bed, and the saucer boss's threat, pitched down and slowed
# through sox, over a drone kept out of the voice's band.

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

# The band that carries what is said; the beds leave it to the voice.
VOICE_LOW_HZ = 150
VOICE_HIGH_HZ = 4500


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


def duck(bed, voice_env, depth):
    """Lowers the bed by up to `depth` (0 to 1) while the voice speaks."""
    return bed * (1 - depth * voice_env)[:, None]


def envelope(x, seconds=0.15):
    """A smooth 0-to-1 envelope of a mono sound, for ducking."""
    n = max(int(seconds * SR), 1)
    env = signal.filtfilt(np.ones(n) / n, [1.0], np.abs(x))
    return np.clip(env / max(np.max(env), 1e-9) * 3, 0, 1)


def intro_dialogue():
    voice = speak(INTRO_TEXT, tempo=0.95)
    voice = highpass(voice, 90, 2)
    lead, tail = int(0.7 * SR), int(2.0 * SR)
    total = lead + len(voice) + tail
    bed = Bus(samples=total)
    chords = [["F3", "A3", "C4"], ["C3", "E3", "G3"], ["D3", "F3", "A3"], ["Bb2", "D3", "F3"]]
    t, k = 0.0, 0
    while t < total / SR:
        for name in chords[k % 4]:
            bed.add(ins.pad(note(name), 3.6), t, 0.07, pan=-0.3)
        bed.add(ins.pluck(note(chords[k % 4][0]) + 24, 1.0), t + 0.5, 0.03, pan=0.4)
        t += 3.5
        k += 1
    # The chords sit under the voice's band and the harp above it; both step
    # back while the storyteller speaks.
    music = reverb(bed.buf, 1.6, 0.25, seed=5, circular=False)[:total]
    placed = np.zeros(total)
    placed[lead:lead + len(voice)] = voice
    music = duck(music, envelope(placed), 0.5)
    spoken = reverb(np.stack([placed, placed], axis=1), 0.5, 0.08, seed=4, circular=False)[:total]
    mix = music * 0.8 + spoken * 1.3
    return fade(mix, 0.01, 1.5)


def boss_dialogue():
    voice = speak(BOSS_TEXT, tempo=0.9, semitones=-5)
    voice = bandpass(voice, 80, 7000, 2)
    lead, tail = int(1.0 * SR), int(1.8 * SR)
    total = lead + len(voice) + tail
    t = times(total)
    # A drone under the voice, and a saucer warble above it: nothing of either
    # in the band the words need.
    drone = (additive(midi_hz(note("A1")), total, saw_amps(24, 1.2))
             + 0.7 * additive(midi_hz(note("E2")) * 1.003, total, saw_amps(24, 1.2)))
    drone = lowpass(drone, 110, 4) * (0.8 + 0.2 * np.sin(2 * np.pi * 0.25 * t))
    warble = highpass(additive(5600 + 500 * np.sin(2 * np.pi * 6 * t), total, [1.0]), 5200, 4)
    bed = (drone * 0.1 + warble * 0.02) * adsr(total, 1.0, 0.1, 1.0, 1.5)
    placed = np.zeros(total)
    placed[lead:lead + len(voice)] = voice
    # A slap echo well below the voice gives the threat a hall to ring in.
    echo = np.zeros(total)
    gap = int(0.16 * SR)
    echo[gap:] = placed[:-gap] * 0.18
    spoken = np.stack([placed + echo * 0.6, placed + echo], axis=1)
    spoken = reverb(spoken, 1.2, 0.15, seed=6, circular=False)[:total]
    mix = np.stack([bed, bed], axis=1) * 0.6 + spoken * 1.2
    return fade(mix, 0.01, 1.0)
