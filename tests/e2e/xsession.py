# Pinefall in a real X window, driven like a player: its own Xvfb, the staged game run
# from a scratch folder, keys through xdotool, screenshots grabbed from the X server, and
# the game's own pictures and sounds to judge what it shows and plays.
# Debian's Python with Pillow (its XCB screen grab, PNG and JPEG), numpy and `wave`; the
# tools are Xvfb and xdotool, and weston for the game on Wayland.

import argparse
import array
import ctypes
import ctypes.util
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import wave

import numpy as np
from PIL import Image, ImageGrab

SCREEN_WIDTH = 1024
SCREEN_HEIGHT = 768
SAMPLE_RATE = 22050
CHANNELS = 2
BYTES_PER_FRAME = 4  # signed 16-bit, two channels
# The log line written once the game has loaded everything and shows its first screen.
READY_LINE = "Game Specific Objects Initialized"

# Every full-screen picture the game can show, by the name the checks use.
PICTURES = {
    "title": "newsprites/MainScreen.jpg",
    "help": "newsprites/HelpScreen.jpg",
    "credits": "newsprites/CreditsScreen.jpg",
    "intro": "introscreen.jpg",
    "boss intro": "bossintro.jpg",
    "level 1 intro": "level1intro.jpg",
    "level 2 intro": "level2intro.jpg",
    "level 3 intro": "level3intro.jpg",
    "level 4 intro": "level4intro.jpg",
    "level 5 intro": "level5intro.jpg",
    "spring": "springbackground.png",
    "winter": "winterbackground.png",
    "fall": "fallbackground.jpg",
    "misty": "mistybackground.png",
    "night": "nightbackground.png",
    "zib death": "zibdeath.jpg",
    "lake death": "lakedeath.jpg",
    "victory": "victory.jpg",
}

# Grid of points a screen is judged by: one every 8 pixels each way, below the band at
# the top where the HUD's plates stand in play (no screen is told apart by that band).
GRID_STEP = 8
HUD_BAND = 104
# A screen is the expected picture when it is the nearest one and this near (RMS, 0..1);
# sprites and the HUD keep a busy level well under it, other pictures stay far above.
MATCH_LIMIT = 0.12


class Failure(Exception):
    """What went wrong, in words a player would understand."""


def log(message):
    print("[%6.1fs] %s" % (time.monotonic() - _START, message), flush=True)


_START = time.monotonic()


# --- processes -------------------------------------------------------------------------

_libc = ctypes.CDLL(ctypes.util.find_library("c") or "libc.so.6", use_errno=True)
_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    # A child we start must not outlive us, whatever ends us.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def stop_process(proc, grace=5.0, group=False):
    """Asks a process (or its whole process group) to end, then kills it; its exit code."""
    if proc is None:
        return None

    def send(sig):
        try:
            if group:
                os.killpg(proc.pid, sig)
            elif proc.poll() is None:
                proc.send_signal(sig)
        except (ProcessLookupError, PermissionError):
            pass

    if proc.poll() is None:
        send(signal.SIGTERM)
        try:
            proc.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            send(signal.SIGKILL)
    if group:
        send(signal.SIGKILL)  # whatever the launcher left behind
    return proc.wait()


class Xvfb:
    """A virtual 1024x768 screen on the first free display number."""

    def __init__(self, log_path):
        self.proc = None
        self.display = None
        self._log_path = log_path

    def __enter__(self):
        read_end, write_end = os.pipe()
        with open(self._log_path, "wb") as err:
            self.proc = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 "%dx%dx24" % (SCREEN_WIDTH, SCREEN_HEIGHT), "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=err, preexec_fn=_die_with_parent)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 30
        try:
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                ready, _, _ = select.select([read_end], [], [], 0.5)
                if ready:
                    chunk = os.read(read_end, 16)
                    if not chunk:
                        break
                    number += chunk
        finally:
            os.close(read_end)
        if not number.strip().isdigit():
            stop_process(self.proc)
            raise Failure("Xvfb did not start (see %s)" % self._log_path)
        self.display = ":" + number.strip().decode()
        log("Xvfb is up on display %s" % self.display)
        return self

    def __exit__(self, *exc):
        stop_process(self.proc)
        return False


