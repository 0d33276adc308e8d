#!/usr/bin/python3
"""scipy.special's Bessel, Hankel and Airy functions (the same published routines) timed on the
points of the Bessel pack's reference table with orders >= 0, beside bessel_bench. Benchmark
only; run with Debian's python3 and python3-scipy: /usr/bin/python3 bessel_scipy_bench.py"""
import os
import re
import time

import numpy as np
import scipy.special as sp

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "..", "..", "packs", "bessel", "tests", "data", "reference.inc")

ROW = re.compile(r'\{"(\w+)", ([^,]+), ([^,]+), ([^,]+),')


def points():
    out = {}
    with open(TABLE) as f:
        for line in f:
            m = ROW.match(line)
            if m and float(m.group(2)) >= 0:
                out.setdefault(m.group(1), []).append(
                    (float(m.group(2)), complex(float(m.group(3)), float(m.group(4)))))
    return out


def airy(k, scaled):
    return lambda v, z: (sp.airye(z) if scaled else sp.airy(z))[k]


FUNCS = {
    "J": sp.jv, "Y": sp.yv, "I": sp.iv, "K": sp.kv, "H1": sp.hankel1, "H2": sp.hankel2,
    "EJ": sp.jve, "EY": sp.yve, "EI": sp.ive, "EK": sp.kve, "EH1": sp.hankel1e,
    "EH2": sp.hankel2e, "Ai": airy(0, False), "dAi": airy(1, False), "Bi": airy(2, False),
    "dBi": airy(3, False), "EAi": airy(0, True), "EBi": airy(2, True),
}


def main():
    table = points()
    for name, f in FUNCS.items():
        pts = table.get(name, [])
        v = np.array([p[0] for p in pts])
        z = np.array([p[1] for p in pts])
        best = float("inf")
        for _ in range(20):
            start = time.perf_counter()
            f(v, z)
            best = min(best, time.perf_counter() - start)
        print("%-4s %5d points  %8.1f ns per call (best of 20)" % (name, len(pts), best / len(pts) * 1e9))


if __name__ == "__main__":
    main()
