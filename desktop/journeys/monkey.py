#!/usr/bin/python3
"""Random sessions: the built program under seeded random input, its health checked after every step.

    monkey.py --build BUILD --out FOLDER --seed N [--seed M ...] [--time-limit S]
    monkey.py --build BUILD --out FOLDER --new-seeds K     sessions on K seeds drawn now
    monkey.py --build BUILD --out FOLDER --replay N       the session of seed N again, each step shown
    monkey.py --build BUILD --out FOLDER --steps FILE     the steps of a file (a failed session's
                                                          steps.json, or a fixed case), as they stand
    monkey.py --list-commands                              the menu commands a session draws from

A session starts the built `tessary` on a private desktop (xsession.py) on a copy of a worksheet
drawn from the example scripts and the journeys' worksheets, and sends random input for a bounded
time: clicks on regions, placeholders and free space, drags, keys from a weighted alphabet and
the commands of the window's menus, whose boxes are answered with Esc or Return. After every step
the program must be running, its sanitizers silent and its window answering within 5 s. A failure
prints the seed and the steps, and keeps them in FOLDER/seed-N/steps.json for --steps.
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "tests"))

import numpy  # noqa: E402

import journeys  # noqa: E402
from xsession import Desktop, Failure, Program, Worksheet, crop, placeholders  # noqa: E402

COMMAND_TABLE = os.path.join(ROOT, "desktop", "commands", "src", "command_table.cpp")
# Seconds within which the window must answer after a step.
ANSWER_WITHIN = 5

# ---- the commands of the menus, read from the window's command table

# Commands a session leaves alone, and why.
LEFT_OUT = {
    "ID_APP_EXIT": "ends the program",
    "ID_FILE_CLOSE": "leaves no worksheet to work on",
    "ID_FILE_PRINT": "prints on the machine's printer",
    "ID_FILE_SEND_MAIL": "starts the desktop's mail program",
    "ID_FILE_OPEN_URL": "goes to the network",
    "ID_FILE_CHECKIN": "goes to the network",
    "ID_FILE_CHECKOUT": "goes to the network",
    "ID_HELP": "opens the resource centre (a browser of its own)",
    "ID_RESOURCE_CENTER": "opens the resource centre",
    "ID_HELP_TUTORIALS": "opens the resource centre",
    "ID_HELP_EXAMPLES": "opens the resource centre",
    "ID_HELP_REFERENCE_TABLES": "opens the resource centre",
    "ID_HELP_COLLABORATION": "goes to the network",
    "ID_OPEN_EBOOK": "opens the resource centre",
}


def mnemonic(text):
    """The letter after the single & of a menu text, lower case, or None."""
    m = re.search(r"&([^&])", text.replace("&&", ""))
    return m.group(1).lower() if m else None


def free_letter(text, claimed):
    """The first letter or digit of a text (without its marks) not yet claimed, as the window
    gives a later entry whose letter an earlier one has."""
    for c in text.replace("&", ""):
        if c == "\t":
            break
        if c.isalnum() and c.lower() not in claimed:
            return c.lower()
    return None


def menu_commands(source=COMMAND_TABLE):
    """The menu commands of the command table in menu order: (name, menu path, keys), the keys
    Alt+ the menu's letter, each submenu's letter and the entry's."""
    with open(source) as f:
        text = f.read()
    menus = dict(re.findall(r'constexpr const char\* (k\w+) = "([^"]*)";', text))
    rows = []
    for m in re.finditer(r'\{\s*[\w<>:]+,\s*"(\w+)",\s*(k\w+),\s*"([^"]*)"|_row<[^>]*>\(\s*"(\w+)",\s*(k\w+),\s*"([^"]*)"',
                         text):
        name, menu, entry = (m.group(1), m.group(2), m.group(3)) if m.group(1) else (m.group(4), m.group(5), m.group(6))
        if menu in menus and menus[menu]:
            rows.append((name, menus[menu], entry))
    # Each menu's letters as the window settles them: the first entry keeps its letter, a later
    # one with the same letter takes the first free letter of its text. Submenus are entries of
    # their parent menu, placed where their first command is.
    entries = {}
    for name, path, entry in rows:
        parts = path.split("/")
        for depth in range(1, len(parts)):
            parent, sub = "/".join(parts[:depth]), parts[depth]
            if ("menu", sub) not in entries.setdefault(parent, []):
                entries[parent].append(("menu", sub))
        entries.setdefault(path, []).append((name, entry))
    letters = {}
    for path, listed in entries.items():
        claimed = set()
        later = []
        for key, entry in listed:
            letter = mnemonic(entry)
            if letter is None or letter in claimed:
                later.append((key, entry))
            else:
                claimed.add(letter)
                letters[(path, key, entry)] = letter
        for key, entry in later:
            letter = free_letter(entry, claimed) if mnemonic(entry) is not None else None
            if letter is not None:
                claimed.add(letter)
                letters[(path, key, entry)] = letter
    out = []
    for name, path, entry in rows:
        if name in LEFT_OUT or name.startswith("ID_FILE_MRU"):
            continue
        parts = path.split("/")
        keys = ["alt+" + mnemonic(parts[0])]
        for depth in range(1, len(parts)):
            keys.append(letters.get(("/".join(parts[:depth]), "menu", parts[depth])))
        keys.append(letters.get((path, name, entry)))
        if None in keys:
            continue  # an entry without a letter is reached by the mouse only
        shown = " > ".join(p.replace("&", "") for p in parts + [entry])
        out.append((name, shown, keys))
    return out


