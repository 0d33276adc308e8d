#!/usr/bin/python3
"""numpy.loadtxt of 10^6 numbers (1000 rows of 1000) and numpy.fromfile of 100 MiB of doubles,
the files of data_files_bench. Benchmark only; run with Debian's python3 and python3-numpy:
/usr/bin/python3 data_files_numpy_bench.py"""
import os
import tempfile
import time

import numpy as np


def best(f, repeat=3):
    times = []
    for _ in range(repeat):
        t = time.perf_counter()
        f()
        times.append(time.perf_counter() - t)
    return min(times)


def main():
    with tempfile.TemporaryDirectory() as d:
        prn = os.path.join(d, "million.prn")
        rng = np.random.default_rng(5)
        np.savetxt(prn, rng.uniform(-1e3, 1e3, (1000, 1000)), fmt="%.17g")
        print("numpy.loadtxt 10^6 numbers: %.0f ms" % (1000 * best(lambda: np.loadtxt(prn))))
        binary = os.path.join(d, "hundred.bin")
        np.full(100 * (1 << 17), 1.25).tofile(binary)
        print("numpy.fromfile 100 MiB: %.0f ms" % (1000 * best(lambda: np.fromfile(binary, dtype="<f8"))))


if __name__ == "__main__":
    main()
