#!/usr/bin/env python3
"""The layer check on a small tree of its own: each bad include fails, a clean tree passes."""
import importlib.util
import io
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parent.parent / "check-layers.py"
spec = importlib.util.spec_from_file_location("check_layers", SCRIPT)
check_layers = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_layers)

CLEAN = {
    "CMakeLists.txt": "",
    "docs/notes.md": "",
    "platform/CMakeLists.txt": "",
    "platform/include/platform/base.h": "#pragma once\n",
    "values/CMakeLists.txt": "",
    "values/include/values/v.h": '#pragma once\n#include "platform/base.h"\n#include <vector>\n',
    "values/include/values/kinds.def": "X(Num)\n",
    "values/src/v.cpp": ('#include "values/v.h"\n#include "values/kinds.def"\n'
                         '#include "v_private.h"\n'),
    "values/src/v_private.h": "#pragma once\n",
    "services/collector/CMakeLists.txt": "",
    "services/collector/include/collector/c.h": '#pragma once\n#include "values/v.h"\n',
    "services/collector/src/c.cpp": '#include "collector/c.h"\n#include "collector_private.h"\n',
    "services/collector/src/collector_private.h": "#pragma once\n",
    "packs/a/CMakeLists.txt": "",
    "packs/a/src/a.cpp": '#include "collector/c.h"\n#include "values/v.h"\n#include <cmath>\n',
    "packs/a/tests/a_test.cpp": '#include "../src/a_private.h"\n#include "collector_private.h"\n',
    "packs/a/src/a_private.h": "#pragma once\n",
    "sheetcore/CMakeLists.txt": "",
    "sheetcore/foundation/base/CMakeLists.txt": "",
    "sheetcore/foundation/base/include/base/f.h": '#pragma once\n#include "values/v.h"\n',
    "sheetcore/document/doc/CMakeLists.txt": "",
    "sheetcore/document/doc/include/doc/d.h": ('#pragma once\n#include "base/f.h"\n'
                                               "class Doc : public Base {\n public:\n  void read();\n};\n"),
    "sheetcore/document/doc/src/d.cpp": '#include "doc/d.h"\nvoid Doc::read() {}\n',
    "sheetcore/document/page/CMakeLists.txt": "",
    "sheetcore/document/page/include/page/p.h": '#pragma once\n#include "doc/d.h"\n',
    "sheetcore/views/tessarydoc/CMakeLists.txt": "",
    "sheetcore/views/tessarydoc/include/sheetcore/view.h": '#pragma once\n#include "doc/d.h"\n',
    "sheetcore/views/tessarydoc/include/tessarydoc/inner.h": "#pragma once\n",
    # Not definitions of the document's class: a call, a comment, a class of its own by that name.
    "sheetcore/views/tessarydoc/src/v.cpp": ('#include "doc/d.h"\n'
                                             "// Doc::read(ar) reads the body.\n"
                                             "void open(Doc& d) {\n  d.Doc::read();\n}\n"
                                             "namespace {\nstruct Doc {\n  void read();\n};\n}\n"
                                             "void Doc::read() {}\n"),
    "sheetcore/public_headers.txt": "# public\nsheetcore/view.h\nsheetcore/models.h\n",
    # A component's model: the library and the window layer include it where they use it.
    "components/comp/CMakeLists.txt": "",
    "components/comp/include/comp/model.h": '#pragma once\n#include "values/v.h"\n',
    "sheetcore/views/tessarydoc/src/uses_model.cpp": '#include "comp/model.h"\n',
    "desktop/app/src/wizard.cpp": '#include "comp/model.h"\n#include "sheetcore/view.h"\n',
    "desktop/widgets/CMakeLists.txt": "",
    "desktop/widgets/include/desktop/w.h": "#pragma once\n",
    "desktop/app/CMakeLists.txt": "",
    "desktop/app/include/desktop/app_frame.h": '#pragma once\n#include "desktop/w.h"\n',
    # Qt: the window layer and the tools may include the widget modules; below them QtGui only.
    "desktop/app/src/main.cpp": ('#include "sheetcore/view.h"\n#include "platform/base.h"\n'
                                 "#include <QApplication>\n#include <QtWidgets/QMainWindow>\n"
                                 "#include <QOpenGLWidget>\n"),
    "sheetcore/document/doc/src/paint.cpp": "#include <QPainter>\n#include <QtGui/QImage>\n",
    "tools/t/CMakeLists.txt": "",
    "tools/t/main.cpp": ('#include "tessarydoc/inner.h"\n#include "collector_private.h"\n'
                         "#include <QWidget>\n"),
}
# The parts of the clean tree's groups, bottom up.
PART_ORDER = {
    "sheetcore/foundation": ["base"],
    "sheetcore/document": ["doc", "page"],
    "sheetcore/views": ["tessarydoc"],
    "desktop": ["widgets", "app"],
}

