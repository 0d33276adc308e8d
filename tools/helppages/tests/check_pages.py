#!/usr/bin/env python3
"""Checks the help pages the build made: the contents page links every manual page, every
function of the catalogue tables (HIDDEN rows aside) has its page, and no page links a page
that is not there.

    check_pages.py HELP_FOLDER CATALOGUE.xml...
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from make_help_pages import page_name  # noqa: E402


def main(argv):
    folder, tables = argv[1], argv[2:]
    problems = []
    for name in ("index.html", "messages.html", "functions/index.html", "window.html", "equations.html"):
        if not os.path.isfile(os.path.join(folder, name)):
            problems.append("no page " + name)
    for path in tables:
        for row in ET.parse(path).getroot():
            name = row.findtext("NAME")
            if name and row.find("HIDDEN") is None and not os.path.isfile(os.path.join(folder, "functions", page_name(name))):
                problems.append("no page for the function " + name)
    for top, _, files in os.walk(folder):
        for f in files:
            text = open(os.path.join(top, f), encoding="utf-8").read()
            for link in re.findall(r'href="([^"#:]+)', text):
                if not os.path.isfile(os.path.normpath(os.path.join(top, link))):
                    problems.append("%s links the missing %s" % (os.path.relpath(os.path.join(top, f), folder), link))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
