#!/usr/bin/env python3
"""Which 3-D plot libraries the window program loads, and its peak resident set and CPU time,
when it opens a worksheet without a 3-D plot and quits after the first paint.

    plot3d_libraries_at_start.py BUILD [WORKSHEET] [--reps N]

BUILD is a build folder (its bin/tessary and home/ are used); WORKSHEET defaults to the
examples' worksheet.tsd of the build. The program runs on the offscreen platform with
TESSARY_QUIT_AFTER_FIRST_PAINT=1; the dynamic loader's list of files (LD_DEBUG=files) tells
which libraries were loaded. Medians over the repetitions.
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

WATCHED = ("libOSMesa", "libLLVM", "libglapi", "libplot3d")


def one_run(program, worksheet, home):
    with tempfile.TemporaryDirectory() as scratch:
        env = dict(os.environ)
        env.update({
            "QT_QPA_PLATFORM": "offscreen",
            "TESSARY_QUIT_AFTER_FIRST_PAINT": "1",
            "TESSARY_HOME": home,
            "XDG_DATA_HOME": scratch,
            "LD_DEBUG": "files",
            "LD_DEBUG_OUTPUT": os.path.join(scratch, "loader"),
        })
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.monotonic()
        done = subprocess.run([program, worksheet], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=120)
        wall = time.monotonic() - start
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        loaded = set()
        for name in os.listdir(scratch):
            if not name.startswith("loader"):
                continue
            with open(os.path.join(scratch, name), errors="replace") as log:
                for line in log:
                    if "file=" in line and "calling init" not in line:
                        file = line.split("file=", 1)[1].split()[0].rstrip(";")
                        loaded.update(w for w in WATCHED if os.path.basename(file).startswith(w))
        cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        return done.returncode, wall, cpu, after.ru_maxrss / 1024.0, loaded


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("worksheet", nargs="?")
    parser.add_argument("--reps", type=int, default=5)
    args = parser.parse_args()
    program = os.path.join(args.build, "bin", "tessary")
    home = os.path.join(args.build, "home")
    worksheet = args.worksheet or os.path.join(args.build, "examples", "worksheet.tsd")
    walls, cpus, loaded_sets = [], [], []
    peak = 0.0
    for _ in range(args.reps):
        code, wall, cpu, rss, loaded = one_run(program, worksheet, home)
        if code != 0:
            print(f"tessary ended with {code}", file=sys.stderr)
            return 1
        walls.append(wall)
        cpus.append(cpu)
        peak = max(peak, rss)
        loaded_sets.append(loaded)
    loaded = sorted(set().union(*loaded_sets))
    print(f"{program} on {worksheet}, {args.reps} runs")
    print(f"  wall {statistics.median(walls):.3f} s, cpu {statistics.median(cpus):.3f} s (medians)")
    print(f"  peak resident set {peak:.1f} MB (largest run)")
    print(f"  3-D libraries loaded: {', '.join(loaded) if loaded else 'none'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
