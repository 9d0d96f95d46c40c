# The three songs, written out as chords and melodies and rendered as
# seamless loops: title (calm, F major), game (driving, A minor) and winning
# (a fanfare in C major). Notes that ring past the end wrap to the start.

import numpy as np

import instruments as ins
from synth import SR, Bus, hat, kick, normalise, note, reverb, shaker, snare, tom

CHORDS = {
    "F": ["F", "A", "C"], "C": ["C", "E", "G"], "Dm": ["D", "F", "A"], "Bb": ["Bb", "D", "F"],
    "Am": ["A", "C", "E"], "G": ["G", "B", "D"], "Em": ["E", "G", "B"], "E": ["E", "G#", "B"],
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
    s = Song(bpm=144, bars=20, seed=22)
    for bar, ch in enumerate(GAME_CHORDS):
        root = note(CHORDS[ch][0] + "2")
        if root > note("E2"):
            root -= 12
        for k in range(8):
            m = root + (12 if k in (3, 7) else 0)
            s.play(ins.drive_bass, m, bar, k * 0.5, 0.45, 0.34)
        tones = chord_notes(ch, 4)
        for k in range(16):
            s.play(ins.blip, tones[k % 3] + (12 if k % 6 >= 3 else 0), bar, k * 0.25, 0.2, 0.06,
                   pan=0.45 if k % 2 else -0.45)
        for m in chord_notes(ch, 4):
            s.play(ins.pad, m, bar, 0, 4, 0.05, pan=-0.2)
        for b in (0, 2):
            s.hit(kick(s.rng), bar, b, 0.5)
        if bar % 2:
            s.hit(kick(s.rng), bar, 2.5, 0.35)
        for b in (1, 3):
            s.hit(snare(s.rng), bar, b, 0.42)
        for k in range(8):
            s.hit(hat(s.rng), bar, k * 0.5, 0.16 if k % 2 else 0.1, pan=0.3)
        s.hit(hat(s.rng, 0.2, 0.08), bar, 3.5, 0.12, pan=0.3)
        if bar == len(GAME_CHORDS) - 1:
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
    return s.render(0.9, 0.18)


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