# Each bad include planted on the clean tree, what the report must say, and (where it is not the
# planted file) the place the report names.
PLANTED = {
    "upward include between top folders": (
        "values/src/up.cpp", '#include "collector/c.h"\n',
        "values includes collector/c.h of services"),
    "unknown top folder": (
        "gadgets/g.cpp", '#include "values/v.h"\n', "gadgets/: unknown top folder"),
    "back edge inside sheetcore": (
        "sheetcore/foundation/base/src/b.cpp", '#include "doc/d.h"\n',
        "sheetcore/foundation includes doc/d.h of sheetcore/document (against SHEETCORE_GROUPS)"),
    "sheetcore group not in the order": (
        "sheetcore/gizmos/g/src/g.cpp", '#include "base/f.h"\n',
        "'gizmos' is not in SHEETCORE_GROUPS"),
    "angle-bracket project include": (
        "packs/a/src/angle.cpp", "#include <values/v.h>\n",
        "<values/v.h> included with angle brackets"),
    "relative include": (
        "packs/a/src/rel.cpp", '#include "../../../values/include/values/v.h"\n',
        "relative include"),
    "private header of another part": (
        "packs/a/src/priv.cpp", '#include "collector_private.h"\n',
        "services/collector/src/collector_private.h, a private header of services/collector"),
    "upward include in a .inc file": (
        "platform/src/rows.inc", '#include "values/v.h"\n',
        "platform includes values/v.h of values"),
    "upward include in a .def file": (
        "values/include/values/more.def", '#include "collector/c.h"\n',
        "values includes collector/c.h of services"),
    "desktop including a non-public sheetcore header": (
        "desktop/app/src/window.cpp", '#include "tessarydoc/inner.h"\n',
        "not a public header of sheetcore"),
    "worksheet tool including a non-public sheetcore header": (
        "tools/tsrysheet/src/sheet.cpp", '#include "tessarydoc/inner.h"\n',
        "not a public header of sheetcore"),
    "public header of sheetcore forwarding a component header": (
        "sheetcore/views/tessarydoc/include/sheetcore/models.h",
        '#pragma once\n#include "comp/model.h"\n',
        "public header of sheetcore includes components/comp/include/comp/model.h"),
    "member defined in a group above its class": (
        "sheetcore/views/tessarydoc/src/doc_file.cpp",
        '#include "doc/d.h"\nvoid\nDoc::read() {}\n',
        "Doc::read defined in sheetcore/views, but Doc is declared in sheetcore/document"),
    "Qt widget class header below desktop": (
        "sheetcore/views/tessarydoc/src/w.cpp", "#include <QWidget>\n",
        "sheetcore/views includes <QWidget>, a header of Qt's widget modules"),
    "Qt widget header by its module folder": (
        "platform/src/frame.cpp", "#include <QtWidgets/QMainWindow>\n",
        "platform includes <QtWidgets/QMainWindow>, a header of Qt's widget modules"),
    "Qt widget module header": (
        "values/src/all.cpp", "#include <QtWidgets>\n",
        "values includes <QtWidgets>, a header of Qt's widget modules"),
    "Qt widget header by its file name, quoted": (
        "sheetcore/document/doc/src/box.cpp", '#include "qmessagebox.h"\n',
        "includes <qmessagebox.h>, a header of Qt's widget modules"),
    "Qt OpenGL widget header": (
        "sheetcore/document/doc/include/doc/gl.h", "#include <QOpenGLWidget>\n",
        "includes <QOpenGLWidget>, a header of Qt's widget modules"),
    "pack including another pack": (
        "packs/b/src/b.cpp", '#include "a_private.h"\n', "a private header of packs/a"),
    "part including a higher part of its group": (
        "sheetcore/document/doc/src/up.cpp", '#include "page/p.h"\n',
        "sheetcore/document/doc includes page/p.h of sheetcore/document/page, a part not below it"),
    "window folder including a higher one": (
        "desktop/widgets/src/up.cpp", '#include "desktop/app_frame.h"\n',
        "desktop/widgets includes desktop/app_frame.h of desktop/app, a part not below it"),
    "part not placed in the order": (
        "sheetcore/document/gadget/CMakeLists.txt", "",
        "part not placed in PART_ORDER['sheetcore/document']", "sheetcore/document/gadget"),
    "window folder not placed in the order": (
        "desktop/gadget/CMakeLists.txt", "", "part not placed in PART_ORDER['desktop']",
        "desktop/gadget"),
}


