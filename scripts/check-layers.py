#!/usr/bin/env python3
"""Fails when product code includes against the layers.

Every include of a tracked header is checked, quoted or angle-bracket, in sources, headers and the
.inc/.def files they include:
- the folder that owns the header must be one the including folder may reach (ALLOWED; inside
  sheetcore, SHEETCORE_GROUPS in their order);
- a project header is included by quotes, never by angle brackets, and never by a relative path
  ("../x.h");
- a private header (one outside its part's include/ tree) is included only from its own part;
- desktop/ and tools/tsrysheet include only sheetcore's public headers (SHEETCORE_PUBLIC_LIST),
  and those include no header of components/ (the window layer includes a component's own);
- only desktop/ and tools/ include a header of Qt's widget modules (QT_WIDGET_MODULES), by its
  module folder (<QtWidgets/QWidget>) or without it (<QWidget>, <qwidget.h>; QT_WIDGET_HEADERS).
Every top folder must be known (ALLOWED or NOT_CODE). A part is the deepest folder holding a
CMakeLists.txt. Tests (tests/, testpacks/) may include any layer and their part's private headers;
the tools may include any layer.
Usage: scripts/check-layers.py [--edges] [--root DIR]   (--edges lists every edge between units)
"""
import fnmatch
import re
import subprocess
import sys
from collections import Counter
from pathlib import Path

# What each unit may include besides itself. Layers, bottom up: platform <- values <- services
# (collector, function manager, symbolic bridge) <- packs <- engine (core <- compiler <- runtime;
# rules; front end) <- MathML <- the worksheet library <- the desktop program <- tools. A pack
# includes no other pack.
LOWER_THAN_SERVICES = {"platform", "values", "components"}
LOWER_THAN_PACKS = LOWER_THAN_SERVICES | {"services", "symbolic", "numlib"}
LOWER_THAN_ENGINE = LOWER_THAN_PACKS | {"packs/*"}
ALLOWED = {
    "platform": set(),
    "values": {"platform"},
    "components": {"platform", "values"},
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
                                      "engine/runtime", "engine/rules", "engine/frontend",
                                      "controls"},
    # The desktop program: the worksheet library through its public headers only; the helpers
    # (the animation library it loads by name, the movie reader of its playback window); the
    # components' wizard and dialog models whose windows it shows.
    "desktop": {"platform", "sheetcore", "helpers", "controls", "components"},
    # The 3-D plot control: beside the worksheet library, over the graphics pack.
    "controls": LOWER_THAN_ENGINE,
    "tools": None,  # the top: anything
}
# Top folders that hold no product code.
NOT_CODE = {".ci", "cmake", "docs", "examples", "scripts"}

# The worksheet library's groups, bottom up; a group includes only groups of lower rows (groups
# of one row do not include each other).
SHEETCORE_GROUPS = [
    ["foundation"],
    ["draw"],
    ["document"],
    ["math"],
    ["text"],
    ["graphs"],
    ["formats"],
    ["views"],
    ["dialogs"],
]

# The parts of each sheetcore group and of desktop/, bottom up, by their folder below the group
# ("." is the group's own folder): a part includes only parts listed before it.
PART_ORDER = {
    "desktop": [
        "widgets", "commands", "view", "dialogs", "files", "graphs", "datacomps", "formcontrols",
        "components", "shell", "animation", "rescenter", "automation", "consent", "drawingwizard",
        "embedded", "filewizard", "graphlink", "odbcwizard", "imageviewer", "plot3dpages", "plot3d",
        "resultpopup", "scripteditor", "scriptcomp", "scriptwindow", "spreadsheet", "statslink",
        "startup", ".", "app", "app/data", "journeys",
    ],
    "sheetcore/foundation": [
        "host", "records", "locators", "archive", "base", "settings", "names", "display", "webdav",
        "app",
    ],
    "sheetcore/draw": ["context", "bitmaps", "platform_services", "qt", "testing"],
    "sheetcore/document": [
        "display_tree", "engine", "attributes", "resources", "regions", "undo", "textdata", "doc",
        "areas", "htmlwriter", "page", "view",
    ],
    "sheetcore/math": [
        "tree", "operators", "layout", "paint", "translate", "region", "cursor", "treeserial",
        "hosted", "editor", "textforms", "eqclip", "legacyform", "symbolic",
    ],
    "sheetcore/text": ["layout", "editing", "ruler", "spelling"],
    "sheetcore/graphs": ["graphrecords", "graphlines", "plot3dconvert", "plotlimits", "graph2d"],
    "sheetcore/formats": ["docfile", "rtf", "clipboard", "htmlexport", "web", "htmlimport",
                          "legacytext"],
    "sheetcore/views": ["automation", "tessarydoc", "rescenter"],
    "sheetcore/dialogs": [
        "styles", "catalogs", "developer", "errortip", "findreplace", "graphformat", "links",
        "printing", "properties", "protection", "remote", "solver", "symbolic",
        "textformat", "viewdialogs", "webexport",
    ],
}

