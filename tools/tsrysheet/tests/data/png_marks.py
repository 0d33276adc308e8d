#!/usr/bin/python3
"""Marks in boxes of a PNG (read by png_ink.py): png_marks.py FILE [x0 y0 x1 y1]...
Prints the width and height, then for each box the number of dark pixels (every colour channel
below 160) and the longest run of dark pixels along one row (a fraction bar, a rule)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_ink import read_png  # noqa: E402


def main():
    width, height, channels, rows = read_png(sys.argv[1])
    print(width, height)
    boxes = [int(v) for v in sys.argv[2:]]
    for b in range(0, len(boxes), 4):
        x0, y0, x1, y1 = boxes[b:b + 4]
        dark, longest = 0, 0
        for y in range(max(0, y0), min(height, y1)):
            row, run = rows[y], 0
            for x in range(max(0, x0), min(width, x1)):
                if all(row[x * channels + c] < 160 for c in range(3)):
                    dark += 1
                    run += 1
                    longest = max(longest, run)
                else:
                    run = 0
        print(dark, longest)


main()
