#!/usr/bin/python3
"""Writes the signal routines' reference tables from numpy and scipy (independent of the
library): convolution and correlation, Hartley, cosine and Fourier transforms, windows.
Run from this folder: ./make_signal_references.py  (needs python3-numpy and python3-scipy).
Each line: a case name, integer parameters, then arrays as <count> <values...>."""
import numpy as np
import scipy.fft
import scipy.ndimage
import scipy.signal.windows as win

rng = np.random.default_rng(57)
MODES = ["constant", "wrap", "reflect", "nearest"]


def arr(a):
    a = np.asarray(a).ravel()
    return f"{a.size} " + " ".join(repr(float(v)) for v in a)


def carr(a):
    a = np.asarray(a, dtype=complex).ravel()
    return f"{2 * a.size} " + " ".join(f"{v.real!r} {v.imag!r}" for v in a)


def filters(out):
    """filter <convolve 0|1> <boundary> R C Kr Kc a b c d P Q x h y"""
    for case in range(160):
        R, C = rng.integers(1, 10, 2)
        Kr, Kc = rng.integers(1, 6, 2)
        a, b = rng.integers(1, 4, 2)
        c, d = rng.integers(1, Kr + 1), rng.integers(1, Kc + 1)
        boundary = case % 4
        convolve = (case // 4) % 2
        P = rng.integers(1, (R + a - 1) // a + 1)
        Q = rng.integers(1, (C + b - 1) // b + 1)
        x = np.round(rng.uniform(-5, 5, (R, C)), 3)
        h = np.round(rng.uniform(-2, 2, (Kr, Kc)), 3)
        # Both rules put kernel row m at input offset m - (Kr - c) once a convolution's kernel
        # is turned by 180 degrees.
        k = h[::-1, ::-1] if convolve else h
        origin = (Kr - c - Kr // 2, Kc - d - Kc // 2)
        full = scipy.ndimage.correlate(x, k, mode=MODES[boundary], cval=0.0, origin=origin)
        y = full[::a, ::b][:P, :Q]
        out.write(f"filter {convolve} {boundary} {R} {C} {Kr} {Kc} {a} {b} {c} {d} {P} {Q} "
                  f"{arr(x)} {arr(h)} {arr(y)}\n")


def transforms(out):
    """hartley n x y; dct n x y (orthonormal type II); dct2 R C x y; fft n x y (complex)"""
    for k in range(1, 12):
        n = 2 ** k
        x = rng.standard_normal(n)
        f = np.fft.fft(x)
        out.write(f"hartley {n} {arr(x)} {arr((f.real - f.imag) / np.sqrt(n))}\n")
    for n in list(range(1, 41)) + [48, 64, 81, 100, 128, 256, 1009, 1024]:
        x = rng.standard_normal(n)
        out.write(f"dct {n} {arr(x)} {arr(scipy.fft.dct(x, type=2, norm='ortho'))}\n")
    for R, C in [(2, 2), (4, 8), (8, 4), (16, 16), (3, 5), (6, 7), (12, 9)]:
        x = rng.standard_normal((R, C))
        out.write(f"dct2 {R} {C} {arr(x)} {arr(scipy.fft.dctn(x, type=2, norm='ortho'))}\n")
    for n in list(range(2, 41)) + [48, 64, 81, 100, 128, 1009]:
        x = rng.standard_normal(n) + 1j * rng.standard_normal(n)
        out.write(f"fft {n} {carr(x)} {carr(np.fft.fft(x))} {carr(np.fft.ifft(x))}\n")


def windows(out):
    """window <name> n parameter*1000 w  (the parameter as an integer in thousandths)"""
    for n in [1, 2, 3, 4, 5, 8, 15, 16, 33, 64]:
        out.write(f"window hanning {n} 0 {arr(win.hann(n + 2)[1:-1])}\n")
        out.write(f"window blackman {n} 0 {arr(win.blackman(n + 2)[1:-1])}\n")
        if n > 1:
            out.write(f"window hamming {n} 0 {arr(win.hamming(n))}\n")
        if n > 2:
            w = win.nuttall(n)
            w[0] = w[-1] = 0.0  # the ends are set to 0, the rest follows the formula
            out.write(f"window nuttall {n} 0 {arr(w)}\n")
        for beta in (0.5, 2.0, 4.0):
            if n > 1:
                w = win.kaiser(n, np.pi * beta * (n - 1) / n)
                out.write(f"window kaiser {n} {int(beta * 1000)} {arr(w)}\n")
        for alpha in (1.0, 2.5):
            if n > 1:
                w = win.gaussian(n, (n - 1) / (2 * alpha))
                out.write(f"window gaussian {n} {int(alpha * 1000)} {arr(w)}\n")


with open("signal_references.txt", "w") as out:
    out.write("# made by make_signal_references.py from numpy and scipy; do not edit\n")
    filters(out)
    transforms(out)
    windows(out)
