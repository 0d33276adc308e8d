#!/usr/bin/python3
"""Dark pixels (every colour channel below 160) of two pictures of the same size, band by band:
png_bands.py A.png B.png HEIGHT prints "WIDTH HEIGHT" of A, then one line "DARK_A DARK_B" for
each band of HEIGHT rows from the top."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_ink import read_png  # noqa: E402


def dark_rows(path):
    width, height, channels, rows = read_png(path)
    counts = [sum(1 for x in range(width) if all(row[x * channels + c] < 160 for c in range(3))) for row in rows]
    return width, height, counts


def main():
    wa, ha, a = dark_rows(sys.argv[1])
    wb, hb, b = dark_rows(sys.argv[2])
    band = int(sys.argv[3])
    if (wa, ha) != (wb, hb):
        raise SystemExit("sizes differ: %dx%d and %dx%d" % (wa, ha, wb, hb))
    print(wa, ha)
    for top in range(0, ha, band):
        print(sum(a[top:top + band]), sum(b[top:top + band]))


main()
