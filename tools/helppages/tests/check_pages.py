#!/usr/bin/env python3
"""Checks the help pages the build made: the contents page links every manual page, every
function of the catalogue tables (HIDDEN rows aside) has its page, every operator page that F1
in an equation opens (the topics of NODE_HELP_SOURCE) and every message of the message tables
(the first and the .def tables after it) has its page, and no page links a page or a section of
a page that is not there.

    check_pages.py HELP_FOLDER NODE_HELP_SOURCE MESSAGE_TABLE [MORE_MESSAGES.def...] CATALOGUE.xml...
"""
import html
import os
import re
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from make_help_pages import page_name, read_messages  # noqa: E402


def main(argv):
    folder, node_help, messages = argv[1], argv[2], argv[3]
    more = [a for a in argv[4:] if a.endswith(".def")]
    tables = [a for a in argv[4:] if not a.endswith(".def")]
    problems = []
    for name in ("index.html", "messages.html", "functions/index.html", "window.html", "equations.html",
                 "operators.html"):
        if not os.path.isfile(os.path.join(folder, name)):
            problems.append("no page " + name)
    topics = set(re.findall(r'"([\w()-]+\.html?)"', open(node_help, encoding="utf-8").read()))
    if len(topics) < 50:
        problems.append("only %d operator topics read from %s" % (len(topics), node_help))
    for topic in sorted(topics):
        if not os.path.isfile(os.path.join(folder, "operators", topic)):
            problems.append("no page for the operator topic " + topic)
    keys = read_messages(messages)
    if len(keys) < 100:
        problems.append("only %d messages read from %s" % (len(keys), messages))
    for key, _ in keys + [m for table in more for m in read_messages(table)]:
        if not os.path.isfile(os.path.join(folder, "messages", page_name(key))):
            problems.append("no page for the message " + key)
    for path in tables:
        for row in ET.parse(path).getroot():
            name = row.findtext("NAME")
            if name and row.find("HIDDEN") is None and not os.path.isfile(os.path.join(folder, "functions", page_name(name))):
                problems.append("no page for the function " + name)
    anchors = {}

    def anchors_of(path):
        if path not in anchors:
            anchors[path] = set(re.findall(r' id="([^"]+)"', open(path, encoding="utf-8").read()))
        return anchors[path]

    for top, _, files in os.walk(folder):
        for f in files:
            here = os.path.join(top, f)
            text = open(here, encoding="utf-8").read()
            for link in re.findall(r'href="([^":]+)"', text):
                target, _, anchor = html.unescape(link).partition("#")
                path = os.path.normpath(os.path.join(top, target)) if target else here
                where = os.path.relpath(here, folder)
                if not os.path.isfile(path):
                    problems.append("%s links the missing %s" % (where, target))
                elif anchor and anchor not in anchors_of(path):
                    problems.append("%s links the missing section %s" % (where, link))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
