#!/usr/bin/python3
"""Writes median_reference.txt: y values with their median and median absolute deviation as
numpy computes them. One case a line: median, deviation, then the values."""
import os
import numpy as np

rng = np.random.default_rng(4917)
cases = [np.array([1.0, 2.0, 3.0, 4.0, 1000.0]), np.array([5.0]), np.array([-2.0, 7.5])]
for n in (3, 4, 10, 11, 100, 257):
    cases.append(rng.normal(0.0, 10.0, n))
    cases.append(rng.standard_cauchy(n) * 1e3)
    cases.append(np.round(rng.uniform(-5, 5, n)))  # many ties
cases.append(10.0 ** rng.uniform(-300, 300, 64) * rng.choice([-1.0, 1.0], 64))

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "median_reference.txt")
with open(out, "w") as f:
    for v in cases:
        m = np.median(v)
        d = np.median(np.abs(v - m))
        f.write(" ".join(repr(float(x)) for x in [m, d, *v]) + "\n")
