#!/usr/bin/python3
"""scipy's CubicSpline (not-a-knot ends, as cspline) built and evaluated at 10^6 points on the
data of statistical_bench's BM_CsplineInterp1e6, for comparison. Benchmark only; run with
Debian's python3 and python3-scipy: /usr/bin/python3 cspline_scipy_bench.py
(CPU time of this process, as the benchmark programs report it)."""
import time

import numpy as np
from scipy.interpolate import CubicSpline

n = 1_000_000
i = np.arange(n)
x = i / 1000.0 + np.sin(i) / 4000.0
y = np.sin(x) + np.cos(3 * x) / 2
at = np.append((x[:-1] + x[1:]) / 2, x[-1])
best = float("inf")
for _ in range(5):
    start = time.process_time()
    values = CubicSpline(x, y)(at)
    best = min(best, time.process_time() - start)
print("scipy CubicSpline + evaluation, 10^6 points: %.1f ms (best of 5)" % (best * 1000))
