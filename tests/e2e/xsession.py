# Pinefall in a real X window, driven like a player: its own Xvfb, the staged game run
# from a scratch folder, keys through xdotool, screenshots read straight from the X
# server, and the game's own pictures and sounds to judge what it shows and plays.
# Standard library only (ctypes, zlib, array); the tools are Xvfb, xdotool, ImageMagick.

import array
import ctypes
import ctypes.util
import operator
import os
import select
import signal
import struct
import subprocess
import sys
import time
import zlib

SCREEN_WIDTH = 1024
SCREEN_HEIGHT = 768
SAMPLE_RATE = 22050
CHANNELS = 2
BYTES_PER_FRAME = 4  # signed 16-bit, two channels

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

# Grid of points a screen is judged by: one every 8 pixels each way.
GRID_STEP = 8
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


# --- the X server, read directly ----------------------------------------------------------

class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("client", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


_ZPIXMAP = 2
_ALL_PLANES = ctypes.c_ulong(-1).value
_CLIENT_MESSAGE = 33
_NO_EVENT_MASK = 0


class XDisplay:
    """A plain Xlib connection: screenshots of the root window, and a window manager's close."""

    def __init__(self, display):
        self._x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x = self._x
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(_XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                 ctypes.POINTER(_XEvent)]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._dpy = x.XOpenDisplay(display.encode())
        if not self._dpy:
            raise Failure("cannot open X display %s" % display)
        self._root = x.XDefaultRootWindow(self._dpy)

    def close(self):
        if self._dpy:
            self._x.XCloseDisplay(self._dpy)
            self._dpy = None

    def screenshot(self):
        """The whole screen as a Shot (RGB bytes)."""
        image = self._x.XGetImage(self._dpy, self._root, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT,
                                  _ALL_PLANES, _ZPIXMAP)
        if not image:
            raise Failure("XGetImage failed")
        try:
            im = image.contents
            if im.bits_per_pixel != 32 or im.byte_order != 0:
                raise Failure("unexpected screen format: %d bits per pixel" % im.bits_per_pixel)
            stride = im.bytes_per_line
            raw = ctypes.string_at(im.data, stride * im.height)
        finally:
            self._x.XFree(image.contents.data)
            self._x.XFree(image)
        if stride != SCREEN_WIDTH * 4:
            raw = b"".join(raw[y * stride:y * stride + SCREEN_WIDTH * 4]
                           for y in range(SCREEN_HEIGHT))
        # Pixels come as B, G, R, pad.
        rgb = bytearray(SCREEN_WIDTH * SCREEN_HEIGHT * 3)
        rgb[0::3] = raw[2::4]
        rgb[1::3] = raw[1::4]
        rgb[2::3] = raw[0::4]
        return Shot(bytes(rgb))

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
        self._grid = None

    def grid(self):
        if self._grid is None:
            values = bytearray()
            half = GRID_STEP // 2
            for y in range(half, SCREEN_HEIGHT, GRID_STEP):
                row = self.rgb[y * SCREEN_WIDTH * 3:(y + 1) * SCREEN_WIDTH * 3]
                for x in range(half, SCREEN_WIDTH, GRID_STEP):
                    values += row[x * 3:x * 3 + 3]
            self._grid = bytes(values)
        return self._grid

    def distance(self, other):
        """RMS difference over the grid points, 0 (same) to 1."""
        a, b = self.grid(), other.grid()
        total = sum((p - q) * (p - q) for p, q in zip(a, b))
        return (total / len(a)) ** 0.5 / 255.0

    def region_distance(self, other, left, top, width, height):
        total = 0
        for y in range(top, top + height):
            start = (y * SCREEN_WIDTH + left) * 3
            a = self.rgb[start:start + width * 3]
            b = other.rgb[start:start + width * 3]
            total += sum((p - q) * (p - q) for p, q in zip(a, b))
        return (total / (width * height * 3)) ** 0.5 / 255.0

    def magenta_pixels(self):
        """Pixels of exactly the colour key, which the game must never show."""
        count = 0
        pos = self.rgb.find(b"\xff\x00\xff")
        while pos >= 0:
            if pos % 3 == 0:
                count += 1
            pos = self.rgb.find(b"\xff\x00\xff", pos + 1)
        return count

    def dark_pixels(self, left, top, width, height, limit=60):
        count = 0
        for y in range(top, top + height):
            start = (y * SCREEN_WIDTH + left) * 3
            row = self.rgb[start:start + width * 3]
            for i in range(0, len(row), 3):
                if row[i] < limit and row[i + 1] < limit and row[i + 2] < limit:
                    count += 1
        return count

    def changed_columns(self, other, top, height, threshold=60):
        """For each column, how many pixels in the band differ clearly from `other`."""
        counts = [0] * SCREEN_WIDTH
        for y in range(top, top + height):
            start = y * SCREEN_WIDTH * 3
            a = self.rgb[start:start + SCREEN_WIDTH * 3]
            b = other.rgb[start:start + SCREEN_WIDTH * 3]
            for x in range(SCREEN_WIDTH):
                i = x * 3
                if (abs(a[i] - b[i]) + abs(a[i + 1] - b[i + 1]) + abs(a[i + 2] - b[i + 2])
                        > threshold):
                    counts[x] += 1
        return counts

    def save_png(self, path):
        rows = b"".join(b"\x00" + self.rgb[y * SCREEN_WIDTH * 3:(y + 1) * SCREEN_WIDTH * 3]
                        for y in range(SCREEN_HEIGHT))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", SCREEN_WIDTH, SCREEN_HEIGHT, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                      chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def load_pictures(game_dir):
    """The game's full-screen pictures, decoded by ImageMagick in one run."""
    names = list(PICTURES)
    files = [os.path.join(game_dir, PICTURES[name]) for name in names]
    missing = [f for f in files if not os.path.isfile(f)]
    if missing:
        raise Failure("missing pictures: %s" % ", ".join(missing))
    raw = subprocess.run(["convert"] + files + ["-append", "-depth", "8", "rgb:-"],
                         check=True, stdout=subprocess.PIPE, timeout=120).stdout
    size = SCREEN_WIDTH * SCREEN_HEIGHT * 3
    if len(raw) != size * len(files):
        raise Failure("a full-screen picture is not 1024x768")
    return {name: Shot(raw[i * size:(i + 1) * size]) for i, name in enumerate(names)}


def classify(shot, pictures):
    """(distance, name) of every picture, nearest first."""
    return sorted((shot.distance(picture), name) for name, picture in pictures.items())


# --- sound -------------------------------------------------------------------------------

def read_samples(path):
    """Signed 16-bit little-endian samples of a raw file, or of a WAV file's data chunk."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] == b"RIFF":
        pos = 12
        while pos + 8 <= len(data):
            kind, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
            if kind == b"fmt ":
                fmt, channels, rate, _, _, bits = struct.unpack("<HHIIHH", data[pos + 8:pos + 24])
                if (fmt, channels, rate, bits) != (1, CHANNELS, SAMPLE_RATE, 16):
                    raise Failure("%s is not 16-bit stereo 22050 Hz PCM" % path)
            if kind == b"data":
                data = data[pos + 8:pos + 8 + size]
                break
            pos += 8 + size + (size & 1)
    data = data[:len(data) - len(data) % 2]
    samples = array.array("h")
    samples.frombytes(data)
    if sys.byteorder == "big":
        samples.byteswap()
    return samples


def rms(samples):
    if not samples:
        return 0.0
    return (sum(s * s for s in samples) / len(samples)) ** 0.5


def mono(samples, first=0, last=None, step=1):
    """Left plus right of frames first..last, summed over runs of `step` frames.

    The sum over a run is a plain low-pass filter, so a coarse search at a lower rate
    still sees the body of a sound rather than aliased noise."""
    last = len(samples) // 2 if last is None else min(last, len(samples) // 2)
    both = [samples[i] + samples[i + 1] for i in range(first * 2, last * 2, 2)]
    if step == 1:
        return both
    return [sum(both[i:i + step]) for i in range(0, len(both) - step + 1, step)]


def correlations(signal, template):
    """Normalised correlation of the template at every position in the signal."""
    n = len(template)
    template_norm = sum(v * v for v in template) ** 0.5
    squares = [0]
    for v in signal:
        squares.append(squares[-1] + v * v)
    result = []
    for at in range(len(signal) - n + 1):
        energy = squares[at + n] - squares[at]
        if energy <= 0 or template_norm == 0:
            result.append(0.0)
            continue
        dot = sum(map(operator.mul, signal[at:at + n], template))
        result.append(dot / (energy ** 0.5 * template_norm))
    return result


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
    coarse = correlations(mono(capture, first, last + clip_frames, step), mono(clip, step=step))
    best = max(range(len(coarse)), key=coarse.__getitem__)
    around = max(first + best * step - step, 0)
    fine = correlations(mono(capture, around, around + 2 * step + clip_frames), mono(clip))
    at = max(range(len(fine)), key=fine.__getitem__)
    return around + at, max(fine[at], coarse[best])


def first_sound_frame(samples):
    """The first frame with a non-zero sample, or None."""
    for i in range(len(samples)):
        if samples[i] != 0:
            return i // 2
    return None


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
        result = subprocess.run(["xdotool"] + list(args), env=self.env, timeout=timeout,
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