# ---- the worksheets a session works on

def typed_plot_with_error(j):
    """A plot whose expression adds a length and a time: it shows "incompatible units", its name
    drawn red left of the plot."""
    program, _, _, area = journeys.typed_plot(j, ["r:2*m", "x:0,1;10"], "r+1*s")
    j.desktop.wait(lambda: journeys.red(crop(j.desktop.grab(), area)).sum() > 20, "the plot's error shown")
    j.desktop.settle()
    return program


# The journeys' typed worksheets, and the plot with an error in its units.
TYPED = dict(journeys.WORKSHEETS, plot_error=typed_plot_with_error)


def worksheet_names():
    """Every worksheet a session may draw: the example worksheet, each example script and each
    typed worksheet, by name."""
    scripts = sorted(f[:-4] for f in os.listdir(os.path.join(ROOT, "examples")) if f.endswith(".req"))
    return ["example"] + ["example-" + s for s in scripts] + sorted(TYPED)


def make_worksheet(j, name, folder):
    """The worksheet `name` saved into a folder of the session's own (the copy it works on)."""
    path = os.path.join(folder, name + ".tsd")
    if name == "example":
        shutil.copy(os.path.join(j.build, "examples", "worksheet.tsd"), path)
    elif name.startswith("example-"):
        script = os.path.join(ROOT, "examples", name[len("example-"):] + ".req")
        r = subprocess.run([os.path.join(j.build, "bin", "tsrycalc"), "--save", path, script], capture_output=True,
                           text=True, env=j.desktop.env(TESSARY_HOME=journeys.tools_home(j)), timeout=300)
        if r.returncode != 0 or not os.path.exists(path):
            return None  # a script with steps a worksheet cannot hold
    else:
        program = TYPED[name](j)
        journeys.save_worksheet(j, program, path)
        program.quit()
    return path


# ---- random steps

# The keys and words typed, with their weights: xdotool key names, or text after "type:".
KEYS = [("digit", 12), ("type:x", 4), ("type:y", 3), ("type:a", 2), ("type:M", 1), ("type:sin(", 1), ("type:r", 1),
        ("plus", 3), ("minus", 2), ("asterisk", 3), ("slash", 2), ("asciicircum", 2), ("colon", 5), ("equal", 5),
        ("at", 2), ("comma", 1), ("semicolon", 1), ("type:*m", 1), ("type:*s", 1),
        ("Tab", 3), ("space", 4), ("Left", 3), ("Right", 3), ("Up", 2), ("Down", 2), ("BackSpace", 4), ("Delete", 2),
        ("Return", 5), ("ctrl+z", 2), ("ctrl+y", 1), ("ctrl+c", 1), ("ctrl+x", 1), ("ctrl+v", 2), ("F9", 2),
        ("Escape", 2)]
