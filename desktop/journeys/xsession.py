"""The program on a real X server, driven as a user drives it.

A Desktop is a private X server (Xvfb) with a window manager (openbox) and a private session bus,
all in a temporary folder and ended together. A Program is the built `tessary` on that desktop
with a fresh home (the build's class registrations, no user settings). Input is real X input
(xdotool); answers come from the screen, the program's automation objects on the bus and its
saved files. Every wait is on a condition with a deadline; a failed wait keeps a screenshot.
"""
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

import numpy
from PIL import ImageGrab

BUS_NAME = "org.tessary.Tessary"
BUS_ROOT = "/org/tessary/Tessary"
BUS_PREFIX = "org.tessary.Tessary."
# A line in which a sanitizer or the C library's heap checks report a fault.
SANITIZER_REPORT = re.compile(r"runtime error:|AddressSanitizer|LeakSanitizer|^ERROR:|^SUMMARY: |"
                              r"malloc\(\): |free\(\): |double free or corruption")


class Failure(AssertionError):
    """A journey step that did not come out as a user expects."""


def require_tools(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        raise SystemExit("missing programs: %s (scripts/install-packages.sh --tests)" % " ".join(missing))


class Rect:
    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = int(x), int(y), int(w), int(h)

    right = property(lambda self: self.x + self.w)
    bottom = property(lambda self: self.y + self.h)

    def overlaps(self, other):
        return self.x < other.right and other.x < self.right and self.y < other.bottom and other.y < self.bottom

    def inside(self, other):
        return self.x >= other.x and self.y >= other.y and self.right <= other.right and self.bottom <= other.bottom

    def __repr__(self):
        return "%dx%d+%d+%d" % (self.w, self.h, self.x, self.y)


class Window:
    """A top-level window: its client area and its frame (the window manager's decoration)."""

    def __init__(self, desktop, wid):
        self.id = wid
        info = desktop.output(["xwininfo", "-id", str(wid)])
        field = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
        self.client = Rect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                           field("Height"))
        extents = desktop.output(["xprop", "-id", str(wid), "_NET_FRAME_EXTENTS"])
        found = re.findall(r"\d+", extents.split("=", 1)[-1]) if "=" in extents else []
        left, right, top, bottom = (int(v) for v in found) if len(found) == 4 else (0, 0, 0, 0)
        self.frame = Rect(self.client.x - left, self.client.y - top, self.client.w + left + right,
                          self.client.h + top + bottom)
        self.name = desktop.output(["xdotool", "getwindowname", str(wid)]).strip()
        kind = desktop.output(["xprop", "-id", str(wid), "_NET_WM_WINDOW_TYPE"])
        self.dialog = "DIALOG" in kind
        # The window manager's kinds of the window: NORMAL, DIALOG, POPUP_MENU, TOOLTIP ...
        self.kinds = re.findall(r"_NET_WM_WINDOW_TYPE_(\w+)", kind)

    def __repr__(self):
        return "%s %r client %r frame %r" % (self.id, self.name, self.client, self.frame)