class Weston:
    """Weston, the Wayland compositor, drawing with the processor (pixman) into a window
    of an X server, with a runtime folder of its own (XDG_RUNTIME_DIR, mode 0700) that
    goes with it. Its X11 backend gives it a seat, so the X server's keys reach its
    clients; its screenshots come from the compositor itself (weston-screenshooter)."""

    SOCKET = "pinefall"

    def __init__(self, display, work):
        self.display = display
        self.work = work
        self.proc = None
        self.runtime = None

    def client_env(self):
        """What a Wayland client of this compositor needs, and no X display."""
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        env.update(XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.SOCKET)
        return env

    def __enter__(self):
        self.runtime = tempfile.mkdtemp(prefix="pinefall-weston-")  # mode 0700
        try:
            self._start()
        except BaseException:
            self.__exit__()
            raise
        return self

    def _start(self):
        env = {k: v for k, v in os.environ.items() if k != "WAYLAND_DISPLAY"}
        env.update(DISPLAY=self.display, XDG_RUNTIME_DIR=self.runtime)
        log_path = os.path.join(self.work, "weston.log")
        if not shutil.which("weston"):
            raise Failure("weston is not installed (tools/install-deps.sh test)")
        with open(log_path, "wb") as out:
            self.proc = subprocess.Popen(
                ["weston", "--backend=x11-backend.so", "--use-pixman",
                 "--width=%d" % SCREEN_WIDTH, "--height=%d" % SCREEN_HEIGHT,
                 "--shell=kiosk-shell.so", "--socket=" + self.SOCKET, "--idle-time=0",
                 "--no-config", "--debug", "--log=" + log_path],
                env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=out,
                preexec_fn=_die_with_parent)
        socket = os.path.join(self.runtime, self.SOCKET)
        deadline = time.monotonic() + 20
        while not os.path.exists(socket):
            if self.proc.poll() is not None or time.monotonic() > deadline:
                raise Failure("weston did not start (see %s)" % log_path)
            time.sleep(0.05)
        log("weston is up on %s, drawing into %s" % (self.SOCKET, self.display))

    def __exit__(self, *exc):
        try:
            stop_process(self.proc)
        finally:
            if self.runtime:
                shutil.rmtree(self.runtime, ignore_errors=True)
        return False

    def screenshot(self):
        """The compositor's whole output as a Shot."""
        folder = tempfile.mkdtemp(dir=self.work, prefix="shot-")
        try:
            try:
                result = subprocess.run(["weston-screenshooter"], cwd=folder,
                                        env=self.client_env(), stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        timeout=20)
            except subprocess.TimeoutExpired:
                raise Failure("weston-screenshooter did not finish")
            files = os.listdir(folder)
            if result.returncode != 0 or len(files) != 1:
                raise Failure("weston-screenshooter failed (exit %d): %s" %
                              (result.returncode, result.stdout.decode().strip()))
            with Image.open(os.path.join(folder, files[0])) as image:
                if image.size != (SCREEN_WIDTH, SCREEN_HEIGHT):
                    raise Failure("weston's output is %dx%d, not %dx%d" %
                                  (image.size + (SCREEN_WIDTH, SCREEN_HEIGHT)))
                return Shot(image.convert("RGB").tobytes())
        finally:
            shutil.rmtree(folder, ignore_errors=True)


# --- the X server ---------------------------------------------------------------------------