# The kinds of step and their weights.
STEPS = [("key", 50), ("click_region", 14), ("click_placeholder", 6), ("click_free", 8), ("double_click", 3),
         ("right_click", 2), ("drag", 6), ("command", 11)]


def weighted(rng, table):
    total = sum(w for _, w in table)
    pick = rng.uniform(0, total)
    for item, w in table:
        pick -= w
        if pick <= 0:
            return item
    return table[-1][0]


def view_ink(pixels):
    """A mask of the ink of a view (any channel darker than the white background)."""
    return pixels.min(axis=2) < 215


def blobs(mask):
    """Boxes (x, y, w, h) of the pieces of a mask's ink, ink within about 6 pixels joined (found
    at half the resolution)."""
    from scipy import ndimage
    h, w = mask.shape[0] // 2 * 2, mask.shape[1] // 2 * 2
    half = mask[:h:2, :w:2] | mask[1:h:2, 1:w:2] | mask[:h:2, 1:w:2] | mask[1:h:2, :w:2]
    labels, _ = ndimage.label(ndimage.maximum_filter(half, size=5))
    return [(2 * s[1].start, 2 * s[0].start, 2 * (s[1].stop - s[1].start), 2 * (s[0].stop - s[0].start))
            for s in ndimage.find_objects(labels)]


class Generator:
    """The steps of a seed: each drawn from the random numbers and what the view shows."""

    def __init__(self, seed, commands):
        self.rng = random.Random(seed)
        self.commands = commands

    def point_in(self, box):
        x, y, w, h = box
        return [x + int(self.rng.random() * w), y + int(self.rng.random() * h)]

    def ink_point(self, mask, box):
        """A point on the ink of a box (half the time), else anywhere in it."""
        x, y, w, h = box
        ys, xs = numpy.nonzero(mask[y:y + h, x:x + w])
        if len(xs) and self.rng.random() < 0.5:
            k = int(self.rng.random() * len(xs))
            return [int(x + xs[k]), int(y + ys[k])]
        return self.point_in(box)

    @staticmethod
    def inside(mask, x, y, margin=4):
        """A point moved into the view, `margin` pixels from its edges."""
        h, w = mask.shape
        return [int(min(max(x, margin), w - margin)), int(min(max(y, margin), h - margin))]

    def free_point(self, mask):
        """A point with no ink within 12 pixels (the view's own corner when none is found)."""
        h, w = mask.shape
        for _ in range(30):
            x, y = int(self.rng.random() * (w - 30)) + 15, int(self.rng.random() * (h - 30)) + 15
            if not mask[y - 12:y + 13, x - 12:x + 13].any():
                return [x, y]
        return [8, 8]

    def step(self, view_pixels):
        """The next step, its points relative to the view's top-left."""
        kind = weighted(self.rng, STEPS)
        if kind == "key":
            key = weighted(self.rng, KEYS)
            if key == "digit":
                key = str(int(self.rng.random() * 10))
            if key.startswith("type:"):
                return {"do": "type", "text": key[5:]}
            return {"do": "key", "keys": [key]}
        if kind == "command":
            name, shown, keys = self.commands[int(self.rng.random() * len(self.commands))]
            return {"do": "command", "name": shown, "keys": keys, "answer": self.rng.choice(["Escape", "Return"])}
        mask = view_ink(view_pixels)
        pieces = blobs(mask) if kind in ("click_region", "double_click", "right_click", "drag") else []
        if kind in ("click_region", "double_click", "right_click", "drag") and pieces:
            box = pieces[int(self.rng.random() * len(pieces))]
            at = self.ink_point(mask, box)
            if kind == "drag":
                to = self.inside(mask, at[0] + self.rng.gauss(0, 120), at[1] + self.rng.gauss(0, 80))
                return {"do": "drag", "from": at, "to": to}
            button, repeat = {"click_region": (1, 1), "double_click": (1, 2), "right_click": (3, 1)}[kind]
            return {"do": "click", "at": at, "button": button, "repeat": repeat, "on": "region"}
        if kind == "click_placeholder":
            found = placeholders(view_pixels)
            if found:
                return {"do": "click", "at": self.point_in(found[int(self.rng.random() * len(found))]), "button": 1,
                        "repeat": 1, "on": "placeholder"}
        if kind == "drag":  # a band over free space
            at = self.free_point(mask)
            return {"do": "drag", "from": at, "to": self.inside(mask, at[0] + self.rng.random() * 300,
                                                                at[1] + self.rng.random() * 200)}
        return {"do": "click", "at": self.free_point(mask), "button": 1, "repeat": 1, "on": "free space"}


