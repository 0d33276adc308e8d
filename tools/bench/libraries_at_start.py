#!/usr/bin/env python3
"""Which libraries the window program loads only at first use (the 3-D plot's, Qt Network,
Qt Multimedia, Qt Qml, curl, the script window, the component modules whose wizards it serves)
it loaded anyway, with its peak
resident set, CPU time and count of shared objects, when it opens a worksheet without a 3-D plot
or component and quits after the first paint.

    libraries_at_start.py BUILD [WORKSHEET] [--reps N] [--check]

BUILD is a build folder (its bin/tessary and home/, or $TESSARY_HOME, are used); WORKSHEET defaults to the
examples' worksheet.tsd of the build. The program runs on the offscreen platform with
TESSARY_QUIT_AFTER_FIRST_PAINT=1; the dynamic loader's list of files (LD_DEBUG=files) tells
which libraries were loaded. Medians over the repetitions. With --check the exit status is 1
when any of them was loaded.
"""
import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

WATCHED = ("libOSMesa", "libLLVM", "libglapi", "libplot3d", "libQt6Multimedia", "libtsdesk_webget",
           "libtsdesk_media", "liblwimag", "libimageview", "libcurl", "libtsweb_curl", "libQt6Qml",
           "libQt6Network", "libtsscript", "libtsdesk_scriptwin", "libtsdesk_scriptwiz")
# Still loaded at start through others (printed, not checked): the data module through the
# engine's packs.
NOTED = ("liblwdataio",)


def one_run(program, worksheet, home):
    with tempfile.TemporaryDirectory() as scratch:
        # Its own copy: a worksheet another program has open opens read-only behind a warning
        # that no one answers here.
        copy = os.path.join(scratch, os.path.basename(worksheet))
        shutil.copyfile(worksheet, copy)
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
        done = subprocess.run([program, copy], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=120)
        wall = time.monotonic() - start
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        loaded, objects = set(), set()
        for name in os.listdir(scratch):
            if not name.startswith("loader"):
                continue
            with open(os.path.join(scratch, name), errors="replace") as log:
                for line in log:
                    if "file=" in line and "calling init" not in line:
                        file = line.split("file=", 1)[1].split()[0].rstrip(";")
                        objects.add(os.path.basename(file))
                        loaded.update(w for w in WATCHED + NOTED if os.path.basename(file).startswith(w))
        cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        return done.returncode, wall, cpu, after.ru_maxrss / 1024.0, loaded, len(objects)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("worksheet", nargs="?")
    parser.add_argument("--reps", type=int, default=5)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    program = os.path.join(args.build, "bin", "tessary")
    home = os.environ.get("TESSARY_HOME") or os.path.join(args.build, "home")
    worksheet = args.worksheet or os.path.join(args.build, "examples", "worksheet.tsd")
    if not os.path.isfile(worksheet):
        print(f"no worksheet {worksheet}", file=sys.stderr)
        return 2
    walls, cpus, loaded_sets, counts = [], [], [], []
    peak = 0.0
    for _ in range(args.reps):
        code, wall, cpu, rss, loaded, count = one_run(program, worksheet, home)
        if code != 0:
            print(f"tessary ended with {code}", file=sys.stderr)
            return 1
        walls.append(wall)
        cpus.append(cpu)
        peak = max(peak, rss)
        loaded_sets.append(loaded)
        counts.append(count)
    loaded = sorted(set().union(*loaded_sets))
    print(f"{program} on {worksheet}, {args.reps} runs")
    print(f"  wall {statistics.median(walls):.3f} s, cpu {statistics.median(cpus):.3f} s (medians)")
    print(f"  peak resident set {peak:.1f} MB (largest run)")
    print(f"  shared objects loaded {statistics.median(counts):.0f} (median)")
    early = [name for name in loaded if name in WATCHED]
    print(f"  loaded before their first use: {', '.join(early) if early else 'none'}")
    print(f"  loaded through others: {', '.join(n for n in loaded if n in NOTED) or 'none'}")
    return 1 if args.check and early else 0


if __name__ == "__main__":
    sys.exit(main())
