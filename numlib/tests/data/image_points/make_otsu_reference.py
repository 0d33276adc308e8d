#!/usr/bin/python3
# Reference thresholds of the between-class-variance rule from scikit-image:
#   /usr/bin/python3 make_otsu_reference.py > otsu_reference.txt
# skimage.filters.threshold_otsu answers the centre of the last bin of the lower class; the
# library answers that bin's upper edge, half a bin width higher. Values are drawn so that none
# lies on a bin edge, where the two histograms would differ (numpy's bins are closed below).
# Each line: rows cols nbins threshold, then the pixels row by row.
import numpy as np
from skimage.filters import threshold_otsu

rng = np.random.default_rng(58)
for rows, cols, nbins, spread in ((8, 8, 16, 1.0), (12, 10, 32, 3.0), (20, 15, 100, 0.5),
                                  (6, 9, 8, 4.0), (16, 16, 64, 2.0)):
    a = np.concatenate([rng.normal(0, spread, rows * cols // 2),
                        rng.normal(5, spread, rows * cols - rows * cols // 2)])
    rng.shuffle(a)
    lo, hi = a.min(), a.max()
    width = (hi - lo) / nbins
    t = threshold_otsu(a.reshape(rows, cols), nbins=nbins) + width / 2
    print(rows, cols, nbins, repr(float(t)), " ".join(repr(float(v)) for v in a))
