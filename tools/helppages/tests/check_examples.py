#!/usr/bin/env python3
"""Runs every worked example of the catalogue tables through tsrycalc and compares the answer.

    check_examples.py TSRYCALC CATALOGUE.xml...

An example is a request line (EXAMPLE) and the answer tsrycalc prints for it (ANSWER).
"""
import subprocess
import sys
import xml.etree.ElementTree as ET


def main(argv):
    program, tables = argv[1], argv[2:]
    examples = []
    for path in tables:
        for row in ET.parse(path).getroot():
            request, answer = row.findtext("EXAMPLE"), row.findtext("ANSWER")
            if request:
                examples.append((row.findtext("NAME"), request.strip(), (answer or "").strip()))
    failures = 0
    for name, request, answer in examples:
        run = subprocess.run([program, "-"], input=request + "\n", capture_output=True, text=True, timeout=120)
        got = run.stdout.strip()
        # tsrycalc prints "N: ANSWER" for the request on line N.
        got = got.split(": ", 1)[1] if got.startswith("1: ") else got
        if got != answer:
            failures += 1
            print("%s: %s answers %r, the page says %r %s" % (name, request, got, answer, run.stderr.strip()))
    print("%d examples, %d wrong" % (len(examples), failures))
    return 1 if failures or not examples else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