class LayerCheckTest(unittest.TestCase):
    def setUp(self):
        self.saved = (check_layers.KNOWN_BACK_EDGES, check_layers.KNOWN_PRIVATE,
                      check_layers.PART_ORDER)
        check_layers.KNOWN_BACK_EDGES, check_layers.KNOWN_PRIVATE = {}, {}
        check_layers.PART_ORDER = PART_ORDER
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)
        self.write(CLEAN)
        subprocess.run(["git", "init", "-q"], cwd=self.root, check=True)

    def tearDown(self):
        (check_layers.KNOWN_BACK_EDGES, check_layers.KNOWN_PRIVATE,
         check_layers.PART_ORDER) = self.saved
        self.folder.cleanup()

    def write(self, files):
        for name, text in files.items():
            path = self.root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)

    def run_check(self):
        out = io.StringIO()
        status = check_layers.check(self.root, out=out)
        return status, out.getvalue()

    def test_clean_tree_passes(self):
        status, report = self.run_check()
        self.assertEqual(status, 0, report)
        self.assertEqual(report, "")

    def test_each_bad_include_fails(self):
        for what, (name, text, expected, *place) in PLANTED.items():
            with self.subTest(what):
                self.write({name: text})
                status, report = self.run_check()
                (self.root / name).unlink()
                self.assertEqual(status, 1, report)
                # One line names both the place and the fault (a folder: its own name).
                place = place[0] if place else name
                if "unknown top" in expected:
                    place = name.split("/")[0] + "/"
                lines = [line for line in report.splitlines() if expected in line and place in line]
                self.assertTrue(lines, report)

    def test_known_back_edge_may_not_grow_and_is_reported_when_gone(self):
        edge = ("sheetcore/foundation/base", "sheetcore/document/doc")
        check_layers.KNOWN_BACK_EDGES = {edge: 1}
        self.write({"sheetcore/foundation/base/src/b.cpp": '#include "doc/d.h"\n'})
        status, report = self.run_check()
        self.assertEqual(status, 0, report)

        self.write({"sheetcore/foundation/base/src/c.cpp": '#include "doc/d.h"\n'})
        status, report = self.run_check()
        self.assertEqual(status, 1, report)
        self.assertIn("2 lines, 1 listed", report)

        (self.root / "sheetcore/foundation/base/src/b.cpp").unlink()
        (self.root / "sheetcore/foundation/base/src/c.cpp").unlink()
        status, report = self.run_check()
        self.assertEqual(status, 0, report)
        self.assertIn("shrunk or gone", report)
        self.assertIn("sheetcore/foundation/base -> sheetcore/document/doc: 0 lines, 1 listed",
                      report)

    def test_known_private_header_is_counted_too(self):
        header = "services/collector/src/collector_private.h"
        check_layers.KNOWN_PRIVATE = {("packs/a", header): 1}
        self.write({"packs/a/src/priv.cpp": '#include "collector_private.h"\n'})
        self.assertEqual(self.run_check()[0], 0)
        self.write({"packs/a/src/priv2.cpp": '#include "collector_private.h"\n'})
        status, report = self.run_check()
        self.assertEqual(status, 1, report)
        self.assertIn("KNOWN_PRIVATE", report)


if __name__ == "__main__":
    sys.exit(unittest.main())
