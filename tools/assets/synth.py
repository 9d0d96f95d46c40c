# Small numpy synthesiser for Pinefall's music and effects: oscillators,
# envelopes, drums, FFT filters and reverb, a note-placing mix bus that can
# wrap around for seamless loops, and the 22050 Hz 16-bit stereo WAV writer.

import wave

import numpy as np

SR = 22050
NYQUIST = SR / 2


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """'A4', 'Bb3', 'F#5' -> MIDI number."""
    base = NOTE_INDEX[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        base += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return base + 12 * (int(rest) + 1)


def times(n):
    return np.arange(n) / SR


# --- oscillators -------------------------------------------------------------

def additive(freq, n, amps, phase=0.0, vibrato=None):
    """Sum of harmonics k*freq with amplitudes amps[k-1], kept below Nyquist.
    freq may be an array (for glides); vibrato is (rate_hz, depth_semitones)."""
    t = times(n)
    f = np.full(n, float(freq)) if np.isscalar(freq) else np.asarray(freq, float)
    if vibrato is not None:
        rate, depth = vibrato
        f = f * 2.0 ** (depth * np.sin(2 * np.pi * rate * t) / 12.0)
    ph = 2 * np.pi * np.cumsum(f) / SR + phase
    out = np.zeros(n)
    top = float(np.max(f))
    for k, a in enumerate(amps, start=1):
        if a == 0 or k * top >= NYQUIST * 0.95:
            continue
        out += a * np.sin(k * ph)
    return out


def saw_amps(count, tilt=1.0):
    return [1.0 / k ** tilt for k in range(1, count + 1)]


def square_amps(count, tilt=1.0):
    return [(1.0 / k ** tilt if k % 2 else 0.0) for k in range(1, count + 1)]


def pulse_amps(count, duty):
    return [2.0 * np.sin(np.pi * k * duty) / (np.pi * k) for k in range(1, count + 1)]


def noise(n, rng):
    return rng.uniform(-1.0, 1.0, n)


# --- envelopes ----------------------------------------------------------------

def adsr(n, a, d, s, r, hold=None):
    """Attack, decay, sustain level, release (seconds); the note holds for
    `hold` seconds (default: until the release must start)."""
    a_n, d_n, r_n = int(a * SR), int(d * SR), int(r * SR)
    hold_n = n - r_n if hold is None else int(hold * SR)
    env = np.full(n, float(s))
    i = np.arange(n)
    if a_n > 0:
        env[:a_n] = i[:a_n] / a_n
    if d_n > 0:
        seg = slice(a_n, min(a_n + d_n, n))
        env[seg] = 1.0 - (1.0 - s) * (i[seg] - a_n) / d_n
    if hold_n < n:
        level = env[max(hold_n - 1, 0)]
        tail = np.arange(n - hold_n)
        env[hold_n:] = level * np.clip(1.0 - tail / max(r_n, 1), 0.0, 1.0)
    return env


def decay(n, tau, attack=0.002):
    t = times(n)
    env = np.exp(-t / tau)
    a_n = max(int(attack * SR), 1)
    env[:a_n] *= np.arange(a_n) / a_n
    # Reach exactly zero at the end so a cut-off tail never clicks.
    r_n = max(n // 10, 1)
    env[-r_n:] *= np.linspace(1, 0, r_n)
    return env


def fade(x, fin=0.005, fout=0.02):
    """Short fades so a sound starts and stops without a click."""
    x = x.copy()
    a, b = int(fin * SR), int(fout * SR)
    if a:
        x[:a] *= np.linspace(0, 1, a)[:, None] if x.ndim == 2 else np.linspace(0, 1, a)
    if b:
        x[-b:] *= np.linspace(1, 0, b)[:, None] if x.ndim == 2 else np.linspace(1, 0, b)
    return x


# --- filters (FFT, circular: ideal for loops, pad effects before use) ---------

def fft_filter(x, response):
    """Applies a real gain curve response(freqs) along axis 0."""
    spec = np.fft.rfft(x, axis=0)
    freqs = np.fft.rfftfreq(x.shape[0], 1.0 / SR)
    g = response(freqs)
    if spec.ndim == 2:
        g = g[:, None]
    return np.fft.irfft(spec * g, n=x.shape[0], axis=0)


def lowpass(x, cutoff, order=2):
    return fft_filter(x, lambda f: 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order)))


def highpass(x, cutoff, order=2):
    return fft_filter(x, lambda f: 1.0 / np.sqrt(1.0 + (cutoff / np.maximum(f, 1e-3)) ** (2 * order)))


def bandpass(x, lo, hi, order=2):
    return highpass(lowpass(x, hi, order), lo, order)


