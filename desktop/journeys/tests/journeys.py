#!/usr/bin/python3
"""Journeys: the program as a user meets it, on a real X server with a window manager.

    journeys.py --build BUILD_FOLDER --out FOLDER NAME      runs one journey
    journeys.py --list                                      names them

Each journey starts the built `tessary` on a private desktop (desktop/journeys/xsession.py),
types and clicks with real X input and reads what happened from the screen, the automation
objects and the saved files. Screenshots of every step stay in FOLDER/NAME.
"""
import argparse
import hashlib
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import numpy  # noqa: E402

from PIL import Image  # noqa: E402
from xsession import (BUS_NAME, BUS_ROOT, Desktop, Failure, Program, Rect, Worksheet, bands, colour_count, coloured,  # noqa: E402
                      crop, find_picture, ink, ink_box, placeholders, require_tools, words)


from xsession import (BUS_NAME, BUS_PREFIX, BUS_ROOT, Desktop, Failure, Program, Rect, Window, Worksheet, bands,  # noqa: E402
                      colour_count, coloured, crop, find_picture, ink, ink_box, require_tools, words)

JOURNEYS = {}


def journey(function):
    JOURNEYS[function.__name__] = function
    return function


class Journey:
    def __init__(self, build, out, desktop):
        self.build = build
        self.out = out
        self.desktop = desktop
        self.pictures = {}  # answers as the program draws them, by their text

    def start(self, *args, splash=False):
        """The program with a fresh home, and its worksheet view once the window shows."""
        program = Program(self.desktop, self.build, args, splash=splash)
        program.main_window()
        return program

    def example(self):
        """A copy of the example worksheet of the journey's own: other tests open the build's at
        the same time, and a worksheet in use elsewhere opens read-only behind a warning."""
        copy = self.path("worksheet.tsd")
        if not os.path.exists(copy):
            shutil.copy(os.path.join(self.build, "examples", "worksheet.tsd"), copy)
        return copy

    def path(self, name):
        return os.path.join(self.out, name)

    def shot(self, name):
        return self.desktop.screenshot(name)


def expect(condition, message):
    if not condition:
        raise Failure(message)


# ---- first start


@journey
def first_start_placement(j):
    """A first start on a fresh profile: the main window, its title bar and menu bar on the screen."""
    program = j.start(j.example(), splash=True)
    main = program.main_window()
    j.desktop.settle()
    j.shot("first-start")
    expect(main.frame.inside(j.desktop.screen),
           "the main window %r (frame %r) is not inside the screen %r" % (main.client, main.frame, j.desktop.screen))


@journey
def first_start_welcome(j):
    """The Welcome page of a first start opens beside the worksheet, never over it."""
    program = j.start(j.example(), splash=True)
    main = program.main_window()
    welcome = program.window_named("Welcome")
    j.desktop.settle()
    j.shot("welcome")
    expect(welcome.frame.inside(j.desktop.screen), "the Welcome window %r is not on the screen" % welcome.frame)
    expect(not welcome.frame.overlaps(main.frame),
           "the Welcome window %r covers the worksheet's window %r" % (welcome.frame, main.frame))


@journey
def resized_while_placed_keeps_its_size(j):
    """The main window resized by the user while the program is still placing it, on a machine
    so loaded that the program hears of the resize late: the window keeps the user's size."""
    program = j.start()
    main = program.main_window()
    pid = program.process.pid
    size = lambda: (lambda c: (c.w, c.h))(Window(j.desktop, main.id).client)
    # The program places its window for its first 3 s. Each resize is made while the program is
    # stopped, so that it wakes to the resize and to its placing check at once, as a busy program
    # does; the user's size holds until the next one.
    held_until = time.monotonic() + 4
    for wanted in [(1400, 900), (1300, 850), (1400, 900)]:
        os.kill(pid, signal.SIGSTOP)
        try:
            j.desktop.xdotool("windowsize", "--sync", main.id, *wanted)
        finally:
            os.kill(pid, signal.SIGCONT)
        until = time.monotonic() + 0.3
        j.desktop.wait(lambda: size() != wanted or time.monotonic() > until, "a moment after the resize", 30)
        expect(size() == wanted, "the main window went back from the user's %dx%d to %dx%d" % (wanted + size()))
    j.desktop.wait(lambda: size() != wanted or time.monotonic() > held_until, "the placing time to pass", 30)
    expect(size() == wanted, "the main window went back from the user's %dx%d to %dx%d" % (wanted + size()))
    j.desktop.wait(lambda: (program.app("Width"), program.app("Height")) == wanted,
                   "the program to take the user's %dx%d" % wanted, 10)
    healthy(j, program, "after the resizes,")


# ---- worksheets from other people


def strangers_worksheet(j):
    """A worksheet made by another user (saved in a home of its own) that reads a file beside
    its folder: x := READPRN of it. Its path and the file's."""
    folder, data = j.path("received"), j.path("elsewhere.prn")
    os.makedirs(folder, exist_ok=True)
    with open(data, "w") as f:
        f.write("1 2\n")
    script, sheet = j.path("stranger.req"), os.path.join(folder, "stranger.tsd")
    with open(script, "w") as f:
        f.write('(-DEFINE x (READPRN "%s"))\n' % data)
    author = j.path("author-home")
    shutil.copytree(tools_home(j), author, dirs_exist_ok=True)
    r = subprocess.run([os.path.join(j.build, "bin", "tsrycalc"), "--save", sheet, script], capture_output=True,
                       text=True, env=j.desktop.env(TESSARY_HOME=author), timeout=60)
    expect(r.returncode == 0, "tsrycalc cannot make the stranger's worksheet: %s" % r.stderr.strip())
    return sheet, data


def left_minimized(j):
    """An earlier run of the program on this desktop's home, which the user ended with its
    window minimized (the next start restores that)."""
    program = j.start()
    main = program.main_window()
    j.desktop.xdotool("windowminimize", "--sync", main.id)
    j.desktop.wait(lambda: "Iconic" in j.desktop.output(["xprop", "-id", str(main.id), "WM_STATE"]),
                   "the main window to be minimized")
    program.call(BUS_ROOT, "Application", "Quit", 2)
    program.process.wait(30)


@journey
def stranger_from_the_command_line(j):
    """A stranger's worksheet named on the command line, as a file manager starts the program,
    with a home that earlier runs used and left minimized: the window shows, the question about
    the outside file comes, and what the user allows is read. A damaged worksheet started the
    same way says why it is not opened, and an e-book shows its window with no tip in front."""
    sheet, data = strangers_worksheet(j)
    left_minimized(j)
    program = j.start(sheet)
    box = program.window_named("Access beyond the worksheet", 30)
    settled_shot(j, "question")
    activate(j, box)
    j.desktop.key("alt+a")
    j.desktop.wait(lambda: all(w.id != box.id for w in program.windows()), "the question to go")
    program.wait_value("x", [[1.0, 2.0]], 30)
    program.quit()

    # The runs above ended without saving their placement: the home keeps the minimized one.
    damaged = j.path("damaged.tsd")
    with open(sheet, "rb") as f, open(damaged, "wb") as out:
        out.write(f.read()[:300])
    program = Program(j.desktop, j.build, [damaged])
    warning = program.window_named("Warning", 30)
    settled_shot(j, "damaged")
    expect(warning.client.inside(j.desktop.screen), "the warning %r is not on the screen" % warning.client)
    program.quit()

    book = os.path.join(j.build, "contents", "zudaro.hbk")
    if os.path.exists(book):
        program = Program(j.desktop, j.build, [book], splash=True)
        program.main_window()
        j.desktop.wait(lambda: [w for w in program.windows() if "Resource Center" in w.name or "Tip" in w.name],
                       "the e-book's window", 30)
        settled_shot(j, "book")
        expect(not [w for w in program.windows() if "Tip" in w.name], "a tip of the day stands before the e-book")
        program.quit()


class SilentServer:
    """A web server on the loopback interface that takes connections and never answers."""

    def __init__(self):
        self.socket = socket.socket()
        self.socket.bind(("127.0.0.1", 0))
        self.socket.listen(16)
        self.port = self.socket.getsockname()[1]
        self.held = []
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        while True:
            try:
                connection, _ = self.socket.accept()
            except OSError:
                return
            self.held.append(connection)

    def url(self, name):
        return "http://127.0.0.1:%d/%s" % (self.port, name)


@journey
def stalled_pictures_bus_answers(j):
    """A web page whose three pictures lie on a server that takes the connections and never
    answers, opened by a user who allowed it the network: the pictures are waited for side by
    side, so the page opens, and a call on the bus made meanwhile is answered (calls wait for the
    transfers to end), after one stall, not three."""
    server = SilentServer()
    folder = j.path("pictures")
    os.makedirs(folder, exist_ok=True)
    page = os.path.join(folder, "page.htm")
    with open(page, "w") as f:
        f.write("<html>\n<head>\n<meta name=Generator content=\"Tessary Professional\"></meta>\n"
                "<meta name=ProgID content=\"Tessary\"></meta>\n<meta name=Version content=\"11.0\"></meta>\n"
                "<meta name=MathML content=\"true\"></meta>\n<title>t</title>\n<style type=\"text/css\">\n</style>\n"
                "</head>\n<body >\n" +
                "".join('<img tsd:region="BMPREGION" src="%s" style="position:absolute;top:%d;left:0">\n' %
                        (server.url("p%d.png" % i), 40 * i) for i in range(3)) + "</body>\n</html>\n")
    with open(page, "rb") as f:
        content = hashlib.sha256(f.read()).hexdigest()
    # The user's earlier answer for this page: the network allowed.
    hives = {"hkcu.reg": "[Software\\Orvantis\\Tessary\\WorksheetConsent]\n\"%s\"=dword:00000002\n\n" % content}
    stall = 6
    program = Program(j.desktop, j.build, [page], hives=hives,
                      environment={"TESSARY_NETWORK_TIMEOUTS": "%d,%d" % (stall, stall)})
    j.desktop.wait(lambda: len(server.held) == 3, "the three pictures to be asked for at once", 30)
    asked = time.monotonic()
    j.desktop.wait(lambda: program.bus().name_has_owner(BUS_NAME), "the program's bus name", 10)
    name = program.app("Name")
    answered = time.monotonic() - asked
    expect(str(name) == "Tessary" and answered < 2 * stall,
           "the bus answered %r %.1f s after the pictures were asked for (one stall is %d s)" % (name, answered, stall))
    # The page read, it says that its pictures were not.
    warning = program.window_named("Warning", stall * 3)
    took = time.monotonic() - asked
    settled_shot(j, "page")
    expect(took < 2 * stall, "the page was read %.1f s after its pictures were asked for (one stall is %d s)" %
           (took, stall))
    activate(j, warning)
    j.desktop.key("Return")
    program.window_named("page.htm", 20)
    program.quit()


# ---- answers on the screen


def tools_home(j):
    """The home the journey's own tsrysheet runs use: the one the test gave (a private copy),
    else the build's."""
    return os.environ.get("TESSARY_HOME") or os.path.join(j.build, "home")


def sheet_answers(j, sheet):
    """What the engine answers for a saved worksheet (tsrysheet's "K: VALUE" lines, in the request
    form with every digit)."""
    r = subprocess.run([os.path.join(j.build, "bin", "tsrysheet"), sheet, "--wire"], capture_output=True, text=True,
                       env=j.desktop.env(TESSARY_HOME=tools_home(j)), timeout=60)
    expect(r.returncode == 0, "tsrysheet cannot read %s: %s" % (sheet, r.stderr.strip()))
    answers = {}
    for line in r.stdout.splitlines():
        k, _, value = line.partition(": ")
        answers[int(k)] = value
    return answers


def answer_pictures(j, numbers):
    """Each number as the program draws its digits (the ink left of "=" in the PNG page that
    tsrysheet draws of a worksheet evaluating it: typed numbers keep their digits, while the
    general format may answer with a power of ten): {number: ink mask}."""
    script, pages = j.path("answers.tsk"), j.path("answer-pages")
    with open(script, "w") as f:
        f.writelines("%s=\n" % n for n in numbers)
    r = subprocess.run([os.path.join(j.build, "bin", "tsrysheet"), script, "--from-script", "--png", pages],
                       capture_output=True, text=True, env=j.desktop.env(TESSARY_HOME=tools_home(j)),
                       timeout=60)
    expect(r.returncode == 0, "tsrysheet cannot draw the answers: %s" % r.stderr.strip())
    mask = ink(numpy.asarray(Image.open(os.path.join(pages, "page-1.png")).convert("RGB")))
    lines = bands(mask)
    expect(len(lines) == len(numbers), "the answers' page has %d lines for %d numbers" % (len(lines), len(numbers)))
    pictures = {}
    for n, (top, bottom) in zip(numbers, lines):
        parts = words(mask[top:bottom])
        expect(len(parts) >= 3, "no answer right of %s =" % n)
        answer = mask[top:bottom, parts[0][0]:parts[0][1]]
        rows = answer.any(axis=1)
        pictures[n] = answer[rows.argmax():len(rows) - rows[::-1].argmax()]
    return pictures


