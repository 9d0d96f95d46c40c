# Sound effects, built from noise, sweeps and partials: the hit, the pinecone
# launches, the ground and trash hits, the three aircraft, and Zib's hurt and
# game-over sounds. Each returns a stereo float array; sounds.py masters it
# for its role.

import numpy as np

import instruments as ins
from synth import (SR, Bus, additive, adsr, bandpass, crush, decay, fade, kick,
                   lowpass, midi_hz, noise, normalise, note, reverb, saw_amps,
                   square_amps, sweep_filter, times, to_stereo)


def finish(mono, peak_db=-3.0, fout=0.03):
    """Stereo with fades at both ends; the level is only a starting point."""
    return fade(normalise(to_stereo(mono), peak_db), 0.002, fout)


def hit():
    rng = np.random.default_rng(101)
    n = int(0.3 * SR)
    thump = kick(rng, 0.3, 220, 60)
    snap = bandpass(noise(n, rng), 1500, 7000) * decay(n, 0.015, 0.0005)
    crunch = crush(bandpass(noise(n, rng), 400, 3000), 6, 3) * decay(n, 0.04)
    return finish(thump + 0.6 * snap + 0.25 * crunch)


def launch(length, peak_db, bright):
    rng = np.random.default_rng(102)
    n = int(length * SR)
    t = times(n)
    centre = 500 + (bright - 500) * (t / length) ** 0.7
    whoosh = sweep_filter(noise(n, rng), centre, 0.45) * adsr(n, 0.03, length * 0.3, 0.5, length * 0.5)
    twang_n = int(0.12 * SR)
    tt = times(twang_n)
    twang = additive(280 + 900 * tt / 0.12, twang_n, [1.0, 0.3]) * decay(twang_n, 0.04)
    out = whoosh * 1.3
    out[:twang_n] += twang * 0.5
    return finish(out, peak_db, fout=length * 0.3)


def ground_hit():
    """A pinecone on the ground: a dull thud with the crack of wood and the
    crunch of dry earth over it. The thud is felt; the crack, in the 0.5 to
    2 kHz a laptop's or a phone's speaker still plays, is what warns the
    player that a cone has landed. It stays under the trash hit's band."""
    rng = np.random.default_rng(103)
    n = int(0.4 * SR)
    boom = kick(rng, 0.4, 120, 50) * 0.4
    rumble = lowpass(noise(n, rng), 160, 2) * decay(n, 0.06, 0.003)
    # The crack: a snap of wood, two quick knocks of a hollow cone.
    crack_n = int(0.06 * SR)
    ct = times(crack_n)
    crack = np.zeros(n)
    for at, f, level in ((0.0, 1150.0, 1.0), (0.018, 780.0, 0.7)):
        start = int(at * SR)
        knock = additive(f * (1 - 0.15 * ct / 0.06), crack_n, [1.0, 0.4, 0.15]) * decay(crack_n, 0.012, 0.0005)
        crack[start:start + crack_n] += knock * level
    # The crunch: grains of earth and needles, dense at first.
    crackle = np.zeros(n)
    for _ in range(40):
        at = int(rng.exponential(0.03) * SR)
        m = int(0.004 * SR)
        if at + m > n:
            continue
        crackle[at:at + m] += rng.uniform(-1, 1, m) * np.exp(-np.arange(m) / 25) * rng.uniform(0.3, 1.0)
    crunch = bandpass(crackle + 0.3 * noise(n, rng) * decay(n, 0.02), 500, 2000, 2) * decay(n, 0.08)
    return finish(boom + 0.8 * rumble + 1.6 * crack + 2.2 * crunch, fout=0.08)


# The band the trash hit owns: above the music's blips and lead, below its
# hi-hats. The reward is a bright two-note chime over a short crunch there.
TRASH_BAND_HZ = (1400, 4500)


def trash_hit():
    rng = np.random.default_rng(104)
    n = int(0.45 * SR)
    t = times(n)
    lo, hi = TRASH_BAND_HZ
    crunch = bandpass(crush(noise(n, rng), 6, 3), lo, hi, 3) * decay(n, 0.03, 0.0005)
    chime = np.zeros(n)
    # Three quick rising notes, each a bell-like pair of partials: bright from
    # its first moment, so the reward leads the mix.
    for at, f in ((0.0, 1975.5), (0.045, 2637.0), (0.09, 3135.96)):
        start = int(at * SR)
        m = n - start
        tt = times(m)
        tone = np.sin(2 * np.pi * f * tt) + 0.3 * np.sin(2 * np.pi * f * 1.5 * tt)
        chime[start:] += tone * decay(m, 0.09, 0.001)
    knock = additive(320 * np.exp(-t / 0.02) + 140, n, [1.0]) * decay(n, 0.02, 0.0005)
    return finish(0.7 * crunch + 0.75 * chime + 0.2 * knock, fout=0.05)


# Engines are seamless loops this long: every tone, beat and wobble in them
# makes whole cycles over it.
ENGINE_LOOP_SECONDS = 2.0


