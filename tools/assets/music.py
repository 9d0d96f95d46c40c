# The songs, written out as chords and melodies and rendered as seamless
# loops: title (calm, F major), three game loops (driving A minor for spring
# and winter, a lilting D dorian for fall and mist, a dark E minor for the
# boss's night), and winning (a fanfare in C major). Notes that ring past the
# end wrap to the start. Each game loop runs over a minute before it repeats.

import numpy as np

import instruments as ins
from synth import SR, Bus, hat, kick, normalise, note, reverb, shaker, snare, tom

CHORDS = {
    "F": ["F", "A", "C"], "C": ["C", "E", "G"], "Dm": ["D", "F", "A"], "Bb": ["Bb", "D", "F"],
    "Am": ["A", "C", "E"], "G": ["G", "B", "D"], "Em": ["E", "G", "B"], "E": ["E", "G#", "B"],
    "B": ["B", "D#", "F#"], "D": ["D", "F#", "A"],
}


class Song:
    def __init__(self, bpm, bars, seed):
        self.beat = 60.0 / bpm
        self.bars = bars
        self.bus = Bus(samples=int(round(bars * 4 * self.beat * SR)), loop=True)
        self.rng = np.random.default_rng(seed)

    def at(self, bar, beat):
        return (bar * 4 + beat) * self.beat

    def play(self, voice, m, bar, beat, beats, gain, pan=0.0):
        self.bus.add(voice(m, beats * self.beat, self.rng), self.at(bar, beat), gain, pan)

    def hit(self, sound, bar, beat, gain, pan=0.0):
        self.bus.add(sound, self.at(bar, beat), gain, pan)

    def melody(self, voice, bars, gain, pan=0.0, shift=0):
        for bar, notes in bars:
            for beat, beats, name in notes:
                self.play(voice, note(name) + shift, bar, beat, beats, gain, pan)

    def render(self, room, wet):
        """The loop with its room; sounds.py masters its level."""
        out = reverb(self.bus.buf, room, wet, seed=7)
        return normalise(out, -3.0)


def chord_notes(name, octave):
    """Chord tones from the root upward, starting in the given octave."""
    root = note(CHORDS[name][0] + str(octave))
    out = []
    for tone in CHORDS[name]:
        m = note(tone + str(octave))
        while m < root:
            m += 12
        out.append(m)
    return out


# --- title: calm and inviting --------------------------------------------------

TITLE_CHORDS = ["F", "C", "Dm", "Bb", "F", "C", "Bb", "C", "Dm", "Am", "Bb", "C"]
TITLE_TUNE = [
    [(0, 1.5, "A4"), (1.5, 0.5, "G4"), (2, 1, "F4"), (3, 1, "C5")],
    [(0, 1.5, "G4"), (1.5, 0.5, "E4"), (2, 2, "G4")],
    [(0, 1.5, "F4"), (1.5, 0.5, "A4"), (2, 1, "D5"), (3, 1, "C5")],
    [(0, 2, "D5"), (2, 1, "C5"), (3, 1, "Bb4")],
    [(0, 1.5, "A4"), (1.5, 0.5, "Bb4"), (2, 1, "C5"), (3, 1, "F5")],
    [(0, 1.5, "E5"), (1.5, 0.5, "D5"), (2, 2, "C5")],
    [(0, 1, "D5"), (1, 1, "C5"), (2, 1, "Bb4"), (3, 1, "A4")],
    [(0, 3, "G4"), (3, 1, "C5")],
    [(0, 1.5, "D5"), (1.5, 0.5, "C5"), (2, 1, "A4"), (3, 1, "F4")],
    [(0, 1.5, "E4"), (1.5, 0.5, "G4"), (2, 2, "A4")],
    [(0, 1, "Bb4"), (1, 1, "D5"), (2, 1, "F5"), (3, 1, "D5")],
    [(0, 2, "C5"), (2, 1, "Bb4"), (3, 1, "G4")],
]


