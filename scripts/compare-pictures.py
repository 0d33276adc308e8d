#!/usr/bin/python3
"""The pictures of a worksheet agree: the window, the PDF, the PNG pages and the web page.

    scripts/compare-pictures.py BUILD_FOLDER OUT_FOLDER [--update-references]

Takes the example worksheets (examples/*.req saved by tsrycalc) and the worksheets the journeys
type (desktop/journeys/tests/journeys.py, typed into the program and saved), and draws each
  - in the program's window (a private X server with a window manager, desktop/journeys),
  - to PDF (tsrysheet --pdf, read back by pdftoppm at 96 dpi),
  - to PNG pages (tsrysheet --png, 96 dpi),
  - as a web page (tsrysheet --html) in headless Chromium.
On the first page of each it finds the regions (the ink of each, with what lies close by) and
checks that every drawing shows the same regions at the same places, the same curves, and the
answers the PNG page shows (the web page's result pictures and the window's regions are the
program's own drawing of them). The PNG pages of the journeys' worksheets are compared with the
reference pictures in scripts/pictures/ (--update-references writes them). Every drawing and a
report stay in OUT_FOLDER. Needs the test packages (scripts/install-packages.sh --tests).
"""
import argparse
import re
import os
import shutil
import signal
import subprocess
import sys
import tempfile

import numpy
from PIL import Image
from scipy import ndimage

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "desktop", "journeys"))
sys.path.insert(0, os.path.join(ROOT, "desktop", "journeys", "tests"))

import journeys  # noqa: E402
from xsession import (Desktop, Program, Rect, Worksheet, bands, coloured, crop, find_picture, ink,  # noqa: E402
                      require_tools, words)

REFERENCES = os.path.join(ROOT, "scripts", "pictures")
CHROMIUM = ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
            "--disable-component-update", "--no-first-run", "--hide-scrollbars", "--force-device-scale-factor=1"]
# How far a region's place may differ from the PNG page's: the same drawing code (window), a
# PDF renderer of its own (poppler).
TOLERANCE = {"window": 6, "pdf": 4}
# Where the worksheet's top-left corner is on a PNG page: inside the page's margins (an inch).
PAGE_MARGIN = 96


class Problems:
    def __init__(self):
        self.lines = []
        self.compared = []  # what each worksheet's comparison covered

    def add(self, sheet, text):
        self.lines.append("%s: %s" % (sheet, text))


def run(args, **kw):
    r = subprocess.run(args, capture_output=True, text=True, timeout=300, **kw)
    if r.returncode != 0:
        raise RuntimeError("%s failed: %s" % (" ".join(args[:2]), (r.stderr or r.stdout).strip()[-400:]))
    return r.stdout


def pixels(path):
    return numpy.asarray(Image.open(path).convert("RGB"))


def regions_of(picture, close=6):
    """The regions of a drawing: boxes of ink grown together over `close` pixels, in reading
    order; the free cursor (a small coloured cross) left out."""
    mask = ink(picture)
    grown = ndimage.binary_dilation(mask, iterations=close)
    labels, _ = ndimage.label(grown)
    boxes = []
    for found in ndimage.find_objects(labels):
        ys, xs = found
        box = Rect(xs.start + close, ys.start + close, xs.stop - xs.start - 2 * close, ys.stop - ys.start - 2 * close)
        part = picture[ys, xs]
        if box.w <= 12 and box.h <= 12 and coloured(part).sum() >= ink(part).sum() * 0.8:
            continue
        boxes.append(box)
    return sorted(boxes, key=lambda b: (b.y, b.x))


def relative(boxes):
    """The boxes moved so that the first region's top-left corner is the origin."""
    if not boxes:
        return []
    x0, y0 = boxes[0].x, boxes[0].y
    return [Rect(b.x - x0, b.y - y0, b.w, b.h) for b in boxes]