# SHEETCORE PUBLIC HEADERS: the list of the headers (as clients include them) that the window
# layer and the worksheet tool may include of sheetcore; every other sheetcore header is private.
SHEETCORE_PUBLIC_LIST = "sheetcore/public_headers.txt"
# Who may include only those: the window layer, and the worksheet tool's own sources.
PUBLIC_ONLY_CLIENTS = ("desktop/", "tools/tsrysheet/")

# Includes against SHEETCORE_GROUPS or PART_ORDER that are still in the code, being removed:
# (including part, included part) -> include lines. A new edge, or more lines on a listed one,
# fails; a listed edge that has shrunk or gone is reported so that its row can be lowered or
# deleted.
KNOWN_BACK_EDGES = {}

# Private headers still included from other parts, being removed: (including part, header) ->
# include lines; checked as KNOWN_BACK_EDGES is.
KNOWN_PRIVATE = {}

# Qt's widget modules: only the window layer (and the tools) may include their headers; the
# worksheet library and everything below it draw through QtGui alone.
QT_WIDGET_MODULES = ("QtWidgets", "QtOpenGLWidgets")
QT_WIDGET_CLIENTS = ("desktop", "tools")
QT_WIDGET_HEADERS = Path(__file__).resolve().parent / "qt-widgets-headers.txt"

KNOWN_TOPS = {name.split("/")[0] for name in ALLOWED} | NOT_CODE
SOURCES = ["*.h", "*.hpp", "*.cpp", "*.cc", "*.c", "*.def", "*.inc", "*.y"]
HEADER_SUFFIXES = (".h", ".hpp", ".def", ".inc")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^">]+)[">]', re.M)
TEST_FOLDERS = {"tests", "testpacks"}


def read_list(path: Path) -> set:
    """The rows of a list file, without comments and blank rows."""
    rows = set()
    if path.is_file():
        for row in path.read_text().splitlines():
            row = row.split("#", 1)[0].strip()
            if row:
                rows.add(row)
    return rows


def is_qt_widgets_header(name: str, bare_names) -> bool:
    """Whether an include names a header of one of QT_WIDGET_MODULES."""
    return name.split("/", 1)[0] in QT_WIDGET_MODULES or name in bare_names


def part_name(unit: str, part: str) -> str:
    """A part's name in PART_ORDER: its folder below its unit's."""
    return "." if part == unit else part[len(unit) + 1:]


def parts_unlisted(tree) -> list:
    """Parts of sheetcore's groups and of desktop/ that PART_ORDER does not place."""
    problems = []
    for part in sorted(tree.part_dirs):
        unit = unit_of(part + "/x")
        if not (unit == "desktop" or unit.startswith("sheetcore/")):
            continue
        if part_name(unit, part) not in PART_ORDER.get(unit, ()):
            problems.append(f"{part}: part not placed in PART_ORDER[{unit!r}] "
                            "(scripts/check-layers.py)")
    return problems


def part_is_below(unit: str, src_part: str, dst_part: str) -> bool:
    """Whether dst_part comes before src_part in its unit's PART_ORDER (unplaced parts never)."""
    order = PART_ORDER.get(unit, [])
    src, dst = part_name(unit, src_part), part_name(unit, dst_part)
    return src in order and dst in order and order.index(dst) < order.index(src)


def group_row(group: str):
    for row, names in enumerate(SHEETCORE_GROUPS):
        if group in names:
            return row
    return None


