#!/usr/bin/python3
"""Reference values for the densities, splines, interpolation, variance and correlation,
histograms, straight lines, linfit and ksmooth of the statistics pack.

Run with Debian's python3 (python3-scipy, python3-numpy, python3-mpmath):
    /usr/bin/python3 statistics_reference.py > statistics_reference.txt

Output lines:
    d NAME ARGS... EXPECTED          a density at 30 digits (mpmath closed forms, each checked
                                     against scipy.stats where scipy gives a finite value)
    begin KIND TAG / FIELD NUMBERS... / end
                                     a case of one of the vector functions, with its data
"""
import math

import mpmath
import numpy as np
from scipy import interpolate, stats

mpmath.mp.dps = 40
out = []


def num(v):
    return repr(float(v))


def big(v):
    return mpmath.nstr(v, 30, min_fixed=-5, max_fixed=5) if v != 0 else "0"


# ---- Densities ------------------------------------------------------------------------------
def lg(x):
    return mpmath.loggamma(x)


def m(x):
    return mpmath.mpf(x)


DENSITIES = {
    "dnorm": (lambda x, mu, s: mpmath.npdf(m(x), m(mu), m(s)), lambda x, mu, s: stats.norm.pdf(x, mu, s)),
    "dbeta": (lambda x, a, b: mpmath.exp(lg(m(a) + b) - lg(a) - lg(b) + (m(b) - 1) * mpmath.log1p(-m(x)) + (m(a) - 1) * mpmath.log(x)),
              lambda x, a, b: stats.beta.pdf(x, a, b)),
    "dbinom": (lambda k, n, p: mpmath.binomial(n, k) * m(p) ** k * (1 - m(p)) ** (n - k), lambda k, n, p: stats.binom.pmf(k, n, p)),
    "dcauchy": (lambda x, l, s: 1 / (mpmath.pi * s * (1 + ((m(x) - l) / s) ** 2)), lambda x, l, s: stats.cauchy.pdf(x, l, s)),
    "dchisq": (lambda x, d: mpmath.exp((m(d) / 2 - 1) * mpmath.log(m(x) / 2) - m(x) / 2 - lg(m(d) / 2) - mpmath.log(2)),
               lambda x, d: stats.chi2.pdf(x, d)),
    "dexp": (lambda x, r: m(r) * mpmath.exp(-m(r) * x), lambda x, r: stats.expon.pdf(x, scale=1 / r)),
    "dF": (lambda x, a, b: mpmath.exp(lg((m(a) + b) / 2) + (m(a) / 2) * mpmath.log(m(a) / b) + (m(a) / 2 - 1) * mpmath.log(x)
                                      - lg(m(a) / 2) - lg(m(b) / 2) - ((m(a) + b) / 2) * mpmath.log1p(m(x) * a / b)),
           lambda x, a, b: stats.f.pdf(x, a, b)),
    "dgamma": (lambda x, s: mpmath.exp((m(s) - 1) * mpmath.log(x) - x - lg(s)), lambda x, s: stats.gamma.pdf(x, s)),
    "dgeom": (lambda k, p: m(p) * (1 - m(p)) ** k, lambda k, p: stats.geom.pmf(k + 1, p)),
    "dhypergeom": (lambda k, a, b, n: mpmath.binomial(a, k) * mpmath.binomial(b, n - k) / mpmath.binomial(m(a) + b, n),
                   lambda k, a, b, n: stats.hypergeom.pmf(k, a + b, a, n)),
    "dlnorm": (lambda x, mu, s: mpmath.exp(-((mpmath.log(x) - mu) / s) ** 2 / 2) / (m(x) * s * mpmath.sqrt(2 * mpmath.pi)),
               lambda x, mu, s: stats.lognorm.pdf(x, s, scale=math.exp(mu))),
    "dlogis": (lambda x, l, s: mpmath.exp(-abs((m(x) - l) / s)) / (s * (1 + mpmath.exp(-abs((m(x) - l) / s))) ** 2),
               lambda x, l, s: stats.logistic.pdf(x, l, s)),
    "dnbinom": (lambda k, n, p: mpmath.binomial(m(n) + k - 1, k) * m(p) ** n * (1 - m(p)) ** k, lambda k, n, p: stats.nbinom.pmf(k, n, p)),
    "dpois": (lambda k, l: mpmath.exp(k * mpmath.log(l) - l - lg(m(k) + 1)), lambda k, l: stats.poisson.pmf(k, l)),
    "dt": (lambda x, d: mpmath.exp(lg((m(d) + 1) / 2) - ((m(d) + 1) / 2) * mpmath.log1p(m(x) ** 2 / d) - lg(m(d) / 2) - mpmath.log(d * mpmath.pi) / 2),
           lambda x, d: stats.t.pdf(x, d)),
    "dunif": (lambda x, a, b: 1 / (m(b) - a) if a <= x <= b else m(0), lambda x, a, b: stats.uniform.pdf(x, a, b - a)),
    "dweibull": (lambda x, s: m(s) * m(x) ** (s - 1) * mpmath.exp(-m(x) ** s), lambda x, s: stats.weibull_min.pdf(x, s)),
}

