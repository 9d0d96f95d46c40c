# Loudness as ITU-R BS.1770 measures it (integrated, gated, K-weighted), the
# peak and the DC of a sound, and the mastering that brings a sound to a
# loudness under a peak ceiling. Shared by the generator and the asset checks.

import numpy as np
from scipy import ndimage, signal

# The K-weighting's two stages as analogue designs, so they can be made for any
# sample rate: a high shelf of about +4 dB over the head's effect, then the
# revised low-frequency B-curve (a high pass near 38 Hz).
SHELF_HZ = 1681.9744509555319
SHELF_GAIN_DB = 3.99984385397
SHELF_Q = 0.7071752369554193
SHELF_BAND_EXPONENT = 0.4996667741545416
HIGHPASS_HZ = 38.13547087602444
HIGHPASS_Q = 0.5003270373238773

BLOCK_SECONDS = 0.4
BLOCK_OVERLAP = 0.75
ABSOLUTE_GATE_LUFS = -70.0
RELATIVE_GATE_LU = -10.0
LOUDNESS_OFFSET = -0.691


def k_weighting(rate):
    """The two biquads (b, a) of the K-weighting filter at `rate`, by the
    bilinear transform of the stages' analogue forms."""
    k = np.tan(np.pi * SHELF_HZ / rate)
    high = 10 ** (SHELF_GAIN_DB / 20)
    band = high ** SHELF_BAND_EXPONENT
    a0 = 1 + k / SHELF_Q + k * k
    shelf_b = np.array([high + band * k / SHELF_Q + k * k, 2 * (k * k - high),
                        high - band * k / SHELF_Q + k * k]) / a0
    shelf_a = np.array([a0, 2 * (k * k - 1), 1 - k / SHELF_Q + k * k]) / a0
    k = np.tan(np.pi * HIGHPASS_HZ / rate)
    a0 = 1 + k / HIGHPASS_Q + k * k
    pass_b = np.array([1.0, -2.0, 1.0])
    pass_a = np.array([a0, 2 * (k * k - 1), 1 - k / HIGHPASS_Q + k * k]) / a0
    return [(shelf_b, shelf_a), (pass_b, pass_a)]


def as_channels(x):
    """Float samples (full scale 1) as a frames x channels array."""
    x = np.asarray(x, dtype=np.float64)
    return x[:, None] if x.ndim == 1 else x


def integrated_lufs(x, rate):
    """Integrated loudness in LUFS. A sound shorter than one 400 ms block is
    measured as a single block over its whole length."""
    x = as_channels(x)
    for b, a in k_weighting(rate):
        x = signal.lfilter(b, a, x, axis=0)
    size = int(round(BLOCK_SECONDS * rate))
    if len(x) < size:
        powers = np.array([np.sum(np.mean(x ** 2, axis=0))])
    else:
        step = int(round(size * (1 - BLOCK_OVERLAP)))
        starts = range(0, len(x) - size + 1, step)
        powers = np.array([np.sum(np.mean(x[s:s + size] ** 2, axis=0)) for s in starts])
    with np.errstate(divide="ignore"):
        block_lufs = LOUDNESS_OFFSET + 10 * np.log10(powers)
    kept = powers[block_lufs > ABSOLUTE_GATE_LUFS]
    if len(kept) == 0:
        return -np.inf
    relative = LOUDNESS_OFFSET + 10 * np.log10(np.mean(kept)) + RELATIVE_GATE_LU
    kept = powers[(block_lufs > ABSOLUTE_GATE_LUFS) & (block_lufs > relative)]
    return LOUDNESS_OFFSET + 10 * np.log10(np.mean(kept))


def peak_dbfs(x):
    peak = np.max(np.abs(x))
    return -np.inf if peak == 0 else 20 * np.log10(peak)


def dc(x):
    """The largest mean of any channel."""
    return float(np.max(np.abs(np.mean(as_channels(x), axis=0))))


def limit(x, ceiling, rate, looped=False, window_seconds=0.003):
    """Brings every peak under `ceiling` with a gain that reaches each peak in
    time and moves smoothly: the smallest gain any sample within a window needs,
    averaged over the window. A loop is limited around its seam."""
    x = as_channels(x)
    peak = np.max(np.abs(x), axis=1)
    need = np.minimum(1.0, ceiling / np.maximum(peak, 1e-12))
    width = max(int(window_seconds * rate), 1)
    mode = "wrap" if looped else "nearest"
    floor = ndimage.minimum_filter1d(need, 2 * width + 1, mode=mode)
    gain = ndimage.uniform_filter1d(floor, width, mode=mode)
    return x * np.minimum(gain, need)[:, None]


DC_HIGHPASS_HZ = 20


def window_out_dc(x):
    """Takes out a one-shot's mean under a window that is zero at both ends,
    so the ends stay where they were."""
    window = np.hanning(len(x))[:, None]
    return x - np.mean(x, axis=0) / np.mean(window) * window


def remove_dc(x, rate, looped):
    """A loop only loses its mean, so its seam stays. A one-shot is high-passed
    as well (forwards and back, so nothing shifts): a constant taken off
    would leave its silent tail sitting at the old offset."""
    if looped:
        return x - np.mean(x, axis=0)
    sos = signal.butter(2, DC_HIGHPASS_HZ, "highpass", fs=rate, output="sos")
    return window_out_dc(signal.sosfiltfilt(sos, x, axis=0))


def master(x, rate, lufs, peak_db=-1.0, looped=False):
    """Scales a sound to `lufs` with no sample above `peak_db`. DC goes first.
    Where the loudness would
    put peaks past the ceiling the limiter takes them down, and the level is
    found again, a few times, since limiting lowers the loudness a little."""
    x = remove_dc(as_channels(x), rate, looped)
    # A margin under the ceiling for the 16-bit rounding and the last rescale.
    ceiling = 10 ** ((peak_db - 0.15) / 20)
    for _ in range(10):
        x *= 10 ** ((lufs - integrated_lufs(x, rate)) / 20)
        if np.max(np.abs(x)) <= ceiling:
            break
        # A moving gain brings a little DC back.
        x = remove_dc(limit(x, ceiling, rate, looped), rate, looped)
    x *= min(1.0, ceiling / np.max(np.abs(x)))
    return x
