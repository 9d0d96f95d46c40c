# Checks that the spoken lines can be understood as the game ships them: a speech
# recogniser (pocketsphinx, standing in for a listener) transcribes each file, and its
# word error rate against the line's words stays under a limit. Festival's voice alone
# scores 26 % (story) and about 40 % (boss) with this recogniser, so the limits leave
# the mix a few points and no more.
# Run from the repository root:
#   /usr/bin/python3 -m unittest -v tests/assets/test_voices.py

import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))

import recognise  # noqa: E402
import speech  # noqa: E402

LIMITS = {"intro": ("newsounds/introdialogue.wav", 0.33),
          "boss": ("newsounds/bossintrodialogue.wav", 0.45)}


class Recogniser(unittest.TestCase):
    def test_word_error_rate_counts_each_kind_of_error(self):
        cases = [("the lake is quiet", "the lake is quiet", 0.0),
                 ("the lake is quiet", "the lake quiet", 0.25),           # a word lost
                 ("the lake is quiet", "the lake is very quiet", 0.25),   # a word added
                 ("the lake is quiet", "a rake is quiet", 0.5),           # two swapped
                 ("Knock that trash!", "knock that trash", 0.0),          # case, marks
                 ("one two", "", 1.0)]
        for said, heard, rate in cases:
            with self.subTest(said=said, heard=heard):
                self.assertAlmostEqual(recognise.word_error_rate(said, heard), rate)


class Voices(unittest.TestCase):
    def test_each_line_is_understood(self):
        for line, (name, limit) in LIMITS.items():
            with self.subTest(line=line):
                rate, heard = recognise.file_error_rate(os.path.join(ASSETS, name), speech.LINES[line])
                self.assertLessEqual(rate, limit, "heard: %s" % heard)


if __name__ == "__main__":
    unittest.main(verbosity=2)
