#!/usr/bin/python3
"""Writes the image routines' reference tables from scipy.ndimage and scikit-image
(independent of the library): labelling with 4-, 8- and 6-connectivity, city-block and
chessboard distance transforms, grey and binary morphology, central moments and Hu's
invariants, and least-squares merge costs of region growing (numpy). Run from this folder: ./make_image_analysis_references.py
(needs python3-numpy, python3-scipy and python3-skimage).
Each line: a case name, integer parameters, then arrays as <count> <values...>."""
import numpy as np
import scipy.ndimage as ndi
import skimage.measure

rng = np.random.default_rng(58)


def arr(a):
    a = np.asarray(a).ravel()
    return f"{a.size} " + " ".join(repr(float(v)) for v in a)


def labels(out):
    """label <8-connected 0|1> R C image labels count (object value 1; 2 is background)"""
    for case in range(40):
        R, C = rng.integers(1, 24, 2)
        density = rng.uniform(0.2, 0.8)
        img = np.where(rng.random((R, C)) < density, 1, 0)
        img = np.where(rng.random((R, C)) < 0.15, 2, img)
        eight = case % 2
        structure = ndi.generate_binary_structure(2, 2 if eight else 1)
        lab, n = ndi.label(img == 1, structure=structure)
        out.write(f"label {eight} {R} {C} {arr(img)} {arr(lab)} {n + 1}\n")
    """label3d S R C image labels count (6-connectivity)"""
    for case in range(12):
        S, R, C = rng.integers(1, 7, 3)
        img = (rng.random((S, R, C)) < rng.uniform(0.3, 0.7)).astype(int)
        lab, n = ndi.label(img, structure=ndi.generate_binary_structure(3, 1))
        out.write(f"label3d {S} {R} {C} {arr(img)} {arr(lab)} {n + 1}\n")


def distances(out):
    """distance <metric 1 city block | 2 chessboard> R C image distances (feature value 0)"""
    for case in range(24):
        R, C = rng.integers(1, 30, 2)
        img = (rng.random((R, C)) > rng.uniform(0.01, 0.3)).astype(int)
        img.flat[rng.integers(0, R * C)] = 0
        metric = 1 + case % 2
        d = ndi.distance_transform_cdt(img, metric="taxicab" if metric == 1 else "chessboard")
        out.write(f"distance {metric} {R} {C} {arr(img)} {arr(d)}\n")


def scipy_origin(o, n):
    # scipy counts the origin from the element's centre n // 2.
    return o - n // 2


def morphology(out):
    """grey <dilate 0|1> <border 0|3> R C KR KC orow ocol image element result
    binary <dilate 0|1> R C KR KC orow ocol image mask result
    grey_pair <close 0|1> <border> R C KR KC image element result (origin (0, 0))
    binary_pair <close 0|1> R C KR KC image mask result"""
    for case in range(48):
        R, C = rng.integers(2, 12, 2)
        KR, KC = rng.integers(1, 5, 2)
        orow, ocol = rng.integers(0, KR), rng.integers(0, KC)
        origin = (scipy_origin(orow, KR), scipy_origin(ocol, KC))
        dilate = case % 2
        border = 0 if (case // 2) % 2 == 0 else 3
        mode = dict(mode="constant", cval=0.0) if border == 0 else dict(mode="nearest")
        img = rng.integers(0, 50, (R, C)).astype(float)
        el = rng.integers(0, 6, (KR, KC)).astype(float)
        op = ndi.grey_dilation if dilate else ndi.grey_erosion
        res = op(img, structure=el, origin=origin, **mode)
        out.write(f"grey {dilate} {border} {R} {C} {KR} {KC} {orow} {ocol} "
                  f"{arr(img)} {arr(el)} {arr(res)}\n")
        b = rng.random((R, C)) < 0.6
        m = rng.random((KR, KC)) < 0.7
        op = ndi.binary_dilation if dilate else ndi.binary_erosion
        res = op(b, structure=m, origin=origin, border_value=0)
        out.write(f"binary {dilate} {R} {C} {KR} {KC} {orow} {ocol} "
                  f"{arr(b)} {arr(m)} {arr(res)}\n")
        corner = (scipy_origin(0, KR), scipy_origin(0, KC))
        if dilate:
            res = ndi.grey_closing(img, structure=el, origin=corner, **mode)
        else:
            res = ndi.grey_opening(img, structure=el, origin=corner, **mode)
        out.write(f"grey_pair {dilate} {border} {R} {C} {KR} {KC} "
                  f"{arr(img)} {arr(el)} {arr(res)}\n")
        if m.any():
            # Opening: erosion, then dilation; closing the reverse (no border padding).
            first = ndi.binary_dilation if dilate else ndi.binary_erosion
            second = ndi.binary_erosion if dilate else ndi.binary_dilation
            res = second(first(b, structure=m, origin=corner, border_value=0),
                         structure=m, origin=corner, border_value=0)
            out.write(f"binary_pair {dilate} {R} {C} {KR} {KC} {arr(b)} {arr(m)} {arr(res)}\n")


def moments(out):
    """hu R C image central(4 x 4, [p][q], p the row exponent) invariants(7)"""
    for case in range(16):
        R, C = rng.integers(2, 20, 2)
        img = np.round(rng.uniform(0, 10, (R, C)), 3)
        if case % 4 == 0:
            img = (rng.random((R, C)) < 0.4).astype(float)
            img.flat[0] = 1.0
        mu = skimage.measure.moments_central(img, order=3)
        nu = skimage.measure.moments_normalized(mu, order=3)
        hu = skimage.measure.moments_hu(nu)
        out.write(f"hu {R} {C} {arr(img)} {arr(mu)} {arr(hu)}\n")


def basis(R, C, degree, tensor):
    r, c = np.meshgrid(np.arange(R), np.arange(C), indexing="ij")
    x, y = c / C - 0.5, r / R - 0.5
    if tensor:
        cols = [x ** i * y ** j for i in range(degree + 1) for j in range(degree + 1)]
    else:
        cols = [np.ones_like(x)] + [v for m in range(1, degree + 1) for v in (x ** m, y ** m)]
    return np.stack([col.ravel() for col in cols], axis=1)


def merge_costs(out):
    """merge_cost R C degree tensor image cost: two blocks of R x C/2 side by side; the cost
    is the rise of the least-squares error when one polynomial replaces two, per unit of the
    common boundary's length (numpy lstsq)."""
    for case in range(12):
        R = int(rng.integers(2, 6))
        half = int(rng.integers(3, 6))
        C = 2 * half
        degree = case % 3
        tensor = (case // 3) % 2
        if min(R, half) < degree + 1:
            degree = 0
        img = np.round(rng.uniform(0, 20, (R, C)), 2)
        phi = basis(R, C, degree, tensor)
        left = (np.arange(R * C) % C) < half

        def sse(mask):
            coef = np.linalg.lstsq(phi[mask], img.ravel()[mask], rcond=None)[0]
            res = img.ravel()[mask] - phi[mask] @ coef
            return float(res @ res)

        cost = (sse(np.ones(R * C, bool)) - sse(left) - sse(~left)) / R
        out.write(f"merge_cost {R} {C} {degree} {tensor} {arr(img)} {cost!r}\n")


with open("image_analysis_references.txt", "w") as f:
    f.write("# made by make_image_analysis_references.py from scipy.ndimage and scikit-image; do not edit\n")
    labels(f)
    distances(f)
    morphology(f)
    moments(f)
    merge_costs(f)
