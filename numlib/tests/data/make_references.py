#!/usr/bin/python3
"""Writes the numeric library's reference tables from numpy and scipy (independent of the
library): casts, wrap-around arithmetic, sums and ranges, LU solve and inverse, raw files.
Run from this folder: ./make_references.py  (needs python3-numpy and python3-scipy)."""
import numpy as np
import scipy.linalg

rng = np.random.default_rng(20261214)
TYPES = {0: np.uint8, 2: np.uint16, 3: np.int16, 4: np.uint32, 5: np.int32, 6: np.float32,
         7: np.float64}
# Accepted ranges: signed ranges are symmetric; floats within +-1e37.
RANGE = {0: (0, 255), 2: (0, 65535), 3: (-32767, 32767), 4: (0, 4294967295),
         5: (-2147483647, 2147483647)}


def fmt(x):
    return repr(float(x)) if isinstance(x, (float, np.floating)) else str(int(x))


def casts(out):
    """cast <source code> <destination code> <clip> <value> <result or overflow>"""
    doubles = [0.5, 1.5, -0.5, -1.5, 2.5, -2.5, 255.5, 255.49, -0.51, -32768.0, -32767.5,
               32767.49, 65535.5, 4294967295.4, 4294967295.5, -2147483648.0, 2147483647.4,
               float("nan"), float("inf"), -float("inf"), 1e300, -7.25, 123456.789]
    for dst, (lo, hi) in RANGE.items():
        for x in doubles:
            r = np.floor(np.float64(x) + 0.5)
            for clip in (0, 1):
                if np.isnan(x) or r < lo:
                    res = lo if clip else "overflow"
                elif r > hi:
                    res = hi if clip else "overflow"
                else:
                    res = int(r)
                out.write(f"cast 7 {dst} {clip} {fmt(x)} {res}\n")
    for x in doubles + [3.5e38, -3.5e38, 1e37, 9.9e36]:
        for clip in (0, 1):
            if np.isnan(x) or x < -1e37:
                res = fmt(np.float32(-1e37)) if clip else "overflow"
            elif x > 1e37:
                res = fmt(np.float32(1e37)) if clip else "overflow"
            else:
                res = fmt(np.float32(x))
            out.write(f"cast 7 6 {clip} {fmt(x)} {res}\n")
    # integer to integer: the value compared in its own type, clamped to the target's range
    for src, (slo, shi) in RANGE.items():
        sample = sorted(x for x in {slo, shi, 0, 1, 255, 256, 32767, 32768, 65535, 65536,
                                    2147483647, -1, -32767, -32768, -2147483647, 4294967295}
                        if slo <= x <= shi)
        if src == 3:
            sample.append(-32768)
        if src == 5:
            sample.append(-2147483648)
        for dst, (lo, hi) in RANGE.items():
            if dst == src:
                continue
            for v in sample:
                for clip in (0, 1):
                    c = int(np.clip(np.int64(v), lo, hi))
                    res = c if (c == v or clip) else "overflow"
                    out.write(f"cast {src} {dst} {clip} {v} {res}\n")
        for v in sample:  # exact to double, nearest to float
            out.write(f"cast {src} 7 0 {v} {fmt(np.float64(TYPES[src](v)))}\n")
            out.write(f"cast {src} 6 0 {v} {fmt(np.float32(TYPES[src](v)))}\n")


def wrap(out):
    """arith <code> <add|subtract|multiply_elem> <a...> ; <b...> ; <result...>"""
    for code in (0, 2, 3, 4, 5):
        t = TYPES[code]
        info = np.iinfo(t)
        a = rng.integers(info.min, info.max, size=12, endpoint=True, dtype=np.int64).astype(t)
        b = rng.integers(info.min, info.max, size=12, endpoint=True, dtype=np.int64).astype(t)
        with np.errstate(over="ignore"):
            for name, r in (("add", a + b), ("subtract", a - b), ("multiply_elem", a * b)):
                out.write(f"arith {code} {name} " + " ".join(map(fmt, a)) + " ; " +
                          " ".join(map(fmt, b)) + " ; " + " ".join(map(fmt, r)) + "\n")
    for code in (6, 7):
        t = TYPES[code]
        a = (rng.standard_normal(12) * 1000).astype(t)
        b = (rng.standard_normal(12) * 1000).astype(t)
        for name, r in (("add", a + b), ("subtract", a - b), ("multiply_elem", a * b)):
            out.write(f"arith {code} {name} " + " ".join(map(fmt, a)) + " ; " +
                      " ".join(map(fmt, b)) + " ; " + " ".join(map(fmt, r.astype(t))) + "\n")


