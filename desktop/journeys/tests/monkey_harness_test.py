#!/usr/bin/python3
"""The random sessions' own checks fire: a planted sanitizer report, a program that ends and a
window that stops answering each stop a session at the step after which they happened; the
failure names the seed and the steps, and its steps file repeats them to the same end. The
menu commands and the random steps come out as the window and the seed make them."""
import contextlib
import io
import json
import os
import shutil
import signal
import sys
import tempfile
import unittest

import numpy

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, HERE)

import monkey  # noqa: E402
import xsession  # noqa: E402
from harness_reports_test import UBSAN, PlantedProgram, QuietDesktop  # noqa: E402

STEPS = [{"do": "type", "text": "x"}, {"do": "key", "keys": ["colon"]}, {"do": "key", "keys": ["Return"]},
         {"do": "click", "at": [40, 30], "button": 1, "repeat": 1, "on": "free space"},
         {"do": "command", "name": "Math > Calculate", "keys": ["alt+m", "c"], "answer": "Escape"}]


class PlantedSession(monkey.Session):
    """A session whose program is a planted one: the steps are only counted, and the fault is
    planted after step `at`: a sanitizer report in its output, its end, or its silence."""

    def __init__(self, j, fault, at):
        self.j, self.desktop = j, j.desktop
        self.program = PlantedProgram(j.desktop, "qt.qpa.xcb: a warning\n")
        self.fault, self.at, self.done = fault, at, 0
        self.interrupted = 0

    def do(self, step):
        self.done += 1
        if self.done != self.at:
            return
        if self.fault == "report":
            with open(self.program.log_path, "a") as f:
                f.write(UBSAN)
        elif self.fault == "end":
            os.killpg(self.program.process.pid, signal.SIGKILL)
            self.program.process.wait()
        elif self.fault == "silence":
            self.program.answers = lambda timeout: False

    def interrupt(self):
        self.interrupted += 1
        return False  # no interrupt question: nothing was calculating


class PlantedFaults(unittest.TestCase):
    def setUp(self):
        self.out = tempfile.mkdtemp(prefix="tessary-monkey-harness-")
        self.desktop = QuietDesktop(self.out)
        self.j = monkey.journeys.Journey("/nonexistent", self.out, self.desktop)

    def tearDown(self):
        self.desktop.stop()
        shutil.rmtree(self.out, ignore_errors=True)

    def run_planted(self, fault, at, steps):
        session = PlantedSession(self.j, fault, at)
        record = []
        with self.assertRaises(xsession.Failure) as raised:
            monkey.run_steps(session, steps, record, deadline=float("inf"))
        return session, record, str(raised.exception)

    def test_each_fault_stops_the_session_after_its_step(self):
        cases = [("report", 3, "runtime error: member call"), ("end", 2, "the program ended"),
                 ("silence", 4, "did not answer within 5 s")]
        for fault, at, named in cases:
            with self.subTest(fault):
                open(self.program_log(), "w").close()
                session, record, message = self.run_planted(fault, at, iter(STEPS))
                self.assertEqual(record, STEPS[:at])
                self.assertIn("after step %d (%s)" % (at, monkey.describe(STEPS[at - 1])), message)
                self.assertIn(named, message)
                self.assertEqual(session.interrupted, 1 if fault == "silence" else 0)
                session.program.quit()

    def test_the_failure_names_its_seed_and_steps_and_its_file_repeats_them(self):
        session, record, message = self.run_planted("report", 3, iter(STEPS))
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            monkey.report_failure(self.out, 4242, "plot_error", record, message)
        text = printed.getvalue()
        self.assertIn("seed 4242 on worksheet plot_error FAILED after 3 steps", text)
        self.assertIn("--replay 4242", text)
        for k, step in enumerate(STEPS[:3], 1):
            self.assertIn("%3d  %s" % (k, monkey.describe(step)), text)
        with open(os.path.join(self.out, "steps.json")) as f:
            kept = json.load(f)
        self.assertEqual((kept["seed"], kept["worksheet"], kept["steps"]), (4242, "plot_error", STEPS[:3]))
        session.program.quit()
        # The kept steps, run again against the same fault, end at the same step.
        open(self.program_log(), "w").close()
        again, record, message = self.run_planted("report", 3, kept["steps"])
        self.assertEqual(record, STEPS[:3])
        self.assertIn("after step 3", message)
        again.program.quit()

    def program_log(self):
        return os.path.join(self.out, "program.log")

    def test_a_healthy_session_runs_until_its_steps_end(self):
        session = PlantedSession(self.j, None, 0)
        record = []
        monkey.run_steps(session, iter(STEPS), record, deadline=float("inf"))
        self.assertEqual(record, STEPS)
        session.program.quit()


class Commands(unittest.TestCase):
    def test_menu_keys_are_the_windows_and_leave_out_what_ends_the_session(self):
        commands = {name: keys for name, _, keys in monkey.menu_commands()}
        # The keys the journeys type for the same commands.
        self.assertEqual(commands["ID_FILE_EXPORT_PDF"], ["alt+f", "e"])
        self.assertEqual(commands["IDM_CREATERECTGRAPH"], ["alt+i", "g", "x"])
        self.assertEqual(commands["IDM_GRAPH_TRACE"], ["alt+o", "g", "t"])
        self.assertEqual(commands["ID_INSERT_SLIDER"], ["alt+i", "n", "s"])
        for left_out in ("ID_APP_EXIT", "ID_FILE_CLOSE", "ID_FILE_SEND_MAIL", "ID_FILE_MRU_FILE1", "IDM_ENTER"):
            self.assertNotIn(left_out, commands)
        # No two commands of a menu share their keys.
        seen = {}
        for name, keys in commands.items():
            self.assertNotIn(tuple(keys), seen, "%s and %s" % (name, seen.get(tuple(keys))))
            seen[tuple(keys)] = name


class RandomSteps(unittest.TestCase):
    def picture(self):
        """A view: two regions of ink, one with a placeholder, the rest white."""
        p = numpy.full((400, 600, 3), 255, numpy.uint8)
        p[50:62, 40:120] = 0
        p[200:214, 300:340] = 0
        p[204:212, 360:368] = 20  # a placeholder
        return p

    def steps(self, seed, count=100):
        g = monkey.Generator(seed, monkey.menu_commands())
        return [g.step(self.picture()) for _ in range(count)]

    def test_a_seed_gives_the_same_steps_on_the_same_view(self):
        self.assertEqual(self.steps(11), self.steps(11))
        self.assertNotEqual(self.steps(11), self.steps(12))

    def test_every_kind_comes_and_points_stay_in_the_view(self):
        steps = self.steps(3, 400)
        kinds = {s["do"] for s in steps} | {s.get("on") for s in steps if s["do"] == "click"}
        self.assertTrue({"key", "type", "click", "drag", "command", "region", "placeholder", "free space"} <= kinds,
                        kinds)
        for s in steps:
            for point in [s.get("at"), s.get("from"), s.get("to")]:
                if point is not None:
                    self.assertTrue(0 <= point[0] < 600 and 0 <= point[1] < 400, s)
        on_placeholder = [s["at"] for s in steps if s.get("on") == "placeholder"]
        self.assertTrue(all(360 <= x < 368 and 204 <= y < 212 for x, y in on_placeholder), on_placeholder)


if __name__ == "__main__":
    unittest.main()