CASES = {
    "dnorm": [(0, 0, 1), (1.96, 0, 1), (-5, 0, 1), (-30, 2, 0.5), (37, 0, 1), (1e-300, 0, 1e-300), (3, -2, 1e5)],
    "dbeta": [(0.3, 2, 3), (0.5, 0.5, 0.5), (1e-10, 2, 3), (0.999, 2, 3), (0.49, 1e5, 1e5), (0.2, 50, 200), (1e-100, 3, 0.5), (0.3, 1e-3, 1e-3)],
    "dbinom": [(3, 10, 0.3), (0, 10, 0.3), (50, 100, 0.5), (5, 1000, 0.3), (450, 1000, 0.5), (500000, 1000000, 0.5), (10, 100000, 1e-4), (1000, 1000, 0.999)],
    "dcauchy": [(0, 0, 1), (3, 1, 2), (1e10, 0, 1), (-1e150, 0, 1), (0.5, 0, 1e-100)],
    "dchisq": [(2, 2), (0.5, 1), (100, 3), (1e-200, 1), (1000, 1000), (1e5, 1e5), (1e3, 0.5)],
    "dexp": [(1, 2), (700, 1), (1e-300, 1e300), (0.1, 1e-5)],
    "dF": [(1, 2, 2), (0.5, 5, 10), (3, 1, 1), (1e-100, 3, 4), (1e5, 2, 3), (1.1, 1e6, 1e6), (0.9, 1e3, 50)],
    "dgamma": [(1, 1), (0.5, 0.5), (100, 120), (1e5, 1e5), (1e-300, 2), (700, 10), (3, 1e-3)],
    "dgeom": [(2, 0.5), (0, 0.3), (1000, 0.01), (100000, 1e-5), (30, 0.999)],
    "dhypergeom": [(1, 5, 5, 3), (2, 10, 20, 7), (0, 50, 50, 10),
                   (100, 300, 200, 150), (20, 150, 300, 70),  # population up to 400: exact ratio
                   (120, 500, 500, 250), (10, 40, 600, 100), (3, 2000, 18000, 30),  # above 400: logarithmic
                   (2500, 5000, 15000, 10000), (6000, 30000, 30000, 12000)],  # above 10000: normal approximation
    "dlnorm": [(1, 0, 1), (2.5, 0.3, 0.7), (1e-10, 0, 1), (1e100, 2, 5), (3, 1, 1e-3)],
    "dlogis": [(0, 0, 2), (3, 1, 0.5), (700, 0, 1), (-740, 0, 1), (800, 0, 1), (1e300, 0, 1e-10)],
    "dnbinom": [(2, 3, 0.5), (0, 5, 0.2), (100, 10, 0.1), (10000, 1000, 0.1), (5, 1, 0.999999)],
    "dpois": [(3, 2), (0, 1e-5), (100, 100), (1000000, 1000000), (0, 700), (10, 1e-10), (1e9, 1e9)],
    "dt": [(0, 1), (2, 3), (1e10, 1), (-50, 30), (1e100, 2), (0.5, 1e6), (1, 1e-3)],
    "dunif": [(2, 1, 2), (1, 1, 2), (1.5, -1e10, 1e10), (3, 1, 2)],
    "dweibull": [(2, 3), (0.5, 0.5), (1e-100, 0.3), (5, 2), (20, 2), (1e200, 2), (1e-3, 5)],
}