def describe(step):
    if step["do"] == "key":
        return "key " + " ".join(step["keys"])
    if step["do"] == "type":
        return "type %r" % step["text"]
    if step["do"] == "command":
        return "%s (%s), its boxes answered with %s" % (step["name"], " ".join(step["keys"]), step["answer"])
    if step["do"] == "drag":
        return "drag from %d,%d to %d,%d" % (tuple(step["from"]) + tuple(step["to"]))
    where = "%d,%d" % tuple(step["at"]) if "at" in step else "the %s piece" % step["find"]
    return "%s %s on %s at %s" % ("double click" if step.get("repeat", 1) == 2 else "click",
                                  "button %d" % step.get("button", 1), step.get("on", "the view"), where)


# ---- a session

class Session:
    """The program on one worksheet copy, its view, and the steps sent to it."""

    def __init__(self, j, worksheet):
        self.j = j
        self.desktop = j.desktop
        self.program = Program(j.desktop, j.build, [worksheet])
        self.main = self.program.main_window()
        self.desktop.settle(timeout=30)
        self.view = Worksheet(self.program).view

    def view_pixels(self):
        return crop(self.desktop.grab(), self.view)

    def screen(self, point):
        return self.view.x + point[0], self.view.y + point[1]

    def others(self):
        """The program's windows other than the main window, tooltips aside."""
        return [w for w in self.program.windows() if w.id != self.main.id and "TOOLTIP" not in w.kinds]

    def do(self, step):
        d = self.desktop
        if step["do"] == "key":
            d.key(*step["keys"])
        elif step["do"] == "type":
            d.type(step["text"])
        elif step["do"] == "click":
            at = step.get("at") or self.find(step["find"])
            d.click(*self.screen(at), button=step.get("button", 1), repeat=step.get("repeat", 1))
        elif step["do"] == "drag":
            d.drag(self.screen(step["from"]), self.screen(step["to"]), steps=6)
        elif step["do"] == "command":
            d.key(*step["keys"])
        else:
            raise Failure("no step %r" % step["do"])
        self.answer_boxes(step.get("answer", "Escape"))
        try:
            d.settle(quiet=0.15, timeout=3)
        except Failure:
            pass  # a screen still changing (a calculation, an animation) is no fault

    def find(self, what):
        """A fixed case's target, found in the view. "error name": the top of the largest piece
        drawn red (an error's name, joined by its leader to the message below it)."""
        if what != "error name":
            raise Failure("no target %r" % what)
        mask = journeys.red(self.view_pixels())
        pieces = blobs(mask)
        if not pieces:
            raise Failure("nothing drawn red in the view")
        x, y, w, h = max(pieces, key=lambda b: mask[b[1]:b[1] + b[3], b[0]:b[0] + b[2]].sum())
        ys, xs = numpy.nonzero(mask[y:y + 10, x:x + w])
        return [int(x + xs.mean()), int(y + ys.mean())]

    def answer_boxes(self, answer, rounds=10):
        """Menus left open get Esc; boxes get the answer (Esc or Return; Esc after a few rounds, a
        box that answers with the next); the newest box that nothing changes gets the window
        manager's close. Fails on a box that nothing ends."""
        for k in range(rounds):
            shown = self.others()
            if not shown:
                return
            box = shown[-1]
            key = answer if box.dialog and k < rounds // 2 else "Escape"
            if box.dialog:
                self.desktop.xdotool("windowactivate", "--sync", box.id)
            self.desktop.key(key)
            if self.changed(shown):
                continue
            self.desktop.xdotool("windowactivate", "--sync", box.id)
            self.desktop.key("alt+F4")
            if not self.changed(shown):
                raise Failure("%r stays after %s and the window manager's close" % (box.name, key))
        if self.others():
            raise Failure("boxes keep coming: %r" % [w.name for w in self.others()])

    def changed(self, shown, timeout=5):
        """Whether the program's other windows differ from `shown` within `timeout` seconds."""
        before = sorted(w.id for w in shown)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if sorted(w.id for w in self.others()) != before:
                return True
            time.sleep(0.05)
        return False

    def check(self, when):
        """The journeys' health check with the window's 5 s; a calculation the step started that
        keeps the window busy is interrupted with Esc first, as a user does."""
        try:
            journeys.healthy(self.j, self.program, when, ANSWER_WITHIN)
            return
        except Failure as failure:
            if not self.program.alive() or self.program.sanitizer_reports() or not self.interrupt():
                raise Failure(str(failure) if when in str(failure) else "%s %s" % (when, failure)) from None
        journeys.healthy(self.j, self.program, when + " after Esc stopped a calculation,", 20)

    def interrupt(self):
        """Esc on the busy worksheet: whether its question came (and was answered OK)."""
        self.desktop.xdotool("windowactivate", "--sync", self.main.id)
        self.desktop.key("Escape")
        try:
            question = self.desktop.wait(lambda: [w for w in self.others() if w.dialog], "the interrupt question",
                                         ANSWER_WITHIN, shot=False)[0]
        except Failure:
            return False
        self.desktop.xdotool("windowactivate", "--sync", question.id)
        self.desktop.key("Return")
        return True