def engine(length=ENGINE_LOOP_SECONDS):
    """Small propeller engine: a buzzy drone chopped by the blades, steady, so
    it loops for as long as the plane is in the sky."""
    rng = np.random.default_rng(105)
    n = int(length * SR)
    f = 86.0
    drone = additive(f, n, saw_amps(40, 1.1))
    blades = 1 + 0.45 * np.sin(2 * np.pi * np.arange(n) * f * 0.5 / SR)
    hiss = bandpass(noise(n, rng), 300, 2500) * 0.25
    return to_stereo(lowpass(drone * blades + hiss, 2400, 2))


def rotor(length=ENGINE_LOOP_SECONDS):
    """Chopper: blade slaps eleven times a second over a turbine whine."""
    rng = np.random.default_rng(106)
    bus = Bus(seconds=length, loop=True)
    n = bus.n
    t = times(n)
    slaps = 22
    slap_n = int(0.07 * SR)
    for k in range(slaps):
        slap = lowpass(noise(slap_n, rng), 900, 2) * decay(slap_n, 0.018, 0.002)
        slap += additive(70.0, slap_n, [1.0, 0.3]) * decay(slap_n, 0.03, 0.002) * 0.8
        bus.add_at(slap, k * n // slaps, 1.0 if k % 2 == 0 else 0.75)
    whine = additive(1850 + 30 * np.sin(2 * np.pi * 1.0 * t), n, [1.0, 0.2]) * 0.04
    return bus.buf + to_stereo(whine) * np.sqrt(2)


def ufo(length=ENGINE_LOOP_SECONDS):
    """Warbling saucer: two wobbling tones and a shimmer, rocking side to side."""
    n = int(length * SR)
    t = times(n)
    lfo = np.sin(2 * np.pi * 7 * t)
    a = additive(560 * (1 + 0.22 * lfo), n, [1.0, 0.35, 0.1])
    b = additive(840 * (1 + 0.18 * np.sin(2 * np.pi * 5.5 * t + 1)), n, [1.0, 0.2])
    shimmer = additive(2400 + 400 * np.sin(2 * np.pi * 13 * t), n, [1.0]) * 0.12
    out = a + 0.6 * b + shimmer
    left = out * (0.75 + 0.25 * np.sin(2 * np.pi * 2 * t))
    right = out * (0.75 - 0.25 * np.sin(2 * np.pi * 2 * t))
    return np.stack([left, right], axis=1)


def zib_hit():
    """A cartoon bonk on Zib's head: a hollow knock whose pitch drops, a bright
    'ow' squeak over the blast's band, and a short spring wobble after it."""
    rng = np.random.default_rng(107)
    n = int(0.5 * SR)
    t = times(n)
    knock_f = 300 + 700 * np.exp(-t / 0.035)
    knock = additive(knock_f, n, [1.0, 0.0, 0.35]) * decay(n, 0.06, 0.0005)
    tap = bandpass(noise(n, rng), 900, 3500) * decay(n, 0.006, 0.0003)
    squeak_f = 1400 - 500 * t / 0.5
    squeak = additive(squeak_f, n, [1.0, 0.3], vibrato=(18.0, 0.6)) * adsr(n, 0.005, 0.05, 0.6, 0.1, hold=0.16)
    spring_n = n - int(0.05 * SR)
    st = times(spring_n)
    spring_f = 330 * (1 + 0.12 * np.sin(2 * np.pi * 19 * st) * np.exp(-st / 0.2))
    spring = additive(spring_f, spring_n, [1.0, 0.25]) * decay(spring_n, 0.12, 0.01)
    out = knock + 0.4 * tap + 0.5 * squeak
    out[int(0.05 * SR):] += 0.35 * spring
    return finish(out, fout=0.06)


def splash():
    """Trash into the lake: a plop, a short spray and two bubbles that sink in
    pitch. A loss, softer, lower and shorter than a hit: heard, and gone."""
    rng = np.random.default_rng(110)
    n = int(0.4 * SR)
    t = times(n)
    plop = additive(380 * np.exp(-t / 0.04) + 140, n, [1.0, 0.2]) * adsr(n, 0.012, 0.05, 0.4, 0.2) * decay(n, 0.06, 0.002)
    spray = sweep_filter(noise(n, rng), 1600 * np.exp(-t / 0.1) + 400, 0.6) * adsr(n, 0.02, 0.05, 0.5, 0.2) * decay(n, 0.08, 0.004)
    bubbles = np.zeros(n)
    for _ in range(3):
        bn = int(0.05 * SR)
        bt = times(bn)
        f0 = rng.uniform(500, 900)
        blip = np.sin(2 * np.pi * np.cumsum(f0 * (1 - 0.4 * bt / 0.05)) / SR) * decay(bn, 0.015, 0.002)
        at = int(rng.uniform(0.1, 0.3) * SR)
        bubbles[at:at + bn] += blip * rng.uniform(0.4, 0.9)
    return finish(plop + 0.6 * spray + 0.35 * bubbles, fout=0.1)


def chime_notes(notes, gap, length, bright=1.0):
    """A short UI cue: bell-like notes `gap` seconds apart."""
    n = int(length * SR)
    out = np.zeros(n)
    for k, name in enumerate(notes):
        start = int(k * gap * SR)
        m = n - start
        tt = times(m)
        f = midi_hz(note(name))
        tone = np.sin(2 * np.pi * f * tt) + 0.25 * bright * np.sin(2 * np.pi * 2 * f * tt)
        out[start:] += tone * decay(m, 0.07, 0.002)
    return finish(out, fout=0.03)


def menu_move():
    """The cursor steps to another line: one soft wooden tick."""
    return chime_notes(["E6"], 0.0, 0.12, bright=0.3)


def menu_choice():
    """A line is chosen: a bright, quick three-note run up the major triad."""
    return chime_notes(["C6", "E6", "G6"], 0.045, 0.3, bright=1.2)


def pause_cue():
    """Play stops: two notes falling."""
    return chime_notes(["E6", "A5"], 0.08, 0.35, bright=0.5)


def resume_cue():
    """Play goes on: a low, soft note, then one a fourth up, slower than the menu's
    run, so the two are never taken for each other."""
    return chime_notes(["D5", "G5"], 0.12, 0.4, bright=0.2)


def lake_warning():
    """The lake has three points or fewer left: a short urgent two-tone call."""
    n = int(0.5 * SR)
    out = np.zeros(n)
    for k, name in enumerate(["B5", "F5", "B5"]):
        start = int(k * 0.13 * SR)
        m = int(0.11 * SR)
        tone = additive(midi_hz(note(name)), m, square_amps(9, 1.2)) * adsr(m, 0.004, 0.02, 0.7, 0.03)
        out[start:start + m] += tone
    return finish(lowpass(out, 5000, 2), fout=0.04)


def sad_trombone():
    """Zib is out of health: the classic 'wah wah wah waaah'."""
    bus = Bus(seconds=3.4)
    steps = [("G3", 0.0, 0.45), ("F#3", 0.5, 0.45), ("F3", 1.0, 0.45), ("E3", 1.5, 1.5)]
    for name, at, dur in steps:
        n = int((dur + 0.2) * SR)
        vib = (5.5, 0.35) if dur > 1 else (5.0, 0.05)
        tone = additive(midi_hz(note(name)), n, saw_amps(20, 1.3), vibrato=vib)
        wah = adsr(n, 0.06, 0.2, 0.75, 0.2, hold=dur)
        tone = lowpass(tone, 900, 2) * wah
        bus.add(tone, at, 0.8)
    out = reverb(bus.buf, 0.8, 0.15, seed=8, circular=False)[:bus.n]
    return fade(normalise(out, -3.0), 0.005, 0.3)


def lake_lost():
    """The lake is ruined: murky bubbles under a sinking minor chord."""
    rng = np.random.default_rng(109)
    bus = Bus(seconds=3.8)
    for k, name in enumerate(["E5", "C5", "A4", "E4"]):
        bus.add(ins.bell(note(name), 0.6), 0.35 * k, 0.35, pan=0.3 - 0.2 * k)
    n = int(3.6 * SR)
    t = times(n)
    for name in ("A2", "C3", "E3"):
        f = midi_hz(note(name)) * (1 - 0.06 * t / 3.6)
        tone = lowpass(additive(f, n, saw_amps(16, 1.2)), 500, 2)
        bus.add(tone * adsr(n, 0.4, 0.5, 0.7, 1.5), 0.2, 0.12, pan=-0.2)
    for _ in range(14):
        bn = int(0.06 * SR)
        bt = times(bn)
        f0 = rng.uniform(250, 500)
        blip = np.sin(2 * np.pi * np.cumsum(f0 * (1 + 2.5 * bt / 0.06)) / SR) * decay(bn, 0.02, 0.002)
        bus.add(blip, rng.uniform(0.1, 2.8), 0.25, pan=rng.uniform(-0.6, 0.6))
    out = reverb(bus.buf, 1.2, 0.2, seed=9, circular=False)[:bus.n]
    return fade(normalise(out, -3.0), 0.005, 0.5)


def level_won():
    """A level is won: a quick rising major arpeggio of bells over a warm
    chord, bright and short, so the tally that follows is not kept waiting."""
    bus = Bus(seconds=1.8)
    for k, name in enumerate(["C5", "E5", "G5", "C6"]):
        bus.add(ins.bell(note(name), 0.5), 0.09 * k, 0.4, pan=-0.3 + 0.2 * k)
    n = int(1.2 * SR)
    for name in ("C4", "E4", "G4"):
        tone = lowpass(additive(midi_hz(note(name)), n, saw_amps(10, 1.4)), 1400, 2)
        bus.add(tone * adsr(n, 0.25, 0.3, 0.6, 0.6), 0.3, 0.1)
    out = reverb(bus.buf, 0.6, 0.15, seed=11, circular=False)[:bus.n]
    return fade(normalise(out, -3.0), 0.002, 0.3)