def sums(out):
    """sums <code> 3 4 <values> ; <sum> ; <cumsum> ; <row sums> ; <column sums> ; <min> <max>"""
    for code, t in TYPES.items():
        if code in RANGE:
            lo, hi = RANGE[code]
            v = rng.integers(lo, hi, size=12, endpoint=True, dtype=np.int64).astype(t)
        else:
            v = (rng.standard_normal(12) * 100).astype(t)
        m = v.reshape(3, 4)
        with np.errstate(over="ignore"):
            total = np.sum(v, dtype=t)
            cum = np.cumsum(v, dtype=t)
            rows = np.sum(m, axis=1, dtype=t if code in RANGE else np.float64).astype(t)
            cols = np.sum(m, axis=0, dtype=t if code in RANGE else np.float64).astype(t)
        out.write(f"sums {code} 3 4 " + " ".join(map(fmt, v)) + " ; " + fmt(total) + " ; " +
                  " ".join(map(fmt, cum)) + " ; " + " ".join(map(fmt, rows)) + " ; " +
                  " ".join(map(fmt, cols)) + " ; " + fmt(v.min()) + " " + fmt(v.max()) + "\n")


def linear(out):
    """lu <n> <A row by row> ; <b> ; <x = solve(A, b)> ; <inverse row by row>"""
    for n in (1, 3, 4, 7):
        a = rng.standard_normal((n, n)) * 10
        b = rng.standard_normal(n)
        x = scipy.linalg.solve(a, b)
        inv = scipy.linalg.inv(a)
        out.write(f"lu {n} " + " ".join(map(repr, a.ravel().tolist())) + " ; " +
                  " ".join(map(repr, b.tolist())) + " ; " + " ".join(map(repr, x.tolist())) +
                  " ; " + " ".join(map(repr, inv.ravel().tolist())) + "\n")


def raw(out):
    """raw <code> <big endian flag> <file> <values> (2 x 3, written by numpy.tofile)"""
    for code, t in TYPES.items():
        if code in RANGE:
            lo, hi = RANGE[code]
            v = rng.integers(lo, hi, size=6, endpoint=True, dtype=np.int64).astype(t)
        else:
            v = (rng.standard_normal(6) * 1e5).astype(t)
        for big in (0, 1):
            order = ">" if big else "<"
            name = f"raw/type{code}_{'be' if big else 'le'}.bin"
            v.astype(np.dtype(t).newbyteorder(order)).tofile(name)
            out.write(f"raw {code} {big} {name} " + " ".join(map(fmt, v)) + "\n")


def order(out):
    """quantiles <code> <n> <data> ; <probabilities> ; <numpy.quantile(method="linear")>
    sorted <code> <n> <data> ; <numpy.sort> ; <median>"""
    for code in (0, 3, 5, 6, 7):
        for n in (1, 2, 7, 50, 1001):
            t = TYPES[code]
            if code in RANGE:
                lo, hi = RANGE[code]
                d = rng.integers(max(lo, -1000), min(hi, 1000), size=n, dtype=np.int64).astype(t)
            else:
                d = np.round(rng.standard_normal(n) * 100, 1).astype(t)
            probs = np.array([0, 0.1, 0.25, 0.5, 0.73, 0.9, 0.999, 1])
            q = np.quantile(d.astype(np.float64), probs, method="linear")
            out.write(f"quantiles {code} {n} " + " ".join(map(fmt, d)) + " ; " +
                      " ".join(map(repr, probs.tolist())) + " ; " +
                      " ".join(map(repr, q.tolist())) + "\n")
            out.write(f"sorted {code} {n} " + " ".join(map(fmt, d)) + " ; " +
                      " ".join(map(fmt, np.sort(d))) + " ; " +
                      repr(float(np.median(d.astype(np.float64)))) + "\n")


def least_squares(out):
    """nnls <m> <n> <A row by row> ; <b> ; <x of scipy.optimize.nnls>"""
    import scipy.optimize
    for m, n in ((2, 2), (5, 3), (3, 5), (8, 4), (1, 3), (12, 6)):
        a = np.round(rng.standard_normal((m, n)) * 10, 2)
        b = np.round(rng.standard_normal(m) * 10, 2)
        x, _ = scipy.optimize.nnls(a, b)
        out.write(f"nnls {m} {n} " + " ".join(map(repr, a.ravel().tolist())) + " ; " +
                  " ".join(map(repr, b.tolist())) + " ; " + " ".join(map(repr, x.tolist())) + "\n")


def components(out):
    """pca <k> <p> <planes, plane by plane (u8)> ; <components, plane by plane, up to sign>
    from numpy's SVD of the p x k data (no means removed): D V."""
    for k, p in ((3, 4), (3, 50), (4, 7), (2, 2), (3, 3)):
        d = rng.integers(0, 255, size=(p, k), endpoint=True).astype(np.float64)
        _, _, vt = np.linalg.svd(d, full_matrices=False)
        y = d @ vt.T
        out.write(f"pca {k} {p} " + " ".join(fmt(int(v)) for v in d.T.ravel()) + " ; " +
                  " ".join(map(repr, y.T.ravel().tolist())) + "\n")


with open("references.txt", "w") as out:
    out.write("# made by make_references.py from numpy and scipy; do not edit\n")
    casts(out)
    wrap(out)
    sums(out)
    linear(out)
    raw(out)
    order(out)
    least_squares(out)
    components(out)
