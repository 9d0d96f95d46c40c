# The mix meter of `make soundcheck`: reads the game's captured output (SDL's disk
# driver: 22050 Hz, 16-bit, stereo) and the marks of where each part of the game began,
# and prints what a player gets: loudness of play and of every screen around it, true
# peak, how often the output sits at the limiter's ceiling, how far the reward, the
# penalty and Zib's hurt stand over the rest of the mix, the engines' level and
# balance over a crossing, and the voices' word error rates. Draws spectrograms too.

import os

import numpy as np
from PIL import Image
from scipy import signal

import loudness
import recognise
import speech

RATE = 22050
LOUDNESS_OFFSET = -0.691
CEILING = 0.841          # the mixer's limiter ceiling (-1.5 dBFS)
AT_CEILING_DB = 0.15     # a peak this near the ceiling is the limiter's work
ACTION_GAP_SECONDS = 0.1  # peaks closer than this are one action
OVERSAMPLING = 4
ONSET_SECONDS = 0.15     # "the first 150 ms"
ROUND_TAIL_SECONDS = 0.5
MATCH = 0.6              # normalised correlation that finds a clip in the mix
# The mixer's variation of an effect's starts (media/audio/sound_clips.cpp): each
# pool's generator starts from this seed mixed with its file's name.
VARIATION_SEED = 0x5EED1234
FNV_OFFSET = 0x811C9DC5
FNV_PRIME = 0x01000193
PITCH_SPREAD = 0.05
LEVEL_SPREAD_DB = 1.5
MAX_STARTS = 2000
SKIPS = 3
SEARCH_SECONDS = 20
SILENT_POWER = 1e-9
# What a laptop's or a phone's speaker leaves of the mix: nothing under 200 Hz.
SMALL_SPEAKER_HZ = 200
BEFORE_SECONDS = 2.0     # the landing's rise is over the 2 s before it
# Silence: 50 ms windows under -60 dBFS, counted from the title to the end, less the pause.
SILENCE_WINDOW_SECONDS = 0.05
SILENCE_DBFS = -60.0
MUSIC_STARTED_WITHIN = 20  # seconds before the crossing's mark
EVENTS = {"reward": "newsounds/hitstrash.wav", "penalty": "newsounds/hitsground.wav",
          "hurt": "newsounds/zibhit1.wav", "splash": "newsounds/splash.wav"}


