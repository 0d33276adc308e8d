#!/usr/bin/env python3
"""The window program's resident memory once it shows a worksheet and is idle, by kind of page:
our own libraries, Qt's, the other shared objects, and the heap and other anonymous pages.

    window_resident.py BUILD [BUILD...] [--regions N] [--reps N] [--top N] [--pages N]

Each BUILD is a build folder (its bin/tessary, bin/tsrycalc and home/). The worksheet is the
chain of the start-up benchmark (w0 := 1 m, then definitions and evaluations), made by
`tsrycalc --save`. The program runs on $DISPLAY (an X server with a window manager); once it
has used at most 2% of a core for two seconds, /proc/PID/smaps is read and the program ended. The
builds take turns in each repetition; medians. With --pages N, the idle program is then sent N
presses of Page Down (xdotool, to its main window), one every 50 ms, and read again once it is
idle: the resident memory after paging through the worksheet, each page's answers drawn.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


# CPU ticks (1/100 s) over two seconds below which the program counts as idle.
IDLE_TICKS = 4


def chain_script(regions):
    lines = ["(-DEFINE w0 (-mult 1 m))"]
    for i in range(1, regions):
        w = "w%d" % (i // 2)
        if i % 2 == 1:
            lines.append("(-EVAL (-mult %s 2))" % w)
        else:
            lines.append("(-DEFINE %s (-plus w%d (-mult 3 cm)))" % (w, i // 2 - 1))
    return "\n".join(lines) + "\n"


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def kind_of(path, build):
    if not path or path.startswith("["):
        return "heap and anonymous"
    if path.startswith(os.path.realpath(build)):
        return "own libraries and program"
    if "/libQt6" in path or "/qt6/" in path:
        return "Qt"
    return "other shared objects"


def resident(pid, build):
    kinds, files = {}, {}
    path = None
    with open("/proc/%d/smaps" % pid) as f:
        for line in f:
            head = line.split()
            if not head:
                continue
            if "-" in head[0] and len(head) >= 5 and not head[0].endswith(":"):
                path = head[5] if len(head) > 5 else ""
            elif head[0] == "Rss:":
                kb = int(head[1])
                k = kind_of(path, build)
                kinds[k] = kinds.get(k, 0) + kb
                if path and not path.startswith("["):
                    files[path] = files.get(path, 0) + kb
    return kinds, files


def wait_idle(program):
    """Returns once the program has used at most IDLE_TICKS over two seconds (the window's own
    timers, such as the commands' states, still tick)."""
    deadline = time.monotonic() + 120
    samples = []
    while time.monotonic() < deadline:
        time.sleep(0.25)
        samples.append((time.monotonic(), cpu_ticks(program.pid)))
        first = next(i for i, (t, _) in enumerate(samples) if samples[-1][0] - t <= 2.0)
        if first > 0 and samples[-1][1] - samples[first - 1][1] <= IDLE_TICKS:
            return
    raise SystemExit("tessary did not become idle")


def page_through(program, pages):
    """Page Down pressed `pages` times in the program's largest visible window."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid)],
                           capture_output=True, text=True).stdout.split()
    if not found:
        raise SystemExit("tessary shows no window")

    def area(wid):
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid],
                                  capture_output=True, text=True).stdout
        values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
        return int(values.get("WIDTH", 0)) * int(values.get("HEIGHT", 0))

    window = max(found, key=area)
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False)
    subprocess.run(["xdotool", "key", "--window", window, "--delay", "50", "--repeat", str(pages), "Next"],
                   check=True)


def one_run(build, sheet, scratch, pages=0):
    env = dict(os.environ)
    env.update({"TESSARY_HOME": os.path.join(build, "home"), "XDG_DATA_HOME": scratch})
    program = subprocess.Popen([os.path.join(build, "bin", "tessary"), sheet], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_idle(program)
        idle = resident(program.pid, build)
        if not pages:
            return idle, None
        page_through(program, pages)
        wait_idle(program)
        return idle, resident(program.pid, build)
    finally:
        program.terminate()
        program.wait(timeout=30)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("builds", nargs="+")
    parser.add_argument("--regions", type=int, default=1000)
    parser.add_argument("--reps", type=int, default=3)
    parser.add_argument("--top", type=int, default=12)
    parser.add_argument("--pages", type=int, default=0, help="Page Down presses before a second reading")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        print("window_resident.py: needs DISPLAY (an X server with a window manager)", file=sys.stderr)
        return 2
    readings = ["idle"] + (["after %d pages" % args.pages] if args.pages else [])
    totals = {(b, r): [] for b in args.builds for r in readings}
    kinds = {(b, r): {} for b in args.builds for r in readings}
    files = {(b, r): {} for b in args.builds for r in readings}
    with tempfile.TemporaryDirectory() as scratch:
        request = os.path.join(scratch, "chain.req")
        with open(request, "w") as f:
            f.write(chain_script(args.regions))
        sheets = {}
        for b in args.builds:
            sheets[b] = os.path.join(scratch, "chain-%d.tsd" % len(sheets))
            subprocess.run([os.path.join(b, "bin", "tsrycalc"), "--save", sheets[b], request], check=True,
                           stdout=subprocess.DEVNULL, env=dict(os.environ, TESSARY_HOME=os.path.join(b, "home")))
        for rep in range(args.reps):
            order = args.builds[rep % len(args.builds):] + args.builds[:rep % len(args.builds)]
            for b in order:
                for r, reading in zip(readings, one_run(b, sheets[b], scratch, args.pages)):
                    k, f = reading
                    totals[b, r].append(sum(k.values()))
                    for name, kb in k.items():
                        kinds[b, r].setdefault(name, []).append(kb)
                    for name, kb in f.items():
                        files[b, r].setdefault(name, []).append(kb)
    with open("/proc/loadavg") as f:
        load = f.read().split()[0]
    print("tessary idle with a worksheet of %d regions on %s, %d repetitions interleaved, medians; load %s"
          % (args.regions, os.environ["DISPLAY"], args.reps, load))
    for b, r in totals:
        print("%s, %s: %.1f MB resident (%.1f..%.1f)" % (b, r, statistics.median(totals[b, r]) / 1024,
                                                       min(totals[b, r]) / 1024, max(totals[b, r]) / 1024))
        for name, kbs in sorted(kinds[b, r].items(), key=lambda item: -statistics.median(item[1])):
            print("  %-28s %7.1f MB" % (name, statistics.median(kbs) / 1024))
        top = sorted(files[b, r].items(), key=lambda item: -statistics.median(item[1]))[:args.top]
        for name, kbs in top:
            print("    %7.1f MB  %s" % (statistics.median(kbs) / 1024, os.path.basename(name)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
