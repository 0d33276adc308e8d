#!/usr/bin/env python3
"""The files the window program opens while it runs are made when ./run.sh builds it.

./run.sh builds only the targets it names for the window (tessary and the example worksheet).
Each file below, and each file the build lists in window_data.txt, must either be made by those
targets (found in their build graph) or be copied into the build folder when CMake configures
it (no build step makes it, and it is there).

  window_files_test.py BUILD_DIR SOURCE_DIR
"""
import pathlib
import re
import subprocess
import sys

# What the window opens, relative to the build folder, with the code that opens it.
OPENED = [
    "bin/help/index.html",           # F1, Help > Help Topics, the insert dialogs' Help (help_pages.cpp)
    "bin/tsrytest",                  # the developer tools' dumps and search and replace (developer_tools.cpp)
    "bin/tskernel_host",             # the symbolic kernel's process (child_kernel.cpp)
    "bin/kernel/maple.lib",          # the symbolic kernel's procedure library
    "bin/Ttips_EN.txt",              # the tip of the day (small_dialogs.cpp)
    "bin/units/units_EN.xml",        # Insert > Unit (unit_catalogue.cpp)
    "bin/doc/funcdoc/functions_EN.xml",  # Insert > Function
    "examples/worksheet.tsd",        # the worksheet ./run.sh opens
]


def run_targets(run_sh: pathlib.Path) -> list[str]:
    """The targets run.sh builds for the window program."""
    found = re.findall(r"program=tessary; targets=\(([^)]*)\)", run_sh.read_text())
    if not found:
        sys.exit(f"{run_sh}: no line 'program=tessary; targets=(...)' found")
    return sorted({t for line in found for t in line.split()})


def graph_files(build: pathlib.Path, targets: list[str]) -> set[pathlib.Path]:
    dot = subprocess.run(["ninja", "-C", str(build), "-t", "graph", *targets], check=True,
                         capture_output=True, text=True).stdout
    files = set()
    for label in re.findall(r'\[label="([^"]*)"\]', dot):
        path = pathlib.Path(label)
        files.add((path if path.is_absolute() else build / path).resolve())
    return files


def made_by_a_step(build: pathlib.Path, path: pathlib.Path) -> bool:
    query = subprocess.run(["ninja", "-C", str(build), "-t", "query", str(path)],
                           capture_output=True, text=True)
    return query.returncode == 0 and "  input:" in query.stdout


def main() -> int:
    build, source = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]).resolve()
    targets = run_targets(source / "run.sh")
    made = graph_files(build, targets)
    opened = [build / f for f in OPENED]
    for book in (source / "desktop/app/data/contents").glob("*.hbk"):
        opened += [build / "contents" / book.stem / (book.stem + suffix) for suffix in (".dct", ".rfs")]
    listed = build / "window_data.txt"
    for line in listed.read_text().splitlines():
        if line.strip():
            target, file = line.split(" ", 1)
            opened.append(pathlib.Path(file))
    missing = []
    for path in opened:
        path = path.resolve()
        if path in made:
            continue
        if not made_by_a_step(build, path) and path.exists():
            continue  # copied when configuring
        missing.append(str(path.relative_to(build)) if path.is_relative_to(build) else str(path))
    if missing:
        print(f"not made by the targets ./run.sh builds for the window ({' '.join(targets)}):")
        for m in missing:
            print("  " + m)
        return 1
    print(f"{len(opened)} files the window opens, all made by {' '.join(targets)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