class Desktop:
    """Xvfb, openbox and a session bus in a temporary folder; screenshots go to `shots`."""

    def __init__(self, shots, width=1600, height=1000):
        require_tools("Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "dbus-daemon")
        self.shots = shots
        self.screen = Rect(0, 0, width, height)
        self.folder = tempfile.mkdtemp(prefix="tessary-journey-")
        self.processes = []
        self.shot_number = 0
        self.display = None
        self.bus_address = None

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    def spawn(self, args, env=None, **kw):
        p = subprocess.Popen(args, env=env if env is not None else self.env(), start_new_session=True, **kw)
        self.processes.append(p)
        return p

    def start(self):
        os.makedirs(self.shots, exist_ok=True)
        read, write = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (self.screen.w, self.screen.h),
                    "-nolisten", "tcp", "-noreset"], env=dict(os.environ), pass_fds=(write,),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        if not number.strip():
            raise Failure("the X server did not start")
        self.display = ":" + number.decode().strip()
        bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL)
        self.bus_address = bus.stdout.readline().decode().strip()
        if not self.bus_address:
            raise Failure("the session bus did not start")
        self.spawn(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait(lambda: "window id" in self.output(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]),
                  "the window manager to run", 20, shot=False)

    def stop(self):
        for p in reversed(self.processes):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for p in reversed(self.processes):
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()
        self.processes = []
        shutil.rmtree(self.folder, ignore_errors=True)

    def env(self, **extra):
        """The environment of a program on this desktop: nothing of the user's own settings."""
        user = os.path.join(self.folder, "user")
        runtime = os.path.join(self.folder, "runtime")
        for d in (user, runtime):
            os.makedirs(d, mode=0o700, exist_ok=True)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "XDG_", "DBUS_", "TESSARY_"))}
        env.update(HOME=user, XDG_CONFIG_HOME=os.path.join(user, ".config"), XDG_RUNTIME_DIR=runtime,
                   XDG_DATA_HOME=os.path.join(user, ".local", "share"), LANG="C.UTF-8", LC_ALL="C.UTF-8")
        if self.display:
            env["DISPLAY"] = self.display
        if self.bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        env.update(extra)
        return env

    def output(self, args, check=False, timeout=30, **kw):
        r = subprocess.run(args, env=self.env(), capture_output=True, timeout=timeout, **kw)
        if check and r.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(args), r.stderr.decode(errors="replace").strip()))
        return r.stdout.decode(errors="replace")

    # ---- waiting and pictures

    def wait(self, condition, what, timeout=15, shot=True):
        """Polls `condition` until it answers something true; its answer is returned."""
        deadline = time.monotonic() + timeout
        while True:
            answer = condition()
            if answer:
                return answer
            if time.monotonic() > deadline:
                if shot and self.display:
                    self.screenshot("timeout")
                raise Failure("waited %g s for %s" % (timeout, what))
            time.sleep(0.05)

    def grab(self):
        return numpy.asarray(ImageGrab.grab(xdisplay=self.display).convert("RGB"))

    def screenshot(self, name):
        """The whole screen, kept as NN-name.png in the journey's folder; the pixels."""
        image = ImageGrab.grab(xdisplay=self.display).convert("RGB")
        self.shot_number += 1
        image.save(os.path.join(self.shots, "%02d-%s.png" % (self.shot_number, name)))
        return numpy.asarray(image)

    def settle(self, rect=None, quiet=0.3, timeout=10):
        """Waits until the screen (or a part of it) stays the same for `quiet` seconds."""
        deadline = time.monotonic() + timeout
        last, since = None, time.monotonic()
        while time.monotonic() < deadline:
            now = self.grab()
            if rect is not None:
                now = crop(now, rect)
            if last is None or now.shape != last.shape or (now != last).any():
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return now
            time.sleep(0.05)
        raise Failure("the screen kept changing for %g s" % timeout)

    # ---- input

    def xdotool(self, *args):
        self.output(["xdotool"] + [str(a) for a in args], check=True)

    def key(self, *keys):
        self.xdotool("key", "--delay", 40, *keys)

    def type(self, text):
        self.xdotool("type", "--delay", 30, "--", text)  # text may start with "-"

    def enter(self, text):
        """Types text in which {Key} names a key (xdotool's names: {Right}, {Tab}, {ctrl+z})."""
        for piece in re.split(r"(\{[^}]+\})", text):
            if piece.startswith("{") and piece.endswith("}"):
                self.key(piece[1:-1])
            elif piece:
                self.type(piece)

    def move(self, x, y):
        self.xdotool("mousemove", int(x), int(y))

    def click(self, x, y, button=1, repeat=1):
        self.xdotool("mousemove", int(x), int(y), "click", "--repeat", repeat, button)

    def drag(self, start, end, steps=12, button=1):
        """Presses at `start`, moves in steps to `end` and lets go there."""
        (x0, y0), (x1, y1) = start, end
        self.xdotool("mousemove", int(x0), int(y0), "mousedown", button)
        for i in range(1, steps + 1):
            self.xdotool("mousemove", int(x0 + (x1 - x0) * i / steps), int(y0 + (y1 - y0) * i / steps))
            time.sleep(0.03)
        time.sleep(0.1)
        self.xdotool("mouseup", button)

    # ---- windows

    def windows(self, pid):
        """The visible top-level windows of a process."""
        found = self.output(["xdotool", "search", "--onlyvisible", "--pid", str(pid)]).split()
        out = []
        for wid in found:
            try:
                out.append(Window(self, wid))
            except (AttributeError, subprocess.TimeoutExpired):
                pass  # gone while asked
        return out


def crop(pixels, rect):
    return pixels[max(0, rect.y):max(0, rect.bottom), max(0, rect.x):max(0, rect.right)]


def colour_count(pixels, colour, tolerance=0):
    """Pixels of one colour (RGB), within a tolerance on each channel."""
    difference = numpy.abs(pixels.astype(int) - numpy.array(colour)).max(axis=2)
    return int((difference <= tolerance).sum())


