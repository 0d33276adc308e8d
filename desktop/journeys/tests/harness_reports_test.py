#!/usr/bin/python3
"""The journeys' output check fires: a sanitizer or heap report planted in a program's captured
output fails healthy() and is named by sanitizer_reports(); ordinary warnings do not."""
import os
import shutil
import sys
import tempfile
import types
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, HERE)

import journeys  # noqa: E402
import xsession  # noqa: E402

UBSAN = ("sheetcore/math/region/src/eq_edit_questions.cpp:62:10: runtime error: member call on address "
         "0x602000001230 which does not point to an object of type 'tree'\n")
ASAN = ("=================================================================\n"
        "==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010 at pc 0x5 bp 0x6 sp 0x7\n"
        "READ of size 8 at 0x602000000010 thread T0\n"
        "    #0 0x55d in eqRegion::cursor_name_style() eq_edit_questions.cpp:62\n"
        "SUMMARY: AddressSanitizer: heap-use-after-free eq_edit_questions.cpp:62 in eqRegion::cursor_name_style()\n")
LEAKS = "==4242==ERROR: LeakSanitizer: detected memory leaks\n\nDirect leak of 24 byte(s) in 1 object(s)\n"
HEAP = "malloc(): unaligned tcache chunk detected\n"
WARNINGS = ("qt.qpa.xcb: QXcbConnection: XCB error: 3 (BadWindow), sequence: 1, resource id: 2\n"
            "QFont::setPointSize: Point size <= 0 (-1), must be greater than 0\n")


def log_text(path):
    with open(path, errors="replace") as f:
        return f.read()


class QuietDesktop(xsession.Desktop):
    """A desktop without an X server or bus: the harness's processes, log and waits alone."""

    def __init__(self, shots):
        self.shots = shots
        self.folder = tempfile.mkdtemp(prefix="tessary-harness-")
        self.processes = []
        self.shot_number = 0
        self.display = None
        self.bus_address = None
        self.programs = []

    def stop(self):
        super().stop()
        for program in self.programs:
            program.log.close()


class PlantedProgram(xsession.Program):
    """A program whose captured output is the planted text; it then keeps running, or ends with
    `status`. It answers on the bus."""

    def __init__(self, desktop, text, status=None):
        self.desktop = desktop
        self._bus = None
        end = "exit %d" % status if status is not None else "exec sleep 120"
        self.process = self.run_captured(["sh", "-c", 'printf "%s" "$1"; ' + end, "sh", text], dict(os.environ))
        last = text.rstrip("\n").splitlines()[-1] if text.strip() else ""
        desktop.wait(lambda: last in log_text(self.log_path) and (status is None or self.process.poll() is not None),
                     "the planted output", 20)
        desktop.programs.append(self)

    def app(self, member):
        return "Tessary"

    def answers(self, timeout):
        return self.alive()


class OutputCheck(unittest.TestCase):
    def setUp(self):
        self.shots = tempfile.mkdtemp(prefix="tessary-harness-shots-")
        self.desktop = QuietDesktop(self.shots)
        self.journey = types.SimpleNamespace(desktop=self.desktop)

    def tearDown(self):
        self.desktop.stop()
        shutil.rmtree(self.shots, ignore_errors=True)

    def test_each_planted_report_fails_the_check_and_is_named(self):
        cases = [("UBSan", UBSAN, ["runtime error: member call"]),
                 ("AddressSanitizer", WARNINGS + ASAN, ["ERROR: AddressSanitizer: heap-use-after-free",
                                                         "SUMMARY: AddressSanitizer"]),
                 ("LeakSanitizer", LEAKS, ["ERROR: LeakSanitizer: detected memory leaks"]),
                 ("glibc heap check", HEAP, ["malloc(): unaligned tcache chunk detected"])]
        for name, text, named in cases:
            with self.subTest(name):
                open(os.path.join(self.shots, "program.log"), "w").close()
                program = PlantedProgram(self.desktop, text)
                reports = program.sanitizer_reports()
                for line in named:
                    self.assertTrue(any(line in r for r in reports), "%r not among %r" % (line, reports))
                self.assertFalse(any("QFont" in r or "XCB" in r for r in reports), reports)
                with self.assertRaises(xsession.Failure) as raised:
                    journeys.healthy(self.journey, program, "after the planted step,")
                self.assertIn(named[0], str(raised.exception))
                self.assertIn("after the planted step,", str(raised.exception))

    def test_warnings_alone_pass_until_another_program_reports(self):
        program = PlantedProgram(self.desktop, WARNINGS)
        self.assertEqual(program.sanitizer_reports(), [])
        journeys.healthy(self.journey, program, "before,")
        # A tool the journey ran on the same desktop writes to the same log, later.
        PlantedProgram(self.desktop, UBSAN, status=1)
        with self.assertRaises(xsession.Failure) as raised:
            journeys.healthy(self.journey, program, "after the tool,")
        self.assertIn("runtime error:", str(raised.exception))

    def test_a_program_that_ended_names_its_status_and_report(self):
        program = PlantedProgram(self.desktop, HEAP, status=134)
        with self.assertRaises(xsession.Failure) as raised:
            journeys.healthy(self.journey, program, "after the export,")
        self.assertIn("status 134", str(raised.exception))
        self.assertIn("unaligned tcache chunk", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
