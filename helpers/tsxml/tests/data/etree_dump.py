#!/usr/bin/env python3
"""Prints each XML file named on the command line as one line, the way the reader's tests dump
trees: name"text" or name(child child ...), texts cleaned (tab, line feed and space to a space,
trimmed)."""
import re
import sys
import xml.etree.ElementTree as ET


def clean(text):
    return re.sub(r"[ \t\n]", " ", text or "").strip(" ")


def dump(e):
    out = e.tag
    children = list(e)
    if children:
        out += "(" + " ".join(dump(c) for c in children) + ")"
    elif clean(e.text):
        out += '"' + clean(e.text) + '"'
    return out


for path in sys.argv[1:]:
    print(dump(ET.parse(path).getroot()))