def same_places(reference, other, tolerance, inside=None):
    """Differences between two drawings' regions (relative places, and sizes but for the web
    page's MathML); only those inside `inside` (the part of the page a window shows) count."""
    a, b = relative(reference), relative(other)
    if inside is not None:
        a = [r for r in a if r.inside(inside)]
        b = [r for r in b if r.inside(inside)]
    problems = []
    if len(a) != len(b):
        problems.append("%d regions where the PNG page has %d" % (len(b), len(a)))
    for k, (p, q) in enumerate(zip(a, b)):
        if abs(p.x - q.x) > tolerance or abs(p.y - q.y) > tolerance:
            problems.append("region %d at %d, %d where the PNG page has it at %d, %d" % (k + 1, q.x, q.y, p.x, p.y))
    return problems


def curve_pixels(picture):
    return int(coloured(picture).sum())


def draw_page(build, sheet, folder, env):
    """The PNG page, the PDF page (at 96 dpi) and the web page of a worksheet."""
    tsrysheet = os.path.join(build, "bin", "tsrysheet")
    name = os.path.splitext(os.path.basename(sheet))[0]
    png_folder = os.path.join(folder, name + "-png")
    pdf = os.path.join(folder, name + ".pdf")
    html = os.path.join(folder, name + "-web", name + ".htm")
    os.makedirs(os.path.dirname(html), exist_ok=True)
    shutil.rmtree(png_folder, ignore_errors=True)
    run([tsrysheet, sheet, "--png", png_folder, "--pdf", pdf, "--html", html], env=env)
    run(["pdftoppm", "-png", "-r", "96", "-f", "1", "-l", "1", "-singlefile", pdf, os.path.join(folder, name + "-pdf")])
    shot = os.path.join(folder, name + "-web.png")
    with tempfile.TemporaryDirectory() as profile:
        run(CHROMIUM + ["--user-data-dir=" + profile, "--window-size=816,1056", "--screenshot=" + shot,
                        "file://" + html], env=env)
    return {"png": os.path.join(png_folder, "page-1.png"), "pdf": os.path.join(folder, name + "-pdf.png"),
            "web": shot, "web_page": html}


def draw_window(desktop, build, sheet, folder):
    """The worksheet's view in the program's window, from its top-left corner."""
    program = Program(desktop, build, [sheet])
    try:
        view = Worksheet(program)
        # The free cursor away from the regions, at the view's upper right corner (a click
        # near its foot would scroll it).
        desktop.click(view.view.right - 24, view.view.y + 8)
        desktop.settle()
        shot = crop(desktop.grab(), view.view)
    finally:
        program.quit()
    name = os.path.splitext(os.path.basename(sheet))[0]
    path = os.path.join(folder, name + "-window.png")
    Image.fromarray(shot).save(path)
    return path


def glyph_groups(picture, box, gap=3):
    """The ink of a region as its groups of glyphs (ink split at `gap` empty columns in each
    line): masks, left to right and top to bottom. Spacing may differ between drawings (units
    stand apart from their numbers on printers), the glyphs not."""
    mask = ink(crop(picture, box))
    groups = []
    for top, bottom in bands(mask):
        line = mask[top:bottom]
        for left, right in words(line, gap):
            part = line[:, left:right]
            rows = numpy.nonzero(part.any(axis=1))[0]
            groups.append(part[rows[0]:rows[-1] + 1])
    return groups


def missing_glyphs(source, box, target, at, margin=8, tolerance=0.15):
    """How many glyph groups of the source's region the target does not draw near `at`."""
    around = crop(target, Rect(at.x - margin, at.y - margin, at.w + 2 * margin, at.h + 2 * margin))
    # Small glyphs drawn a fraction of a pixel apart differ in more of their few pixels.
    return sum(1 for g in glyph_groups(source, box)
               if g.size >= 6 and not find_picture(around, g, tolerance if g.size >= 150 else 0.25))


