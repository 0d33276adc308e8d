#!/usr/bin/python3
# The results of the link's test scripts computed by numpy, written beside the tests so that
# the tests need no python.
import numpy as np

x = np.array([[1.0, 2.0], [3.0, 4.0], [5.0, 6.5]])
w = np.array([[2.0, -1.0, 0.25]])
results = {
    # y = x' * x + 0.5
    'y': x.T @ x + 0.5,
    # z = w * x ./ 2 (two inputs)
    'z': (w @ x) / 2,
    # s = sum(x .^ 2, 1)
    's': np.sum(x ** 2, axis=0, keepdims=True),
}
with open(__file__.replace('make_reference.py', 'numpy_reference.txt'), 'w') as out:
    for name, m in results.items():
        out.write('%s %d %d %s\n' % (name, m.shape[0], m.shape[1],
                                     ' '.join(repr(float(v)) for v in m.flatten(order='F'))))