def title_music():
    s = Song(bpm=90, bars=12, seed=11)
    for bar, ch in enumerate(TITLE_CHORDS):
        for m in chord_notes(ch, 3):
            s.play(ins.pad, m + 12, bar, 0, 4, 0.09, pan=-0.3)
        root = note(CHORDS[ch][0] + "2")
        s.play(ins.soft_bass, root, bar, 0, 1.8, 0.32)
        s.play(ins.soft_bass, root + 7, bar, 2, 1.8, 0.26)
        tones = chord_notes(ch, 4)
        arp = [tones[0] - 12, tones[2] - 12, tones[0], tones[1], tones[2], tones[1], tones[0], tones[2] - 12]
        for k, m in enumerate(arp):
            s.play(ins.pluck, m, bar, k * 0.5, 0.5, 0.22 if k % 2 == 0 else 0.16, pan=0.35)
        if bar >= 4:
            for k in range(4):
                s.hit(shaker(s.rng), bar, k + 0.5, 0.05, pan=0.5)
        s.hit(kick(s.rng, 0.4, 90, 45), bar, 0, 0.18)
    s.melody(ins.flute, list(enumerate(TITLE_TUNE)), 0.3, pan=-0.1)
    return s.render(1.8, 0.3)


# --- game: driving and upbeat ---------------------------------------------------

GAME_CHORDS = (["Am", "F", "C", "G"] * 2 + ["F", "G", "Em", "Am"] + ["Am", "F", "C", "G"]
               + ["Dm", "F", "G", "E"])
GAME_A = [
    [(0, 0.5, "E5"), (0.5, 0.5, "A4"), (1, 0.5, "C5"), (1.5, 0.5, "E5"), (2, 1, "D5"), (3, 0.5, "C5"), (3.5, 0.5, "B4")],
    [(0, 1, "C5"), (1, 0.5, "A4"), (1.5, 0.5, "F4"), (2, 1, "A4"), (3, 1, "C5")],
    [(0, 1, "E5"), (1, 0.5, "D5"), (1.5, 0.5, "C5"), (2, 1, "G4"), (3, 0.5, "C5"), (3.5, 0.5, "D5")],
]
GAME_A_END1 = [(0, 1.5, "D5"), (1.5, 0.5, "B4"), (2, 2, "G4")]
GAME_A_END2 = [(0, 1, "D5"), (1, 1, "E5"), (2, 1, "F5"), (3, 1, "G5")]
GAME_B = [
    [(0, 2, "A5"), (2, 2, "C6")],
    [(0, 2, "B5"), (2, 2, "D6")],
    [(0, 2, "G5"), (2, 2, "B5")],
    [(0, 3, "A5"), (3, 1, "E5")],
]
GAME_C = [
    [(0, 1, "F5"), (1, 1, "E5"), (2, 1, "D5"), (3, 1, "A4")],
    [(0, 1, "C5"), (1, 1, "D5"), (2, 2, "F5")],
    [(0, 1, "G5"), (1, 1, "F5"), (2, 1, "D5"), (3, 1, "B4")],
    [(0, 2, "G#5"), (2, 1, "E5"), (3, 1, "B4")],
]