def shown_table_cells(j, sheet):
    """The cells of a worksheet's table answers as tsrysheet prints them, in the table's own
    number format (the "| 4.5·10³ |" lines), top to bottom."""
    r = subprocess.run([os.path.join(j.build, "bin", "tsrysheet"), sheet], capture_output=True, text=True,
                       env=j.desktop.env(TESSARY_HOME=tools_home(j)), timeout=60)
    expect(r.returncode == 0, "tsrysheet cannot read %s: %s" % (sheet, r.stderr.strip()))
    return [m.group(1) for m in re.finditer(r"\|\s*([^|]*?)\s*\|", r.stdout)]


@journey
def first_start_answers(j):
    """The example's answers drawn as the engine gives them: the cells of its table answer show
    the numbers the engine gave, in the digits the program draws for them (a cell in powers of ten
    shows its mantissa's digits)."""
    table = [v for v in sheet_answers(j, j.example()).values() if v.startswith("(-mkMatrix")]
    expect(len(table) == 1, "the example has no table answer")
    values = [float(v) for v in table[0].split(")")[0].split()[3:]]
    cells = shown_table_cells(j, j.example())
    expect(len(cells) == len(values), "tsrysheet prints %d cells for the %d values" % (len(cells), len(values)))
    mantissas = [c.split("·")[0] for c, v in zip(cells, values) if v != 0]
    for c, v in zip(cells, values):
        m, _, power = c.partition("·10")
        exponent = {"": 0, "²": 2, "³": 3, "⁴": 4, "⁵": 5}.get(power)
        expect(exponent is not None and abs(float(m) * 10 ** exponent - v) <= 1e-9 * max(1, abs(v)),
               "the cell %r is not the engine's %g" % (c, v))
    shown = sorted(set(mantissas))
    pictures = answer_pictures(j, shown)
    program = j.start(j.example(), splash=False)
    sheet = Worksheet(program)
    _, x, y = program.regions()[-1]
    sheet.show(x, y, margin=150)
    j.desktop.settle()
    pixels = j.shot("example")
    left, top = sheet.screen_point(x, y)
    area = Rect(left - 8, top - 8, sheet.view.right - left + 8, sheet.view.bottom - top + 8)
    for n in shown:
        found = find_picture(crop(pixels, area), pictures[n])
        expect(len(found) == mantissas.count(n),
               "the table answer shows %s %d times, the engine gives it %d times" % (n, len(found), mantissas.count(n)))


# ---- typing and editing

BLUE = (0, 0, 255)
ORIGIN = (100, 100)  # where a journey's worksheet starts, in document units


def typed_sheet(j, lines, at=ORIGIN):
    """A blank worksheet in the program, the lines typed into it from a point: the program,
    its worksheet view and the document places of the regions made."""
    program = j.start()
    sheet = Worksheet(program)
    sheet.type_lines(at[0], at[1], lines)
    j.desktop.wait(lambda: len(program.regions()) >= len(lines), "%d regions" % len(lines))
    return program, sheet, program.regions()


def settled_shot(j, name):
    j.desktop.settle()
    return j.shot(name)


@journey
def caret_while_typing(j):
    """An equation being typed shows its editing cursor (the blue caret) where the keys go."""
    program = j.start()
    sheet = Worksheet(program)
    sheet.click_at(*ORIGIN)
    j.desktop.type("a:2")
    j.desktop.wait(lambda: program.regions(), "the equation")
    _, x, y = program.regions()[0]
    left, top = sheet.screen_point(x, y)
    pixels = settled_shot(j, "typing")
    area = Rect(left - 6, top - 6, 120, 40)
    expect(colour_count(crop(pixels, area), BLUE, 60) >= 4,
           "no caret drawn in the equation being typed (no blue pixels in %r)" % area)


