#!/usr/bin/env python3
"""Fails when product code includes a header of a layer above its own (an upward edge).

Each quoted include is resolved to the tracked header it names (a folder's include/ tree); the
folder that owns the header and the folder that includes it are mapped to their layer units, and
the edge must be in ALLOWED. Tests (tests/, testpacks/) and the tools may include any layer.
Usage: scripts/check-layers.py [--edges]   (--edges lists every edge between units)
"""
import re
import subprocess
import sys
from pathlib import Path

# What each unit may include besides itself. Layers, bottom up: platform <- values <- services
# (collector, function manager, symbolic bridge) <- packs <- engine (core <- compiler <- runtime;
# rules; front end) <- MathML <- the worksheet library <- tools. A pack includes no other pack.
LOWER_THAN_SERVICES = {"platform", "values", "components"}
LOWER_THAN_PACKS = LOWER_THAN_SERVICES | {"services", "symbolic", "numlib"}
LOWER_THAN_ENGINE = LOWER_THAN_PACKS | {"packs/*"}
ALLOWED = {
    "platform": set(),
    "values": {"platform"},
    "components": {"platform", "values"},
    # The worksheet adapter of data-flow components wraps engine values through the collector.
    "components/compadapter": LOWER_THAN_SERVICES | {"services"},
    "services": LOWER_THAN_SERVICES,
    "symbolic": LOWER_THAN_SERVICES,
    "packs/*": LOWER_THAN_PACKS,
    "engine/core": LOWER_THAN_ENGINE,
    # What the engine's two modules share: request order and texts, debug output.
    "engine/support": LOWER_THAN_ENGINE,
    "engine/compiler": LOWER_THAN_ENGINE | {"engine/core", "engine/support"},
    "engine/runtime": LOWER_THAN_ENGINE | {"engine/core", "engine/compiler", "engine/support"},
    "engine/rules": LOWER_THAN_ENGINE | {"engine/core"},
    "engine/frontend": LOWER_THAN_ENGINE | {"engine/core", "engine/rules", "engine/support"},
    # The engine of worksheets of engine version 9: beside the current engine.
    "engine/legacy": LOWER_THAN_ENGINE | {"engine/core"},
    # Picture, recording and small XML helpers: beside the values.
    "helpers": {"platform", "values", "components"},
    # The numeric library: typed matrices over the value model, below the packs that use it.
    "numlib": {"platform", "values"},
    # The data-flow script language (flowvalues, flo2): over the values and the component
    # framework's registry settings.
    "dataflow": {"platform", "values", "components"},
    # MathML in and out: values through the rule engine.
    "mathml": LOWER_THAN_ENGINE | {"helpers", "engine/core", "engine/rules"},
    # The worksheet library: above the engine, which it reaches through its interfaces.
    "sheetcore": LOWER_THAN_ENGINE | {"helpers", "mathml", "engine/core", "engine/compiler",
                                      "engine/runtime", "engine/rules", "engine/frontend"},
    "tools": None,  # the top: anything
}
# The engine pack reaches the engine only through its call-back interface, whose header it
# needs to compile: none of its product files may include more than that (none do).

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def unit_of(path: str) -> str:
    parts = path.split("/")
    if parts[0] in ("engine", "packs") and len(parts) > 2:
        return f"{parts[0]}/{parts[1]}"
    if parts[:2] == ["components", "compadapter"]:
        return "components/compadapter"
    return parts[0]


def allowed(src: str, dst: str) -> bool:
    if src == dst:
        return True
    rule = ALLOWED.get("packs/*" if src.startswith("packs/") else src)
    if rule is None:
        return src == "tools"
    if dst.startswith("packs/"):
        return "packs/*" in rule
    return dst in rule


def main() -> int:
    root = Path(__file__).resolve().parent.parent
    files = subprocess.run(["git", "ls-files", "*.h", "*.hpp", "*.cpp", "*.c", "*.def", "*.y"],
                           cwd=root, capture_output=True, text=True, check=True).stdout.split()
    # "area/name.h" -> the folder whose include/ tree holds it
    headers = {}
    for f in files:
        if "/include/" in f:
            owner, _, rel = f.partition("/include/")
            headers.setdefault(rel, set()).add(owner)
    edges, upward = {}, []
    for f in files:
        parts = f.split("/")
        if "tests" in parts or "testpacks" in parts:
            continue
        src = unit_of(f)
        if src not in ALLOWED and not src.startswith("packs/"):
            continue
        text = (root / f).read_text(errors="replace")
        for m in INCLUDE.finditer(text):
            for owner in headers.get(m.group(1), ()):
                dst = unit_of(owner + "/include")
                if dst == src:
                    continue
                edges.setdefault((src, dst), []).append(f)
                if not allowed(src, dst):
                    line = text.count("\n", 0, m.start()) + 1
                    upward.append(f"{f}:{line}: {src} includes {m.group(1)} of {dst}")
    if "--edges" in sys.argv:
        for (s, d), fs in sorted(edges.items()):
            print(f"{s} -> {d}  ({len(fs)} files)")
    if upward:
        print("Includes against the layers (see ALLOWED in scripts/check-layers.py):")
        print("\n".join(upward))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