class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("client", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


_CLIENT_MESSAGE = 33
_NO_EVENT_MASK = 0


class XDisplay:
    """Screenshots of the root window (Pillow's XCB grab), and a window manager's close
    (one Xlib call no tool makes: the close box's message)."""

    def __init__(self, display):
        self.display = display
        self._x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x = self._x
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                 ctypes.POINTER(_XEvent)]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._dpy = x.XOpenDisplay(display.encode())
        if not self._dpy:
            raise Failure("cannot open X display %s" % display)

    def close(self):
        if self._dpy:
            self._x.XCloseDisplay(self._dpy)
            self._dpy = None

    def screenshot(self):
        """The whole screen as a Shot (RGB bytes)."""
        try:
            image = ImageGrab.grab(xdisplay=self.display)
        except OSError as error:
            raise Failure("cannot grab the screen of %s: %s" % (self.display, error))
        if image.size != (SCREEN_WIDTH, SCREEN_HEIGHT):
            raise Failure("the screen is %dx%d, not %dx%d" %
                          (image.size + (SCREEN_WIDTH, SCREEN_HEIGHT)))
        return Shot(image.convert("RGB").tobytes())

    def close_window(self, window):
        """What a window manager sends when the player clicks the close box."""
        protocols = self._x.XInternAtom(self._dpy, b"WM_PROTOCOLS", 0)
        delete = self._x.XInternAtom(self._dpy, b"WM_DELETE_WINDOW", 0)
        event = _XEvent()
        event.client.type = _CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = protocols
        event.client.format = 32
        event.client.data[0] = delete
        event.client.data[1] = 0  # CurrentTime
        self._x.XSendEvent(self._dpy, window, 0, _NO_EVENT_MASK, ctypes.byref(event))
        self._x.XFlush(self._dpy)


# --- pictures ------------------------------------------------------------------------------

class Shot:
    """A 1024x768 RGB picture: a screenshot or one of the game's own pictures."""

    def __init__(self, rgb):
        if len(rgb) != SCREEN_WIDTH * SCREEN_HEIGHT * 3:
            raise Failure("picture is not 1024x768")
        self.rgb = rgb
        self._pixels = None
        self._grid = None

    @property
    def pixels(self):
        """The picture as a read-only numpy array of rows, columns and R, G, B."""
        if self._pixels is None:
            self._pixels = np.frombuffer(bytes(self.rgb), dtype=np.uint8).reshape(
                SCREEN_HEIGHT, SCREEN_WIDTH, 3)
        return self._pixels

    def _region(self, left, top, width, height):
        return self.pixels[top:top + height, left:left + width].astype(np.int32)

    def grid(self):
        """The grid points' R, G, B bytes, row by row, below the HUD's band."""
        if self._grid is None:
            half = GRID_STEP // 2
            self._grid = self.pixels[HUD_BAND + half::GRID_STEP, half::GRID_STEP].tobytes()
        return self._grid

    def distance(self, other):
        """RMS difference over the grid points, 0 (same) to 1."""
        a = np.frombuffer(self.grid(), dtype=np.uint8).astype(np.int32)
        b = np.frombuffer(other.grid(), dtype=np.uint8).astype(np.int32)
        return float(np.sqrt(np.mean((a - b) ** 2)) / 255.0)

    def region_distance(self, other, left, top, width, height):
        a = self._region(left, top, width, height)
        b = other._region(left, top, width, height)
        return float(np.sqrt(np.mean((a - b) ** 2)) / 255.0)

    def magenta_pixels(self):
        """Pixels of exactly the colour key, which the game must never show."""
        return int(np.count_nonzero(np.all(self.pixels == (255, 0, 255), axis=2)))

    def dark_pixels(self, left, top, width, height, limit=60):
        return int(np.count_nonzero(np.all(self._region(left, top, width, height) < limit,
                                           axis=2)))

    def changed_columns(self, other, top, height, threshold=60):
        """For each column, how many pixels in the band differ clearly from `other`."""
        a = self._region(0, top, SCREEN_WIDTH, height)
        b = other._region(0, top, SCREEN_WIDTH, height)
        changed = np.abs(a - b).sum(axis=2) > threshold
        return changed.sum(axis=0).tolist()

    def save_png(self, path):
        Image.frombytes("RGB", (SCREEN_WIDTH, SCREEN_HEIGHT), bytes(self.rgb)).save(path)


