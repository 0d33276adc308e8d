#!/usr/bin/env python3
"""The desktop entry, icon and worksheet file types as a desktop reads them: the entry and the
XML are valid, and in a data folder laid out as installed, worksheets and templates (by name or
by their first bytes) get their file types, and those open with the program."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

DATA = Path(__file__).resolve().parent.parent
TOOLS = ("desktop-file-validate", "update-desktop-database", "update-mime-database", "xmllint", "gio")
WORKSHEET = "application/x-tessary-worksheet"
TEMPLATE = "application/x-tessary-template"


def entry_keys():
    keys = {}
    for line in (DATA / "tessary.desktop").read_text().splitlines():
        if "=" in line and not line.startswith("#"):
            key, _, value = line.partition("=")
            keys[key] = value
    return keys


class DesktopFilesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # An installed data folder of its own, and a stand-in program on the path (the desktop
        # hides an entry whose TryExec program is missing).
        cls.folder = tempfile.TemporaryDirectory()
        root = Path(cls.folder.name)
        for sub, name in (("applications", "tessary.desktop"), ("mime/packages", "tessary.xml"),
                          ("icons/hicolor/scalable/apps", "tessary.svg")):
            (root / sub).mkdir(parents=True, exist_ok=True)
            shutil.copy(DATA / name, root / sub / name)
        (root / "bin").mkdir()
        program = root / "bin" / "tessary"
        program.write_text("#!/bin/sh\n")
        program.chmod(0o755)
        subprocess.run(["update-mime-database", str(root / "mime")], check=True, capture_output=True)
        subprocess.run(["update-desktop-database", str(root / "applications")], check=True,
                       capture_output=True)
        cls.root = root
        cls.env = dict(os.environ, PATH=f"{root / 'bin'}:{os.environ.get('PATH', '')}",
                       XDG_DATA_HOME=str(root), XDG_DATA_DIRS=f"{root}:/usr/share",
                       XDG_CONFIG_HOME=str(root / "config"), XDG_CONFIG_DIRS=str(root / "config"))

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def gio(self, *args):
        done = subprocess.run(["gio", *args], env=self.env, capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout

    def test_the_entry_is_valid_and_starts_the_program_with_the_files(self):
        done = subprocess.run(["desktop-file-validate", str(DATA / "tessary.desktop")],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertEqual(done.stdout + done.stderr, "")  # not even a hint
        keys = entry_keys()
        self.assertEqual(keys["Exec"], "tessary %F")
        self.assertEqual(keys["Icon"], "tessary")
        self.assertTrue((DATA / (keys["Icon"] + ".svg")).is_file())

    def test_the_entry_names_exactly_the_types_the_xml_gives(self):
        declared = set(re.findall(r'<mime-type type="([^"]+)"', (DATA / "tessary.xml").read_text()))
        listed = {t for t in entry_keys()["MimeType"].split(";") if t}
        self.assertEqual(listed, declared)
        self.assertEqual(declared, {WORKSHEET, TEMPLATE})

    def test_xml_files_are_well_formed(self):
        for name in ("tessary.xml", "tessary.svg"):
            with self.subTest(name):
                done = subprocess.run(["xmllint", "--noout", str(DATA / name)], capture_output=True,
                                      text=True)
                self.assertEqual(done.returncode, 0, done.stderr)

    def test_worksheets_get_their_type_by_name_and_by_content(self):
        cases = [
            # By name: a file whose first bytes say nothing (an enciphered body).
            ("beam.tsd", b"\x01\x9f\x00\x37body", WORKSHEET),
            ("BEAM.TSD", b"\x01\x9f\x00\x37body", WORKSHEET),
            ("report.tst", b".TSRY 311000000", TEMPLATE),
            # No extension: the first bytes of every generation, the legacy text body too.
            ("current", b".TSRY 311000000\x16\x75\x37", WORKSHEET),
            ("legacy", b".TSRY 30402 1 90\n.EQN 2 2 4 0 0 0\na:=1\n", WORKSHEET),
            ("notes.txt", b"TSRY is not at the start\n", "text/plain"),
        ]
        for name, content, expected in cases:
            with self.subTest(name):
                path = self.root / "files" / name
                path.parent.mkdir(exist_ok=True)
                path.write_bytes(content)
                out = self.gio("info", "-a", "standard::content-type", str(path))
                self.assertIn(f"standard::content-type: {expected}\n", out)

    def test_both_types_open_with_the_program(self):
        for mime in (WORKSHEET, TEMPLATE):
            with self.subTest(mime):
                out = self.gio("mime", mime)
                self.assertIn(f"Default application for “{mime}”: tessary.desktop", out)


if __name__ == "__main__":
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print("machine lacks: " + ", ".join(missing) + " (scripts/install-packages.sh --tests)")
        sys.exit(77)
    sys.exit(0 if unittest.main(exit=False).result.wasSuccessful() else 1)
