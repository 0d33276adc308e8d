#!/usr/bin/python3
# What numpy and scipy compute for the data of the link's tests; the tests run this and compare
# the statistics program's answers with it. One line a result: name, rows, columns, values
# column after column.
import numpy as np
from scipy import stats

x = np.array([[1.0, 2.0], [3.0, 4.0], [5.0, 6.5]])
a = np.array([2.1, 3.4, 1.9, 5.6, 4.4, 3.3, 2.8])
b = np.array([1.2, 2.2, 2.9, 3.1, 4.8, 5.0, 6.1])
fit = stats.linregress(b, a)
results = {
    'crossprod': x.T @ x + 0.5,
    'mean': np.array([[np.mean(a)]]),
    'sd': np.array([[np.std(a, ddof=1)]]),
    'var': np.array([[np.var(a, ddof=1)]]),
    'lm': np.array([[fit.intercept], [fit.slope]]),
    'ttest1': np.array([[stats.ttest_1samp(a, 3.0).pvalue]]),
    'welch': np.array([[stats.ttest_ind(a, b, equal_var=False).pvalue]]),
    'cor': np.array([[stats.pearsonr(a, b)[0]]]),
}
for name, m in results.items():
    m = np.atleast_2d(m)
    print('%s %d %d %s' % (name, m.shape[0], m.shape[1],
                           ' '.join(repr(float(v)) for v in m.flatten(order='F'))))