def run_steps(session, steps, record, deadline, announce=None):
    """Runs steps (an iterable, perhaps endless) until it ends or the deadline passes, checking the
    program after each; each step run is appended to `record` before it is sent."""
    session.check("at the start,")
    for step in steps:
        if time.monotonic() > deadline:
            break
        record.append(step)
        if announce:
            announce(len(record), step)
        session.do(step)
        session.check("after step %d (%s)," % (len(record), describe(step)))


def drawn_steps(session, generator):
    while True:
        yield generator.step(session.view_pixels())


def report_failure(out, seed, worksheet, steps, failure, source=None):
    """Prints the failure, its seed and its steps, and keeps them in out/steps.json."""
    path = os.path.join(out, "steps.json")
    with open(path, "w") as f:
        json.dump({"seed": seed, "worksheet": worksheet, "steps": steps}, f, indent=1)
    what = "seed %s" % seed if seed is not None else "the steps of %s" % source
    print("monkey: %s on worksheet %s FAILED after %d steps: %s" % (what, worksheet, len(steps), failure))
    for k, step in enumerate(steps, 1):
        print("  %3d  %s" % (k, describe(step)))
    print("repeat it with: %s --build BUILD --out FOLDER %s" %
          (os.path.abspath(__file__), "--steps " + path if seed is None else "--replay %s (or --steps %s)" % (seed, path)))


def sheets_folder(out):
    """The folder of a session's worksheet copies."""
    folder = os.path.join(out, "worksheets")
    os.makedirs(folder, exist_ok=True)
    return folder


def copy_of(j, worksheet, out):
    """The named worksheet made in the session's folder: the copy it works on."""
    path = make_worksheet(j, worksheet, sheets_folder(out))
    if path is None:
        raise Failure("the worksheet %s cannot be made" % worksheet)
    return path


def drawn_worksheet(j, rng, out):
    """A worksheet drawn by the random numbers (drawn again while one cannot be made): its name
    and copy."""
    names = worksheet_names()
    for _ in range(len(names)):
        name = names[int(rng.random() * len(names))]
        path = make_worksheet(j, name, sheets_folder(out))
        if path is not None:
            return name, path
    raise Failure("no worksheet could be made")


