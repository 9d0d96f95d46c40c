# Spoken lines through espeak-ng: the story told on the intro screen over a
# soft bed of chords, the saucer boss's threat through an alien-voice
# treatment, and Zib's "ouch". espeak-ng writes 22050 Hz mono already.

import os
import subprocess
import tempfile
import wave

import numpy as np

import instruments as ins
from synth import (SR, Bus, additive, adsr, fade, lowpass, midi_hz, normalise,
                   note, reverb, saw_amps, times)

INTRO_TEXT = (
    "Deep in the pine forest lies a quiet lake, and Zib keeps watch over it. "
    "But the aircraft have found it. Every day, they fly over, and dump their trash. "
    "Old sneakers. Soda cans. Even dead fish! "
    "Zib has had enough. He fights back with the only thing a forest has plenty of: pinecones! "
    "Knock the trash out of the sky, before it hits the lake.")
BOSS_TEXT = (
    "So. You are the little forest creature who knocks down our garbage. "
    "Tonight, your lake becomes my dump! "
    "Your tiny pinecones cannot stop me. Ha ha ha!")


def speak(text, voice, speed, pitch, gap=0):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "line.wav")
        subprocess.run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch),
                        "-g", str(gap), "-w", path, text], check=True)
        with wave.open(path, "rb") as w:
            assert w.getframerate() == SR and w.getnchannels() == 1 and w.getsampwidth() == 2
            data = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(np.float64) / 32768.0
    return data


def resample(x, factor):
    """Plays x factor times faster (and higher)."""
    n = int(len(x) / factor)
    return np.interp(np.arange(n) * factor, np.arange(len(x)), x)


def intro_dialogue():
    voice = speak(INTRO_TEXT, "en-us+m3", 155, 48, gap=2)
    voice = lowpass(np.concatenate([voice, np.zeros(SR)]), 7000, 1)
    total = len(voice) + int(1.6 * SR)
    bed = Bus(samples=total)
    chords = [["F3", "A3", "C4"], ["C3", "E3", "G3"], ["D3", "F3", "A3"], ["Bb2", "D3", "F3"]]
    t, k = 0.0, 0
    while t < total / SR:
        for name in chords[k % 4]:
            bed.add(ins.pad(note(name) + 12, 3.6), t, 0.06, pan=-0.3)
        bed.add(ins.pluck(note(chords[k % 4][0]) + 24, 1.0), t + 0.5, 0.035, pan=0.4)
        t += 4.0
        k += 1
    mix = bed.buf
    mix[int(0.6 * SR):int(0.6 * SR) + len(voice)] += voice[:, None] * 1.4
    mix = reverb(mix, 0.8, 0.12, seed=5, circular=False)[:total]
    return fade(normalise(mix, -3.0), 0.01, 1.2)


def alien(x):
    """Ring modulation, a wobbling doubled voice and a slap echo."""
    t = times(len(x))
    ring = x * np.sin(2 * np.pi * 55 * t)
    wobble = 0.004 * SR * (1 + np.sin(2 * np.pi * 0.8 * t))
    idx = np.clip(np.arange(len(x)) - wobble - 0.012 * SR, 0, len(x) - 1)
    doubled = np.interp(idx, np.arange(len(x)), x)
    out = 0.6 * x + 0.45 * ring + 0.35 * doubled
    echo = np.zeros(len(out) + int(0.18 * SR))
    echo[:len(out)] += out
    echo[int(0.18 * SR):] += 0.3 * out
    return echo


def boss_dialogue():
    voice = alien(resample(speak(BOSS_TEXT, "en-us+m1", 140, 12, gap=3), 0.92))
    total = len(voice) + int(1.8 * SR)
    n = total
    t = times(n)
    drone = (additive(midi_hz(note("A1")), n, saw_amps(24, 1.2))
             + 0.7 * additive(midi_hz(note("E2")) * 1.003, n, saw_amps(24, 1.2)))
    drone = lowpass(drone, 380, 2) * (0.8 + 0.2 * np.sin(2 * np.pi * 0.25 * t))
    warble = additive(520 + 120 * np.sin(2 * np.pi * 6 * t), n, [1.0, 0.3]) * 0.05
    bed = (drone * 0.12 + warble) * adsr(n, 1.0, 0.1, 1.0, 1.5)
    mix = np.stack([bed, bed], axis=1)
    start = int(0.8 * SR)
    mix[start:start + len(voice), 0] += voice * 1.1
    mix[start:start + len(voice), 1] += voice * 1.1
    mix = reverb(mix, 1.2, 0.2, seed=6, circular=False)[:total]
    return fade(normalise(mix, -3.0), 0.01, 1.0)


def ouch():
    v = resample(speak("Ouch!", "en-us+f3", 190, 80), 1.3)
    return v / np.max(np.abs(v))
