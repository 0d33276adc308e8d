#!/usr/bin/env python3
"""Quantiles of every family of the statistics pack far into both tails, computed
independently of the pack with mpmath at 60 significant digits: the distribution functions
by mpmath's regularised incomplete gamma and beta functions, ncdf and closed forms, the
continuous quantiles by bisection on the logarithm of the smaller tail (200 halvings of a
bracket in x or ln x), the discrete ones as the smallest count whose exact cumulative
probability reaches p. Every probability is the exact value of the double the test passes.

Also phypergeom far in its lower tail, by exact rational sums.

Output (distribution_tails.txt), rows as in distribution_reference.txt:
    name  argument...  expected  condition
the expected value rounded to 25 digits (0 where the quantile is below the smallest
subnormal double); condition is min(p, 1 - p) / |x f(x)| plus the relative condition numbers
with respect to the parameters (0 for the discrete families).
Run: python3 distribution_tails.py > distribution_tails.txt   (needs python3-mpmath)
"""
from mpmath import mp, mpf, ncdf, betainc, gammainc, atan, exp, log, pi, nstr, fsum, binomial

mp.dps = 60

PS = [1e-300, 1e-200, 1e-100, 1e-50, 1e-20, 1e-10, 1e-5, 0.01, 0.3, 0.5, 0.9,
      1 - 1e-5, 1 - 1e-10, 1 - 1e-14, 1 - 1e-16]


def lower_upper(cdf_lower, cdf_upper):
    return cdf_lower, cdf_upper


# Each continuous family: (name, parameter sets, lower(x, *par), upper(x, *par), support
# (lo, hi) where None is unbounded, positive: bisect on ln x, p interval closed at 0?)
def beta_lower(x, a, b): return betainc(a, b, 0, x, regularized=True)
def beta_upper(x, a, b): return betainc(a, b, x, 1, regularized=True)
def gamma_lower(x, a): return gammainc(a, 0, x, regularized=True)
def gamma_upper(x, a): return gammainc(a, x, mp.inf, regularized=True)
def t_lower(x, d):
    if x < 0:
        return betainc(d / 2, mpf(1) / 2, 0, d / (d + x * x), regularized=True) / 2
    if x == 0:
        return mpf(1) / 2
    return 1 - t_lower(-x, d)
def t_upper(x, d): return t_lower(-x, d)
def f_lower(x, d1, d2): return betainc(d1 / 2, d2 / 2, 0, d1 * x / (d1 * x + d2), regularized=True)
def f_upper(x, d1, d2): return betainc(d1 / 2, d2 / 2, d1 * x / (d1 * x + d2), 1, regularized=True)


CONTINUOUS = [
    ("qnorm", [(0, 1), (2, 0.5)], lambda x, m, s: ncdf((x - m) / s), lambda x, m, s: ncdf((m - x) / s), False),
    ("qlnorm", [(0, 1), (1, 0.5)], lambda x, m, s: ncdf((log(x) - m) / s), lambda x, m, s: ncdf((m - log(x)) / s), True),
    ("qlogis", [(0, 1), (1, 2)], lambda x, l, s: 1 / (1 + exp(-(x - l) / s)), lambda x, l, s: 1 / (1 + exp((x - l) / s)), False),
    ("qcauchy", [(0, 1)], lambda x, l, s: atan(-s / (x - l)) / pi if x < l else 1 - atan(s / (x - l)) / pi,
     lambda x, l, s: atan(s / (x - l)) / pi if x > l else 1 - atan(-s / (x - l)) / pi, False),
    ("qexp", [(2,)], lambda x, r: -mp.expm1(-r * x), lambda x, r: exp(-r * x), True),
    ("qweibull", [(0.5,), (3,)], lambda x, s: -mp.expm1(-x ** s), lambda x, s: exp(-x ** s), True),
    ("qbeta", [(2.5, 0.7), (0.5, 0.5), (30, 2)], beta_lower, beta_upper, "unit"),
    ("qgamma", [(0.01,), (3.5,), (40,)], gamma_lower, gamma_upper, True),
    ("qchisq", [(0.5,), (7,)], lambda x, d: gamma_lower(x / 2, d / 2), lambda x, d: gamma_upper(x / 2, d / 2), True),
    ("qt", [(1,), (3,), (10,), (100,)], t_lower, t_upper, False),
    ("qF", [(4, 9), (10, 3)], f_lower, f_upper, True),
]


def solve(lower, upper, p, par, positive):
    """x with F(x) = p by bisection on ln of the smaller tail over x (or ln x)."""
    if p <= 0.5:
        g = lambda x: log(lower(x, *par)) - log(p)
    else:
        g = lambda x: log(1 - p) - log(upper(x, *par))  # rises with x too
    if positive == "unit":
        to_x = lambda u: 1 / (1 + exp(-u))
    elif positive:
        to_x = lambda u: exp(u)
    else:
        to_x = lambda u: u
    lo, hi = mpf(-1), mpf(1.5)
    def val(u):
        x = to_x(u)
        try:
            return g(x)
        except (ValueError, ZeroDivisionError):
            return None
    step = mpf(1)
    while True:
        v = val(lo)
        if v is not None and v < 0:
            break
        lo -= step
        step *= 2
    step = mpf(1)
    while True:
        v = val(hi)
        if v is not None and v > 0:
            break
        hi += step
        step *= 2
    for _ in range(400):
        mid = (lo + hi) / 2
        v = val(mid)
        if v is None or v == 0:
            break
        if v < 0:
            lo = mid
        else:
            hi = mid
        if hi - lo < mpf(10) ** (-45) * (1 + abs(lo)):
            break
    return to_x((lo + hi) / 2)


