#!/usr/bin/env python3
"""Reads MathML documents (one per line) with Python's XML parser and prints each as the
reader's tree prints: (tag item ...), the head (tag name "value" ...) with attributes in
descending name order, content items split at white space. Prefixed names stay as written
(expat without namespace processing, as xml.etree's tree is built)."""
import sys
import xml.etree.ElementTree as ET
from xml.parsers import expat


def parse(text):
    builder = ET.TreeBuilder()
    parser = expat.ParserCreate()
    parser.StartElementHandler = builder.start
    parser.EndElementHandler = builder.end
    parser.CharacterDataHandler = builder.data
    parser.Parse(text, True)
    return builder.close()


def items(text):
    return text.split() if text else []


def show(e):
    head = e.tag
    if e.attrib:
        parts = [e.tag]
        for name in sorted(e.attrib, reverse=True):
            parts += [name, '"' + e.attrib[name] + '"']
        head = "(" + " ".join(parts) + ")"
    out = [head] + items(e.text)
    for child in e:
        out.append(show(child))
        out += items(child.tail)
    return "(" + " ".join(out) + ")"


for line in sys.stdin:
    line = line.rstrip("\n")
    if line:
        print(show(parse(line)))