def densities():
    out.append("# densities: d NAME ARGS... EXPECTED")
    for name, rows in CASES.items():
        exact, scipy_fn = DENSITIES[name]
        for args in rows:
            want = exact(*args)
            s = float(scipy_fn(*args))
            w = float(want)
            # scipy.stats agrees wherever it gives a normal finite value (to its own accuracy,
            # which falls to about 1e-6 at counts of 1e9).
            if w > 1e-290 and s > 1e-290 and math.isfinite(s):
                assert abs(s - w) <= 1e-5 * w, (name, args, s, w)
            out.append("d %s %s %s" % (name, " ".join(num(a) for a in args), big(want)))


# ---- Splines and interp ------------------------------------------------------------------------
def block(kind, tag, **fields):
    out.append("begin %s %s" % (kind, tag))
    for k, v in fields.items():
        out.append("%s %s" % (k, " ".join(num(a) for a in np.ravel(v))))
    out.append("end")


def parabolic_spline(x, y):
    """The cubic spline with M0 = M1 and M(n-1) = M(n-2), solved directly."""
    n = len(x)
    h = np.diff(x)
    A = np.zeros((n, n))
    r = np.zeros(n)
    A[0, 0], A[0, 1] = 1, -1
    A[-1, -1], A[-1, -2] = 1, -1
    for i in range(1, n - 1):
        A[i, i - 1], A[i, i], A[i, i + 1] = h[i - 1], 2 * (h[i - 1] + h[i]), h[i]
        r[i] = 6 * (y[i + 1] - y[i]) / h[i] - 6 * (y[i] - y[i - 1]) / h[i - 1]
    M = np.linalg.solve(A, r)
    c = np.zeros((4, n - 1))
    for k in range(n - 1):
        c[0, k] = (M[k + 1] - M[k]) / (6 * h[k])
        c[1, k] = M[k] / 2
        c[2, k] = (y[k + 1] - y[k]) / h[k] - h[k] * (2 * M[k] + M[k + 1]) / 6
        c[3, k] = y[k]
    return interpolate.PPoly(c, x, extrapolate=True)


def splines():
    rng = np.random.default_rng(38)
    x = np.array([-1.0, 0.0, 0.4, 1.3, 2.0, 3.7, 4.1, 5.0, 7.5])
    y = np.sin(x) + 0.3 * x
    at = np.concatenate([np.linspace(-2, 8.5, 23), x])
    block("cspline", "sine", x=x, y=y, at=at, want=interpolate.CubicSpline(x, y, bc_type="not-a-knot")(at))
    block("lspline", "sine", x=x, y=y, at=at, want=interpolate.CubicSpline(x, y, bc_type="natural")(at))
    block("pspline", "sine", x=x, y=y, at=at, want=parabolic_spline(x, y)(at))
    x2 = np.sort(rng.uniform(0, 100, 40))
    y2 = rng.normal(size=40)
    at2 = rng.uniform(-5, 105, 30)
    block("cspline", "random", x=x2, y=y2, at=at2, want=interpolate.CubicSpline(x2, y2)(at2))
    block("lspline", "random", x=x2, y=y2, at=at2, want=interpolate.CubicSpline(x2, y2, bc_type="natural")(at2))

    # A grid: the spline along the first coordinate through each column at u, then along the
    # second coordinate through those values at v.
    g1 = np.array([0.0, 0.5, 1.5, 2.0, 3.0, 4.2])
    g2 = np.array([-1.0, 0.0, 1.0, 2.5, 3.0, 5.0])
    z = np.array([[math.sin(a) * math.cos(b) + a * b / 10 for b in g2] for a in g1])
    pts = np.array([[0.2, -0.5], [1.7, 2.2], [3.9, 4.8], [2.0, 0.0], [-0.5, 5.5]])
    for bc, kind in (("not-a-knot", "cspline2"), ("natural", "lspline2")):
        want = []
        for u, v in pts:
            w = np.array([interpolate.CubicSpline(g1, z[:, j], bc_type=bc)(u) for j in range(len(g2))])
            want.append(interpolate.CubicSpline(g2, w, bc_type=bc)(v))
        block(kind, "grid", g1=g1, g2=g2, z=z, at=pts, want=np.array(want))

    # B-splines on the knots extended by k - 1 at each end at the end spacing.
    for degree, xs, knots in ((1, [0, 1, 2.5, 4, 4.5], [0, 1, 2.5, 4, 4.5]),
                              (2, [0, 0.8, 2, 3.5, 5, 6], [0, 1, 3, 4.5, 6]),
                              (3, [0, 0.7, 1.5, 3, 4, 5.5, 6, 7.2], [0, 1.5, 3, 4.5, 6, 7.2])):
        xs, knots = np.array(xs, float), np.array(knots, float)
        ys = np.cos(xs) * 3 + xs
        hl, hr = knots[1] - knots[0], knots[-1] - knots[-2]
        t = np.concatenate([knots[0] - hl * np.arange(degree, 0, -1), knots, knots[-1] + hr * np.arange(1, degree + 1)])
        spline = interpolate.make_interp_spline(xs, ys, k=degree, t=t)
        at = np.linspace(knots[0], knots[-1], 17)
        block("bspline", "degree%d" % degree, x=xs, y=ys, knots=knots, degree=[degree], at=at, want=spline(at))


