#!/usr/bin/python3
"""scipy.ndimage.convolve of a 2048 x 2048 double image with a 15 x 15 kernel (reflect
boundary, the edge sample repeated), beside numlib_signal_bench's BM_numlib_convolve_2048_k15.
Benchmark only; run with Debian's python3: /usr/bin/python3 numlib_convolve_scipy_bench.py"""
import time

import numpy as np
import scipy.ndimage

n, k = 2048, 15
i = np.arange(n * n)
x = (np.sin(0.001 * (i * i % 7919)) + 0.25).reshape(n, n)
h = (np.sin(0.001 * (np.arange(k * k) ** 2 % 7919)) + 0.25).reshape(k, k)
best = float("inf")
for _ in range(3):
    t = time.perf_counter()
    scipy.ndimage.convolve(x, h, mode="reflect")
    best = min(best, time.perf_counter() - t)
print(f"scipy.ndimage.convolve 2048x2048 k15: {best * 1000:.1f} ms (best of 3, in-process timer)")