def coloured(pixels, spread=64):
    """A mask of the pixels of a colour (no white, grey or black): traces and carets, not text."""
    p = pixels.astype(int)
    return (p.max(axis=2) - p.min(axis=2)) > spread


def ink(pixels, background=(255, 255, 255), tolerance=40):
    """A mask of the pixels that differ from the background."""
    return numpy.abs(pixels.astype(int) - numpy.array(background)).max(axis=2) > tolerance


def ink_box(mask):
    """The smallest Rect holding every true pixel of a mask, or None."""
    ys, xs = numpy.nonzero(mask)
    if len(xs) == 0:
        return None
    return Rect(xs.min(), ys.min(), xs.max() - xs.min() + 1, ys.max() - ys.min() + 1)


def placeholders(pixels):
    """Boxes of the small filled dark squares of a picture (the placeholders of equations)."""
    from scipy import ndimage
    dark = pixels.astype(int).max(axis=2) < 90
    labels, _ = ndimage.label(dark)
    found = []
    for k, s in enumerate(ndimage.find_objects(labels)):
        h, w = s[0].stop - s[0].start, s[1].stop - s[1].start
        if 4 <= w <= 14 and 4 <= h <= 16 and abs(w - h) <= 4 and (labels[s] == k + 1).mean() > 0.85:
            found.append((s[1].start, s[0].start, w, h))
    return found