def without_cursors(picture):
    """The window's drawing without its free cursors (red crosses, drawn over the regions)."""
    p = picture.astype(int)
    red = (p[:, :, 0] > 200) & (p[:, :, 1] < 80) & (p[:, :, 2] < 80)
    across = ndimage.binary_opening(red, structure=numpy.ones((1, 5)))
    down = ndimage.binary_opening(red, structure=numpy.ones((5, 1)))
    labels, _ = ndimage.label(ndimage.binary_dilation(across | down, iterations=1) & red)
    out = picture.copy()
    for found in ndimage.find_objects(labels):
        ys, xs = found
        # A cross: both arms, small (a curve, an error's leader or its frame is no cross).
        if ys.stop - ys.start <= 12 and xs.stop - xs.start <= 12 and across[ys, xs].any() and down[ys, xs].any():
            part = out[ys, xs]
            part[red[ys, xs]] = 255
    return out


def compare(name, drawings, problems):
    png = pixels(drawings["png"])
    reference = regions_of(png)
    if not reference:
        problems.add(name, "the PNG page shows no region")
        return
    found = {}
    for kind in ("pdf", "window", "web"):
        other = pixels(drawings[kind])
        if kind == "window":
            other = without_cursors(other)
        regions = regions_of(other)
        found[kind] = (other, regions)
        # The web page draws definitions in the browser's MathML, in fonts of its own: its
        # regions' places are the browser's.
        if kind != "web":
            inside = None
            if kind == "window":  # the window shows the page's top-left part only
                inside = Rect(-reference[0].x, -reference[0].y, other.shape[1] - 8, other.shape[0] - 8)
            for text in same_places(reference, regions, TOLERANCE[kind], inside):
                problems.add(name, "%s: %s" % (kind, text))
        drawn, shown = curve_pixels(png), curve_pixels(other)
        if drawn > 50 and shown < drawn // 3:
            problems.add(name, "%s: the curves have %d pixels, on the PNG page %d" % (kind, shown, drawn))
    # The answers: the window draws every region's glyphs as the page does (the same drawing
    # code, at the same place); each of the web page's result pictures draws the glyphs of one
    # of the page's regions.
    window, shown = found["window"]
    if shown:
        dx, dy = shown[0].x - reference[0].x, shown[0].y - reference[0].y
        sight = Rect(0, 0, window.shape[1], window.shape[0])
        for k, box in enumerate(reference):
            at = Rect(box.x + dx, box.y + dy, box.w, box.h)
            if at.inside(sight) and box.w * box.h <= 200 * 200:  # plots lay out on each context's metrics
                missing = missing_glyphs(png, box, window, at)
                if missing:
                    problems.add(name, "window: region %d lacks %d glyph groups of the PNG page" % (k + 1, missing))
    # Each of the web page's result pictures is the drawing of its region: laid out on a
    # picture's metrics (units apart from their numbers, as printed), with the glyphs the page
    # draws where the page draws the region; and whole (no ink cut at its right edge).
    pictures = result_pictures(drawings["web_page"])
    problems.compared.append("%s: %d regions, %d result pictures, %d pixels of colour (curves, errors)" % (
        name, len(reference), len(pictures), curve_pixels(png)))
    for picture, left, top in pictures:
        answer = pixels(os.path.join(os.path.dirname(drawings["web_page"]), picture))
        mask = ink(answer)
        if not mask.any():
            problems.add(name, "web: the result picture %s is blank" % picture)
            continue
        if mask[:, -1].any():
            problems.add(name, "web: the result picture %s is cut off at its right edge" % picture)
        at = Rect(left + PAGE_MARGIN, top + PAGE_MARGIN, answer.shape[1], answer.shape[0])
        missing = missing_glyphs(answer, Rect(0, 0, answer.shape[1], answer.shape[0]), png, at, margin=12)
        if missing:
            problems.add(name, "web: the result picture %s lacks %d glyph groups of the PNG page" % (picture, missing))


def result_pictures(page):
    """The result pictures of a web page with the places of their regions (document units)."""
    text = open(page, encoding="utf-8", errors="replace").read()
    found = re.finditer(r'position:absolute;top:(-?\d+);left:(-?\d+)[^>]*>\s*<layer[^>]*>\s*<img src="\./([^"]+)"', text)
    return [(m.group(3), int(m.group(2)), int(m.group(1))) for m in found]


