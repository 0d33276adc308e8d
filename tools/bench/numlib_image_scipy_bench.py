#!/usr/bin/python3
"""skimage.feature.canny of a 2048 x 2048 u8 image (sigma 1, thresholds 10 and 20), and
scipy.ndimage.label (8-connected) and distance_transform_cdt (chessboard) of the blob image
made from it, beside numlib_image_bench's BM_canny_2048, BM_label_2048 and
BM_chessboard_distance_2048 (the same images). Benchmark only; run with Debian's python3:
/usr/bin/python3 numlib_image_scipy_bench.py"""
import time

import numpy as np
import scipy.ndimage
import skimage.feature

n = 2048
r, c = np.meshgrid(np.arange(n), np.arange(n), indexing="ij")
w = np.sin(r / 37.0) * np.cos(c / 23.0)
noise = ((r * 7919 + c * 104729) % 97) / 97.0 - 0.5
img = (127.5 + 100 * w + 40 * noise).astype(np.uint8)
blobs = img > 160


def best_of(f, times=3):
    best = float("inf")
    for _ in range(times):
        t = time.perf_counter()
        f()
        best = min(best, time.perf_counter() - t)
    return best * 1000


eight = scipy.ndimage.generate_binary_structure(2, 2)
print(f"skimage.feature.canny 2048x2048 u8 sigma 1: "
      f"{best_of(lambda: skimage.feature.canny(img, 1.0, 10, 20)):.1f} ms")
print(f"scipy.ndimage.label 2048x2048 8-connected: "
      f"{best_of(lambda: scipy.ndimage.label(blobs, structure=eight)):.1f} ms "
      f"({scipy.ndimage.label(blobs, structure=eight)[1]} labels)")
print(f"scipy.ndimage.distance_transform_cdt chessboard 2048x2048: "
      f"{best_of(lambda: scipy.ndimage.distance_transform_cdt(blobs, metric='chessboard')):.1f} ms")