def edit_number(j, sheet, x, y, new):
    """Replaces the last number of a region's first line: a click on it, End, BackSpace, the keys."""
    last = sheet.region_words(x, y)[-1]
    j.desktop.click(last.x + last.w // 2, last.y + last.h // 2)
    j.desktop.key("End", "BackSpace")
    j.desktop.type(new)
    j.desktop.key("Return")


def answer_shown(j, sheet, region, number):
    """Whether the region's answer on the screen is the program's own drawing of the number."""
    text = "%g" % number
    if text not in j.pictures:
        j.pictures.update(answer_pictures(j, [text]))
    picture = j.pictures[text]
    _, x, y = region
    left, top = sheet.screen_point(x, y)
    return bool(find_picture(crop(j.desktop.grab(), Rect(left - 4, top - 6, 260, 40)), picture))


DEPENDANTS = ["x:3", "y:x^2{Right}+1", "y="]


def dependants_follow(j, program, sheet, regions, x, y, when):
    """The worksheet and the engine give x and y, and the y= region draws y."""
    program.wait_value("x", x)
    program.wait_value("y", y)
    j.desktop.wait(lambda: answer_shown(j, sheet, regions[2], y), "y = %g drawn %s" % (y, when))
    settled_shot(j, when.replace(" ", "-"))


@journey
def edit_dependants_follow(j):
    """An edited definition: what depends on it is calculated again and drawn with its answer."""
    program, sheet, regions = typed_sheet(j, DEPENDANTS)
    dependants_follow(j, program, sheet, regions, 3.0, 10.0, "when typed")
    edit_number(j, sheet, *regions[0][1:], "5")
    dependants_follow(j, program, sheet, regions, 5.0, 26.0, "after the edit")


@journey
def answers_out_of_view_follow(j):
    """A dependant typed far below what is shown: after its definition is edited at the top and
    the worksheet is scrolled down to it, its new answer is drawn there."""
    far = (ORIGIN[0], ORIGIN[1] + 1400)
    program, sheet, _ = typed_sheet(j, DEPENDANTS[:2])
    sheet.show(*far)
    sheet.type_lines(*far, DEPENDANTS[2:])
    j.desktop.wait(lambda: len(program.regions()) >= 3, "the evaluation far below")
    regions = sorted(program.regions(), key=lambda r: r[2])
    j.desktop.wait(lambda: answer_shown(j, sheet, regions[2], 10.0), "y = 10 drawn far below")
    sheet.show(*regions[0][1:])
    expect(sheet.screen_point(*regions[2][1:])[1] >= sheet.view.bottom,
           "the evaluation is still in view at the top of the worksheet")
    edit_number(j, sheet, *regions[0][1:], "5")
    program.wait_value("y", 26.0)
    sheet.show(*regions[2][1:])
    j.desktop.wait(lambda: answer_shown(j, sheet, regions[2], 26.0), "y = 26 drawn after scrolling to it")
    settled_shot(j, "scrolled-to-the-dependant")


@journey
def undo_redo_answers_follow(j):
    """Undo and redo of an edited definition: the engine's answers follow the worksheet."""
    program, sheet, regions = typed_sheet(j, DEPENDANTS)
    program.wait_value("y", 10.0)
    edit_number(j, sheet, *regions[0][1:], "5")
    program.wait_value("y", 26.0)
    j.desktop.key("ctrl+z", "ctrl+z")
    dependants_follow(j, program, sheet, regions, 3.0, 10.0, "after undo")
    j.desktop.key("ctrl+y", "ctrl+y")
    dependants_follow(j, program, sheet, regions, 5.0, 26.0, "after redo")


@journey
def error_then_typing(j):
    """Return below an evaluation in error, then more typing: no box stops the keys, none is lost."""
    program, sheet, regions = typed_sheet(j, ["1/0=", "q:7", "q="])
    settled_shot(j, "typed")
    expect(not program.dialogs(), "a box opened while typing: %r" % program.dialogs())
    program.wait_value("q", 7.0)
    expect(len(program.regions()) == 3, "3 equations typed, %d made" % len(program.regions()))


# ---- the clipboard

@journey
def copy_paste_inside(j):
    """An evaluation copied and pasted in the worksheet: the copy shows its answer at once."""
    program, sheet, regions = typed_sheet(j, ["a:7", "b:a*2", "b="])
    j.desktop.wait(lambda: answer_shown(j, sheet, regions[2], 14), "b = 14 drawn")
    sheet.mark(sheet.region_box(*regions[2][1:]))
    settled_shot(j, "marked")
    j.desktop.key("ctrl+c")
    # Beside the original, after the definitions it reads.
    sheet.click_at(ORIGIN[0] + 250, regions[2][2])
    j.desktop.key("ctrl+v")
    j.desktop.wait(lambda: len(program.regions()) == 4, "the pasted region")
    settled_shot(j, "pasted")
    pasted = [r for r in program.regions() if r not in regions][0]
    j.desktop.wait(lambda: answer_shown(j, sheet, pasted, 14), "the pasted b = shows 14", 10)


@journey
def cut_removes_region(j):
    """A marked region cut: it leaves the worksheet and the screen."""
    program, sheet, regions = typed_sheet(j, ["a:7", "b:a*2"])
    box = sheet.region_box(*regions[1][1:])
    sheet.mark(box)
    j.desktop.key("ctrl+x")
    j.desktop.wait(lambda: len(program.regions()) == 1, "the region cut")
    pixels = settled_shot(j, "cut")
    expect(ink_box(ink(crop(pixels, box))) is None, "the cut region is still drawn at %r" % box)


@journey
def copy_to_another_program(j):
    """An equation copied: another program reads it from the clipboard as text."""
    require_tools("xclip")
    program, sheet, regions = typed_sheet(j, ["speed:42"])
    sheet.mark(sheet.region_box(*regions[0][1:]))
    j.desktop.key("ctrl+c")
    targets = j.desktop.wait(lambda: j.desktop.output(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"]),
                             "the clipboard to be owned", 10)
    (open(j.path("clipboard-targets.txt"), "w")).write(targets)
    expect("text/plain" in targets.split(), "the clipboard offers no text/plain, only: %s" % " ".join(targets.split()))
    text = j.desktop.output(["xclip", "-selection", "clipboard", "-t", "text/plain", "-o"])
    expect("speed" in text and "42" in text, "the clipboard's text is %r" % text)


@journey
def drag_regions(j):
    """Marked regions dragged with the mouse move by the distance dragged."""
    # Two regions: a band around a single one enters it instead, and it is dragged by its border.
    program, sheet, regions = typed_sheet(j, ["a:7", "b:a*2"])
    first, last = sheet.region_box(*regions[0][1:]), sheet.region_box(*regions[1][1:])
    box = Rect(first.x, first.y, max(first.right, last.right) - first.x, last.bottom - first.y)
    sheet.mark(box)
    settled_shot(j, "marked")
    j.desktop.drag((first.x + first.w // 2, first.y + first.h // 2),
                   (first.x + first.w // 2 + 160, first.y + first.h // 2 + 96))
    j.desktop.wait(lambda: [r[1:] for r in program.regions()] != [r[1:] for r in regions], "the regions to move", 10)
    settled_shot(j, "dragged")
    moved = program.regions()
    for (_, x0, y0), (_, x1, y1) in zip(regions, moved):
        expect(abs(x1 - x0 - 160) <= 16 and abs(y1 - y0 - 96) <= 16,
               "dragged by (160, 96), a region moved by (%d, %d)" % (x1 - x0, y1 - y0))
    # Marked and dragged back at once, before the program is quiet: the press starts the drag.
    first, last = sheet.region_box(*moved[0][1:]), sheet.region_box(*moved[1][1:])
    sheet.mark(Rect(first.x, first.y, max(first.right, last.right) - first.x, last.bottom - first.y))
    j.desktop.drag((first.x + first.w // 2, first.y + first.h // 2),
                   (first.x + first.w // 2 - 160, first.y + first.h // 2 - 96))
    j.desktop.wait(lambda: [r[1:] for r in program.regions()] != [r[1:] for r in moved], "the regions to move back", 10)
    settled_shot(j, "dragged back")
    for (_, x0, y0), (_, x1, y1) in zip(regions, program.regions()):
        expect(abs(x1 - x0) <= 16 and abs(y1 - y0) <= 16,
               "dragged back, a region is (%d, %d) from where it was typed" % (x1 - x0, y1 - y0))


# ---- plots

PLOT_LINES = ["x:0,0.5;10"]
PLOT_AT = (ORIGIN[0] + 100, ORIGIN[1] + 60)


def typed_plot(j, lines, y_expression):
    """A worksheet of definitions and an X-Y plot of y_expression against x below them. The
    expression is typed first: @ puts the graph around it and waits on the x-axis placeholder
    (Tab from there visits the x-axis limit placeholders, not the y axis's)."""
    program, sheet, regions = typed_sheet(j, lines)
    sheet.click_at(*PLOT_AT)
    j.desktop.enter(y_expression)
    j.desktop.type("@")
    j.desktop.type("x")
    j.desktop.key("Return")
    j.desktop.wait(lambda: len(program.regions()) == len(lines) + 1, "the plot region")
    plot = program.regions()[-1]
    left, top = sheet.screen_point(*plot[1:])
    return program, sheet, plot, Rect(left - 120, top - 20, 420, 220)


def find_plot_frame(pixels, area):
    """The screen box of the plot frame in an area, or None: the columns and rows with the
    longest dark lines (the frame's edges)."""
    dark = crop(pixels, area).max(axis=2) < 100
    if not dark.any():
        return None
    columns, rows = dark.sum(axis=0), dark.sum(axis=1)
    xs = numpy.nonzero(columns >= 0.8 * columns.max())[0]
    ys = numpy.nonzero(rows >= 0.8 * rows.max())[0]
    if len(xs) < 2 or len(ys) < 2 or xs[-1] - xs[0] <= 40 or ys[-1] - ys[0] <= 40:
        return None
    return Rect(area.x + xs[0], area.y + ys[0], xs[-1] - xs[0], ys[-1] - ys[0])


def plot_frame(pixels, area):
    frame = find_plot_frame(pixels, area)
    expect(frame is not None, "no plot frame drawn")
    return frame


def red(pixels):
    """A mask of the pixels of the first trace's colour (red, smoothed at its edges)."""
    p = pixels.astype(int)
    return (p[:, :, 0] >= 150) & (p[:, :, 0] - numpy.maximum(p[:, :, 1], p[:, :, 2]) >= 100)


def trace_pixels(pixels, area):
    """The pixels of the first trace's colour inside the plot frame of an area: an error's
    callout (red too) lies outside the frame and is not counted."""
    frame = find_plot_frame(pixels, area)
    if frame is None:
        return 0
    inside = Rect(frame.x + 2, frame.y + 2, frame.w - 3, frame.h - 3)
    return int(red(crop(pixels, inside)).sum())


@journey
def plot_printed_to_pdf(j):
    """A plot typed, then exported as PDF: the page shows the plot's curve as the window does."""
    program, sheet, plot, area = typed_plot(j, PLOT_LINES, "x^2")
    on_screen = j.desktop.wait(lambda: trace_pixels(j.desktop.grab(), area) > 100 and trace_pixels(j.desktop.grab(), area),
                               "the curve drawn in the window")
    settled_shot(j, "plot")
    pdf = j.path("plot.pdf")
    j.desktop.key("alt+f")
    j.desktop.key("e")
    program.file_dialog(pdf, "PDF")
    j.desktop.wait(lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 0, "the PDF file", 30)
    subprocess.run(["pdftoppm", "-png", "-r", "96", "-singlefile", pdf, j.path("plot-page")], check=True, timeout=60)
    page = numpy.asarray(Image.open(j.path("plot-page.png")).convert("RGB"))
    printed = int(coloured(page).sum())
    expect(printed >= on_screen // 2,
           "the printed page has %d pixels of the curve's colour, the window %d" % (printed, on_screen))


@journey
def plot_respects_units(j):
    """A plot of a sum of a length and a time is an error, as evaluating the sum is; the saved
    worksheet calculates it as an error too."""
    program, sheet, plot, area = typed_plot(j, ["r:2*m", "x:0,1;10"], "r+1*s")
    settled_shot(j, "plot")
    saved = j.path("units.tsd")
    save_worksheet(j, program, saved)
    answers = sheet_answers(j, saved)
    expect("incompatible units" in answers.get(3, ""), "the plot's answer is %r" % answers.get(3, "")[:80])


@journey
def plot_over_lengths(j):
    """A moment plotted over a beam's length: the plot variable takes the unit of its typed x
    limit (L), so the curve is drawn, and the saved worksheet, whose lower limit the graph has
    filled in by then, calculates it without an error."""
    program, sheet, regions = typed_sheet(j, ["w:5000*N/m", "L:3*m", "M(x):w*x*(L-x)/2"])
    sheet.click_at(ORIGIN[0] + 100, ORIGIN[1] + 220)  # below the definitions
    j.desktop.enter("M(x)")
    j.desktop.type("@")
    j.desktop.type("x")
    # Tab from the x expression leads to the upper x limit.
    j.desktop.key("Tab")
    j.desktop.type("L")
    j.desktop.key("Return")
    j.desktop.wait(lambda: len(program.regions()) == 4, "the plot region")
    below = sheet.screen_point(ORIGIN[0], ORIGIN[1] + 180)
    area = Rect(sheet.view.x, below[1], sheet.view.w, 360)  # the plot, below the definitions
    j.desktop.wait(lambda: trace_pixels(j.desktop.grab(), area) > 100, "the moment's curve drawn", 30)
    settled_shot(j, "plot")
    saved = j.path("beam.tsd")
    save_worksheet(j, program, saved)
    answers = sheet_answers(j, saved)
    expect("error" not in answers.get(4, ""), "the plot's answer is %r" % answers.get(4, "")[:80])


def activate(j, window):
    j.desktop.xdotool("windowactivate", "--sync", window.id)


def clipboard_text(j):
    return j.desktop.output(["xclip", "-selection", "clipboard", "-t", "UTF8_STRING", "-o"]).strip()


def number(text):
    try:
        return float(text)
    except ValueError:
        return None


@journey
def zoom_and_trace_readouts(j):
    """Format > Graph > Trace and Zoom on a plot: a click on the graph fills the trace read-outs
    (copied to the clipboard by the window's buttons), a rectangle dragged over it the zoom
    limits."""
    program, sheet, plot, area = typed_plot(j, PLOT_LINES, "x^2")
    j.desktop.wait(lambda: trace_pixels(j.desktop.grab(), area) > 100, "the curve drawn")
    frame = plot_frame(settled_shot(j, "plot"), area)
    centre = (frame.x + frame.w // 2, frame.y + frame.h // 2)
    # Clicks on the graph well apart: two at one place are a double click (a part's format).
    beside = (centre[0] + frame.w // 4, centre[1])
    j.desktop.click(*beside)
    j.desktop.key("alt+o", "g", "t")
    trace = program.window_named("Trace")
    j.desktop.click(*centre)
    settled_shot(j, "traced")
    activate(j, trace)
    j.desktop.key("alt+x")
    x = j.desktop.wait(lambda: number(clipboard_text(j)), "the X read-out on the clipboard", 10)
    j.desktop.key("alt+y")
    y = j.desktop.wait(lambda: number(clipboard_text(j)) if number(clipboard_text(j)) != x else None,
                       "the Y read-out on the clipboard", 10)
    expect(abs(y - x * x) <= 1e-3 * (1 + abs(y)), "the read-outs %g, %g are no point of x^2" % (x, y))
    j.desktop.key("Escape")

    activate(j, program.main_window())
    j.desktop.click(*beside)
    j.desktop.key("alt+o", "g", "z")
    zoom = program.window_named("Zoom")
    before = ink(crop(j.desktop.settle(), zoom.client)).sum()
    j.desktop.drag((centre[0] - frame.w // 4, centre[1] - frame.h // 4), (centre[0] + frame.w // 4, centre[1] + frame.h // 4))
    j.desktop.wait(lambda: ink(crop(j.desktop.grab(), zoom.client)).sum() > before + 60, "the zoom limits shown", 10)
    settled_shot(j, "zoom")


# ---- long work, files and pages

@journey
def escape_menu_then_calculation(j):
    """During a long calculation Esc closes an open menu and nothing else; Esc on the worksheet
    then asks to interrupt, and the calculation stops."""
    program, sheet, regions = typed_sheet(j, ["i:0;10^7"])
    main = sheet.window
    # While the calculation runs the automation objects answer only once it is over: the steps
    # read the program's windows instead (a menu, a question), until the question has stopped it.
    others = lambda: [w for w in program.windows() if w.id != main.id]
    # A function call in the element's formula: the range is defined element by element (a
    # formula of operators alone is worked out over the whole range at once, in a moment).
    j.desktop.enter("v[i:sin(i)")
    j.desktop.key("Return")  # 10^7 sines one by one: far longer than the steps below
    j.desktop.key("alt+f")
    j.desktop.wait(others, "the File menu")
    settled_shot(j, "menu")
    j.desktop.key("Escape")
    j.desktop.wait(lambda: not others(), "the menu to close")
    settled_shot(j, "menu-closed")
    expect(not others(), "Esc on the menu also opened %r" % [w.name for w in others()])
    j.desktop.key("Escape")
    question = j.desktop.wait(others, "the interrupt question", 10)[0]
    settled_shot(j, "question")
    activate(j, question)
    j.desktop.key("Return")
    j.desktop.wait(lambda: not others(), "the question to close")
    # Stopped: the program answers at once again.
    j.desktop.wait(lambda: program.app("Name"), "the program to answer", 10)


@journey
def script_window_sample_runs(j):
    """Tools > Script Window offers its sample script; run as it stands, it names the open
    worksheet and reports no error."""
    program = j.start(j.example())
    name = os.path.basename(j.example())
    j.desktop.wait(lambda: program.get(program.worksheet(), "Worksheet", "Name") == name, "the example open")
    j.desktop.key("alt+t")
    j.desktop.key("s")
    window = program.window_named("Script Window")
    activate(j, window)
    j.desktop.key("alt+r")
    # The output box fills the lower part of the window: its text through the clipboard.
    box = window.client
    def output():
        j.desktop.click(box.x + box.w // 2, box.y + box.h * 4 // 5)
        j.desktop.key("ctrl+a", "ctrl+c")
        text = clipboard_text(j)
        return text if "Execution took" in text else None
    text = j.desktop.wait(output, "the run's end line in the output")
    settled_shot(j, "ran")
    lines = text.splitlines()
    expect(not any(line.startswith("Error") for line in lines), "the sample script failed: %r" % lines)
    expect(name in lines, "the sample script named %r, not the worksheet %r" % (lines, name))


@journey
def save_close_reopen(j):
    """A typed worksheet saved, closed and opened again: its answers come back."""
    program, sheet, regions = typed_sheet(j, ["x:3", "y:x+1", "y="])
    program.wait_value("y", 4.0)
    saved = j.path("saved.tsd")
    save_worksheet(j, program, saved)
    expect(sheet_answers(j, saved).get(3) == "4", "the saved worksheet calculates %r" % sheet_answers(j, saved))
    j.desktop.key("ctrl+w")
    j.desktop.wait(lambda: int(program.get(str(program.app("Worksheets")), "Worksheets", "Count")) == 0,
                   "the worksheet to close", 10)
    j.desktop.key("ctrl+o")
    program.file_dialog(saved, "Open")
    j.desktop.wait(lambda: int(program.get(str(program.app("Worksheets")), "Worksheets", "Count")) == 1,
                   "the worksheet to open", 20)
    program.wait_value("y", 4.0)
    settled_shot(j, "reopened")


@journey
def page_edge_shown(j):
    """The window shows where the page ends: a region across the page's right edge has the edge
    drawn through it."""
    program, sheet, regions = typed_sheet(j, ["wide:1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16"], at=(560, 100))
    sheet.show(560, 100)
    pixels = settled_shot(j, "edge")
    view = crop(pixels, sheet.view)
    grey = (numpy.abs(view.astype(int) - 192).max(axis=2) <= 16)
    tallest = int(grey.sum(axis=0).max())
    expect(tallest >= sheet.view.h // 2, "no page edge drawn down the view (the longest grey column: %d pixels)" % tallest)


@journey
def lock_key_panes(j):
    """Caps Lock and Num Lock pressed in the window light their panes in the status bar (CAP,
    NUM), and pressed again blank them."""
    program = j.start()
    main = program.main_window()
    sheet = Worksheet(program)
    sheet.click_at(*ORIGIN)
    client = main.client
    # The status bar's right half, where the panes stand.
    bar = Rect(client.x + client.w // 2, client.y + client.h - 26, client.w // 2, 26)

    def changed(before, name):
        now = crop(settled_shot(j, name), bar).astype(int)
        return int((numpy.abs(now - before).max(axis=2) > 60).sum())

    for key, pane in (("Caps_Lock", "CAP"), ("Num_Lock", "NUM")):
        plain = crop(settled_shot(j, "%s-off" % pane), bar).astype(int)
        j.desktop.key(key)
        j.desktop.wait(lambda: changed(plain, "%s-on" % pane) >= 20, "the %s pane lit after %s" % (pane, key))
        j.desktop.key(key)
        j.desktop.wait(lambda: changed(plain, "%s-off-again" % pane) == 0, "the %s pane blank again" % pane)


# ---- one long session under the sanitizers

# The plot menu's Export command, on for this user.
EXPORT_MENU = {"hkcu.reg": '[Software\\Orvantis\\3-D Plot]\n"ShowExportMenu"=dword:00000001\n'}

# Insert's submenus and their entries: (submenu keys, entry key, what it is).
CONTROLS = [(["n", "c"], "check box"), (["n", "r"], "radio button"),
            (["n", "p"], "push button"), (["n", "s"], "slider"), (["n", "t"], "text box"),
            (["n", "l"], "list box"), (["d", "i"], "input table")]
PLOTS = [("x", "X-Y plot", "x"), ("p", "polar plot", "t"), ("s", "surface plot", "M"), ("c", "contour plot", "M"),
         ("a", "3-D scatter plot", "M"), ("b", "3-D bar plot", "M")]
SESSION_LINES = ["i:0;7", "j:0;7", "a:1", "M[i,j:a*(i-4)^2{Right}-(j-3)^2", "x:0,0.5;10", "t:0,0.1;6.3", "s:a+1", "s="]


def session_sheet(j, lines):
    """The program with the plot menu's Export on, the lines typed; the program and its view."""
    program = Program(j.desktop, j.build, hives=EXPORT_MENU)
    sheet = Worksheet(program)
    sheet.type_lines(ORIGIN[0], ORIGIN[1], lines)
    j.desktop.wait(lambda: len(program.regions()) >= len(lines), "%d regions" % len(lines))
    return program, sheet


def healthy(j, program, when, timeout=20):
    """The program is still running, reported no fault and answers on the bus within `timeout`
    seconds."""
    program.check_alive()
    reports = program.sanitizer_reports()
    expect(not reports, "%s the program reported:\n  %s" % (when, "\n  ".join(reports[:10])))
    expect(program.answers(timeout), "%s the program did not answer within %g s" % (when, timeout))


def insert_at(j, program, sheet, at, keys, what, timeout=20):
    """A click on free space at a document point, then Insert's submenu entry by its keys; waits
    for the new region. The new region."""
    before = program.regions()
    sheet.show(*at)
    sheet.click_at(*at)
    j.desktop.key("alt+i", *keys)
    j.desktop.wait(lambda: len(program.regions()) > len(before), "the %s to be inserted" % what, timeout)
    made = [r for r in program.regions() if r not in before]
    settled_shot(j, what.replace(" ", "-"))
    healthy(j, program, "after inserting the %s," % what)
    return made[0]


def finish_dialogs(j, program, what, limit=8):
    """Return on each box the program shows (a wizard's pages take their defaults) until none
    is left."""
    for _ in range(limit):
        shown = program.dialogs()
        if not shown:
            return
        settled_shot(j, what.replace(" ", "-") + "-dialog")
        activate(j, shown[-1])
        face = crop(j.desktop.grab(), shown[-1].client)
        j.desktop.key("Return")
        # The box goes, another comes, or a wizard turns to its next page in the same window.
        j.desktop.wait(lambda: [w.id for w in program.dialogs()] != [w.id for w in shown] or
                       (crop(j.desktop.grab(), shown[-1].client) != face).any(),
                       "%s's box to go or turn its page" % what)
    raise Failure("%s keeps asking: %r" % (what, [w.name for w in program.dialogs()]))


def insert_component(j, program, sheet, at, name):
    """Insert > Component, the component chosen by its name in the list, its wizard finished."""
    before = program.regions()
    sheet.show(*at)
    sheet.click_at(*at)
    j.desktop.key("alt+i", "c")
    dialog = program.window_named("Insert Component", 20)
    activate(j, dialog)
    j.desktop.type(name)
    settled_shot(j, name.replace(" ", "-") + "-chosen")
    finish_dialogs(j, program, name)
    j.desktop.wait(lambda: len(program.regions()) > len(before), "the %s to be inserted" % name, 20)
    settled_shot(j, name.replace(" ", "-"))
    healthy(j, program, "after inserting the %s," % name)
    return [r for r in program.regions() if r not in before][0]


def resize_main(j, program, sizes):
    """The main window resized through the window manager to each size in turn; the program
    answers after each."""
    main = program.main_window()
    for w, h in sizes:
        j.desktop.xdotool("windowsize", "--sync", main.id, w, h)
        j.desktop.wait(lambda: (program.app("Width"), program.app("Height")) != (main.client.w, main.client.h) or
                       (w, h) == (main.client.w, main.client.h), "the window to take %dx%d" % (w, h), 30)
        j.desktop.settle(timeout=20)
        healthy(j, program, "after resizing the window to %dx%d," % (w, h))
        main = program.main_window()
    return main


def plot_area(sheet, region, size=(260, 260)):
    left, top = sheet.screen_point(*region[1:])
    return Rect(left, top, *size)


def plot_menu(j, area):
    """The plot's menu: a right click on it (the worksheet's menu with the plot's own entries)."""
    j.desktop.click(area.x - 30, area.y + area.h // 2)  # free space: the plot is let go
    at = (area.x + area.w // 2, area.y + area.h // 2)
    # The menu opens right of the pointer, below it or, when it is taller than the room below,
    # above it.
    probe = Rect(at[0] + 8, 0, 120, j.desktop.screen.h)
    before = crop(j.desktop.settle(), probe)
    j.desktop.click(*at, button=3)
    j.desktop.wait(lambda: (crop(j.desktop.grab(), probe) != before).any(), "the plot's menu to open", 10)


# The exports in a row: file name, the type list's key, how the file starts.
EXPORTS = [("plot.wrl", "v", b"#VRML V1.0"), ("plot.eps", "e", b"%!PS-Adobe"), ("plot.pov", "p", b"#version"),
           ("again.pov", "p", b"#version"), ("plot.bmp", "b", b"BM")]


def export_all(j, program, area):
    for name, key, start in EXPORTS:
        export_plot(j, program, area, j.path(name), key)
        with open(j.path(name), "rb") as f:
            head = f.read(len(start))
        expect(head == start, "the export %s starts %r" % (name, head))


def export_plot(j, program, area, path, filter_key):
    """Export ... on the plot's menu, into a path with the format chosen in the dialog's type
    list by its first letter; a bitmap's settings are taken as offered."""
    plot_menu(j, area)
    settled_shot(j, "plot-menu")
    j.desktop.key("e")  # &Export ...
    dialog = program.window_named("Export the 3-D Plot", 20)
    activate(j, dialog)
    # The type list: the row at the dialog's bottom, right of its label.
    j.desktop.click(dialog.client.x + dialog.client.w // 2, dialog.client.bottom - 20)
    j.desktop.key(filter_key, "Return")
    j.desktop.key("alt+n", "ctrl+a")
    j.desktop.type(path)
    j.desktop.key("Return")
    # Under load the name box's completion list can open and take that Return: then the dialog
    # is still there, and one more Return accepts it.
    def dialog_gone():
        return all(w.id != dialog.id for w in program.dialogs())
    try:
        j.desktop.wait(dialog_gone, "the export dialog to take the name", 10, shot=False)
    except Failure:
        activate(j, dialog)
        j.desktop.key("Return")
        j.desktop.wait(dialog_gone, "the export dialog to take the name")
    if filter_key == "b":
        bitmap = j.desktop.wait(lambda: [w for w in program.dialogs() if w.id != dialog.id], "the bitmap settings")[0]
        settled_shot(j, "bitmap-settings")
        activate(j, bitmap)
        j.desktop.key("Return")
    sizes = []

    def written():
        sizes[:] = sizes[-1:] + [os.path.getsize(path) if os.path.exists(path) else 0]
        return sizes[-1] > 0 and sizes[0] == sizes[-1] and len(sizes) == 2 and j.desktop.settle() is not None

    j.desktop.wait(written, "the export %s to be written" % path, 30)
    j.desktop.wait(lambda: not program.dialogs(), "the export's dialogs to close")
    healthy(j, program, "after exporting %s," % os.path.basename(path))


@journey
def sanitizer_session(j):
    """One session through every control and plot kind the menus offer: inserted, fed, edited,
    resized, saved and opened again, the 3-D plot exported in every format and turned by the
    mouse, a scripted component given an input. The program stays up and its sanitizers report
    nothing."""
    program, sheet = session_sheet(j, SESSION_LINES)
    program.wait_value("s", 2.0)
    definitions = program.regions()
    healthy(j, program, "after typing the definitions,")

    # The plots, in a column right of the definitions, each fed by its placeholder.
    plots = {}
    for k, (key, what, fed) in enumerate(PLOTS):
        at = (100 + 300 * (k % 2), 400 + 300 * (k // 2))
        plots[what] = insert_at(j, program, sheet, at, ["g", key], what)
        j.desktop.type(fed)
        if what in ("X-Y plot", "polar plot"):
            j.desktop.key("Tab")
            j.desktop.type(fed + "^2")
        j.desktop.key("Return")
        settled_shot(j, what.replace(" ", "-") + "-fed")
        healthy(j, program, "after feeding the %s," % what)

    # The controls below, each naming its output, then changed as a user changes them.
    controls = {}
    for k, (keys, what) in enumerate(CONTROLS):
        at = (100 + 250 * (k % 3), 1350 + 150 * (k // 3))
        controls[what] = insert_at(j, program, sheet, at, keys, what)
        name_output(j, program, sheet, at, what)
    change_controls(j, program, sheet, controls)

    # The scripted component given an input through its own menu.
    script = insert_component(j, program, sheet, (100, 1850), "Scriptable Object")
    left, top = sheet.screen_point(*script[1:])
    j.desktop.click(left + 60, top + 20)
    j.desktop.click(left + 60, top + 20, button=3)
    settled_shot(j, "script-menu")
    before = crop(j.desktop.grab(), Rect(left - 10, top - 30, 200, 80))
    j.desktop.key("i")  # Add &Input
    j.desktop.wait(lambda: (crop(j.desktop.grab(), Rect(left - 10, top - 30, 200, 80)) != before).any(),
                   "the input placeholder to show")
    settled_shot(j, "script-input-added")
    healthy(j, program, "after Add Input on the scripted component,")

    # An edit that the plots read: they are calculated again.
    sheet.show(*definitions[2][1:])
    edit_number(j, sheet, *definitions[2][1:], "3")
    settled_shot(j, "a-edited")
    program.wait_value("a", 3.0)
    program.wait_value("s", 4.0)
    healthy(j, program, "after the edit,")

    # The surface plot turned by drags: the screen changes after each.
    surface = plots["surface plot"]
    sheet.show(*surface[1:])
    area = plot_area(sheet, surface)
    j.desktop.click(area.x + area.w // 2, area.y + area.h // 2)
    for k in range(3):
        before = crop(j.desktop.settle(), area)
        j.desktop.drag((area.x + 80, area.y + 130), (area.x + 160 - 30 * k, area.y + 100 + 20 * k))
        j.desktop.wait(lambda: (crop(j.desktop.grab(), area) != before).any(), "the plot to turn after drag %d" % (k + 1))
        settled_shot(j, "turned-%d" % (k + 1))
        healthy(j, program, "after drag %d," % (k + 1))

    # Exported one after another in every format.
    export_all(j, program, area)

    # Resized, saved, opened again and resized.
    resize_main(j, program, [(900, 600), (1400, 900), (700, 500)])
    saved = j.path("session.tsd")
    save_worksheet(j, program, saved)
    j.desktop.key("ctrl+w")
    j.desktop.wait(lambda: int(program.get(str(program.app("Worksheets")), "Worksheets", "Count")) == 0,
                   "the worksheet to close", 10)
    j.desktop.key("ctrl+o")
    program.file_dialog(saved, "Open")
    j.desktop.wait(lambda: int(program.get(str(program.app("Worksheets")), "Worksheets", "Count")) == 1,
                   "the worksheet to open", 30)
    program.wait_value("s", 4.0)
    resize_main(j, program, [(1000, 700), (800, 560), (1300, 850)])
    settled_shot(j, "reopened")
    healthy(j, program, "at the end,")


# The name each control's output is given in the session.
CONTROL_NAMES = {"check box": "cb", "radio button": "rb", "push button": "pb", "slider": "sl", "text box": "tb",
                 "list box": "lb", "input table": "it"}


def name_output(j, program, sheet, at, what):
    """Types the name of a control's output just after inserting it (the cursor waits on the
    output's placeholder), leaves the region and reads the control's value back by that name."""
    name = CONTROL_NAMES[what]
    j.desktop.type(name)
    sheet.click_at(at[0], at[1] - 30)  # free space above the region
    value = j.desktop.wait(lambda: (program.value(name),) if program.value(name) is not None else None,
                           "the %s's output %s to have a value" % (what, name), 20)[0]
    settled_shot(j, what.replace(" ", "-") + "-named")
    healthy(j, program, "after naming the %s's output," % what)
    return value


def control_box(j, sheet, region, width=240, height=120):
    """The screen box of a component region's control: the last ink right of its name and :=."""
    left, top = sheet.screen_point(*region[1:])
    area = Rect(left - 4, top - 4, width, height)
    mask = ink(crop(j.desktop.grab(), area))
    found = words(mask, gap=6)
    expect(len(found) >= 3, "no name, := and control drawn at %r" % area)
    x0, x1 = found[-1]
    rows = numpy.nonzero(mask[:, x0:x1].any(axis=1))[0]
    return Rect(area.x + x0, area.y + rows[0], x1 - x0, rows[-1] - rows[0] + 1)


def control_follows(j, program, sheet, region, what, act, expected):
    """Acts on a control as a user does (`act` gets its screen box); its output follows."""
    name = CONTROL_NAMES[what]
    sheet.show(*region[1:])
    before = program.value(name)
    act(control_box(j, sheet, region))
    j.desktop.wait(lambda: program.value(name) != before and expected(program.value(name)),
                   "the %s's output %s to follow the change (it was %r)" % (what, name, before), 20)
    settled_shot(j, what.replace(" ", "-") + "-changed")
    healthy(j, program, "after changing the %s," % what)


def change_controls(j, program, sheet, controls):
    """The check box clicked, the slider dragged, the text box typed into: each output follows."""
    middle = lambda box: box.y + box.h // 2
    control_follows(j, program, sheet, controls["check box"], "check box",
                    lambda box: j.desktop.click(box.x + 8, middle(box)), lambda v: v == 1.0)
    control_follows(j, program, sheet, controls["slider"], "slider",
                    lambda box: j.desktop.drag((box.x + 10, middle(box)), (box.right - 10, middle(box))),
                    lambda v: isinstance(v, float) and v > 0)

    def type_into(box):
        j.desktop.click(box.x + box.w // 2, middle(box))
        j.desktop.type("abc")
        j.desktop.key("Return")
    control_follows(j, program, sheet, controls["text box"], "text box", type_into, lambda v: v == "abc")


@journey
def plot3d_exported_in_a_row(j):
    """A surface plot exported through its menu again and again in one session, in every format:
    each file is written and the program stays up."""
    program, sheet = session_sheet(j, SESSION_LINES[:4])
    surface = insert_at(j, program, sheet, (100, 300), ["g", "s"], "surface plot")
    j.desktop.type("M")
    j.desktop.key("Return")
    area = plot_area(sheet, surface)
    j.desktop.wait(lambda: ink(crop(j.desktop.grab(), area)).sum() > 2000, "the surface drawn", 30)
    settled_shot(j, "surface-drawn")
    healthy(j, program, "after drawing the surface,")
    export_all(j, program, area)
    healthy(j, program, "at the end,")


# ---- components through Insert > Component and Insert > Data

# The links' consent to run their programs (gnuplot, R, Calc), as the user's machine settings.
COMPONENT_HIVES = {"hklm.reg": "".join('[SOFTWARE\\Orvantis\\Linkweaver\\%s]\n"AllowScripts"=sz:"1"\n\n' % key
                                       for key in ("GraphComponent", "StatisticsComponent", "ExcelComponent"))}
COMPONENT_LINES = ["i:0;2", "j:0;1", "M[i,j:i+10*j", "v[i:2*i", "a:4"]
# M as the engine gives it: rows of columns.
COMPONENT_M = [[float(i + 10 * j) for j in range(2)] for i in range(3)]


def focus_on(j, window):
    """The window activated and holding the keyboard focus, so that keys typed next reach it."""
    activate(j, window)
    j.desktop.wait(lambda: j.desktop.output(["xdotool", "getwindowfocus"]).strip() == str(window.id),
                   "the keyboard focus on %r" % window.name)


def press_in(j, program, window, key):
    """A key into a window; waits until the window shows its effect (or closes)."""
    before = crop(j.desktop.grab(), window.client)
    j.desktop.key(key)
    j.desktop.wait(lambda: not any(w.id == window.id for w in program.windows()) or
                   (crop(j.desktop.grab(), window.client) != before).any(), "%s to act in %r" % (key, window.name))


def fill_component(j, sheet, region, inputs, output=None):
    """A click on the new component's output placeholder at its top-left (the control is active
    after insertion and takes the keys typed), its output's name typed there, then its inputs,
    Tab leading from one placeholder to the next; Return ends the equation."""
    left, top = sheet.screen_point(*region[1:])
    j.desktop.click(left + 3, top + 4)
    if output:
        j.desktop.type(output)
    for name in inputs:
        j.desktop.key("Tab")
        j.desktop.type(name)
    j.desktop.key("Return")


def input_placeholder(j, sheet, region):
    """The screen point of the first input placeholder of a component without outputs: the
    lowest mark below its top-left, under the control (the control stands to the right)."""
    left, top = sheet.screen_point(*region[1:])
    strip = Rect(left - 2, top - 4, 16, 300)
    marks = bands(ink(crop(j.desktop.settle(), strip), tolerance=150), gap=3)
    expect(len(marks) >= 2, "no input placeholder below the component at %d, %d" % (left, top))
    a, b = marks[-1]
    return left + 3, strip.y + (a + b) // 2


def bracketed_input(j, sheet, region):
    """The screen point of the first input placeholder of a graph component: the second piece
    of ink of the line in brackets below its picture, "( ■ ■ )"."""
    left, top = sheet.screen_point(*region[1:])
    area = Rect(left - 6, top - 4, 160, 400)
    mask = ink(crop(j.desktop.settle(), area), tolerance=150)
    # The bracketed line: short, starting at the left edge, in three pieces or more.
    found = [(a, b, words(mask[a:b], gap=3)) for a, b in bands(mask, gap=3)[1:]]
    found = [(a, b, pieces) for a, b, pieces in found if b - a < 25 and len(pieces) >= 3 and pieces[0][0] < 20]
    expect(found, "no bracketed inputs below the graph at %d, %d" % (left, top))
    a, b, pieces = found[0]
    c0, c1 = pieces[1]
    return area.x + (c0 + c1) // 2, area.y + (a + b) // 2


def component_wizard(j, program, what, keys):
    """A component's wizard: the keys typed into it (a key named in {} is pressed), then Return
    on each page until it closes."""
    wizard = j.desktop.wait(lambda: program.dialogs(), "%s's wizard" % what, 30)[-1]
    focus_on(j, wizard)
    settled_shot(j, what.replace(" ", "-") + "-wizard")
    for key in keys:
        if key.startswith("alt+"):
            press_in(j, program, wizard, key)
        else:
            j.desktop.enter(key)
    for _ in range(4):
        if not any(w.id == wizard.id for w in program.windows()):
            break
        press_in(j, program, wizard, "Return")
    j.desktop.wait(lambda: not program.dialogs(), "%s's wizard to close" % what, 30)
    # The keys typed next go to the worksheet once the window manager gives it the focus back.
    focus_on(j, program.main_window())


def insert_listed(j, program, sheet, at, name, keys=()):
    """Insert > Component, the entry chosen by typing its name, Next and the component's wizard
    given `keys` (see component_wizard). The new region."""
    before = program.regions()
    sheet.show(*at)
    sheet.click_at(*at)
    j.desktop.key("alt+i", "c")
    dialog = program.window_named("Insert Component", 20)
    focus_on(j, dialog)
    j.desktop.type(name)
    settled_shot(j, name.replace(" ", "-") + "-chosen")
    j.desktop.key("Return")
    j.desktop.wait(lambda: all(w.id != dialog.id for w in program.windows()), "the component list to close", 20)
    return component_inserted(j, program, before, name, keys)


def insert_data(j, program, sheet, at, key, what, keys):
    """Insert > Data's entry by its key, its wizard given `keys`. The new region."""
    before = program.regions()
    sheet.show(*at)
    sheet.click_at(*at)
    j.desktop.key("alt+i", "d", key)
    return component_inserted(j, program, before, what, keys)


def component_inserted(j, program, before, what, keys):
    """The component's wizard given `keys`; the new region once it is in the worksheet and the
    program is healthy."""
    component_wizard(j, program, what, keys)
    j.desktop.wait(lambda: len(program.regions()) > len(before), "the %s to be inserted" % what, 30)
    healthy(j, program, "after inserting the %s," % what)
    return [r for r in program.regions() if r not in before][0]


def numbers_in(path):
    """The rows of numbers of a delimited text file."""
    with open(path) as f:
        return [[float(v) for v in re.split(r"[,;\s]+", line.strip()) if v] for line in f if line.strip()]


def values_come_back(j, program, expected, timeout=90):
    """Waits until the worksheet gives each expected value again; Allow on a box that asks
    whether the reopened worksheet may run the programs of its components."""
    seen = {}

    def back():
        for box in [w for w in program.dialogs() if "Access" in w.name]:
            settled_shot(j, "consent")
            activate(j, box)
            j.desktop.key("alt+a")
            j.desktop.wait(lambda: all(w.id != box.id for w in program.windows()), "the consent box to go")
        seen.update((name, program.value(name)) for name in expected)
        return seen == expected

    try:
        j.desktop.wait(back, "the values after reopening", timeout)
    except Failure as e:
        raise Failure("%s: %r" % (e, seen)) from None


@journey
def component_session(j):
    """One session under the build's sanitizers through the components the program offers: the
    file read and write components, the spreadsheet, the image viewer, R and the 2-D and 3-D
    graphs, each given its input from a definition, the outputs named and read back; then saved,
    closed, opened again and read back once more. The program stays up and its sanitizers report
    nothing."""
    source = j.path("data.csv")
    with open(source, "w") as f:
        f.write("1,2\n3,4\n")
    written = j.path("written.csv")
    picture = j.path("picture.png")
    Image.new("RGB", (4, 3), (200, 40, 90)).save(picture)

    program = Program(j.desktop, j.build, hives=COMPONENT_HIVES)
    sheet = Worksheet(program)
    sheet.type_lines(ORIGIN[0], ORIGIN[1], COMPONENT_LINES + ['p:"' + picture])
    j.desktop.wait(lambda: len(program.regions()) >= len(COMPONENT_LINES) + 1, "the definitions")
    program.wait_value("a", 4.0)
    healthy(j, program, "after typing the definitions,")

    expected = {}
    # The file read component: the file named in its wizard (the name box has the focus), its
    # matrix named.
    made = insert_data(j, program, sheet, (100, 450), "n", "file read component", ["{ctrl+a}" + source])
    fill_component(j, sheet, made, [], "F")
    expected["F"] = [[1.0, 2.0], [3.0, 4.0]]
    program.wait_value("F", expected["F"], 30)
    healthy(j, program, "after reading the file,")

    # The file write component (no output): M written, typed into the input placeholder below
    # the control.
    made = insert_data(j, program, sheet, (450, 450), "o", "file write component", ["{ctrl+a}" + written])
    j.desktop.click(*input_placeholder(j, sheet, made))
    j.desktop.type("M")
    j.desktop.key("Return")
    j.desktop.wait(lambda: os.path.exists(written) and numbers_in(written) == COMPONENT_M, "the file written", 30)
    healthy(j, program, "after writing the file,")

    # The spreadsheet: a into A1 and back.
    made = insert_listed(j, program, sheet, (100, 750), "Microsoft Excel")
    fill_component(j, sheet, made, ["a"], "S")
    expected["S"] = 4.0
    program.wait_value("S", expected["S"], 60)
    healthy(j, program, "after the spreadsheet,")

    # The image viewer: the picture's values (its wizard's box checked) of the file p names.
    made = insert_listed(j, program, sheet, (450, 750), "Orvantis Imageview", ["alt+p"])
    fill_component(j, sheet, made, ["p"], "P")
    j.desktop.wait(lambda: isinstance(program.value("P"), list) and len(program.value("P")) == 3, "the picture's rows", 30)
    expected["P"] = program.value("P")
    healthy(j, program, "after the image viewer,")

    # R: its script doubles its input.
    made = insert_listed(j, program, sheet, (100, 1050), "Q-MINT Script", ["{ctrl+a}out0 <- in0 * 2", "alt+f"])
    fill_component(j, sheet, made, ["a"], "T")
    expected["T"] = 8.0
    program.wait_value("T", expected["T"], 60)
    healthy(j, program, "after the R script,")

    # The graphs' wizard through the typed names of the 2-D and 3-D graphs (the 3-D graphs'
    # category second in its list), each graph with its first plot kind: the 2-D graph's two
    # columns v, the 3-D graph's three matrices M.
    for k, (what, keys, inputs) in enumerate([("2D Vexo Graph", [], ["v", "v"]),
                                              ("3D Vexo Graph", ["{Down}"], ["M", "M", "M"])]):
        made = insert_listed(j, program, sheet, (100 + 350 * k, 1350), what, keys)
        j.desktop.click(*bracketed_input(j, sheet, made))
        j.desktop.type(inputs[0])
        for name in inputs[1:]:
            j.desktop.key("Tab")
            j.desktop.type(name)
        j.desktop.key("Return")
        settled_shot(j, what.replace(" ", "-") + "-fed")
        healthy(j, program, "after feeding the %s," % what)

    # Saved, closed, opened again: the values come back.
    saved = j.path("components.tsd")
    save_worksheet(j, program, saved)
    j.desktop.key("ctrl+w")
    j.desktop.wait(lambda: int(program.get(str(program.app("Worksheets")), "Worksheets", "Count")) == 0,
                   "the worksheet to close", 10)
    healthy(j, program, "after closing,")
    j.desktop.key("ctrl+o")
    program.file_dialog(saved, "Open")
    j.desktop.wait(lambda: int(program.get(str(program.app("Worksheets")), "Worksheets", "Count")) == 1,
                   "the worksheet to open", 30)
    values_come_back(j, program, expected)
    expect(numbers_in(written) == COMPONENT_M, "the written file after reopening holds %r" % numbers_in(written))
    settled_shot(j, "reopened")
    healthy(j, program, "at the end,")


# ---- windows, the zoom list and pasting into an input table

def active_name(j, program):
    """The active worksheet (its object path)."""
    return program.worksheet()


@journey
def window_list_and_next_window(j):
    """Three worksheets: Ctrl+Tab, pressed and let go each time, walks all three in turn and
    comes back to the first; Window > 2 makes the second worksheet's window the active one."""
    program = j.start()
    Worksheet(program).click_at(*ORIGIN)
    for _ in range(2):
        before = int(program.get(str(program.app("Worksheets")), "Worksheets", "Count"))
        j.desktop.key("ctrl+n")
        j.desktop.wait(lambda: int(program.get(str(program.app("Worksheets")), "Worksheets", "Count")) == before + 1,
                       "a new worksheet", 20)
    j.desktop.settle()
    seen = [active_name(j, program)]
    for _ in range(3):
        now = seen[-1]
        j.desktop.key("ctrl+Tab")
        j.desktop.wait(lambda: active_name(j, program) != now, "Ctrl+Tab to change the window", 10)
        seen.append(active_name(j, program))
    settled_shot(j, "walked")
    expect(len(set(seen[:3])) == 3 and seen[3] == seen[0], "Ctrl+Tab walked %r, not all three in turn" % seen)
    j.desktop.key("alt+w")
    j.desktop.wait(lambda: len(program.windows()) > 1, "the Window menu")
    settled_shot(j, "window-menu")
    j.desktop.key("2")
    j.desktop.wait(lambda: len(program.windows()) == 1, "the Window menu to close")
    shown = [str(program.get(w, "Window", "Worksheet")) for w in program.get(str(program.app("Windows")), "Windows", "_NewEnum")]
    expect(len(shown) == 3, "the program has windows %r" % shown)
    j.desktop.wait(lambda: active_name(j, program) == shown[1], "Window > 2 to activate %r" % shown[1], 10)


def zoom_of(program):
    return int(program.get(str(program.app("ActiveWindow")), "Window", "Zoom"))


@journey
def zoom_list_leaves_the_keyboard(j):
    """A zoom picked in the toolbar's list: the keys typed next move in the worksheet, and the
    arrow keys do not change the zoom again."""
    program = j.start()
    # Wide enough for the standard bar to show its zoom list.
    resize_main(j, program, [(1400, 900)])
    sheet = Worksheet(program)
    sheet.click_at(*ORIGIN)
    window = str(program.app("ActiveWindow"))
    # The list is where the toolbar changes when the zoom does.
    bars = Rect(sheet.window.client.x, sheet.window.client.y, sheet.window.client.w, sheet.view.y - sheet.window.client.y)
    before = crop(j.desktop.settle(), bars)
    import dbus
    program.bus().get_object(BUS_NAME, window).Set(BUS_PREFIX + "Window", "Zoom", dbus.Int16(150),
                                                   dbus_interface="org.freedesktop.DBus.Properties")
    j.desktop.wait(lambda: (crop(j.desktop.grab(), bars) != before).any(), "the zoom list to show 150%", 10)
    changed = numpy.nonzero((crop(j.desktop.settle(), bars) != before).any(axis=2))
    box = Rect(bars.x + changed[1].min(), bars.y + changed[0].min(), changed[1].max() - changed[1].min() + 1,
               changed[0].max() - changed[0].min() + 1)
    j.desktop.click(box.x + box.w // 2, box.y + box.h // 2)
    j.desktop.wait(lambda: len(program.windows()) > 1, "the zoom list to open")
    settled_shot(j, "list-open")
    j.desktop.key("Down", "Return")
    j.desktop.wait(lambda: zoom_of(program) != 150, "the zoom picked", 10)
    picked = zoom_of(program)
    j.desktop.settle()
    j.desktop.key("Down", "Down", "Up")
    j.desktop.type("a:1")
    j.desktop.key("Return")
    j.desktop.wait(lambda: len(program.regions()) == 1, "the typed equation in the worksheet", 10)
    settled_shot(j, "typed")
    expect(zoom_of(program) == picked, "the arrow keys changed the zoom from %d to %d" % (picked, zoom_of(program)))


@journey
def single_region_dragged_by_its_frame(j):
    """A click on a region draws its frame; the band inside the frame, around the region's
    ink, drags the region, and the frame goes when the region is left."""
    program, sheet, regions = typed_sheet(j, ["x:3"])
    ink_of = sheet.region_box(*regions[0][1:])
    j.desktop.click(ink_of.x + 3, ink_of.y + ink_of.h // 2)
    pixels = settled_shot(j, "current")
    # The band's outline: the leftmost column of marked pixels left of the ink, from a little
    # above it to below it.
    strip = crop(pixels, Rect(ink_of.x - 12, ink_of.y - 12, 11, ink_of.h + 24))
    marked = (strip.sum(axis=2) < 3 * 230).sum(axis=0)
    columns = numpy.nonzero(marked >= ink_of.h)[0]
    expect(len(columns) > 0, "no frame drawn left of the current region (%r)" % ink_of)
    frame_x = ink_of.x - 12 + int(columns.min())
    start = (frame_x + 2, ink_of.y + ink_of.h // 2)
    j.desktop.drag(start, (start[0] + 160, start[1] + 96))
    j.desktop.wait(lambda: program.regions()[0][1:] != regions[0][1:], "the region to move", 10)
    (_, x0, y0), (_, x1, y1) = regions[0], program.regions()[0]
    expect(abs(x1 - x0 - 160) <= 16 and abs(y1 - y0 - 96) <= 16,
           "dragged by its frame by (160, 96), the region moved by (%d, %d)" % (x1 - x0, y1 - y0))
    sheet.click_at(x1 + 300, y1 + 200)
    left = settled_shot(j, "left")
    moved = Rect(start[0] + 160 - 10, ink_of.y + 96 - 12, ink_of.w + 30, ink_of.h + 24)
    frame = crop(left, Rect(moved.x, moved.y, 6, moved.h))
    expect(((frame.sum(axis=2) < 3 * 230).sum(axis=0) < ink_of.h).all(), "the frame stayed after the region was left")


def clipboard_holds(j, text):
    """The text on the system clipboard, as another program puts it there."""
    j.desktop.spawn(["xclip", "-selection", "clipboard", "-loops", "1"], stdin=subprocess.PIPE).communicate(text.encode())


@journey
def input_table_paste(j):
    """Rows of numbers pasted into an input table on a chosen cell fill the cells from there, a
    row pasted on a chosen row replaces that row, and Undo takes back the paste alone."""
    program = j.start()
    sheet = Worksheet(program)
    made = insert_at(j, program, sheet, ORIGIN, ["d", "i"], "input table")
    j.desktop.type("M")
    sheet.click_at(ORIGIN[0], ORIGIN[1] + 300)
    j.desktop.wait(lambda: program.value("M") is not None, "the table's output M")
    box = control_box(j, sheet, made)
    settled_shot(j, "table")
    # Two columns of cells right of the row labels, two rows below the column labels: each about
    # a third of the box.
    cell_w, cell_h = box.w // 3, box.h // 3
    first = (box.x + cell_w + cell_w // 2, box.y + cell_h + cell_h // 2)
    clipboard_holds(j, "1\t2\n3\t4\n")
    j.desktop.click(*first)
    j.desktop.key("ctrl+v")
    sheet.click_at(ORIGIN[0], ORIGIN[1] + 300)
    program.wait_value("M", [[1.0, 2.0], [3.0, 4.0]])
    settled_shot(j, "pasted")
    clipboard_holds(j, "9\t9")
    j.desktop.click(box.x + cell_w // 2, first[1])  # the first row's label
    j.desktop.key("ctrl+v")
    sheet.click_at(ORIGIN[0], ORIGIN[1] + 300)
    program.wait_value("M", [[9.0, 9.0], [3.0, 4.0]])
    j.desktop.key("ctrl+z")
    program.wait_value("M", [[1.0, 2.0], [3.0, 4.0]])
    settled_shot(j, "undone")
    healthy(j, program, "at the end,")


# ---- the journeys' worksheets, for the pictures that must agree (scripts/compare-pictures.py)

def save_worksheet(j, program, path):
    """Ctrl+S and the file's name in the Save As box; waits until the worksheet says it is saved
    there (the file is whole then)."""
    sheet = program.worksheet()
    j.desktop.key("ctrl+s")
    program.file_dialog(path, "Save")
    j.desktop.wait(lambda: str(program.get(sheet, "Worksheet", "FullName")) == path and
                   not program.get(sheet, "Worksheet", "NeedsSave") and os.path.getsize(path) > 0,
                   "the worksheet saved as %s" % path, 30)


def typed_worksheet(lines, plot=None):
    def make(j):
        if plot is None:
            program, _, _ = typed_sheet(j, lines)
        else:
            program, _, _, area = typed_plot(j, lines, plot)
            j.desktop.wait(lambda: trace_pixels(j.desktop.grab(), area) > 100, "the curve drawn")
        j.desktop.settle()
        return program
    return make


# The worksheets the journeys type, by name: definitions and their dependants, a plot, and
# function calls, brackets and units.
WORKSHEETS = {
    "dependants": typed_worksheet(DEPENDANTS),
    "plot": typed_worksheet(PLOT_LINES, "x^2"),
    "fences": typed_worksheet(["y(x):x^2{Right}+1", "y(2)=", "a:3.102*mm", "a=", "b:(a+1*m)*2", "b="]),
}


def make_worksheets(desktop, build, folder):
    """Types each of WORKSHEETS into the program and saves it in the folder; their paths."""
    paths = []
    for name, make in WORKSHEETS.items():
        j = Journey(build, folder, desktop)
        program = make(j)
        path = os.path.join(folder, name + ".tsd")
        save_worksheet(j, program, path)
        program.quit()
        paths.append(path)
    return paths


# ---- whole tasks, typed as an engineer types them, checked against numpy

def wait_close(j, program, name, expected, unit=None, rel=1e-9, timeout=30):
    """Waits until the worksheet gives `name` within `rel` of `expected` (in `unit`, the
    engine's base units, when given)."""
    seen = []

    def close():
        v = program.value(name)
        seen[:] = [v]
        number, its_unit = v if isinstance(v, tuple) else (v, None)
        return (isinstance(number, float) and its_unit == unit and
                abs(number - expected) <= rel * max(abs(expected), 1e-300))
    try:
        j.desktop.wait(close, "%s to be %.12g %s" % (name, expected, unit or ""), timeout)
    except Failure as e:
        raise Failure("%s; it is %r" % (e, seen[0] if seen else None)) from None


def below_regions(program, gap=100):
    """A document point in the first column below every region."""
    return ORIGIN[0], max(y for _, _, y in program.regions()) + gap


def drawn_answer(j, typed, unit):
    """An answer as the program draws it right of "=": the ink of `typed=` calculated by
    tsrysheet with `unit` in its unit placeholder."""
    script, pages = j.path("answer-in-unit.tsk"), j.path("answer-in-unit")
    with open(script, "w") as f:
        f.write("%s=\n@unit %s\n" % (typed, unit))
    r = subprocess.run([os.path.join(j.build, "bin", "tsrysheet"), script, "--from-script", "--png", pages],
                       capture_output=True, text=True, env=j.desktop.env(TESSARY_HOME=tools_home(j)), timeout=60)
    expect(r.returncode == 0, "tsrysheet cannot draw the answer: %s" % r.stderr.strip())
    mask = ink(numpy.asarray(Image.open(os.path.join(pages, "page-1.png")).convert("RGB")))
    top, bottom = bands(mask)[0]
    parts = words(mask[top:bottom])
    expect(len(parts) >= 3, "no answer right of %s =" % typed)
    answer = mask[top:bottom, parts[1][1]:parts[-1][1]]
    columns, rows = answer.any(axis=0), answer.any(axis=1)
    return answer[rows.argmax():len(rows) - rows[::-1].argmax(), columns.argmax():]


def close_and_reopen(j, program, path):
    """Ctrl+W, then Ctrl+O and the file's name: the worksheet is open again, in the view
    returned."""
    count = lambda: int(program.get(str(program.app("Worksheets")), "Worksheets", "Count"))
    j.desktop.key("ctrl+w")
    j.desktop.wait(lambda: count() == 0, "the worksheet to close", 10)
    j.desktop.key("ctrl+o")
    program.file_dialog(path, "Open")
    j.desktop.wait(lambda: count() == 1, "the worksheet to open", 30)
    return Worksheet(program)


def export_pdf_pages(j, program, name):
    """File > Export as PDF into the journey's folder; the pages as pictures (96 dpi)."""
    pdf = j.path(name + ".pdf")
    j.desktop.key("alt+f", "e")
    program.file_dialog(pdf, "PDF")
    j.desktop.wait(lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 0, "the PDF file", 30)
    subprocess.run(["pdftoppm", "-png", "-r", "96", pdf, j.path(name + "-page")], check=True, timeout=60)
    found = sorted(f for f in os.listdir(j.out) if f.startswith(name + "-page") and f.endswith(".png"))
    return [numpy.asarray(Image.open(j.path(f)).convert("RGB")) for f in found]


def plot_area_at(sheet, region):
    """The screen area around a plot region, inside the worksheet view."""
    left, top = sheet.screen_point(*region[1:])
    v = sheet.view
    x0, y0 = max(left - 120, v.x), max(top - 20, v.y)
    return Rect(x0, y0, min(left + 300, v.right) - x0, min(top + 240, v.bottom) - y0)


# A simply supported beam: E in Pa, I in m^4, L in m, w in N/m; the deflection at mid-span shown
# in mm, the moment plotted over the beam, and the load that gives 2 mm found by a solve block.
BEAM = {"E": 200e9, "I": 8.5e-6, "L": 3.0, "w": 5000.0}
BEAM_LINES = ["E:200*10^9{Right}*Pa", "I:8.5*10^-6{Right}{Right}*m^4", "L:3*m", "w:5000*N/m",
              "d:5*w*L^4{Right}/(384*E*I)", "d={Tab}mm", "M(x):w*x*(L-x)/2",
              "wg:1000*N/m", "Given", "{ctrl+equal}5*wg*L^4{Right}/(384*E*I){Tab}2*mm", "wf:Find(wg)", "wf={Tab}N/m"]


def beam_answers():
    """The deflection (m), the load giving 2 mm (N/m) and where along the beam the moment peaks
    (a fraction of L), by numpy."""
    E, I, L, w = (numpy.float64(BEAM[k]) for k in ("E", "I", "L", "w"))
    per_load = 5 * L ** 4 / (384 * E * I)  # the deflection is linear in the load
    load = numpy.linalg.lstsq(numpy.array([[per_load]]), numpy.array([0.002]), rcond=None)[0][0]
    x = numpy.linspace(0.0, L, 601)
    return per_load * w, load, x[numpy.argmax(w * x * (L - x) / 2)] / L


def moment_plot(j, program, sheet, at):
    """M(x) plotted over x from 0*m to L: the y expression, @, x on the x axis, Tab to its upper
    limit; the lower limit's placeholder (the lowest one left, below the frame's left end)
    clicked and filled. The region and the screen area of its plot."""
    before = program.regions()
    sheet.show(*at, margin=320)
    sheet.click_at(*at)
    j.desktop.enter("M(x)@x{Tab}L")
    j.desktop.wait(lambda: len(program.regions()) > len(before), "the plot region")
    plot = [r for r in program.regions() if r not in before][0]
    area = plot_area_at(sheet, plot)
    left, top = sheet.screen_point(*plot[1:])
    around = Rect(left - 10, top - 10, 420, 280)
    marks = placeholders(crop(j.desktop.settle(), around))
    expect(marks, "no placeholders drawn around the plot being edited at %r" % around)
    x, y, w, h = max(marks, key=lambda m: (m[1], -m[0]))
    j.desktop.click(around.x + x + w // 2, around.y + y + h // 2)
    j.desktop.type("0*m")
    j.desktop.key("Return")
    return plot, area


def curve_peak(pixels, area):
    """Where the first trace is highest, as a fraction of the plot frame's width."""
    frame = plot_frame(pixels, area)
    mask = red(crop(pixels, Rect(frame.x + 2, frame.y + 2, frame.w - 3, frame.h - 3)))
    ys, xs = numpy.nonzero(mask)
    expect(len(xs) > 0, "no curve in the plot frame %r" % frame)
    return float(xs[ys == ys.min()].mean() + 2) / frame.w


def curve_drawn(j, program, area, what, timeout=30):
    """Waits for the curve of a plot; a failure says what the engine answers for the plot (the
    last region of a copy saved through the automation objects)."""
    try:
        return j.desktop.wait(lambda: trace_pixels(j.desktop.grab(), area) > 100, "the curve drawn", timeout)
    except Failure:
        copy = j.path("without-curve.tsd")
        program.call(program.worksheet(), "Worksheet", "SaveAs", copy, 0)
        answers = sheet_answers(j, copy)
        raise Failure("no curve drawn %s: the plot answers %r" % (what, answers[max(answers)] if answers else None)) from None


@journey
def beam_deflection_task(j):
    """A simply supported beam typed with its units: the deflection at mid-span shown in mm,
    the moment M(x) plotted over the beam (x from 0*m to L), a solve block finding the load that
    gives 2 mm; saved, opened again, printed to PDF with the curve. The answers agree with
    numpy's."""
    deflection, load, peak = beam_answers()
    program, sheet, regions = typed_sheet(j, BEAM_LINES)
    wait_close(j, program, "d", deflection, "m")
    wait_close(j, program, "wf", load, "kg*s^-2", rel=1e-6)  # the solver's tolerance
    picture = drawn_answer(j, "%.17g*m" % deflection, "mm")
    left, top = sheet.screen_point(*regions[5][1:])
    j.desktop.wait(lambda: find_picture(crop(j.desktop.grab(), Rect(left - 4, top - 8, 300, 44)), picture),
                   "d = %.4g mm drawn" % (deflection * 1000))
    settled_shot(j, "typed")

    plot, area = moment_plot(j, program, sheet, below_regions(program))
    curve_drawn(j, program, area, "for M(x) over 0*m..L")
    pixels = settled_shot(j, "moment-plot")
    expect(abs(curve_peak(pixels, area) - peak) <= 0.06,
           "the moment peaks at %.2f of the plot's width, numpy at %.2f of L" % (curve_peak(pixels, area), peak))
    healthy(j, program, "after the plot,")

    saved = j.path("beam.tsd")
    save_worksheet(j, program, saved)
    answers = sheet_answers(j, saved)
    shown = answers.get(6, "")
    expect(shown.endswith(" mm") and abs(float(shown.split()[0]) - deflection * 1000) <= 1e-9 * deflection * 1000,
           "the saved worksheet shows d as %r, numpy gives %.12g mm" % (shown, deflection * 1000))
    sheet = close_and_reopen(j, program, saved)
    wait_close(j, program, "d", deflection, "m")
    wait_close(j, program, "wf", load, "kg*s^-2", rel=1e-6)
    sheet.show(*plot[1:], margin=320)
    curve_drawn(j, program, plot_area_at(sheet, plot), "after opening the worksheet again")
    settled_shot(j, "reopened")

    pages = export_pdf_pages(j, program, "beam")
    printed = max(trace_pixels(page, Rect(0, 0, page.shape[1], page.shape[0])) for page in pages)
    expect(printed > 100, "the printed pages show %d pixels of the moment's curve" % printed)
    healthy(j, program, "at the end,")


# Twenty measured points in a CSV file, read by READPRN; a straight line fitted by slope and
# intercept, the residual standard deviation, and the data (as points) plotted with the fit.
FIT_POINTS = 20


def fit_data(path):
    """Writes the CSV file; the points as written, by numpy's reading of it."""
    rng = numpy.random.default_rng(131)
    x = numpy.arange(1, FIT_POINTS + 1) * 0.5
    y = 1.75 * x + 4.0 + rng.normal(0.0, 0.6, FIT_POINTS)
    with open(path, "w") as f:
        f.writelines("%g,%.4f\n" % p for p in zip(x, y))
    data = numpy.loadtxt(path, delimiter=",")
    return data[:, 0], data[:, 1]


def fit_lines(csv):
    return ['D:READPRN("%s{Right})' % csv, "X:D{ctrl+6}0", "Y:D{ctrl+6}1", "b:slope(X,Y)", "a:intercept(X,Y)",
            "r:Y-(a+b*X)", "s:\\r*r/(rows(D)-2)", "b=", "a=", "s="]


def points_in(pixels, area):
    """The separate pieces of the first trace's colour inside the plot frame of an area (a line
    is one or a few; points close together may touch)."""
    from scipy import ndimage
    frame = plot_frame(pixels, area)
    _, count = ndimage.label(red(crop(pixels, Rect(frame.x + 2, frame.y + 2, frame.w - 3, frame.h - 3))))
    return count


def trace_as_points(j, program, area):
    """The plot selected by a click in its frame; Format > Graph > X-Y Plot, the Traces page,
    the first trace's type Points with circles, OK."""
    frame = plot_frame(j.desktop.settle(), area)
    j.desktop.click(frame.x + frame.w // 2, frame.y + frame.h // 2)
    j.desktop.key("alt+o", "g", "x")
    box = j.desktop.wait(lambda: program.dialogs(), "the plot's format sheet")[-1]
    activate(j, box)
    j.desktop.key("ctrl+Tab")  # Axes -> Traces
    j.desktop.key("alt+t", "p", "alt+s", "c")
    settled_shot(j, "trace-format")
    j.desktop.key("Return")
    j.desktop.wait(lambda: not program.dialogs(), "the format sheet to close")
    j.desktop.click(area.x + 4, area.y + 4)  # free space: the plot is let go


@journey
def line_fit_task(j):
    """A CSV file of 20 measured points read by READPRN, a straight line fitted by slope and
    intercept, the residual standard deviation; the data plotted as points with the fitted line;
    saved and opened again. The answers agree with numpy's fit of the file."""
    csv = j.path("measured.csv")
    x, y = fit_data(csv)
    slope, intercept = numpy.polyfit(x, y, 1)
    spread = numpy.sqrt(((y - intercept - slope * x) ** 2).sum() / (len(x) - 2))
    expected = {"b": slope, "a": intercept, "s": spread}
    program, sheet, regions = typed_sheet(j, fit_lines(csv))
    expect(program.value("D") == [[float(u), float(v)] for u, v in zip(x, y)],
           "READPRN read %r" % (program.value("D"),))
    for name, value in expected.items():
        wait_close(j, program, name, value)
    settled_shot(j, "typed")

    before = program.regions()
    at = below_regions(program)
    sheet.show(*at, margin=320)
    sheet.click_at(*at)
    j.desktop.enter("Y,a+b*X@X")
    j.desktop.key("Return")
    j.desktop.wait(lambda: len(program.regions()) > len(before), "the plot region")
    plot = [r for r in program.regions() if r not in before][0]
    area = plot_area_at(sheet, plot)
    curve_drawn(j, program, area, "for the data")
    trace_as_points(j, program, area)
    j.desktop.wait(lambda: points_in(j.desktop.grab(), area) >= FIT_POINTS // 2,
                   "the data drawn as points (at least %d pieces)" % (FIT_POINTS // 2))
    expect(colour_count(crop(j.desktop.grab(), plot_frame(j.desktop.grab(), area)), BLUE, 80) > 20,
           "the fitted line (the second trace, blue) is not drawn")
    settled_shot(j, "plot")

    saved = j.path("fit.tsd")
    save_worksheet(j, program, saved)
    sheet = close_and_reopen(j, program, saved)
    for name, value in expected.items():
        wait_close(j, program, name, value)
    sheet.show(*plot[1:], margin=320)
    area = plot_area_at(sheet, plot)
    j.desktop.wait(lambda: points_in(j.desktop.grab(), area) >= FIT_POINTS // 2,
                   "the data drawn as points after opening the worksheet again")
    settled_shot(j, "reopened")
    healthy(j, program, "at the end,")


# ---- the window in a user's first hour


def red_ink_left_of(pixels, area, frame):
    """The screen box of the red ink left of a plot frame (a y-axis expression in error)."""
    left = Rect(area.x, frame.y, frame.x - area.x - 2, frame.h)
    box = ink_box(red(crop(pixels, left)))
    return Rect(left.x + box.x, left.y + box.y, box.w, box.h) if box is not None else None


@journey
def plot_error_name_click(j):
    """A plot in error (a length plus a time) saved and opened again: one click on the red name
    left of the plot enters it; the program keeps running and reports no fault."""
    program, sheet, plot, area = typed_plot(j, ["r:2*m", "x:0,1;10"], "r+1*s")
    saved = j.path("plot-error.tsd")
    save_worksheet(j, program, saved)
    program.quit()
    program = j.start(saved)
    sheet = Worksheet(program)
    j.desktop.wait(lambda: len(program.regions()) == 3, "the worksheet open")
    _, x, y = program.regions()[-1]
    left, top = sheet.screen_point(x, y)
    area = Rect(left - 120, top - 20, 420, 220)
    found = lambda: (lambda pixels: (lambda frame: frame and red_ink_left_of(pixels, area, frame))(
        find_plot_frame(pixels, area)))(j.desktop.grab())
    name = j.desktop.wait(found, "the plot's y expression drawn in red", 30)
    settled_shot(j, "opened")
    j.desktop.click(name.x + name.w // 2, name.y + name.h // 2)
    settled_shot(j, "clicked")
    healthy(j, program, "after the click on the name in error,")
    j.desktop.type("+1")
    settled_shot(j, "typed")
    healthy(j, program, "after typing in the name in error,")


@journey
def keys_after_given_kept(j):
    """A range typed at the left, then Given and a definition typed higher up in a second column:
    the range's message stays clear of the crosshair, no box takes the keys and every key typed
    reaches the worksheet."""
    program = j.start()
    sheet = Worksheet(program)
    sheet.type_lines(ORIGIN[0], ORIGIN[1] + 24, ["i:0;4"])
    j.desktop.wait(lambda: len(program.regions()) == 1, "the range")
    sheet.click_at(ORIGIN[0] + 200, ORIGIN[1])
    j.desktop.enter("Given")
    j.desktop.key("Return")
    settled_shot(j, "given")
    j.desktop.enter("z:1")
    j.desktop.key("Return")
    settled_shot(j, "typed")
    expect(not program.dialogs(), "a box took the keys: %r" % [w.name for w in program.dialogs()])
    j.desktop.wait(lambda: len(program.regions()) == 3, "the definition of z typed after Given")


@journey
def undo_beside_an_equation(j):
    """A click just right of an equation's last glyph and a key typed there (refused: the place
    is taken), then Ctrl+Z and Ctrl+Y: no box takes the keys, the last edit is undone and done
    again."""
    program, sheet, regions = typed_sheet(j, ["a:1", "b:2"])
    program.wait_value("b", 2.0)
    last = sheet.region_words(*regions[1][1:])[-1]
    j.desktop.click(last.right + 2, last.y + last.h // 2)
    j.desktop.type("3")
    settled_shot(j, "refused")
    expect(not program.dialogs(), "a box took the keys: %r" % [w.name for w in program.dialogs()])
    j.desktop.key("ctrl+z")
    j.desktop.wait(lambda: program.value("b") != 2.0, "Ctrl+Z to take back the 2 of b")
    settled_shot(j, "undone")
    j.desktop.key("ctrl+y")
    program.wait_value("b", 2.0)
    expect(not program.dialogs(), "a box took the keys: %r" % [w.name for w in program.dialogs()])
    expect(len(program.regions()) == 2, "%d regions after undo and redo" % len(program.regions()))


# ---- the 3-D Plot Wizard


@journey
def plot3d_wizard_returns_the_keyboard(j):
    """A matrix typed, its name typed in a new equation and Insert > Graph > 3-D Plot Wizard run
    on it, its pages taken with their keys and Return typed at once after Alt+F (Finish): the
    Return reaches the worksheet, which calculates the plot, and nothing of the expression and
    its editing frame stays drawn above the plot."""
    program, sheet, _ = typed_sheet(j, ["i:0;4", "j:0;4", "M[i,j:i*j"])
    at = (ORIGIN[0], ORIGIN[1] + 160)
    before = program.regions()
    sheet.click_at(*at)
    j.desktop.type("M")
    j.desktop.wait(lambda: len(program.regions()) > len(before), "the equation of M")
    plot = [r for r in program.regions() if r not in before][0]
    j.desktop.key("alt+i", "g", "w")
    wizard = j.desktop.wait(lambda: program.dialogs(), "the 3-D Plot Wizard", 30)[-1]
    focus_on(j, wizard)
    for _ in range(2):  # a surface: its type, its drawing style, then its colouring
        press_in(j, program, wizard, "alt+n")
    settled_shot(j, "wizard-last-page")
    j.desktop.key("alt+f", "Return")
    j.desktop.wait(lambda: not program.dialogs(), "the wizard to close", 30)
    area = plot_area(sheet, plot)
    j.desktop.wait(lambda: coloured(crop(j.desktop.grab(), area)).sum() > 200,
                   "Return after Finish to calculate the plot (its surface drawn in colour)", 30)
    shown = settled_shot(j, "plot-calculated")
    healthy(j, program, "after the wizard,")
    # Above the plot's frame nothing dark is left of the expression M and its editing frame.
    pixels = crop(shown, Rect(area.x - 12, area.y - 12, area.w + 24, area.h))
    dark = pixels.astype(int).max(axis=2) < 60
    lines = [y for y, n in enumerate(dark.sum(axis=1)) if n > 150]
    expect(lines, "no frame of the plot below the wizard's equation")
    left_over = int(dark[:lines[0]].sum())
    expect(left_over == 0, "%d dark pixels above the plot: the expression's old frame is still drawn" % left_over)



# ---- stale paint and hints


def blue_in(j, area):
    """The pixels of the editing cursor's blue in a screen area."""
    return colour_count(crop(j.desktop.grab(), area), BLUE, 60)


def status_area(program):
    """The left part of the main window's status bar (where hints and prompts show)."""
    c = program.main_window().client
    return Rect(c.x + 2, c.bottom - 24, min(360, c.w // 2), 22)


@journey
def caret_gone_after_leaving(j):
    """A name and Given typed, each left by Return, then a click in free space and View >
    Refresh: no editing cursor stays drawn beside them."""
    program, sheet, regions = typed_sheet(j, ["abc", "Given"])
    sheet.click_at(ORIGIN[0] + 300, ORIGIN[1] + 300)
    j.desktop.key("ctrl+r")
    settled_shot(j, "left")
    for _, x, y in regions:
        left, top = sheet.screen_point(x, y)
        area = Rect(left - 6, top - 6, 120, 34)
        expect(blue_in(j, area) == 0, "an editing cursor stays drawn at %r after the equation was left" % area)


@journey
def trace_cross_hair_goes_with_window(j):
    """Format > Graph > Trace, a click on the graph draws the dotted cross-hair; once the trace
    window is closed the graph is drawn without it."""
    program, sheet, plot, area = typed_plot(j, PLOT_LINES, "x^2")
    j.desktop.wait(lambda: trace_pixels(j.desktop.grab(), area) > 100, "the curve drawn")
    frame = plot_frame(settled_shot(j, "plot"), area)
    inside = Rect(frame.x + 3, frame.y + 3, frame.w - 6, frame.h - 6)
    dark = lambda: int((crop(j.desktop.grab(), inside).max(axis=2) < 100).sum())
    before = dark()
    centre = (frame.x + frame.w // 2, frame.y + frame.h // 2)
    j.desktop.click(centre[0] + frame.w // 4, centre[1])
    j.desktop.key("alt+o", "g", "t")
    trace = program.window_named("Trace")
    j.desktop.click(*centre)
    j.desktop.wait(lambda: dark() > before + 40, "the cross-hair drawn", 10)
    settled_shot(j, "traced")
    activate(j, trace)
    j.desktop.key("Escape")
    program.no_window_named("Trace")
    settled_shot(j, "closed")
    expect(dark() <= before + 10, "the cross-hair stays drawn after the trace window closed")


@journey
def prompt_gone_after_leaving(j):
    """The status line's prompt of a fraction's denominator goes when the equation is left by
    Return."""
    program = j.start()
    sheet = Worksheet(program)
    sheet.click_at(*ORIGIN)
    idle = crop(settled_shot(j, "idle"), status_area(program))
    j.desktop.type("a:1/")
    j.desktop.wait(lambda: (crop(j.desktop.grab(), status_area(program)) != idle).any(), "the denominator's prompt")
    settled_shot(j, "prompt")
    j.desktop.type("2")
    j.desktop.key("Return")
    shown = crop(settled_shot(j, "left"), status_area(program))
    expect((shown == idle).all(), "the status line still shows the prompt after the equation was left")


@journey
def component_wizard_cancel_leaves_nothing(j):
    """Insert > Component, the graph component, Cancel in its wizard: nothing of the equation
    that was to hold it stays drawn, also after View > Refresh."""
    program = j.start()
    sheet = Worksheet(program)
    sheet.click_at(*ORIGIN)
    left, top = sheet.screen_point(*ORIGIN)
    area = Rect(left + 10, top - 20, 120, 60)  # right of the crosshair
    j.desktop.key("alt+i", "c")
    chooser = program.window_named("Insert Component", 20)
    focus_on(j, chooser)
    j.desktop.type("Vexo Graph")
    j.desktop.key("Return")
    j.desktop.wait(lambda: all(w.id != chooser.id for w in program.windows()), "the component list to close", 20)
    wizard = j.desktop.wait(lambda: program.dialogs(), "the graph's wizard", 30)[-1]
    focus_on(j, wizard)
    settled_shot(j, "wizard")
    j.desktop.key("Escape")
    j.desktop.wait(lambda: not program.dialogs(), "the wizard to close", 30)
    focus_on(j, program.main_window())
    for step in ("cancelled", "refreshed"):
        if step == "refreshed":
            j.desktop.key("ctrl+r")
        pixels = settled_shot(j, step)
        expect(ink_box(ink(crop(pixels, area))) is None, "something stays drawn at %r after Cancel (%s)" % (area, step))
    expect(not program.regions(), "Cancel left %d regions" % len(program.regions()))


@journey
def redo_typed_during_undo_calculation(j):
    """A long calculation deleted, Ctrl+Z brings it back and starts it again, Ctrl+Y typed at
    once: the redo is not lost, it deletes the calculation again once it has ended."""
    program, sheet, regions = typed_sheet(j, ["i:0;2*10^6", "v[i:i^2"])
    j.desktop.wait(lambda: program.answers(1), "the calculation to end", 120)
    sheet.mark(sheet.region_box(*regions[1][1:]))
    j.desktop.key("ctrl+d")
    j.desktop.wait(lambda: len(program.regions()) == 1, "the calculation deleted", 30)
    j.desktop.key("ctrl+z", "ctrl+y")
    j.desktop.wait(lambda: program.answers(1), "the calculation to end", 120)
    j.desktop.wait(lambda: len(program.regions()) == 1, "Ctrl+Y typed during the calculation to delete it again", 15)
    settled_shot(j, "redone")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", help="the build folder (bin/tessary, home/hkcr.reg, examples/)")
    parser.add_argument("--out", help="the folder of the journeys' screenshots and files")
    parser.add_argument("--time-limit", type=int, default=120, help="seconds one journey may take")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("name", nargs="?")
    args = parser.parse_args()
    if args.list:
        print("\n".join(JOURNEYS))
        return 0
    if args.name not in JOURNEYS or not args.build or not args.out:
        parser.error("give --build, --out and one of: " + ", ".join(JOURNEYS))
    out = os.path.join(os.path.abspath(args.out), args.name)
    shutil.rmtree(out, ignore_errors=True)

    def too_long(*_):
        raise Failure("the journey took longer than %d s" % args.time_limit)

    signal.signal(signal.SIGALRM, too_long)
    signal.alarm(args.time_limit)
    # Ended from outside: the desktop's programs end with the journey.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    started = time.monotonic()
    with Desktop(out) as desktop:
        try:
            JOURNEYS[args.name](Journey(os.path.abspath(args.build), out, desktop))
        except Exception as failure:  # a step that failed, or the program gone from the bus
            try:
                desktop.screenshot("failed")
            except Exception:  # the failure itself is what matters
                pass
            if not isinstance(failure, Failure):
                traceback.print_exc()
            print("%s FAILED: %s (screenshots in %s)" % (args.name, failure, out))
            return 1
    print("%s passed in %.1f s" % (args.name, time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