# ---- Var, Stdev, cvar, corr ----------------------------------------------------------------------
def spread():
    rng = np.random.default_rng(7)
    for tag, n in (("small", 5), ("large", 1000)):
        a = rng.normal(3, 2, n) + 1j * rng.normal(-1, 0.5, n)
        b = 0.3 * a + rng.normal(0, 1, n) + 1j * rng.normal(0, 1, n)
        cov = np.cov(a, b, bias=True)[0, 1]
        corr = np.corrcoef(a, b)[0, 1]
        block("spread", tag, re=a.real, im=a.imag, re2=b.real, im2=b.imag,
              var=[np.var(a, ddof=1)], cvar=[cov.real, cov.imag], corr=[corr.real, corr.imag])


# ---- Histograms ------------------------------------------------------------------------------------
def histograms():
    rng = np.random.default_rng(11)
    data = rng.normal(10, 3, 500)
    for bins in (1, 7, 20):
        lo, hi = math.floor(data.min()), math.ceil(data.max())
        counts, _ = np.histogram(data, bins=bins, range=(lo, hi))
        block("hist", "normal%d" % bins, bins=[bins], data=data, want=counts)
    edges = np.array([0.0, 4, 7.5, 9, 10, 11, 12.5, 16, 30])
    inside = data[data < edges[-1]]  # numpy's last bin is closed, the pack's is half-open
    counts, _ = np.histogram(inside, bins=edges)
    block("histedges", "uneven", edges=edges, data=data, want=counts)


# ---- Straight lines, linfit, ksmooth --------------------------------------------------------------
def lines():
    rng = np.random.default_rng(3)
    x = np.sort(rng.uniform(-10, 30, 60))
    y = 2.5 - 0.75 * x + rng.normal(0, 2, 60)
    r = stats.linregress(x, y)
    block("line", "noisy", x=x, y=y, want=[r.intercept, r.slope])
    # linfit with the basis (1, x, sin x), the test's own basis function.
    y2 = 1.5 + 0.2 * x - 3 * np.sin(x) + rng.normal(0, 0.1, 60)
    basis = np.column_stack([np.ones_like(x), x, np.sin(x)])
    coef = np.linalg.lstsq(basis, y2, rcond=None)[0]
    block("linfit", "one_x_sin", x=x, y=y2, want=coef)
    # ksmooth: the direct Nadaraya-Watson sum with the kernel's standard deviation
    # 0.37081589880582444 bandwidths.
    spread_ = 0.37081589880582444
    for b in (0.5, 4.0):
        w = np.exp(-((x[:, None] - x[None, :]) / (b * spread_)) ** 2 / 2)
        block("ksmooth", "b%g" % b, x=x, y=y, b=[b], want=(w @ y) / w.sum(axis=1))


out.append("# generated by statistics_reference.py")
densities()
splines()
spread()
histograms()
lines()
print("\n".join(out))
