#!/usr/bin/python3
"""Writes griddata_linear.txt: scattered points and scipy's linear griddata at query points.

Format: "points N", N lines "x y z"; "queries K", K lines "x y value" (value "nan" outside the
points' convex hull). Run: /usr/bin/python3 griddata_fixture.py > griddata_linear.txt
"""
import numpy as np
from scipy.interpolate import griddata

rng = np.random.default_rng(20261216)
sets = []
# 30 points of a smooth surface, and 60 of a rough one over a wider, shifted square.
for n, lo, hi, f in ((30, -2.0, 2.0, lambda x, y: np.sin(x) * np.cos(y) + 0.1 * x * y),
                     (60, 1.0, 9.0, lambda x, y: np.abs(x - 5.0) + (y - 4.0) ** 2 / 3.0)):
    xy = rng.uniform(lo, hi, size=(n, 2))
    z = f(xy[:, 0], xy[:, 1])
    q = rng.uniform(lo - 0.5, hi + 0.5, size=(80, 2))
    v = griddata(xy, z, q, method="linear")
    sets.append((xy, z, q, v))

for xy, z, q, v in sets:
    print("points", len(z))
    for (x, y), zz in zip(xy, z):
        print(f"{x:.17g} {y:.17g} {zz:.17g}")
    print("queries", len(v))
    for (x, y), vv in zip(q, v):
        print(f"{x:.17g} {y:.17g} {vv:.17g}")