def load_pictures(game_dir):
    """The game's full-screen pictures, decoded by Pillow."""
    files = {name: os.path.join(game_dir, file) for name, file in PICTURES.items()}
    missing = [f for f in files.values() if not os.path.isfile(f)]
    if missing:
        raise Failure("missing pictures: %s" % ", ".join(missing))
    pictures = {}
    for name, file in files.items():
        with Image.open(file) as image:
            if image.size != (SCREEN_WIDTH, SCREEN_HEIGHT):
                raise Failure("%s is not 1024x768" % file)
            pictures[name] = Shot(image.convert("RGB").tobytes())
    return pictures


def classify(shot, pictures):
    """(distance, name) of every picture, nearest first."""
    return sorted((shot.distance(picture), name) for name, picture in pictures.items())


# --- sound -------------------------------------------------------------------------------

def read_samples(path):
    """Signed 16-bit samples (an array of "h") of a raw little-endian file, or of a WAV
    file, which must be 16-bit stereo at 22050 Hz."""
    with open(path, "rb") as f:
        is_wave = f.read(4) == b"RIFF"
    if is_wave:
        try:
            with wave.open(path, "rb") as w:
                shape = (w.getnchannels(), w.getframerate(), w.getsampwidth() * 8)
                if shape != (CHANNELS, SAMPLE_RATE, 16):
                    raise Failure("%s is not 16-bit stereo 22050 Hz PCM" % path)
                data = w.readframes(w.getnframes())
        except (wave.Error, EOFError) as error:
            raise Failure("%s is not a WAV file the game plays: %s" % (path, error))
    else:
        with open(path, "rb") as f:
            data = f.read()
    data = data[:len(data) - len(data) % 2]
    samples = array.array("h")
    samples.frombytes(data)
    if sys.byteorder == "big":
        samples.byteswap()
    return samples


def read_as_played(path):
    """A WAV file of any channel count and rate as the mixer plays it: interleaved
    16-bit stereo at SAMPLE_RATE (a mono file in both channels, the rate's change by
    linear interpolation), an array of "h"."""
    try:
        with wave.open(path, "rb") as w:
            channels, rate, width = w.getnchannels(), w.getframerate(), w.getsampwidth()
            data = w.readframes(w.getnframes())
    except (wave.Error, EOFError) as error:
        raise Failure("%s is not a WAV file the game plays: %s" % (path, error))
    if width != 2 or channels not in (1, 2):
        raise Failure("%s is not 16-bit mono or stereo PCM" % path)
    frames = np.frombuffer(data, dtype="<i2").astype(np.float64).reshape(-1, channels)
    if channels == 1:
        frames = np.repeat(frames, 2, axis=1)
    if rate != SAMPLE_RATE:
        at = np.arange(int(len(frames) * SAMPLE_RATE / rate)) * (rate / SAMPLE_RATE)
        frames = np.stack([np.interp(at, np.arange(len(frames)), frames[:, c])
                           for c in range(2)], axis=1)
    samples = array.array("h")
    samples.frombytes(np.round(frames).astype("<i2").tobytes())
    if sys.byteorder == "big":
        samples.byteswap()
    return samples


def _values(samples):
    """Samples (an array of "h", a list or a numpy array) as 64-bit integers."""
    if isinstance(samples, array.array) and samples.typecode == "h":
        return np.frombuffer(samples, dtype=np.int16).astype(np.int64)
    return np.asarray(samples, dtype=np.int64)


def rms(samples):
    values = _values(samples).astype(np.float64)
    if values.size == 0:
        return 0.0
    return float(np.sqrt(np.mean(values * values)))


def _mono(samples, first=0, last=None, step=1):
    values = _values(samples)
    frames = len(values) // 2
    last = frames if last is None else min(last, frames)
    first = max(first, 0)
    if last <= first:
        return np.zeros(0, dtype=np.int64)
    both = values[first * 2:last * 2:2] + values[first * 2 + 1:last * 2:2]
    if step == 1:
        return both
    runs = (len(both) - step) // step + 1 if len(both) >= step else 0
    return both[:runs * step].reshape(runs, step).sum(axis=1)