def game_music():
    """Twice through the form: the second time the tune moves to a flute an
    octave down with a bell answer, the blips thin out and the drums fill."""
    s = Song(bpm=144, bars=2 * len(GAME_CHORDS), seed=22)
    form = len(GAME_CHORDS)
    for bar in range(s.bars):
        ch = GAME_CHORDS[bar % form]
        second = bar >= form
        root = note(CHORDS[ch][0] + "2")
        if root > note("E2"):
            root -= 12
        for k in range(8):
            m = root + (12 if k in (3, 7) else 0)
            s.play(ins.drive_bass, m, bar, k * 0.5, 0.45, 0.34)
        tones = chord_notes(ch, 4)
        for k in range(16):
            if second and k % 2:
                continue
            s.play(ins.blip, tones[k % 3] + (12 if k % 6 >= 3 else 0), bar, k * 0.25, 0.2, 0.06,
                   pan=0.45 if k % 2 else -0.45)
        for m in chord_notes(ch, 4):
            s.play(ins.pad, m, bar, 0, 4, 0.05 if not second else 0.08, pan=-0.2)
        for b in (0, 2):
            s.hit(kick(s.rng), bar, b, 0.5)
        if bar % 2:
            s.hit(kick(s.rng), bar, 2.5, 0.35)
        for b in (1, 3):
            s.hit(snare(s.rng), bar, b, 0.42)
        for k in range(8):
            s.hit(hat(s.rng), bar, k * 0.5, 0.16 if k % 2 else 0.1, pan=0.3)
        s.hit(hat(s.rng, 0.2, 0.08), bar, 3.5, 0.12, pan=0.3)
        if bar % form == form - 1 or (second and bar % 4 == 3):
            for k in range(4):
                s.hit(snare(s.rng), bar, 3 + k * 0.25, 0.25 + 0.05 * k)
    tune = []
    for start in (0, 4, 12):
        end = GAME_A_END2 if start == 4 else GAME_A_END1
        tune += [(start + i, bar) for i, bar in enumerate(GAME_A + [end])]
    tune += [(8 + i, bar) for i, bar in enumerate(GAME_B)]
    tune += [(16 + i, bar) for i, bar in enumerate(GAME_C)]
    s.melody(ins.square_lead, tune, 0.2, pan=0.05)
    s.melody(ins.square_lead, [(8 + i, bar) for i, bar in enumerate(GAME_B)], 0.1, pan=-0.3, shift=-12)
    again = [(form + bar, notes) for bar, notes in tune]
    s.melody(ins.flute, again, 0.3, pan=0.05, shift=-12)
    s.melody(ins.bell, [(b, [n for n in notes if n[0] in (0, 2)]) for b, notes in again], 0.07,
             pan=-0.4, shift=12)
    return s.render(0.9, 0.18)


def wandering_tune(s, chords, scale, bars, rhythms, low, high):
    """A tune made bar by bar from `rhythms`, stepping through `scale` (MIDI
    numbers) and landing on a chord tone on each downbeat. Seeded by the song."""
    out = []
    at = len(scale) // 2
    for bar in range(bars):
        tones = set(m % 12 for m in chord_notes(chords[bar % len(chords)], 4))
        notes = []
        for k, (beat, beats) in enumerate(rhythms[s.rng.integers(len(rhythms))]):
            at = int(np.clip(at + s.rng.choice([-2, -1, -1, 1, 1, 2]), 0, len(scale) - 1))
            if k == 0:
                # The nearest step of the scale that is a tone of the chord.
                fits = [i for i, m in enumerate(scale) if m % 12 in tones]
                if fits:
                    at = min(fits, key=lambda i: abs(i - at))
            m = scale[at]
            if low <= m <= high:
                notes.append((beat, beats, m))
        out.append((bar, notes))
    return out


def play_tune(s, voice, tune, gain, pan=0.0, shift=0):
    for bar, notes in tune:
        for beat, beats, m in notes:
            s.play(voice, m + shift, bar, beat, beats, gain, pan)


def scale_notes(root, steps, octaves):
    return [root + 12 * o + step for o in range(octaves) for step in steps]


# --- game, fall and mist: lilting, in D dorian --------------------------------------

FALL_CHORDS = ["Dm", "G", "Dm", "Am", "F", "C", "G", "Am",
               "Dm", "G", "Dm", "Am", "Bb", "F", "C", "Am"]
FALL_RHYTHMS = [[(0, 1), (1, 0.5), (1.5, 0.5), (2, 2)], [(0, 1.5), (1.5, 0.5), (2, 1), (3, 1)],
                [(0, 2), (2, 1), (3, 1)], [(0, 0.5), (0.5, 0.5), (1, 1), (2, 1.5), (3.5, 0.5)]]
DORIAN = [0, 2, 3, 5, 7, 9, 10]


