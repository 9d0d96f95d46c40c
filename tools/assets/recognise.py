# A stand-in listener for the spoken lines: pocketsphinx's US English model
# transcribes a sound, and the word error rate compares that with the words
# the line says. Shared by the generator, the voice checks and make soundcheck.
#   /usr/bin/python3 tools/assets/recognise.py FILE.wav intro|boss

import os
import re
import subprocess
import sys
import tempfile
import wave

import numpy as np
from scipy import signal

MODEL = "/usr/share/pocketsphinx/model/en-us"
LISTEN_RATE = 16000  # the acoustic model's rate


def words(text):
    return re.sub(r"[^a-z' ]", " ", text.lower()).split()


def word_error_rate(said, heard):
    """Substitutions, deletions and insertions over the words said (Levenshtein
    over words)."""
    ref, hyp = words(said), words(heard)
    row = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        prev, row[0] = row[0], i
        for j, h in enumerate(hyp, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (r != h))
    return row[len(hyp)] / max(len(ref), 1)


def transcribe(samples, rate):
    """What pocketsphinx hears in float samples (frames, or frames x channels)."""
    x = np.asarray(samples, dtype=np.float64)
    if x.ndim == 2:
        x = np.mean(x, axis=1)
    if rate != LISTEN_RATE:
        x = signal.resample_poly(x, LISTEN_RATE, rate)
    pcm = np.clip(np.rint(x * 32767), -32768, 32767).astype("<i2")
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "heard.wav")
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(LISTEN_RATE)
            w.writeframes(pcm.tobytes())
        out = subprocess.run(["pocketsphinx_continuous", "-infile", path,
                              "-hmm", os.path.join(MODEL, "en-us"),
                              "-lm", os.path.join(MODEL, "en-us.lm.bin"),
                              "-dict", os.path.join(MODEL, "cmudict-en-us.dict"),
                              "-logfn", os.devnull],
                             check=True, capture_output=True, text=True)
    return " ".join(out.stdout.split())


def read_wav(path):
    with wave.open(path, "rb") as w:
        raw = np.frombuffer(w.readframes(w.getnframes()), "<i2")
        return raw.reshape(-1, w.getnchannels()).astype(np.float64) / 32768.0, w.getframerate()


def file_error_rate(path, said):
    x, rate = read_wav(path)
    heard = transcribe(x, rate)
    return word_error_rate(said, heard), heard


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from speech import LINES
    rate, heard = file_error_rate(sys.argv[1], LINES[sys.argv[2]])
    print("%.0f %% word errors; heard: %s" % (100 * rate, heard))