def run_session(build, out, choose, steps_of, seconds, seed=None, source=None, announce=None):
    """A session in a new folder `out`: `choose(j)` gives the worksheet's name and copy,
    `steps_of(session)` the steps. 0 when the program stayed healthy; a failure is reported with
    its seed (or steps file) and steps."""
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    os.chdir(out)  # where a box answered with Return saves or exports, and the program starts
    what = "seed %s" % seed if seed is not None else "the steps of %s" % source
    steps, worksheet = [], None
    with Desktop(out) as desktop:
        j = journeys.Journey(build, out, desktop)
        try:
            worksheet, path = choose(j)
            print("monkey: %s on worksheet %s" % (what, worksheet), flush=True)
            session = Session(j, path)
            run_steps(session, steps_of(session), steps, time.monotonic() + seconds, announce)
        except Failure as failure:
            keep_picture(desktop)
            report_failure(out, seed, worksheet, steps, failure, source)
            return 1
    print("monkey: %s passed %d steps on worksheet %s" % (what, len(steps), worksheet))
    return 0


def run_seed(build, out, seed, seconds, announce=None):
    """One random session of `seconds` for a seed."""
    rng = random.Random(seed)
    commands = menu_commands()
    out = os.path.join(out, "seed-%s" % seed)
    return run_session(build, out, lambda j: drawn_worksheet(j, rng, out),
                       lambda session: drawn_steps(session, Generator(seed, commands)), seconds, seed=seed,
                       announce=announce)


def run_file(build, out, path, announce=None):
    """The steps of a file on its worksheet, as they stand."""
    with open(path) as f:
        case = json.load(f)
    out = os.path.join(out, os.path.splitext(os.path.basename(path))[0])
    return run_session(build, out, lambda j: (case["worksheet"], copy_of(j, case["worksheet"], out)),
                       lambda session: case["steps"], 3600, source=path, announce=announce)


def keep_picture(desktop):
    try:
        desktop.screenshot("failed")
    except Exception:  # the failure itself is what matters
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", help="the build folder (bin/tessary, home/hkcr.reg, examples/)")
    parser.add_argument("--out", help="the folder of the sessions' files and screenshots")
    parser.add_argument("--seed", type=int, action="append", default=[], help="a session's seed (repeatable)")
    parser.add_argument("--new-seeds", type=int, default=0, help="sessions on this many seeds drawn now (printed)")
    parser.add_argument("--replay", type=int, help="the session of a seed again, each step shown")
    parser.add_argument("--steps", help="a steps file to run as it stands")
    parser.add_argument("--time-limit", type=int, default=60, help="seconds of random steps a session gets")
    parser.add_argument("--list-commands", action="store_true")
    args = parser.parse_args()
    if args.list_commands:
        for name, shown, keys in menu_commands():
            print("%-28s %-50s %s" % (name, shown, " ".join(keys)))
        return 0
    args.seed += [int.from_bytes(os.urandom(3), "little") for _ in range(args.new_seeds)]
    if not args.build or not args.out or not (args.seed or args.replay is not None or args.steps):
        parser.error("give --build, --out and --seed, --new-seeds, --replay or --steps")
    build, out = os.path.abspath(args.build), os.path.abspath(args.out)
    steps = os.path.abspath(args.steps) if args.steps else None
    os.makedirs(out, exist_ok=True)
    # A sanitizer's report names the calls that led to it.
    os.environ.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    # Ended from outside: the desktop's programs end with the session.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    shown = (lambda k, step: print("  %3d  %s" % (k, describe(step)), flush=True)) if args.replay is not None or args.steps else None
    if args.steps:
        return run_file(build, out, steps, shown)
    failed = 0
    for seed in args.seed or [args.replay]:
        failed |= run_seed(build, out, seed, args.time_limit, shown)
    return failed


if __name__ == "__main__":
    sys.exit(main())