def fall_music():
    """Twice through 16 bars at 120: harp arpeggios, a flute tune that wanders
    and, the second time, a muted lead answering it."""
    s = Song(bpm=120, bars=32, seed=44)
    scale = scale_notes(note("D4"), DORIAN, 2) + [note("D6")]
    tune = wandering_tune(s, FALL_CHORDS, scale, 32, FALL_RHYTHMS, note("D4"), note("D6"))
    for bar in range(s.bars):
        ch = FALL_CHORDS[bar % 16]
        second = bar >= 16
        root = note(CHORDS[ch][0] + "2")
        s.play(ins.soft_bass, root, bar, 0, 1.5, 0.34)
        s.play(ins.soft_bass, root + 7, bar, 1.5, 1.0, 0.26)
        s.play(ins.soft_bass, root + 12, bar, 2.5, 1.5, 0.28)
        tones = chord_notes(ch, 4)
        arp = [tones[0] - 12, tones[1] - 12, tones[2] - 12, tones[0], tones[1], tones[2], tones[1], tones[0]]
        for k, m in enumerate(arp):
            s.play(ins.pluck, m, bar, k * 0.5, 0.5, 0.2 if k % 2 == 0 else 0.14, pan=0.35)
        for m in chord_notes(ch, 3):
            s.play(ins.strings, m + 12, bar, 0, 4, 0.05, pan=-0.35)
        s.hit(kick(s.rng, 0.4, 110, 45), bar, 0, 0.42)
        s.hit(kick(s.rng, 0.4, 110, 45), bar, 2.5, 0.3)
        s.hit(snare(s.rng, 0.18, 200.0), bar, 2, 0.3)
        for k in range(8):
            s.hit(shaker(s.rng), bar, k * 0.5 + 0.25, 0.08 if k % 2 else 0.05, pan=0.4)
        if second and bar % 2:
            s.hit(tom(s.rng, 98.0, 0.35), bar, 3.5, 0.25, pan=-0.2)
    play_tune(s, ins.flute, tune[:16] + tune[16:], 0.3, pan=-0.1)
    answer = [(bar, [(b + 0.5, d, m) for b, d, m in notes if b + 0.5 + d <= 4])
              for bar, notes in tune[16:] if bar % 2]
    play_tune(s, ins.square_lead, answer, 0.08, pan=0.3, shift=-12)
    return s.render(1.4, 0.25)


# --- game, the boss's night: dark, in E minor ---------------------------------------

NIGHT_CHORDS = ["Em", "Em", "C", "B", "Em", "Em", "Am", "B",
                "C", "Am", "Em", "B", "C", "D", "Em", "B"]
NIGHT_RHYTHMS = [[(0, 2), (2, 2)], [(0, 3), (3, 1)], [(0, 1), (1, 1), (2, 2)], [(0, 4)]]
AEOLIAN = [0, 2, 3, 5, 7, 8, 10]


def night_music():
    """Twice through 16 bars at 112: a low pulsing bass, toms, dark strings
    and a slow square lead low down; the second time a bell line above."""
    s = Song(bpm=112, bars=32, seed=55)
    scale = scale_notes(note("E3"), AEOLIAN, 2) + [note("E5")]
    tune = wandering_tune(s, NIGHT_CHORDS, scale, 32, NIGHT_RHYTHMS, note("E3"), note("E5"))
    for bar in range(s.bars):
        ch = NIGHT_CHORDS[bar % 16]
        second = bar >= 16
        root = note(CHORDS[ch][0] + "1")
        if root < note("C1"):
            root += 12
        for k in range(8):
            s.play(ins.drive_bass, root + (12 if k == 6 else 0), bar, k * 0.5, 0.4, 0.3 if k % 2 else 0.38)
        for m in chord_notes(ch, 3):
            s.play(ins.strings, m, bar, 0, 4, 0.07, pan=-0.3)
        s.hit(kick(s.rng, 0.45, 100, 38), bar, 0, 0.55)
        s.hit(kick(s.rng, 0.45, 100, 38), bar, 1.5, 0.35)
        s.hit(tom(s.rng, 73.0, 0.5), bar, 2, 0.42)
        if bar % 4 == 3:
            for k, f in enumerate((110.0, 98.0, 82.0, 73.0)):
                s.hit(tom(s.rng, f, 0.35), bar, 3 + k * 0.25, 0.3)
        for k in range(4):
            s.hit(hat(s.rng, 0.08, 0.03), bar, k + 0.5, 0.09, pan=0.35)
        if second:
            s.play(ins.bell, chord_notes(ch, 5)[bar % 3], bar, 0, 2, 0.06, pan=0.4)
    play_tune(s, ins.square_lead, tune, 0.16, pan=0.05)
    return s.render(1.8, 0.28)


