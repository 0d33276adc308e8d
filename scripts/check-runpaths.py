#!/usr/bin/env python3
"""Fails when a program or library of the module folder searches a folder that is not its own.

Every entry of each file's RUNPATH (or RPATH) must be absolute or start with $ORIGIN. An empty
entry or a relative one is taken by the dynamic loader relative to the current folder, so that
a library of the same name there would be loaded in place of the real one.
Usage: scripts/check-runpaths.py <module folder>
"""
import subprocess
import sys
from pathlib import Path


def is_elf(path: Path) -> bool:
    try:
        with path.open("rb") as f:
            return f.read(4) == b"\x7fELF"
    except OSError:
        return False


def search_paths(path: Path):
    out = subprocess.run(["readelf", "-d", str(path)], capture_output=True, text=True).stdout
    for line in out.splitlines():
        if "(RUNPATH)" in line or "(RPATH)" in line:
            yield line.split("[", 1)[1].rsplit("]", 1)[0]


def faults_of(path: Path):
    for value in search_paths(path):
        for entry in value.split(":"):
            if not (entry.startswith("/") or entry.startswith("$ORIGIN")):
                yield f"{path.name}: the search path {value!r} has the entry {entry!r}, the current folder's"


def main() -> int:
    folder = Path(sys.argv[1])
    files = sorted(p for p in folder.iterdir() if p.is_file() and is_elf(p))
    if not files:
        print(f"no programs or libraries in {folder}")
        return 1
    faults = [fault for path in files for fault in faults_of(path)]
    print("\n".join(faults + [f"{len(files)} files checked, {len(faults)} faults"]))
    return int(bool(faults))


if __name__ == "__main__":
    sys.exit(main())