def unit_of(path: str) -> str:
    """The layer unit of a tracked path: a top folder, engine/x, packs/x or sheetcore/group."""
    parts = path.split("/")
    if parts[0] in ("engine", "packs", "sheetcore") and len(parts) > 2:
        return f"{parts[0]}/{parts[1]}"
    return parts[0]


def rule_of(unit: str):
    if unit.startswith("packs/"):
        return ALLOWED["packs/*"]
    if unit.startswith("sheetcore/"):
        return ALLOWED["sheetcore"]
    return ALLOWED.get(unit, set())


def top_allowed(src: str, dst: str) -> bool:
    """Whether unit src may include unit dst (different units, sheetcore groups aside)."""
    if src == "tools":
        return True
    rule = rule_of(src)
    if dst.startswith("packs/"):
        return "packs/*" in rule
    if dst.startswith("sheetcore/"):
        dst = "sheetcore"
    return dst in rule


class Tree:
    def __init__(self, root: Path):
        self.root = root
        listed = subprocess.run(
            ["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
            cwd=root, capture_output=True, text=True, check=True).stdout
        self.all = sorted(set(f for f in listed.split("\0") if f and (root / f).is_file()))
        self.files = set(self.all)
        dirs = {f.rpartition("/")[0] for f in self.all if f.endswith("/CMakeLists.txt")}
        self.part_dirs = {d for d in dirs if not TEST_FOLDERS & set(d.split("/"))}
        self.sources = [f for f in self.all if any(fnmatch.fnmatch(f, p) for p in SOURCES)]
        # "area/name.h" -> the headers of include/ trees that it names
        self.public = {}
        # "name.h" and every longer tail -> the headers that end so
        self.by_tail = {}
        for f in self.sources:
            if not f.endswith(HEADER_SUFFIXES):
                continue
            owner, sep, rel = f.partition("/include/")
            if sep:
                self.public.setdefault(rel, []).append(f)
            parts = f.split("/")
            for k in range(1, len(parts)):
                self.by_tail.setdefault("/".join(parts[k:]), []).append(f)

    def part_of(self, path: str) -> str:
        d = path.rpartition("/")[0]
        while d and d not in self.part_dirs:
            d = d.rpartition("/")[0]
        return d

    def is_public(self, header: str) -> bool:
        part = self.part_of(header)
        return header.startswith(f"{part}/include/" if part else "include/")

    def resolve(self, f: str, name: str, quoted: bool):
        """The tracked headers an include names: its own folder and part first, then the include/
        trees, then any header whose path ends with the name."""
        if quoted:
            here = f.rpartition("/")[0]
            local = str(Path(here, name)) if here else name
            local = "/".join(_normalise(local.split("/")))
            if local in self.files:
                return [local]
            part = self.part_of(f)
            for sub in ("include", "src"):
                cand = f"{part}/{sub}/{name}" if part else f"{sub}/{name}"
                if cand in self.files:
                    return [cand]
        elif "/" not in name:
            return []  # <name.h>: a system header
        if name in self.public:
            return self.public[name]
        return self.by_tail.get(name.lstrip("./"), []) if quoted or "/" in name else []


def _normalise(parts):
    out = []
    for p in parts:
        if p == "..":
            if out:
                out.pop()
        elif p not in (".", ""):
            out.append(p)
    return out


def include_name(header: str) -> str:
    """The name a client includes a header by: its path below include/."""
    return header.partition("/include/")[2]


def private_sheetcore_includes(tree, root: Path, f: str, public_names) -> list:
    """The includes of f that name a sheetcore header not on the public list."""
    found = []
    text = (root / f).read_text(errors="replace")
    for m in INCLUDE.finditer(text):
        for target in tree.resolve(f, m.group(2).strip(), m.group(1) == '"'):
            if target.startswith("sheetcore/") and include_name(target) not in public_names:
                line = text.count("\n", 0, m.start()) + 1
                found.append(f"{f}:{line}: includes {target}, not a public header of sheetcore "
                             f"({SHEETCORE_PUBLIC_LIST})")
    return found


def members_defined_in_other_groups(tree, root: Path, out) -> list:
    """Definitions `Class::member(` at the start of a line of a sheetcore .cpp whose class is
    declared (class/struct X ... { in a header) only in other groups of sheetcore, and not in
    that .cpp itself: a class's members are defined in the group that declares it. Nested names,
    operators and data members are not seen; a name declared in several groups counts for each."""
    # Still defined in another group, being moved: (defining part, class) -> definitions.
    known = {}
    code = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|/\*.*?\*/|//[^\n]*', re.S)
    declared_re = re.compile(r"^[ \t]*(?:template\s*<[^;{]*?>\s*)?(?:class|struct)\s+(?:\w+\s+)*?"
                             r"(\w+)\s*(?:final\s*)?(?::[^;{()]*)?\{", re.M)
    defined_re = re.compile(r"^(?:[A-Za-z_][^(;={}\n]*?[\s*&])?(\w+)::(~?\w+)\s*\(", re.M)

    def text_of(f):
        # Comments blanked (their lines kept), literals kept whole.
        text = (root / f).read_text(errors="replace")
        return code.sub(lambda m: m.group(0) if m.group(0)[0] in "\"'"
                        else "\n" * m.group(0).count("\n"), text)

    files = [f for f in tree.sources if f.startswith("sheetcore/")
             and not TEST_FOLDERS & set(f.split("/")) and f.endswith((".h", ".hpp", ".cpp"))]
    texts = {f: text_of(f) for f in files}
    groups_of, local = {}, {}
    for f, text in texts.items():
        for m in declared_re.finditer(text):
            if f.endswith(".cpp"):
                local.setdefault(f, set()).add(m.group(1))
            else:
                groups_of.setdefault(m.group(1), set()).add(unit_of(f))
    found, places = Counter(), {}
    for f, text in texts.items():
        if not f.endswith(".cpp"):
            continue
        group = unit_of(f)
        for m in defined_re.finditer(text):
            cls, member = m.group(1), m.group(2)
            owners = groups_of.get(cls)
            if not owners or group in owners or cls in local.get(f, ()):
                continue
            key = (tree.part_of(f), cls)
            found[key] += 1
            line = text.count("\n", 0, m.start()) + 1
            places.setdefault(key, []).append(
                f"{f}:{line}: {cls}::{member} defined in {group}, but {cls} is declared in "
                f"{' and '.join(sorted(owners))}; define it there or register it from here")
    problems = []
    for key, count in sorted(found.items()):
        if count > known.get(key, 0):
            problems.extend(places[key])
    for (part, cls), listed in sorted(known.items()):
        if part in tree.part_dirs and found.get((part, cls), 0) < listed:
            print(f"Listed as defined in another group but shrunk or gone (lower or delete its row): "
                  f"{cls} in {part}: {found.get((part, cls), 0)}, {listed} listed", file=out)
    return problems


def check(root: Path, show_edges: bool = False, out=sys.stdout) -> int:
    tree = Tree(root)
    problems = []
    for top in sorted({f.split("/")[0] for f in tree.all if "/" in f}):
        if top not in KNOWN_TOPS:
            problems.append(f"{top}/: unknown top folder (add it to ALLOWED or NOT_CODE in "
                            "scripts/check-layers.py)")
    edges, back_edges, back_places = Counter(), Counter(), {}
    private, private_places = Counter(), {}
    public_names = read_list(root / SHEETCORE_PUBLIC_LIST)
    widget_headers = read_list(QT_WIDGET_HEADERS)
    for f in tree.sources:
        parts = f.split("/")
        top = parts[0]
        if "/" not in f or top in NOT_CODE or top not in KNOWN_TOPS:
            continue
        if TEST_FOLDERS & set(parts):
            continue
        if top == "tools":
            if f.startswith(PUBLIC_ONLY_CLIENTS):
                problems += private_sheetcore_includes(tree, root, f, public_names)
            continue
        src = unit_of(f)
        if src.startswith("sheetcore/") and group_row(parts[1]) is None:
            problems.append(f"{f}: sheetcore group {parts[1]!r} is not in SHEETCORE_GROUPS")
            continue
        src_part = tree.part_of(f)
        text = (root / f).read_text(errors="replace")
        for m in INCLUDE.finditer(text):
            quoted, name = m.group(1) == '"', m.group(2).strip()
            line = text.count("\n", 0, m.start()) + 1
            where = f"{f}:{line}"
            if top not in QT_WIDGET_CLIENTS and is_qt_widgets_header(name, widget_headers):
                problems.append(f"{where}: {src} includes <{name}>, a header of Qt's widget "
                                "modules; only desktop/ and tools/ may (see QT_WIDGET_MODULES)")
                continue
            targets = tree.resolve(f, name, quoted)
            if not targets:
                continue
            if ".." in name.split("/"):
                problems.append(f"{where}: relative include {name!r}; include by the header's "
                                "include/ path")
            if not quoted:
                problems.append(f"{where}: project header <{name}> included with angle brackets; "
                                "use quotes")
            for target in targets:
                dst_part = tree.part_of(target)
                if dst_part == src_part:
                    continue
                if not tree.is_public(target):
                    key = (src_part, target)
                    private[key] += 1
                    private_places.setdefault(key, []).append(
                        f"{where}: includes {target}, a private header of {dst_part or 'the top'}")
                dst = unit_of(target)
                if dst == src:
                    if src in PART_ORDER and not part_is_below(src, src_part, dst_part):
                        key = (src_part, dst_part)
                        back_edges[key] += 1
                        back_places.setdefault(key, []).append(
                            f"{where}: {src_part} includes {name} of {dst_part}, a part not "
                            f"below it (against PART_ORDER)")
                    continue
                edges[(src, dst)] += 1
                if dst == "components" and src.startswith("sheetcore/") and \
                        include_name(f) in public_names:
                    problems.append(f"{where}: public header of sheetcore includes {target}; a "
                                    "client that needs a component's header includes it itself")
                if src == "desktop" and dst.startswith("sheetcore/") and \
                        include_name(target) not in public_names:
                    problems.append(f"{where}: desktop includes {target}, not a public header of "
                                    f"sheetcore ({SHEETCORE_PUBLIC_LIST})")
                    continue
                if src.startswith("sheetcore/") and dst.startswith("sheetcore/"):
                    s, d = group_row(src.split("/")[1]), group_row(dst.split("/")[1])
                    if d is None or d >= s:
                        key = (src_part, dst_part)
                        back_edges[key] += 1
                        back_places.setdefault(key, []).append(
                            f"{where}: {src} includes {name} of {dst} (against SHEETCORE_GROUPS)")
                    continue
                if not top_allowed(src, dst):
                    problems.append(f"{where}: {src} includes {name} of {dst} (see ALLOWED)")
    problems += parts_unlisted(tree)
    problems += members_defined_in_other_groups(tree, root, out)
    for name, known_table, found, places in (("KNOWN_BACK_EDGES", KNOWN_BACK_EDGES, back_edges,
                                              back_places),
                                             ("KNOWN_PRIVATE", KNOWN_PRIVATE, private,
                                              private_places)):
        for key, count in sorted(found.items()):
            known = known_table.get(key, 0)
            if count > known:
                more = "not listed" if known == 0 else f"{count} lines, {known} listed"
                problems.append(f"{key[0]} -> {key[1]}: {more} in {name}:")
                problems.extend("  " + p for p in places[key])
        gone = [(k, n, found.get(k, 0)) for k, n in sorted(known_table.items())
                if found.get(k, 0) < n]
        if gone:
            print(f"Listed in {name} but shrunk or gone (lower or delete their rows):", file=out)
            for (s, d), listed, now in gone:
                print(f"  {s} -> {d}: {now} lines, {listed} listed", file=out)
    if "--known" in sys.argv:
        for found in (back_edges, private):
            for key, count in sorted(found.items()):
                print(f"    {key!r}: {count},", file=out)
    if show_edges:
        for (s, d), n in sorted(edges.items()):
            print(f"{s} -> {d}  ({n} includes)", file=out)
    if problems:
        print("Includes against the layers (see scripts/check-layers.py):", file=out)
        print("\n".join(problems), file=out)
        return 1
    return 0


def main(argv) -> int:
    root = Path(__file__).resolve().parent.parent
    if "--root" in argv:
        root = Path(argv[argv.index("--root") + 1]).resolve()
    return check(root, "--edges" in argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
