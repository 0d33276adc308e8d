#!/usr/bin/python3
# Reference principal-component images from numpy's SVD:
#   /usr/bin/python3 make_pca_reference.py > pca_reference.txt
# Three u8 bands of 5 x 4 pixels; the data matrix has one row a pixel and one column a band (no
# mean removal); component k is the projection on the k-th right singular vector, scaled to
# [0, 255]. A singular vector's sign is arbitrary, so the tests accept 255 - x as well.
# Line 1: the bands' pixels (band by band, row by row); then one line a component.
import numpy as np

rng = np.random.default_rng(132)
bands = rng.integers(0, 256, size=(3, 5, 4))
data = bands.reshape(3, -1).T.astype(float)
_, _, vt = np.linalg.svd(data, full_matrices=False)
print(" ".join(str(int(v)) for v in bands.ravel()))
for k in range(3):
    c = data @ vt[k]
    print(" ".join(repr(float(v)) for v in (c - c.min()) * 255 / (c.max() - c.min())))