def read_raw(path):
    data = np.fromfile(path, dtype="<i2")
    data = data[:len(data) // 2 * 2]
    return data.reshape(-1, 2).astype(np.float64) / 32768.0


def span(marks, first, last):
    frames = dict(marks)
    if first not in frames:
        return None
    start = frames[first]
    names = [name for name, _ in marks]
    end = frames.get(last) if last else frames[names[names.index(first) + 1]]
    return (start, end) if end and end > start else None


def level5_spans(marks):
    """Level 5's play, less the pause and the last half second of each round (where a
    fall's own sound may have begun before the round was seen to end)."""
    spans, start = [], None
    tail = int(ROUND_TAIL_SECONDS * RATE)
    for name, frame in marks:
        if name.startswith("level 5 play") or name == "resume":
            start = frame
        elif (name.startswith("level 5 end") or name == "pause") and start is not None:
            if frame - tail > start:
                spans.append((start, frame - tail))
            start = None
    return spans


def k_weighted(x):
    for b, a in loudness.k_weighting(RATE):
        x = signal.lfilter(b, a, x, axis=0)
    return x


def true_peak_db(x):
    up = signal.resample_poly(x, OVERSAMPLING, 1, axis=0)
    return 20 * np.log10(max(np.max(np.abs(up)), 1e-9))


def limiter_actions(x):
    """Peaks at the limiter's ceiling, counted once per burst."""
    level = np.max(np.abs(x), axis=1)
    hot = np.flatnonzero(level >= CEILING * 10 ** (-AT_CEILING_DB / 20))
    if len(hot) == 0:
        return 0
    return int(1 + np.sum(np.diff(hot) > ACTION_GAP_SECONDS * RATE))


def read_clip(root, name):
    x, rate = recognise.read_wav(os.path.join(root, "assets", name))
    assert rate == RATE
    return np.mean(x, axis=1)


def pool_seed(name):
    """The seed of a clip's pool: the mixer's seed mixed with FNV-1a of the file's
    name (its last part, as every platform names it)."""
    h = FNV_OFFSET
    for byte in name.replace("\\", "/").split("/")[-1].encode():
        h = ((h ^ byte) * FNV_PRIME) & 0xFFFFFFFF
    return (VARIATION_SEED ^ h) or VARIATION_SEED


def variations(count, seed=VARIATION_SEED):
    """The rate and the decibels of each of a clip's first `count` starts, as the
    mixer's own generator gives them: each effect's pool starts from its own seed
    and draws the rate, then the level, at each start."""
    state, out = seed, []

    def spread(size):
        nonlocal state
        state ^= (state << 13) & 0xFFFFFFFF
        state ^= state >> 17
        state ^= (state << 5) & 0xFFFFFFFF
        return ((state >> 8) / float(1 << 24) * 2 - 1) * size

    for _ in range(count):
        rate = 1 + spread(PITCH_SPREAD)
        out.append((rate, spread(LEVEL_SPREAD_DB)))
    return out


def played_at(clip, rate, n):
    """The first n frames of a clip played at `rate`, between the frames as the mixer
    reads them."""
    where = np.arange(n) * rate
    return np.interp(where, np.arange(len(clip)), clip, right=0.0)


def stand_over(mix_mono, clip, seed, first_start=0):
    """Each start of the clip in the mix, found in order (each at its own rate, which
    the mixer's generator gives), and how loud its first 150 ms stand over everything
    else there: the clip's own part is fitted by least squares, the rest is what
    remains (K-weighted)."""
    n = int(ONSET_SECONDS * RATE)
    mix_k = k_weighted(mix_mono)
    squares = np.concatenate([[0.0], np.cumsum(mix_k ** 2)])
    over, pos = [], first_start
    starts = variations(MAX_STARTS, seed)
    k = 0
    search = int(SEARCH_SECONDS * RATE)
    while k < len(starts) and pos < len(mix_k) - n:
        found = None
        for skip in range(SKIPS):  # a start hidden under others is passed over
            if k + skip >= len(starts):
                break
            t = k_weighted(played_at(clip, starts[k + skip][0], n))
            end = min(len(mix_k), pos + search + n)
            region = mix_k[pos:end]
            dots = signal.fftconvolve(region, t[::-1], mode="valid")
            energy = squares[pos + n:pos + n + len(dots)] - squares[pos:pos + len(dots)]
            score = dots / (np.sqrt(np.maximum(energy, SILENT_POWER * n)) * np.linalg.norm(t))
            hits = np.flatnonzero(score >= MATCH)
            if len(hits):
                first = hits[0]
                at = first + int(np.argmax(score[first:first + n]))
                found = (pos + at, t, dots[at] / np.dot(t, t), skip)
                break
        if found is None:
            pos += search
            continue
        at, t, gain, skip = found
        own = np.sum((gain * t) ** 2)
        window = np.sum(mix_k[at:at + n] ** 2)
        over.append((at, 10 * np.log10(own / max(window - own, own * 1e-4))))
        k += skip + 1
        pos = at + n // 2
    return over


def onset_lufs(x):
    """The loudness of a sound's first 150 ms, as heard in both channels."""
    n = int(ONSET_SECONDS * RATE)
    y = k_weighted(x[:n])
    return LOUDNESS_OFFSET + 10 * np.log10(max(np.sum(np.mean(y ** 2, axis=0)), 1e-12))


def rise_through_small_speaker(mix_mono, starts):
    """How far each start's first 150 ms stand over the 2 s before, through a 200 Hz
    high-pass (K-weighted powers)."""
    sos = signal.butter(4, SMALL_SPEAKER_HZ, "highpass", fs=RATE, output="sos")
    y = k_weighted(signal.sosfilt(sos, mix_mono))
    n, before = int(ONSET_SECONDS * RATE), int(BEFORE_SECONDS * RATE)
    rises = []
    for at in starts:
        if at < before or at + n > len(y):
            continue
        now = np.mean(y[at:at + n] ** 2)
        earlier = np.mean(y[at - before:at] ** 2)
        rises.append(10 * np.log10(max(now, 1e-12) / max(earlier, 1e-12)))
    return np.array(rises)


def longest_silence(x, start, end, left_out):
    """The longest run of silent windows between two frames, in seconds, and where
    it began (seconds from `start`); `left_out` spans (a pause) count as sound."""
    win = int(SILENCE_WINDOW_SECONDS * RATE)
    quiet = 10 ** (SILENCE_DBFS / 10)
    longest, begun, run = 0, 0, 0
    for s in range(start, end - win, win):
        power = np.mean(x[s:s + win] ** 2)
        silent = power < quiet and not any(a <= s < b for a, b in left_out)
        run = run + 1 if silent else 0
        if run > longest:
            longest, begun = run, s - (run - 1) * win
    return longest * SILENCE_WINDOW_SECONDS, (begun - start) / RATE


def engines(x):
    """An engine is the one sound panned off the middle: music, voices and effects
    are the same in both channels. So the side channel (left less right) holds the
    engines alone, and at its widest it is near an engine's whole level (a sound at
    the left edge is all side). The balance over a crossing shows the engine
    moving from one side to the other."""
    side = (x[:, 0] - x[:, 1]) / np.sqrt(2)
    win = int(0.5 * RATE)
    side_k = k_weighted(side)
    levels, balance = [], []
    for s in range(0, len(x) - win, win):
        power = np.mean(side_k[s:s + win] ** 2)
        levels.append(LOUDNESS_OFFSET + 10 * np.log10(max(power, 1e-12)))
        l = np.mean(x[s:s + win, 0] ** 2)
        r = np.mean(x[s:s + win, 1] ** 2)
        balance.append(10 * np.log10(max(l, 1e-12) / max(r, 1e-12)))
    return loudness.integrated_lufs(x, RATE), np.array(levels), np.array(balance)


def spectrogram_png(x, path, seconds_per_pixel=0.05, top_hz=11025):
    mono = np.mean(x, axis=1)
    hop = int(seconds_per_pixel * RATE)
    f, _, power = signal.spectrogram(mono, RATE, nperseg=1024, noverlap=1024 - hop)
    keep = f <= top_hz
    db = 10 * np.log10(power[keep] + 1e-12)
    db = np.clip((db + 110) / 80, 0, 1)[::-1]
    # A dark-to-bright heat map: black, red, yellow, white.
    rgb = np.stack([np.clip(db * 3, 0, 1), np.clip(db * 3 - 1, 0, 1), np.clip(db * 3 - 2, 0, 1)], -1)
    image = Image.fromarray((rgb * 255).astype(np.uint8))
    image = image.resize((image.width, 384))
    image.save(path)


def report(raw, marks, out, root):
    x = read_raw(raw)
    print("capture: %.1f s" % (len(x) / RATE))
    play_spans = level5_spans(marks)
    play = np.concatenate([x[a:b] for a, b in play_spans]) if play_spans else x
    minutes = len(play) / RATE / 60
    play_lufs = loudness.integrated_lufs(play, RATE)
    print("level 5 play: %.1f s" % (len(play) / RATE))
    print("  integrated loudness      %6.1f LUFS   (goal -20 +/- 2)" % play_lufs)
    print("  true peak (4x)           %6.1f dBTP   (goal <= -1)" % true_peak_db(play))
    print("  limiter actions          %6.1f a minute (goal < 5)" % (limiter_actions(play) / minutes))
    print("whole capture true peak    %6.1f dBTP" % true_peak_db(x))
    for name, first, last in (("title", "title", "story"), ("story", "story", "level 1 card"),
                              ("boss line", "boss line", "level 5 play 1"),
                              ("level 1 crossing", "crossing", "levels 2 to 4"),
                              ("levels 2 to 4", "levels 2 to 4", "boss line")):
        s = span(marks, first, last)
        if s:
            level = loudness.integrated_lufs(x[s[0]:s[1]], RATE)
            print("  %-22s %6.1f LUFS, %+5.1f LU against play" % (name, level, level - play_lufs))
    # Effects sound only in play: elsewhere the capture is left out of the search.
    whole = np.zeros(len(x))
    for first, last in (("crossing", "boss line"),):
        s = span(marks, first, last)
        if s:
            whole[s[0]:s[1]] = np.mean(x[s[0]:s[1]], axis=1)
    for a, b in play_spans:
        whole[a:b] = np.mean(x[a:b], axis=1)
    print("over the rest of the mix in level 5, first 150 ms (median, and the quietest tenth):")
    rises, founds = {}, {}
    for role, name in EVENTS.items():
        # Found from the first start of the game on, so each start has its own rate.
        found = stand_over(whole, read_clip(root, name), pool_seed(name))
        founds[role] = [at for at, dB in found]
        over = np.array([dB for at, dB in found if any(a <= at < b for a, b in play_spans)])
        if len(over):
            rises[role] = np.median(over)
            print("  %-8s %4d found  %+5.1f dB median  %+5.1f dB at the 10th percentile" %
                  (role, len(over), np.median(over), np.percentile(over, 10)))
        else:
            print("  %-8s none found" % role)
    landings = rise_through_small_speaker(whole, founds["penalty"])
    if len(landings):
        print("a landing through a 200 Hz high-pass, first 150 ms over the 2 s before: "
              "%+.1f dB median, %+.1f dB at the 10th percentile, %d found (goal >= +4)" %
              (np.median(landings), np.percentile(landings, 10), len(landings)))
    else:
        print("a landing through a 200 Hz high-pass: none found")
    own = {role: onset_lufs(recognise.read_wav(os.path.join(root, "assets", name))[0])
           for role, name in EVENTS.items()}
    print("the reward over the failures (goal >= +2 dB each): own first 150 ms, and rise over the mix")
    for role in ("splash", "penalty"):
        rise = ("%+5.1f dB" % (rises["reward"] - rises[role])
                if "reward" in rises and role in rises else "  n/a")
        print("  hit %5.1f LUFS over %-7s %5.1f LUFS: %+5.1f dB own, %s rise" %
              (own["reward"], role, own[role], own["reward"] - own[role], rise))
    first, last = dict(marks).get("title"), dict(marks).get("end")
    if first is not None and last:
        paused = [p for p in (span(marks, "pause", "resume"),) if p]
        seconds, at = longest_silence(x, first, last, paused)
        print("longest silence from the title to the end, less the pause: %.2f s, %.1f s after the "
              "title (goal <= 1.5 s)" % (seconds, at))
    s = span(marks, "crossing", "levels 2 to 4")
    if s:
        mix_lufs, levels, balance = engines(x[s[0]:s[1]])
        print("engines over the level 1 crossing (the side channel holds them alone):")
        print("  the mix %.1f LUFS; the engine at its widest %.1f LUFS (%.1f LU under the mix)" %
              (mix_lufs, np.max(levels), mix_lufs - np.max(levels)))
        print("  engine (side) level every 0.5 s: " + " ".join("%.0f" % v for v in levels))
        print("  left/right balance every 0.5 s (dB, + is left): " +
              " ".join("%+.1f" % b for b in balance))
        print("  balance swing over the crossing: %.1f dB (goal >= 6)" % (np.max(balance) - np.min(balance)))
    print("voices' word error rates (pocketsphinx):")
    for line, name in (("intro", "newsounds/introdialogue.wav"), ("boss", "newsounds/bossintrodialogue.wav")):
        rate, _ = recognise.file_error_rate(os.path.join(root, "assets", name), speech.LINES[line])
        print("  %-6s file %3.0f %%" % (line, 100 * rate))
    for line, first, last in (("intro", "story", "level 1 card"), ("boss", "boss line", "level 5 play 1")):
        s = span(marks, first, last)
        if s:
            heard = recognise.transcribe(x[s[0]:s[1]], RATE)
            rate = recognise.word_error_rate(speech.LINES[line], heard)
            print("  %-6s in the capture %3.0f %% (the part of the line played before Return)" %
                  (line, 100 * rate))
    spectrogram_png(x, os.path.join(out, "spectrogram-whole.png"), seconds_per_pixel=0.1)
    if play_spans:
        a, _ = play_spans[0]
        spectrogram_png(x[a:a + 12 * RATE], os.path.join(out, "spectrogram-level5.png"), seconds_per_pixel=0.02)
    s = span(marks, "crossing", "levels 2 to 4")
    if s:
        spectrogram_png(x[s[0]:s[1]], os.path.join(out, "spectrogram-crossing.png"), seconds_per_pixel=0.02)
    print("spectrograms in", out)
    return 0