def condition(lower, upper, p, par, x, positive):
    # min(p, 1 - p) / |x f(x)| plus sum |theta dx/dtheta / x|, the derivatives by central
    # differences at 60 digits (steps of 1e-20 relative).
    h = mpf(10) ** -20
    F = (lambda t, q: lower(t, *q)) if p <= 0.5 else (lambda t, q: -upper(t, *q))
    if x == 0:
        return mpf(0)
    dx = abs(x) * h
    f = (F(x + dx, par) - F(x - dx, par)) / (2 * dx)
    if f == 0:
        return mpf(0)
    c = min(mpf(p), 1 - mpf(p)) / abs(x * f)
    for i, theta in enumerate(par):
        if theta == 0:
            continue
        up, down = list(par), list(par)
        up[i] = theta * (1 + h)
        down[i] = theta * (1 - h)
        dF = (F(x, up) - F(x, down)) / (2 * theta * h)
        c += abs(theta * dF / f / x)
    return c


def fmt(v):
    if v == 0:
        return "0"
    return nstr(v, 25, min_fixed=0, max_fixed=0)


# Discrete families: exact cumulative probabilities.
def binom_cdf(k, n, q):
    return fsum(binomial(n, j) * mpf(q) ** j * (1 - mpf(q)) ** (n - j) for j in range(0, k + 1))
def pois_cdf(k, lam):
    lam = mpf(lam)
    return fsum(exp(-lam) * lam ** j / mp.factorial(j) for j in range(0, k + 1))
def nbinom_cdf(k, n, q):
    return betainc(n, k + 1, 0, mpf(q), regularized=True)
def geom_cdf(k, q): return 1 - (1 - mpf(q)) ** (k + 1)
def hyper_cdf(k, a, b, n):
    total = binomial(a + b, n)
    lo = max(0, n - b)
    return fsum(binomial(a, j) * binomial(b, n - j) for j in range(lo, k + 1)) / total

DISCRETE = [
    ("qbinom", [(40, 0.3), (1000, 0.5)], lambda k, n, q: binom_cdf(k, n, q), lambda par: par[0]),
    ("qpois", [(12.5,), (0.001,), (1000,)], lambda k, lam: pois_cdf(k, lam), lambda par: None),
    ("qnbinom", [(4, 0.35), (1, 0.5)], lambda k, n, q: nbinom_cdf(k, n, q), lambda par: None),
    ("qgeom", [(0.2,)], lambda k, q: geom_cdf(k, q), lambda par: None),
    ("qhypergeom", [(30, 45, 20), (500, 400, 300)], lambda k, a, b, n: hyper_cdf(k, a, b, n), lambda par: min(par[0], par[2])),
]


def smallest_count(cdf, p, par, top):
    p = mpf(p)
    lo = -1  # F(lo) < p
    hi = 1
    while cdf(hi, *par) < p:
        lo = hi
        hi *= 2
        if top is not None and hi >= top:
            hi = top
            break
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if cdf(mid, *par) >= p:
            hi = mid
        else:
            lo = mid
    return hi


def main():
    print("# name arguments... expected condition  (generated by distribution_tails.py)")
    for name, sets, lower, upper, positive in CONTINUOUS:
        for par in sets:
            for p in PS:
                x = solve(lower, upper, mpf(p), [mpf(v) for v in par], positive)
                c = condition(lower, upper, p, [mpf(v) for v in par], x, positive)
                # The median of a symmetric family: the bisection's residual is 0.
                if abs(x) < mpf(2) ** -1075 or (not positive and abs(x) < mpf(10) ** -25):
                    x = mpf(0)
                print(name, repr(p), " ".join(repr(float(v)) for v in par), fmt(x), nstr(c, 3))
    # The uniform quantile in closed form.
    for a, b in ((0.0, 5.0), (-2.0, 3.0)):
        for p in PS:
            x = mpf(a) + mpf(p) * (mpf(b) - mpf(a))
            c = min(mpf(p), 1 - mpf(p)) * (mpf(b) - mpf(a)) / abs(x) + (abs(mpf(a)) * (1 - mpf(p)) + abs(mpf(b)) * mpf(p)) / abs(x)
            print("qunif", repr(p), repr(a), repr(b), fmt(x), nstr(c, 3))
    for name, sets, cdf, top in DISCRETE:
        for par in sets:
            for p in PS:
                if name == "qhypergeom":
                    lo = max(0, par[2] - par[1])
                    k = smallest_count(lambda k, *q: cdf(k, *q) if k >= lo else mpf(0), p, par, top(par))
                else:
                    k = smallest_count(cdf, p, par, top(par))
                print(name, repr(p), " ".join(repr(float(v)) for v in par), k, 0)
    # The hypergeometric distribution function far in its lower tail (the point itself is
    # below e^-88 there).
    for k in (0, 3, 24, 25, 60):
        print("phypergeom", k, "500.0 400.0 300.0", fmt(hyper_cdf(k, 500, 400, 300)), 0)
    # Poisson counts within a few rounding errors of 1 - p from the next count's.
    for p, lam in ((1 - 1e-15, 7.3), (1 - 2e-16, 2500.0)):
        print("qpois", repr(p), repr(lam), smallest_count(pois_cdf, p, (lam,), None), 0)
    # Ties: a probability that a count's cumulative probability equals exactly.
    print("qnbinom", repr(0.75), "1.0 0.5", 1, 0)
    print("qgeom", repr(0.75), "0.5", 1, 0)
    print("qbinom", repr(0.5), "1.0 0.5", 0, 0)


main()
