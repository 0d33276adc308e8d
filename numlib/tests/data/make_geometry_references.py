#!/usr/bin/python3
"""Writes the geometry routines' reference table (independent of the library): convex hulls
from scipy.spatial.ConvexHull (Qhull), rotations by multiples of 90 degrees from numpy.rot90,
and the Wiener rule mu + (x - mu) * var / (noise + var) with the local mean and variance and the
noise estimate (mean local variance) computed as scipy.signal.wiener computes them.
Run from this folder: ./make_geometry_references.py (needs python3-numpy and python3-scipy).
Each line: a case name, integer parameters, then arrays as <count> <values...>."""
import numpy as np
import scipy.signal
from scipy.spatial import ConvexHull

rng = np.random.default_rng(35)


def arr(a):
    a = np.asarray(a, dtype=float).ravel()
    return f"{a.size} " + " ".join(repr(float(v)) for v in a)


def hulls(out):
    """hull <type 5 s32 | 7 double> points hull-vertices"""
    for case in range(30):
        n = int(rng.integers(3, 40))
        if case % 3 == 0:
            pts = rng.integers(-20, 20, (n, 2)).astype(float)
            kind = 5
        else:
            pts = rng.normal(0, 10, (n, 2))
            kind = 7
        if case % 5 == 0:  # points on the hull's edges and repeated corners
            pts = np.vstack([pts, (pts[0] + pts[1]) / 2 if kind == 7 else pts[0], pts[2]])
        hull = ConvexHull(pts)
        out.write(f"hull {kind} {arr(pts)} {arr(pts[hull.vertices])}\n")


def rotations(out):
    """rot90 <angle> R C image rotated-image (a positive angle turns clockwise on the screen)"""
    for angle in (90, -90, 180, -180, 270, 360, -450):
        R, C = rng.integers(1, 7, 2)
        img = rng.integers(0, 255, (R, C))
        # numpy turns anticlockwise for positive k.
        rot = np.rot90(img, k=-(angle // 90) % 4)
        out.write(f"rot90 {angle} {R} {C} {arr(img)} {rot.shape[0]} {rot.shape[1]} {arr(rot)}\n")


def wiener(out):
    """wiener wr wc R C image filtered (zero outside the image)"""
    for wr, wc in ((3, 3), (5, 3), (1, 5), (3, 7)):
        R, C = rng.integers(8, 14, 2)
        img = rng.normal(100, 20, (R, C))
        img[rng.random((R, C)) < 0.2] = 50
        size = (wr, wc)
        # Local statistics as scipy.signal.wiener forms them.
        mean = scipy.signal.correlate(img, np.ones(size), "same") / np.prod(size)
        var = scipy.signal.correlate(img ** 2, np.ones(size), "same") / np.prod(size) - mean ** 2
        noise = np.mean(np.ravel(var))
        res = mean + (img - mean) * var / (noise + var)
        out.write(f"wiener {wr} {wc} {R} {C} {arr(img)} {arr(res)}\n")


with open("geometry_references.txt", "w") as out:
    hulls(out)
    rotations(out)
    wiener(out)
