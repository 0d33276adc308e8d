#!/usr/bin/python3
"""numpy.loadtxt of 10^6 numbers (1000 rows of 1000), numpy.fromfile of 100 MiB of doubles and
Pillow's decoding of a 4000 x 3000 JPEG picture, the files of data_files_bench. Benchmark only;
run with Debian's python3, python3-numpy and python3-pil: /usr/bin/python3 data_files_numpy_bench.py
Times are CPU times of this process, as the benchmark programs report them."""
import os
import tempfile
import time

import numpy as np
from PIL import Image


def best(f, repeat=3):
    times = []
    for _ in range(repeat):
        t = time.process_time()
        f()
        times.append(time.process_time() - t)
    return min(times)


def main():
    with tempfile.TemporaryDirectory() as d:
        prn = os.path.join(d, "million.prn")
        rng = np.random.default_rng(5)
        np.savetxt(prn, rng.uniform(-1e3, 1e3, (1000, 1000)), fmt="%.17g")
        print("numpy.loadtxt 10^6 numbers: %.0f ms" % (1000 * best(lambda: np.loadtxt(prn))))
        binary = os.path.join(d, "hundred.bin")
        np.full(100 * (1 << 17), 1.25).tofile(binary)
        picture = os.path.join(d, "picture.jpg")
        c = np.arange(4000)
        r = np.arange(3000)[:, None]
        rgb = np.stack([np.broadcast_to(c * 255 // 3999, (3000, 4000)),
                        np.broadcast_to(r * 255 // 2999, (3000, 4000)), (r + c) % 256], axis=2)
        Image.fromarray(rgb.astype(np.uint8)).save(picture, quality=90)

        def decode():
            with Image.open(picture) as im:
                np.asarray(im.convert("RGB"), dtype=np.float64)
        print("Pillow decode of 4000 x 3000 JPEG (to doubles): %.0f ms" % (1000 * best(decode)))
        print("numpy.fromfile 100 MiB: %.0f ms" % (1000 * best(lambda: np.fromfile(binary, dtype="<f8"))))


if __name__ == "__main__":
    main()