def compare_with_reference(name, png_path, update, problems):
    png = pixels(png_path)
    box = Rect(0, 0, png.shape[1], png.shape[0])
    regions = regions_of(png)
    if regions:
        box = Rect(min(r.x for r in regions), min(r.y for r in regions), 0, 0)
        box.w = max(r.right for r in regions) - box.x
        box.h = max(r.bottom for r in regions) - box.y
    drawn = crop(png, box)
    path = os.path.join(REFERENCES, name + ".png")
    if update:
        os.makedirs(REFERENCES, exist_ok=True)
        Image.fromarray(drawn).convert("P", palette=Image.ADAPTIVE, colors=32).save(path, optimize=True)
        return
    if not os.path.exists(path):
        problems.add(name, "no reference picture %s (--update-references writes it)" % os.path.relpath(path, ROOT))
        return
    wanted = pixels(path)
    if wanted.shape != drawn.shape:
        problems.add(name, "the PNG page's drawing is %dx%d, the reference %dx%d" % (
            drawn.shape[1], drawn.shape[0], wanted.shape[1], wanted.shape[0]))
        return
    differing = int((numpy.abs(wanted.astype(int) - drawn.astype(int)).max(axis=2) > 64).sum())
    if differing > 0.005 * drawn.shape[0] * drawn.shape[1]:
        problems.add(name, "%d pixels differ from the reference picture" % differing)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("out")
    parser.add_argument("--update-references", action="store_true")
    parser.add_argument("--time-limit", type=int, default=800, help="seconds the whole comparison may take")
    args = parser.parse_args()
    require_tools("pdftoppm", "chromium", "Xvfb", "openbox", "xdotool")
    build, out = os.path.abspath(args.build), os.path.abspath(args.out)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    problems = Problems()
    # Ended from outside or running too long: the desktop's programs end with the script.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    signal.signal(signal.SIGALRM, lambda *_: sys.exit("the drawings took longer than %d s" % args.time_limit))
    signal.alarm(args.time_limit)
    with Desktop(os.path.join(out, "screen")) as desktop:
        # The home the test gave (a private copy), else the build's.
        env = desktop.env(TESSARY_HOME=os.environ.get("TESSARY_HOME") or os.path.join(build, "home"))
        sheets = []
        for script in sorted(os.listdir(os.path.join(ROOT, "examples"))):
            if not script.endswith(".req"):
                continue
            sheet = os.path.join(out, "example-" + script[:-4] + ".tsd")
            saved = subprocess.run([os.path.join(build, "bin", "tsrycalc"), "--save", sheet,
                                    os.path.join(ROOT, "examples", script)], capture_output=True, env=env, timeout=300)
            if saved.returncode == 0:
                sheets.append(sheet)  # scripts with steps a worksheet cannot hold are left out
        typed = journeys.make_worksheets(desktop, build, out)
        for sheet in sheets + typed:
            name = os.path.splitext(os.path.basename(sheet))[0]
            try:
                drawings = draw_page(build, sheet, out, env)
                drawings["window"] = draw_window(desktop, build, sheet, out)
            except Exception as error:  # a drawing that could not be made is a failure too
                problems.add(name, "not drawn: %s" % error)
                continue
            compare(name, drawings, problems)
            if sheet in typed:
                compare_with_reference(name, drawings["png"], args.update_references, problems)
    report = os.path.join(out, "report.txt")
    with open(report, "w") as f:
        f.write("\n".join(problems.compared) + "\n\n")
        f.write("\n".join(problems.lines) + "\n" if problems.lines else "every drawing agrees\n")
    print("%d worksheets drawn four ways; %s" % (len(sheets) + len(typed), report))
    for line in problems.lines:
        print(line)
    return 1 if problems.lines else 0


if __name__ == "__main__":
    sys.exit(main())
