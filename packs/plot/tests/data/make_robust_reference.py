#!/usr/bin/python3
"""Writes robust_reference.inc: median, median absolute deviation and the robust bounds of
samples drawn by the generator the test repeats (a 64-bit LCG), computed by numpy."""
import numpy as np

def sample(seed, n, outliers):
    state = seed
    out = []
    for i in range(n):
        state = (state * 6364136223846793005 + 1442695040888963407) % 2**64
        u = (state >> 11) / float(2**53)
        v = u * 10.0 - 5.0
        if outliers and i % 97 == 0:
            v *= 1e4
        out.append(v)
    return np.array(out)

CASES = [(1, 11, False), (2, 1000, True), (3, 1001, True), (4, 5000, False), (5, 20000, True), (6, 2, False)]
with open("robust_reference.inc", "w") as f:
    f.write("// Made by make_robust_reference.py (numpy); {seed, n, outliers, median, mad, lower, upper}\n")
    f.write("// lower and upper are NAN where the data range is kept.\n")
    for seed, n, outliers in CASES:
        x = sample(seed, n, outliers)
        med = float(np.median(x))
        mad = float(np.median(np.abs(x - med)))
        lo, hi = med - 25 * mad, 25 * mad + med
        dmin, dmax = float(x.min()), float(x.max())
        lower = upper = float("nan")
        if not (dmax - dmin > hi - lo and (hi - lo) / (dmax - dmin) > 0.28):
            if lo > dmin:
                lower = lo
            if hi < dmax:
                upper = hi
        fmt = lambda v: "NAN" if v != v else repr(v)
        f.write("{%d, %d, %s, %r, %r, %s, %s},\n" % (seed, n, "true" if outliers else "false", med, mad, fmt(lower), fmt(upper)))