# --- winning: triumphant ---------------------------------------------------------

WIN_CHORDS = ["C", "F", "G", "C", "Am", "F", "G", "C", "F", "G", "Em", "Am", "F", "G", "C", "C"]
WIN_TUNE = [
    [(0, 0.5, "G4"), (0.5, 0.5, "C5"), (1, 1, "E5"), (2, 0.75, "G5"), (2.75, 0.25, "E5"), (3, 1, "G5")],
    [(0, 1.5, "A5"), (1.5, 0.5, "G5"), (2, 1, "F5"), (3, 1, "C5")],
    [(0, 1, "D5"), (1, 0.5, "E5"), (1.5, 0.5, "F5"), (2, 1, "G5"), (3, 1, "B4")],
    [(0, 3, "C5"), (3, 1, "G4")],
    [(0, 1, "C5"), (1, 1, "E5"), (2, 1, "A5"), (3, 0.5, "G5"), (3.5, 0.5, "E5")],
    [(0, 1.5, "F5"), (1.5, 0.5, "E5"), (2, 1, "C5"), (3, 1, "A4")],
    [(0, 1, "B4"), (1, 1, "D5"), (2, 1, "G5"), (3, 1, "F5")],
    [(0, 2, "E5"), (2, 1, "C5"), (3, 1, "G4")],
    [(0, 1, "A4"), (1, 1, "C5"), (2, 1, "F5"), (3, 1, "A5")],
    [(0, 2, "G5"), (2, 1, "D5"), (3, 1, "B4")],
    [(0, 1, "B4"), (1, 1, "E5"), (2, 1, "G5"), (3, 1, "E5")],
    [(0, 2, "A5"), (2, 1, "E5"), (3, 1, "C5")],
    [(0, 1, "F5"), (1, 1, "A5"), (2, 2, "C6")],
    [(0, 1, "B5"), (1, 1, "A5"), (2, 1, "G5"), (3, 1, "D5")],
    [(0, 2, "E5"), (2, 0.5, "G5"), (2.5, 0.5, "E5"), (3, 1, "C5")],
    [(0, 3, "C5"), (3, 1, "G4")],
]


def winning_music():
    s = Song(bpm=120, bars=16, seed=33)
    for bar, ch in enumerate(WIN_CHORDS):
        root = note(CHORDS[ch][0] + "2")
        s.play(ins.soft_bass, root, bar, 0, 0.9, 0.36)
        s.play(ins.soft_bass, root + 7, bar, 1, 0.9, 0.3)
        s.play(ins.soft_bass, root + 12, bar, 2, 0.9, 0.32)
        s.play(ins.soft_bass, root + 7, bar, 3, 0.9, 0.3)
        for m in chord_notes(ch, 4):
            s.play(ins.strings, m, bar, 0, 4, 0.07, pan=-0.35)
        for b in (0.5, 1.5, 2.5, 3.5):
            for m in chord_notes(ch, 3):
                s.play(ins.brass, m + 12, bar, b, 0.35, 0.035, pan=0.35)
        s.hit(tom(s.rng, 65.0), bar, 0, 0.45)
        if bar % 4 == 3:
            s.hit(tom(s.rng, 98.0, 0.4), bar, 3, 0.3)
            s.hit(tom(s.rng, 82.0, 0.4), bar, 3.5, 0.34)
        for k in range(8):
            s.hit(snare(s.rng, 0.15), bar, k * 0.5, 0.22 if k % 2 == 0 else 0.12, pan=-0.1)
        for k in range(4):
            s.hit(snare(s.rng, 0.1), bar, 3 + k * 0.25, 0.09)
        s.hit(kick(s.rng, 0.35, 110, 45), bar, 0, 0.4)
        s.hit(kick(s.rng, 0.35, 110, 45), bar, 2, 0.35)
    s.melody(ins.brass, list(enumerate(WIN_TUNE)), 0.26)
    s.melody(ins.bell, [(b, [n for n in bar if n[0] in (0, 2)]) for b, bar in enumerate(WIN_TUNE)], 0.12,
             pan=0.4, shift=12)
    return s.render(1.4, 0.25)
