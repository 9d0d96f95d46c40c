#!/usr/bin/python3
"""Peak memory of the game's start-up: with its shipped files, and with every picture
and every sound at its largest allowed form (a 2048x2048 picture each, a sound of
almost three minutes each), where the decoded budget refuses what would go over it.

Usage: peak_memory.py <staged game dir>. The game runs on SDL's dummy video and
audio in a copy of its folder, until its ready line (or its exit); the peak is the
kernel's high-water mark of its resident memory (VmHWM), read just before it is
stopped. Prints FIGURE lines like the other benchmarks.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import wave

from PIL import Image

READY_LINE = "Game Specific Objects Initialized"
LARGEST_SIDE = 2048  # the picture limit
LONGEST_CLIP_SECONDS = 179  # under the three-minute limit
SLOWEST_RATE = 1000  # Hz; 8-bit mono, the smallest file for the longest clip
SHIPPED_GOAL_MB = 60  # about 52 MB before the budget; it must not grow
LARGEST_GOAL_MB = 300  # the budget's 160 MB, plus the libraries and one decode a worker


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def run_to_ready(folder, seconds=120):
    """Starts the game in `folder`; its peak in MB and its processor seconds once ready."""
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    game = subprocess.Popen([os.path.join(folder, "pinefall")], cwd=folder, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    log = os.path.join(folder, "Log.txt")
    deadline = time.monotonic() + seconds
    peak = 0
    while time.monotonic() < deadline and game.poll() is None:
        peak = max(peak, peak_kb(game.pid))
        if os.path.exists(log) and READY_LINE in open(log, errors="replace").read():
            break
        time.sleep(0.05)
    if game.poll() is None:
        peak = max(peak, peak_kb(game.pid))
        with open(f"/proc/{game.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        cpu = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
        game.send_signal(signal.SIGTERM)
    else:
        cpu = float("nan")
    _, terminal = game.communicate(timeout=30)
    return peak / 1024, cpu, terminal.decode(errors="replace")


def copy_game(stage, into):
    shutil.copytree(stage, into, symlinks=False)


def make_largest(folder):
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            lower = name.lower()
            if lower.endswith(".png") or lower.endswith(".jpg"):
                picture = Image.new("RGB", (LARGEST_SIDE, LARGEST_SIDE), (40, 90, 160))
                picture.save(path, format="PNG" if lower.endswith(".png") else "JPEG")
            elif lower.endswith(".wav"):
                with wave.open(path, "wb") as out:
                    out.setnchannels(1)
                    out.setsampwidth(1)
                    out.setframerate(SLOWEST_RATE)
                    out.writeframes(bytes([128]) * (SLOWEST_RATE * LONGEST_CLIP_SECONDS))


def figure(name, value, unit, goal):
    verdict = "MET" if value < goal else "MISSED"
    print(f"FIGURE {name}: {value:.3f} {unit} (goal < {goal:.3f} {unit}; "
          f"{value / goal:.2f}x of the goal) {verdict}", flush=True)


def main():
    stage = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="pinefall-peak-") as scratch:
        shipped = os.path.join(scratch, "shipped")
        copy_game(stage, shipped)
        peak, cpu, _ = run_to_ready(shipped)
        print(f"shipped files: peak {peak:.1f} MB, start-up {cpu:.2f} s of processor time")
        figure("peak memory, shipped files", peak, "MB", SHIPPED_GOAL_MB)

        largest = os.path.join(scratch, "largest")
        copy_game(stage, largest)
        make_largest(largest)
        peak, cpu, terminal = run_to_ready(largest)
        refused = [line for line in terminal.splitlines() if "budget" in line]
        print(f"every file at its largest: peak {peak:.1f} MB, start-up {cpu:.2f} s of "
              f"processor time, {len(refused)} refused for the budget")
        figure("peak memory, every file at its largest", peak, "MB", LARGEST_GOAL_MB)


if __name__ == "__main__":
    main()