def sweep_filter(x, centre_hz, width_oct, frame=512, hop=128):
    """Band-pass whose centre follows centre_hz (one value per sample),
    done frame by frame with overlap-add."""
    n = len(x)
    win = np.hanning(frame)
    pad = np.concatenate([np.zeros(frame), x, np.zeros(frame)])
    out = np.zeros(len(pad))
    norm = np.zeros(len(pad))
    freqs = np.fft.rfftfreq(frame, 1.0 / SR)
    logf = np.log2(np.maximum(freqs, 1.0))
    for start in range(0, len(pad) - frame, hop):
        mid = min(max(start + frame // 2 - frame, 0), n - 1)
        c = centre_hz[mid]
        g = np.exp(-0.5 * ((logf - np.log2(c)) / width_oct) ** 2)
        seg = np.fft.irfft(np.fft.rfft(pad[start:start + frame] * win) * g, n=frame)
        out[start:start + frame] += seg * win
        norm[start:start + frame] += win ** 2
    out = out / np.maximum(norm, 1e-6)
    return out[frame:frame + n]


def crush(x, levels, hold):
    """Lo-fi crunch: fewer levels and a held sample rate."""
    held = np.repeat(x[::hold], hold)[:len(x)]
    return np.round(held * levels) / levels


def reverb(stereo, seconds, mix, seed, predelay=0.02, circular=True):
    """Convolution with a decaying noise tail, different per channel."""
    rng = np.random.default_rng(seed)
    n_ir = int(seconds * SR)
    t = times(n_ir)
    n = stereo.shape[0] if circular else stereo.shape[0] + n_ir
    out = np.zeros((n, 2))
    pd = int(predelay * SR)
    for ch in range(2):
        ir = rng.standard_normal(n_ir) * np.exp(-t * 6.9 / seconds)
        ir = lowpass(ir, 4500, 1)
        ir[:pd] = 0
        ir /= np.sqrt(np.sum(ir ** 2))
        src = stereo[:, ch] if circular else np.concatenate([stereo[:, ch], np.zeros(n_ir)])
        big = np.zeros(n)
        big[:min(n_ir, n)] += ir[:min(n_ir, n)]
        if n_ir > n:
            for k in range(n, n_ir, n):
                seg = ir[k:k + n]
                big[:len(seg)] += seg
        wet = np.fft.irfft(np.fft.rfft(src) * np.fft.rfft(big), n=n)
        out[:, ch] = src * (1 - mix) + wet * mix * 1.6
    return out


# --- drums ---------------------------------------------------------------------

def kick(rng, length=0.35, top=150.0, bottom=45.0):
    n = int(length * SR)
    t = times(n)
    f = bottom + (top - bottom) * np.exp(-t / 0.04)
    body = additive(f, n, [1.0]) * decay(n, 0.12, 0.001)
    click = lowpass(noise(n, rng), 3000) * decay(n, 0.004, 0.0005)
    return body + 0.4 * click


def snare(rng, length=0.22, tone=185.0):
    n = int(length * SR)
    rattle = bandpass(noise(n, rng), 1200, 8000) * decay(n, 0.07, 0.001)
    body = additive(tone, n, [1.0, 0.4]) * decay(n, 0.05, 0.001)
    return 0.9 * rattle + 0.6 * body


def hat(rng, length=0.06, tau=0.018):
    n = int(length * SR)
    return highpass(noise(n, rng), 6500) * decay(n, tau, 0.0005)


def shaker(rng, length=0.12):
    n = int(length * SR)
    env = adsr(n, 0.03, 0.09, 0.0, 0.0)
    return bandpass(noise(n, rng), 4000, 9000) * env


def tom(rng, freq, length=0.5):
    n = int(length * SR)
    t = times(n)
    f = freq * (1 + 0.5 * np.exp(-t / 0.03))
    return additive(f, n, [1.0, 0.25]) * decay(n, 0.18, 0.001) + 0.1 * lowpass(noise(n, rng), 1500) * decay(n, 0.03)


# --- the mix bus ------------------------------------------------------------------

class Bus:
    """A stereo buffer that notes are added to. With loop=True anything that
    runs past the end continues at the start, so the buffer loops seamlessly."""

    def __init__(self, seconds=None, samples=None, loop=False):
        self.n = samples if samples is not None else int(round(seconds * SR))
        self.loop = loop
        self.buf = np.zeros((self.n, 2))

    def add(self, mono, at_seconds, gain=1.0, pan=0.0):
        start = int(round(at_seconds * SR))
        self.add_at(mono, start, gain, pan)

    def add_at(self, mono, start, gain=1.0, pan=0.0):
        # Constant-power pan: -1 left, +1 right.
        ang = (pan + 1) * np.pi / 4
        lr = np.array([np.cos(ang), np.sin(ang)]) * gain * np.sqrt(2)
        sig = mono[:, None] * lr[None, :]
        if self.loop and len(mono) > self.n:
            np.add.at(self.buf, (start + np.arange(len(mono))) % self.n, sig)
        elif self.loop:
            self._add_wrapped(sig, start % self.n)
        else:
            end = min(start + len(mono), self.n)
            if end > start:
                self.buf[start:end] += sig[:end - start]

    def _add_wrapped(self, sig, start):
        first = min(len(sig), self.n - start)
        self.buf[start:start + first] += sig[:first]
        if first < len(sig):
            self.buf[:len(sig) - first] += sig[first:]


def normalise(x, peak_db=-3.0):
    peak = np.max(np.abs(x))
    if peak == 0:
        return x
    return x * (10 ** (peak_db / 20.0) / peak)


def to_stereo(mono):
    return np.stack([mono, mono], axis=1)


def write_wav(path, frames, rate=SR):
    """16-bit PCM, as many channels as `frames` has columns (a 1-D array: two,
    the same sound in both)."""
    if frames.ndim == 1:
        frames = to_stereo(frames)
    data = np.clip(np.rint(frames * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(frames.shape[1])
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())