def find_picture(pixels, picture, tolerance=0.08):
    """Where an ink picture (a mask) appears in the ink of `pixels`: the top-left corners at
    which at most `tolerance` of the picture's box differs."""
    from scipy.signal import fftconvolve
    haystack = ink(pixels).astype(float)
    needle = picture.astype(float)
    h, w = needle.shape
    H, W = haystack.shape
    if h > H or w > W or h == 0 or w == 0:
        return []
    # Pixels differing under each placement: ink of the window plus ink of the picture less
    # twice their overlap (a correlation, through FFT).
    overlap = fftconvolve(haystack, needle[::-1, ::-1], mode="valid")
    sums = numpy.pad(haystack.cumsum(0).cumsum(1), ((1, 0), (1, 0)))
    window = sums[h:, w:] - sums[:-h, w:] - sums[h:, :-w] + sums[:-h, :-w]
    differing = numpy.rint(window + needle.sum() - 2 * overlap)
    ys, xs = numpy.nonzero(differing <= tolerance * h * w)
    # One place per match: neighbours of a better place are dropped.
    places = sorted(zip(differing[ys, xs], xs, ys))
    kept = []
    for _, x, y in places:
        if all(abs(x - kx) > w // 2 or abs(y - ky) > h // 2 for kx, ky in kept):
            kept.append((int(x), int(y)))
    return kept


class Program:
    """The built `tessary` on a desktop, with a fresh home: the build's class registrations and
    nothing the user chose."""

    def __init__(self, desktop, build, args=(), splash=False, hives=None, environment=None):
        self.desktop = desktop
        self.build = build
        self.environment = environment or {}
        self.home = os.path.join(desktop.folder, "tessary-home")
        os.makedirs(self.home, exist_ok=True)
        shutil.copy(os.path.join(build, "home", "hkcr.reg"), self.home)
        # Settings the user made: hive file name -> hive text.
        for name, text in (hives or {}).items():
            with open(os.path.join(self.home, name), "w") as f:
                f.write(text)
        command = [os.path.join(build, "bin", "tessary")]
        if not splash:
            command.append("--nosplash")
        self._bus = None
        self.process = self.run_captured(command + list(args), self.env())

    def run_captured(self, command, env):
        """Starts a command on the desktop with its output (standard output and error) added to
        the desktop's program.log, which sanitizer_reports reads."""
        self.log_path = os.path.join(self.desktop.shots, "program.log")
        self.log = open(self.log_path, "ab")
        return self.desktop.spawn(command, env=env, stdout=self.log, stderr=subprocess.STDOUT)

    def env(self):
        return self.desktop.env(TESSARY_HOME=self.home, QT_QPA_PLATFORM="xcb", **self.environment)

    def alive(self):
        return self.process.poll() is None

    def check_alive(self):
        if not self.alive():
            raise Failure("the program ended (status %s); see program.log%s" %
                          (self.process.returncode, "".join("\n  " + line for line in self.sanitizer_reports())))

    def sanitizer_reports(self):
        """The lines of the program's output (of every program of this desktop) in which a
        sanitizer or the C library reports a fault."""
        self.log.flush()
        with open(self.log_path, errors="replace") as f:
            return [line.rstrip() for line in f if SANITIZER_REPORT.search(line)]

    def windows(self):
        self.check_alive()
        return self.desktop.windows(self.process.pid)

    def main_window(self, timeout=30):
        """The main window once it shows (its client size is the application's on the bus)."""
        def found():
            import dbus
            self.check_alive()
            try:
                if not self.bus().name_has_owner(BUS_NAME):
                    return None
                w, h = self.app("Width"), self.app("Height")
            except dbus.DBusException:
                self.check_alive()
                return None
            for window in self.windows():
                if not window.dialog and (window.client.w, window.client.h) == (w, h):
                    return window
            return None
        return self.desktop.wait(found, "the main window", timeout)

    def window_named(self, pattern, timeout=45):
        def found():
            for window in self.windows():
                if re.search(pattern, window.name):
                    return window
            return None
        return self.desktop.wait(found, "a window named /%s/" % pattern, timeout)

    def no_window_named(self, pattern, timeout=15):
        self.desktop.wait(lambda: not any(re.search(pattern, w.name) for w in self.windows()),
                          "no window named /%s/" % pattern, timeout)

    def dialogs(self):
        """The program's dialog windows on the screen (message boxes, file dialogs, tool windows)."""
        main = self.app("Width"), self.app("Height")
        return [w for w in self.windows() if w.dialog or (w.client.w, w.client.h) != main]

    def file_dialog(self, path, pattern, timeout=15):
        """Answers the file dialog named by `pattern` with a path, and waits until it goes."""
        dialog = self.window_named(pattern, timeout)
        self.desktop.xdotool("windowactivate", "--sync", dialog.id)
        self.desktop.key("ctrl+a")
        self.desktop.type(path)
        self.desktop.key("Return")
        self.desktop.wait(lambda: all(w.id != dialog.id for w in self.windows()), "the file dialog to close", timeout)

    def quit(self):
        """Ends the program without asking (a journey's worksheets are not kept)."""
        if self.alive():
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    # ---- the automation objects

    def bus(self):
        if self._bus is None:
            import dbus
            self._bus = dbus.bus.BusConnection(self.desktop.bus_address)
        return self._bus

    def get(self, path, interface, member, timeout=None):
        extra = {} if timeout is None else {"timeout": timeout}
        return self.bus().get_object(BUS_NAME, path, introspect=timeout is None).Get(
            BUS_PREFIX + interface, member, dbus_interface="org.freedesktop.DBus.Properties", **extra)

    def call(self, path, interface, method, *args):
        import dbus
        return getattr(dbus.Interface(self.bus().get_object(BUS_NAME, path), BUS_PREFIX + interface), method)(*args)

    def app(self, member):
        return self.get(BUS_ROOT, "Application", member)

    def answers(self, timeout):
        """Whether the program answers a call on the bus within `timeout` seconds."""
        import dbus
        try:
            return bool(self.get(BUS_ROOT, "Application", "Name", timeout=timeout))
        except dbus.DBusException:
            return False

    def worksheet(self):
        return str(self.app("ActiveWorksheet"))

    def value(self, name, sheet=None):
        """A variable's value as the worksheet gives it: a number, a text, rows, or (value, unit);
        None while it has none."""
        import dbus
        try:
            v = self.call(sheet or self.worksheet(), "Worksheet", "GetValue", name)
        except dbus.DBusException:
            return None
        return plain(v)

    def regions(self, sheet=None):
        """The worksheet's regions as (type, x, y) in document coordinates, in worksheet order.
        A region deleted while the list is walked (an undo or redo still running) makes the walk
        start again from a fresh list."""
        import dbus
        for attempt in range(20):
            try:
                path = self.get(sheet or self.worksheet(), "Worksheet", "Regions")
                return [(int(self.get(r, "Region", "Type")), int(self.get(r, "Region", "X")),
                         int(self.get(r, "Region", "Y"))) for r in self.get(path, "Regions", "_NewEnum")]
            except dbus.DBusException as e:
                if not e.get_dbus_name().endswith(".RegionGone") or attempt == 19:
                    raise
                time.sleep(0.05)

    def wait_value(self, name, expected, timeout=20):
        """Waits until the worksheet gives `expected` for `name`."""
        seen = []
        def equal():
            seen[:] = [self.value(name)]
            return seen[0] == expected
        try:
            self.desktop.wait(equal, "%s to be %r" % (name, expected), timeout)
        except Failure as e:
            raise Failure("%s; it is %r" % (e, seen[0] if seen else None)) from None


def plain(v):
    import dbus
    if isinstance(v, dbus.Struct):
        return tuple(plain(x) for x in v)
    if isinstance(v, dbus.Array):
        return [plain(x) for x in v]
    if isinstance(v, (dbus.Double, float)):
        return float(v)
    if isinstance(v, (dbus.Int32, dbus.Int64, dbus.Int16, dbus.UInt32, dbus.Byte, int)):
        return int(v)
    if isinstance(v, dbus.Boolean):
        return bool(v)
    if isinstance(v, dbus.String):
        return str(v)
    return v


class Worksheet:
    """The worksheet view of the main window: where document points are on the screen."""

    def __init__(self, program):
        self.program = program
        self.desktop = program.desktop
        self.window = program.main_window()
        self.view = self.find_view()

    def find_view(self):
        """The view's top-left on the screen: the first long white run along the window's
        left edge below the bars (the bars and frames are not white)."""
        pixels = self.desktop.grab()
        c = self.window.client
        for y in range(max(0, c.y), min(pixels.shape[0], c.bottom)):
            row = pixels[y, max(0, c.x):min(pixels.shape[1], c.right)]
            white = (row == 255).all(axis=1)
            starts = numpy.nonzero(white)[0]
            if len(starts) == 0 or starts[0] > 8:
                continue
            x0 = starts[0]
            run = numpy.argmin(white[x0:]) if not white[x0:].all() else len(white) - x0
            if run >= min(300, c.w // 2):
                return Rect(max(0, c.x) + x0, y, run, c.bottom - y)
        raise Failure("no worksheet view in the main window")

    scrolled = (0, 0)

    def screen_point(self, x, y):
        """A document point (the automation objects' X, Y) on the screen (zoom 100)."""
        return self.view.x + x - self.scrolled[0], self.view.y + y - self.scrolled[1]

    def show(self, x, y, margin=120):
        """Scrolls (through the window's automation object) so that a document point shows with
        room below it."""
        sx, sy = self.screen_point(x, y)
        if self.view.x <= sx < self.view.right - margin and self.view.y <= sy < self.view.bottom - margin:
            return
        left, top = max(0, x - 40), max(0, y - 40)
        before = crop(self.desktop.grab(), self.view)
        self.program.call(str(self.program.app("ActiveWindow")), "Window", "ScrollTo", left, top)
        self.scrolled = (left, top)
        # A busy program paints the new place later: the screen can stay quiet for a while
        # before it changes, so the change is waited for before the quiet.
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline and not (crop(self.desktop.grab(), self.view) != before).any():
            time.sleep(0.05)
        self.desktop.settle()

    def region_words(self, x, y, width=300, height=24, gap=4):
        """The ink of a region's first line on the screen, as screen Rects of its words (ink
        split at `gap` empty columns), from a document point at the region's top-left."""
        left, top = self.screen_point(x, y)
        area = Rect(left - 2, top - 2, width, height)
        mask = ink(crop(self.desktop.grab(), area))
        lines = bands(mask)
        if not lines:
            return []
        a, b = lines[0]
        return [Rect(area.x + c0, area.y + a, c1 - c0, b - a) for c0, c1 in words(mask[a:b], gap)]

    def region_box(self, x, y, width=300, height=24):
        """The screen box of a region's first line of ink (see region_words)."""
        found = self.region_words(x, y, width, height)
        if not found:
            raise Failure("no region drawn at document point %d, %d" % (x, y))
        return Rect(found[0].x, min(w.y for w in found), found[-1].right - found[0].x,
                    max(w.bottom for w in found) - min(w.y for w in found))

    def mark(self, box, margin=10):
        """Marks the regions inside a screen box: a rectangle dragged over free space around it."""
        self.desktop.drag((box.x - margin, box.y - margin), (box.right + margin, box.bottom + margin))

    def click_at(self, x, y):
        self.desktop.click(*self.screen_point(x, y))

    def type_lines(self, x, y, lines):
        """Clicks at a document point and types each line as a new equation below the last."""
        self.click_at(x, y)
        for line in lines:
            self.desktop.enter(line)
            self.desktop.key("Return")


def bands(mask, gap=1):
    """The horizontal bands of a mask's ink (rows with ink, split at `gap` or more empty rows)."""
    return _runs(mask.any(axis=1), gap)


def words(mask, gap=4):
    """The ink of one band split at `gap` or more empty columns: (start, end) column pairs."""
    return _runs(mask.any(axis=0), gap)


def _runs(filled, gap):
    out, start, empty = [], None, 0
    for i, f in enumerate(filled):
        if f:
            if start is None:
                start = i
            empty = 0
            end = i + 1
        elif start is not None:
            empty += 1
            if empty >= gap:
                out.append((start, end))
                start = None
    if start is not None:
        out.append((start, end))
    return out