def mono(samples, first=0, last=None, step=1):
    """Left plus right of frames first..last, summed over runs of `step` frames.

    The sum over a run is a plain low-pass filter, so a coarse search at a lower rate
    still sees the body of a sound rather than aliased noise."""
    return _mono(samples, first, last, step).tolist()


def _correlations(signal, template):
    signal = np.asarray(signal, dtype=np.float64)
    template = np.asarray(template, dtype=np.float64)
    n = len(template)
    if n == 0 or len(signal) < n:
        return np.zeros(max(len(signal) - n + 1, 0))
    template_norm = np.sqrt(np.dot(template, template))
    squares = np.concatenate(([0.0], np.cumsum(signal * signal)))
    energy = squares[n:] - squares[:-n]
    dots = np.correlate(signal, template, mode="valid")
    result = np.zeros(len(dots))
    if template_norm == 0:
        return result
    live = energy > 0
    result[live] = dots[live] / (np.sqrt(energy[live]) * template_norm)
    return result


def correlations(signal, template):
    """Normalised correlation of the template at every position in the signal."""
    return _correlations(signal, template).tolist()


def find_sound(capture, clip, first, last, step=4):
    """Where a clip starting between frames first and last of the capture lines up best,
    and how well (normalised correlation, 1 for the clip alone).

    The mixer adds the sounds it plays, so a clip that plays correlates strongly with
    the capture at its start even with music under it. Searched over runs of `step`
    frames first, then frame by frame around the best run."""
    clip_frames = len(clip) // 2
    first = max(first, 0)
    last = min(last, len(capture) // 2 - clip_frames)
    if last <= first:
        return None, 0.0
    coarse = _correlations(_mono(capture, first, last + clip_frames, step),
                           _mono(clip, step=step))
    best = int(np.argmax(coarse))
    around = max(first + best * step - step, 0)
    fine = _correlations(_mono(capture, around, around + 2 * step + clip_frames), _mono(clip))
    at = int(np.argmax(fine))
    return around + at, float(max(fine[at], coarse[best]))


def _mono_float(samples, first=0, last=None):
    return _mono(samples, first, last).astype(np.float64) / 2


def loudest_band_over(clip, capture, first, last):
    """The octave (low, high in Hz) where a clip stands furthest over the capture's
    frames first to last: where that clip is easiest to hear in the capture."""
    from scipy import signal
    segment = _mono_float(capture, first, last)
    if len(segment) < 1024:
        segment = np.zeros(1024)
    sound = _mono_float(clip)
    freqs, clip_power = signal.welch(sound, SAMPLE_RATE, nperseg=1024)
    _, bed_power = signal.welch(segment, SAMPLE_RATE, nperseg=1024)
    best, best_ratio = (250.0, 500.0), -1.0
    low = 250.0
    while low * 2 < SAMPLE_RATE / 2:
        inside = (freqs >= low) & (freqs < low * 2)
        ratio = clip_power[inside].sum() / (bed_power[inside].sum() + 1e-9)
        if ratio > best_ratio:
            best, best_ratio = (low, low * 2), ratio
        low *= 2 ** 0.5
    return best


def band_levels(capture, low, high, window):
    """The RMS of the capture's mono mix between low and high Hz, in windows of `window`
    frames."""
    from scipy import signal
    sos = signal.butter(4, [low, high], btype="band", fs=SAMPLE_RATE, output="sos")
    band = signal.sosfilt(sos, _mono_float(capture))
    runs = len(band) // window
    return np.sqrt((band[:runs * window].reshape(runs, window) ** 2).mean(axis=1))


def first_sound_frame(samples):
    """The first frame with a non-zero sample, or None."""
    sounding = np.flatnonzero(_values(samples))
    return int(sounding[0]) // 2 if sounding.size else None


# --- a whole run ---------------------------------------------------------------------------

def fresh_work_folder(path, hard_timeout):
    """The run's own folder, emptied, and a limit on the whole run: past it a Failure is
    raised wherever the run stands, so a hung game fails the script rather than CTest."""
    def out_of_time(*_):
        raise Failure("the whole run took longer than %d s" % hard_timeout)

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(hard_timeout)
    work = os.path.abspath(path)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    return work


def verdict(body, leftovers):
    """Runs body(); the script's exit status, logged, with where the run's screenshots,
    log and sound are left when it failed."""
    try:
        body()
    except Failure as failure:
        log("FAILED: %s" % failure)
        log("what the run left is in %s" % leftovers)
        return 1
    log("passed")
    return 0


def in_virtual_screen(work, body):
    """Runs body(x, display) against an X server of its own."""
    with Xvfb(os.path.join(work, "xvfb.log")) as xvfb:
        x = XDisplay(xvfb.display)
        try:
            body(x, xvfb.display)
        finally:
            x.close()


def game_script(hard_timeout, body, scenarios=None, default_scenario=None):
    """The whole of an end-to-end script over the staged game: its arguments (--game-dir,
    --work, and --scenario, one of `scenarios`, when it has them), a fresh work folder
    with the game's files linked into work/game, then body(args, pictures, x, display,
    work, scratch) against an X server of its own. Returns the script's exit status."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--game-dir", required=True)
    parser.add_argument("--work", required=True)
    if scenarios:
        parser.add_argument("--scenario", choices=sorted(scenarios), default=default_scenario,
                            required=default_scenario is None)
    args = parser.parse_args()
    args.game_dir = os.path.abspath(args.game_dir)

    work = fresh_work_folder(args.work, hard_timeout)
    scratch = os.path.join(work, "game")
    make_scratch(args.game_dir, scratch)

    def play():
        pictures = load_pictures(args.game_dir)
        in_virtual_screen(work, lambda x, display: body(args, pictures, x, display, work,
                                                        scratch))

    return verdict(play, work)


# --- the game ------------------------------------------------------------------------------

def make_scratch(game_dir, scratch):
    """A folder that links to every staged file, so the game writes Log.txt here."""
    os.makedirs(scratch, exist_ok=True)
    for entry in os.listdir(game_dir):
        if entry == "Log.txt":
            continue
        os.symlink(os.path.join(game_dir, entry), os.path.join(scratch, entry))


class Player:
    """One run of a program that shows the Pinefall window, and the hands at its keys."""

    def __init__(self, display, x, workdir, command, env=None, out_name="game"):
        self.display = display
        self.x = x
        self.workdir = workdir
        self.command = command
        self.env = dict(os.environ)
        for key in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
            self.env.pop(key, None)
        self.env["DISPLAY"] = display
        self.env.update(env or {})
        self.out_path = os.path.join(workdir, out_name + ".out")
        self.proc = None
        self.window = None
        self.audio_path = self.env.get("SDL_DISKAUDIOFILE")

    def start(self):
        with open(self.out_path, "wb") as out:
            self.proc = subprocess.Popen(self.command, cwd=self.workdir, env=self.env,
                                         stdin=subprocess.DEVNULL, stdout=out, stderr=out,
                                         preexec_fn=_die_with_parent, start_new_session=True)
        log("started %s" % " ".join(self.command))
        return self

    def stop(self):
        return stop_process(self.proc, group=True)

    def output(self):
        """What the program printed."""
        with open(self.out_path, "r", errors="replace") as f:
            return f.read()

    def log_lines(self, log_dir=None):
        path = os.path.join(log_dir or self.workdir, "Log.txt")
        try:
            with open(path, "r", errors="replace") as f:
                return f.read().split("\n")[:-1]
        except FileNotFoundError:
            return []

    def wait_for_log(self, line, timeout=60, log_dir=None):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if line in self.log_lines(log_dir):
                return
            if self.proc.poll() is not None and line not in self.log_lines(log_dir):
                raise Failure("the game ended (exit %s) before logging %r; log:\n%s" %
                              (self.proc.returncode, line, "\n".join(self.log_lines(log_dir))))
            time.sleep(0.1)
        raise Failure("no %r in the log after %d s" % (line, timeout))

    def xdotool(self, *args, timeout=20):
        # The player's X display, also for a game that draws elsewhere (Wayland).
        result = subprocess.run(["xdotool"] + list(args),
                                env=dict(self.env, DISPLAY=self.display), timeout=timeout,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        return result.returncode, result.stdout.decode().strip()

    def find_window(self, timeout=30):
        """Waits for the game's window and gives it the keyboard."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            code, out = self.xdotool("search", "--onlyvisible", "--name", "^Pinefall$")
            if code == 0 and out:
                self.window = int(out.split()[-1])
                code, _ = self.xdotool("windowfocus", "--sync", str(self.window))
                if code == 0:
                    log("window %d has the keyboard" % self.window)
                    return self.window
            if self.proc.poll() is not None:
                raise Failure("the game ended (exit %s) before its window showed" %
                              self.proc.returncode)
            time.sleep(0.1)
        raise Failure("no Pinefall window after %d s" % timeout)

    def audio_frame(self):
        """How far the sound capture has got, in frames: the game's 'now' for sound."""
        try:
            return os.path.getsize(self.audio_path) // BYTES_PER_FRAME
        except (OSError, TypeError):
            return 0

    def quit_with_escape(self, timeout):
        """Holds Escape until the program has ended; its exit code."""
        self.key_down("Escape")
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("Escape did not end the game within %d s" % timeout)
        finally:
            self.key_up("Escape")

    def key_down(self, key):
        self.xdotool("keydown", key)

    def key_up(self, key):
        self.xdotool("keyup", key)

    def hold(self, key, seconds):
        """Holds a key for a while, as a player walking does."""
        self.key_down(key)
        time.sleep(seconds)
        self.key_up(key)
        time.sleep(RELEASE_GAP)

    def press(self, key, until, timeout=30, what=None):
        """Presses a key and keeps it down until `until()` holds, then lets it go.

        The game polls the keyboard once a frame, so a tap shorter than a frame would go
        unseen; holding until the effect shows works at any frame rate. If nothing
        happens for a while the press is tried again: on a slow machine the game may
        not yet have seen the previous release of the same key."""
        deadline = time.monotonic() + timeout
        while True:
            self.key_down(key)
            retry_at = min(time.monotonic() + RETRY_AFTER, deadline)
            try:
                while time.monotonic() < retry_at:
                    result = until()
                    if result:
                        return result
                    if self.proc.poll() is not None:
                        raise Failure("the game ended (exit %s) while %s was held" %
                                      (self.proc.returncode, key))
                    time.sleep(0.05)
            finally:
                self.key_up(key)
                time.sleep(RELEASE_GAP)
            if time.monotonic() >= deadline:
                raise Failure("pressing %s: %s did not happen within %d s" %
                              (key, what or "the expected change", timeout))
            log("pressing %s again: %s has not happened yet" % (key, what or "the change"))


# Time between letting a key go and pressing it again: several frames of the game.
RELEASE_GAP = 0.15
# How long a held key may show no effect before it is let go and pressed again.
RETRY_AFTER = 5.0


class Screens:
    """Recognises the game's screens in screenshots."""

    def __init__(self, x, pictures, shots_dir=None):
        self.x = x
        self.pictures = pictures
        self.shots_dir = shots_dir
        self.last = None

    def now(self):
        self.last = self.x.screenshot()
        return self.last

    def showing(self, name):
        """The current screenshot when it shows picture `name`, else None."""
        shot = self.now()
        ranking = classify(shot, self.pictures)
        distance, nearest = ranking[0]
        self.last_ranking = ranking
        if nearest == name and distance < MATCH_LIMIT:
            return shot
        return None

    def wait_for(self, name, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            shot = self.showing(name)
            if shot:
                return shot
            time.sleep(0.1)
        raise Failure("the %s screen did not show within %d s; nearest: %s" %
                      (name, timeout, self.describe()))

    def describe(self):
        ranking = getattr(self, "last_ranking", None) or []
        return ", ".join("%s %.3f" % (name, d) for d, name in ranking[:3])

    def save(self, shot, file_name):
        if self.shots_dir:
            path = os.path.join(self.shots_dir, file_name)
            shot.save_png(path)
            return path
        return None
