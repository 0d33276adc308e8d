#!/usr/bin/python3
"""Writes range_counts.txt: the values of worksheet ranges (first, next, last) counted with
exact fractions, one range a line: "first next last : v1 v2 ..." ("-" for no next). A range
runs from first in steps of next - first (1 or -1 without a next) until it would pass last."""
from fractions import Fraction
from pathlib import Path

RANGES = [("0", "0.1", "1"), ("1", "3", "10"), ("5", "4", "1"), ("1", None, "5"), ("3", None, "-1"),
          ("0", "0.25", "1"), ("2", "2.5", "4"), ("10", "7", "0")]


def values(first, nxt, last):
    a, b = Fraction(first), Fraction(last)
    step = Fraction(nxt) - a if nxt is not None else (1 if b >= a else -1)
    out, k = [], 0
    while True:
        x = a + k * step
        if (step > 0 and x > b) or (step < 0 and x < b):
            break
        out.append(x)
        k += 1
    return out


def text(x):
    return format(float(x), ".15g")


lines = []
for first, nxt, last in RANGES:
    vals = " ".join(text(x) for x in values(first, nxt, last))
    lines.append(f"{first} {nxt if nxt is not None else '-'} {last} : {vals}")
Path(__file__).with_name("range_counts.txt").write_text("\n".join(lines) + "\n")
