#!/usr/bin/python3
"""Writes transform_reference.inc: the six coordinate transforms computed by numpy on fixed
points: {transform number, in0, in1, in2, out0, out1, out2} (2-coordinate rows leave 0)."""
import numpy as np

rng = np.random.default_rng(55)
rows = []
def add(k, inp, out):
    inp = list(inp) + [0.0] * (3 - len(inp))
    out = list(out) + [0.0] * (3 - len(out))
    rows.append((k, *inp, *out))

for _ in range(12):
    r, t, z = rng.uniform(0, 10), rng.uniform(-7, 7), rng.uniform(-5, 5)
    p = rng.uniform(0, np.pi)
    x, y, w = rng.uniform(-10, 10, 3)
    add(0, (r, t), (r * np.cos(t), r * np.sin(t)))                                   # pol2xy
    th = np.arctan2(y, x)
    add(1, (x, y), (np.hypot(x, y), th if th >= 0 else th + 2 * np.pi))             # xy2pol
    add(2, (r, t, z), (r * np.cos(t), r * np.sin(t), z))                            # cyl2xyz
    add(3, (x, y, w), (np.hypot(x, y), np.arctan2(y, x), w))                        # xyz2cyl
    add(4, (r, t, p), (r * np.sin(p) * np.cos(t), r * np.sin(p) * np.sin(t), r * np.cos(p)))  # sph2xyz
    rr = np.sqrt(x * x + y * y + w * w)
    add(5, (x, y, w), (rr, np.arctan2(y, x), np.arccos(w / rr)))                    # xyz2sph

with open("transform_reference.inc", "w") as f:
    f.write("// Made by make_transform_reference.py (numpy).\n")
    for row in rows:
        f.write("{%d, %s},\n" % (row[0], ", ".join(repr(float(v)) for v in row[1:])))
