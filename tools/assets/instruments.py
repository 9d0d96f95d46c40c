# The synth voices the music plays: each takes a MIDI note and a length in
# seconds and returns a mono array (the note plus its release tail).

import numpy as np

from synth import (SR, additive, adsr, bandpass, decay, lowpass, midi_hz,
                   noise, pulse_amps, saw_amps, times)


def _n(dur, tail):
    return int((dur + tail) * SR)


def _ring_out(out, seconds=0.25):
    """A note cut at the end of its tail would click: the last of it fades."""
    n = min(int(seconds * SR), len(out))
    out[-n:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, n))
    return out


def pluck(m, dur, rng=None):
    """Harp-like: bright attack, upper harmonics die first."""
    f = midi_hz(m)
    n = _n(dur, 0.9)
    t = times(n)
    out = np.zeros(n)
    for k in range(1, 12):
        if k * f > 9000:
            break
        out += np.sin(2 * np.pi * k * f * t) / k ** 1.3 * np.exp(-t * (2.2 + 1.4 * k))
    a = int(0.003 * SR)
    out[:a] *= np.linspace(0, 1, a)
    return _ring_out(out) * 0.6


def pad(m, dur, rng=None):
    """Soft detuned pad for held chords."""
    f = midi_hz(m)
    n = _n(dur, 0.7)
    amps = [1.0, 0.0, 0.14, 0.0, 0.05, 0.0, 0.02]
    out = sum(additive(f * d, n, amps, phase=p) for d, p in ((1.0, 0.0), (1.004, 1.3), (0.996, 2.1)))
    return out / 3 * adsr(n, 0.35, 0.4, 0.75, 0.7, hold=dur)


def flute(m, dur, rng):
    f = midi_hz(m)
    n = _n(dur, 0.15)
    tone = additive(f, n, [1.0, 0.22, 0.1, 0.04], vibrato=(5.0, 0.12))
    breath = bandpass(noise(n, rng), f * 0.8, f * 3.0) * 0.06
    return (tone + breath) * adsr(n, 0.06, 0.12, 0.8, 0.15, hold=dur)


def soft_bass(m, dur, rng=None):
    n = _n(dur, 0.12)
    tone = additive(midi_hz(m), n, saw_amps(10, 1.7))
    return tone * adsr(n, 0.01, 0.3, 0.55, 0.12, hold=dur)


def drive_bass(m, dur, rng=None):
    n = _n(dur, 0.04)
    tone = additive(midi_hz(m), n, saw_amps(18, 1.0))
    tone = lowpass(tone, 700, 2) * 1.6
    return tone * adsr(n, 0.004, 0.12, 0.6, 0.04, hold=dur)


def square_lead(m, dur, rng=None):
    n = _n(dur, 0.08)
    tone = additive(midi_hz(m), n, pulse_amps(22, 0.3), vibrato=(6.0, 0.1))
    return lowpass(tone, 4200, 1) * adsr(n, 0.005, 0.1, 0.7, 0.08, hold=dur)


def blip(m, dur, rng=None):
    n = _n(dur, 0.02)
    tone = additive(midi_hz(m), n, pulse_amps(14, 0.5))
    return tone * decay(n, 0.07, 0.002)


def brass(m, dur, rng=None):
    """Brightness follows loudness, as in a real horn."""
    f = midi_hz(m)
    n = _n(dur, 0.12)
    env = adsr(n, 0.05, 0.15, 0.8, 0.12, hold=dur)
    mellow = additive(f, n, saw_amps(18, 2.0), vibrato=(5.5, 0.07))
    bright = additive(f, n, saw_amps(18, 1.0), vibrato=(5.5, 0.07))
    return (mellow * (1 - env * 0.7) + bright * env * 0.7) * env


def strings(m, dur, rng=None):
    f = midi_hz(m)
    n = _n(dur, 0.5)
    out = sum(additive(f * d, n, saw_amps(14, 1.4), phase=p) for d, p in ((1.0, 0), (1.005, 1.7), (0.995, 0.6)))
    return lowpass(out / 3, 2600, 1) * adsr(n, 0.18, 0.3, 0.8, 0.5, hold=dur)


def bell(m, dur, rng=None):
    f = midi_hz(m)
    n = _n(dur, 1.5)
    t = times(n)
    out = np.zeros(n)
    for ratio, amp, tau in ((1.0, 1.0, 1.2), (2.76, 0.4, 0.5), (5.4, 0.2, 0.25), (8.9, 0.08, 0.12)):
        if ratio * f < 10000:
            out += amp * np.sin(2 * np.pi * ratio * f * t) * np.exp(-t / tau)
    a = int(0.002 * SR)
    out[:a] *= np.linspace(0, 1, a)
    return _ring_out(out, 0.6) * 0.5
