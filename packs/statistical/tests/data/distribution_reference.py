#!/usr/bin/env python3
"""Reference values of the cumulative distributions and quantiles, computed independently of
the pack: Python's decimal module at 60 significant digits, with textbook series and
continued fractions (modified Lentz), exact integer sums for the discrete families and
bracketed root finding for the quantiles.

Output (distribution_reference.txt): one row per case,
    name  argument...  expected  condition
where expected is the exact value rounded to 25 digits and condition is the sum of the
magnitudes of the relative condition numbers of the value with respect to each argument
(|v dF/dv / F| for the distributions; for the quantiles the same with respect to the
parameters, plus min(p, 1/2) / |x f(x)| for the probability). Discrete counts have
condition 0 with respect to the point. Run: python3 distribution_reference.py > ...txt
"""
import math
from decimal import Decimal as D, getcontext
from fractions import Fraction

getcontext().prec = 60
ONE, TWO, HALF = D(1), D(2), D("0.5")
PI = D("3.14159265358979323846264338327950288419716939937510582097494459")
TINY = D("1e-400")


def bernoulli(nmax):
    A = [Fraction(0)] * (nmax + 1)
    B = []
    for m in range(nmax + 1):
        A[m] = Fraction(1, m + 1)
        for j in range(m, 0, -1):
            A[j - 1] = j * (A[j - 1] - A[j])
        B.append(A[0])
    return B


B = bernoulli(60)


def lgamma(x):
    x = D(x)
    shift = D(0)
    while x < 80:
        shift += x.ln()
        x += 1
    s = (x - HALF) * x.ln() - x + (2 * PI).ln() / 2
    xp = x
    x2 = x * x
    for k in range(1, 25):
        b = B[2 * k]
        s += D(b.numerator) / D(b.denominator) / (2 * k * (2 * k - 1) * xp)
        xp *= x2
    return s - shift


def gamma_p(a, x):
    """Regularised lower incomplete gamma P(a, x) and upper Q."""
    a, x = D(a), D(x)
    if x <= 0:
        return D(0), ONE
    lpre = a * x.ln() - x - lgamma(a)
    if x < a + 1:
        term = ONE / a
        s = term
        n = 0
        while True:
            n += 1
            term *= x / (a + n)
            s += term
            if abs(term) < abs(s) * D("1e-62"):
                break
        p = (lpre).exp() * s
        return p, ONE - p
    # continued fraction for Q (modified Lentz)
    b = x + 1 - a
    c = ONE / TINY
    d = ONE / b
    h = d
    i = 0
    while True:
        i += 1
        an = -i * (i - a)
        b += 2
        d = an * d + b
        if abs(d) < TINY:
            d = TINY
        c = b + an / c
        if abs(c) < TINY:
            c = TINY
        d = ONE / d
        de = d * c
        h *= de
        if abs(de - 1) < D("1e-62"):
            break
    q = lpre.exp() * h
    return ONE - q, q


def betacf(a, b, x):
    qab, qap, qam = a + b, a + 1, a - 1
    c = ONE
    d = 1 - qab * x / qap
    if abs(d) < TINY:
        d = TINY
    d = ONE / d
    h = d
    m = 0
    while True:
        m += 1
        m2 = 2 * m
        aa = m * (b - m) * x / ((qam + m2) * (a + m2))
        d = 1 + aa * d
        if abs(d) < TINY:
            d = TINY
        c = 1 + aa / c
        if abs(c) < TINY:
            c = TINY
        d = ONE / d
        h *= d * c
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2))
        d = 1 + aa * d
        if abs(d) < TINY:
            d = TINY
        c = 1 + aa / c
        if abs(c) < TINY:
            c = TINY
        d = ONE / d
        de = d * c
        h *= de
        if abs(de - 1) < D("1e-62"):
            return h


def beta_i(x, a, b):
    """I_x(a, b) and 1 - I_x(a, b)."""
    x, a, b = D(x), D(a), D(b)
    if x <= 0:
        return D(0), ONE
    if x >= 1:
        return ONE, D(0)
    lbt = lgamma(a + b) - lgamma(a) - lgamma(b) + a * x.ln() + b * (1 - x).ln()
    if x < (a + 1) / (a + b + 2):
        v = lbt.exp() * betacf(a, b, x) / a
        return v, ONE - v
    w = lbt.exp() * betacf(b, a, 1 - x) / b
    return ONE - w, w


def phi(z):
    z = D(z)
    if z == 0:
        return HALF
    p, q = gamma_p(HALF, z * z / 2)
    return (ONE + p) / 2 if z > 0 else q / 2


def atan(x):
    x = D(x)
    if x < 0:
        return -atan(-x)
    if x > 1:
        return PI / 2 - atan(ONE / x)
    k = 0
    while x > D("0.1"):
        x = x / (1 + (1 + x * x).sqrt())
        k += 1
    s, t, n, x2 = D(0), x, 1, x * x
    while abs(t) > D("1e-65"):
        s += t / n
        t *= -x2
        n += 2
    return s * (2 ** k)


def tan(y):
    y = D(y)
    # sin and cos by series after halving
    k = 0
    while abs(y) > D("0.01"):
        y /= 2
        k += 1
    s, c, t, n = D(0), D(0), y, 1
    while abs(t) > D("1e-70"):
        s += t
        t *= -y * y / ((n + 1) * (n + 2))
        n += 2
    t, n = ONE, 0
    while abs(t) > D("1e-70"):
        c += t
        t *= -y * y / ((n + 1) * (n + 2))
        n += 2
    for _ in range(k):
        s, c = 2 * s * c, c * c - s * s
    return s / c


# ---- the families: F(x, params) -> (value, upper) ----------------------------------------

def F_norm(x, m, s): return phi((D(x) - D(m)) / D(s))
def F_lnorm(x, m, s): return phi((D(x).ln() - D(m)) / D(s))
def F_beta(x, a, b): return beta_i(x, a, b)[0]
def F_gamma(x, a): return gamma_p(a, x)[0]
def F_chisq(x, d): return gamma_p(D(d) / 2, D(x) / 2)[0]
def F_exp(x, r): return -((-D(r) * D(x)).exp() - 1)
def F_F(x, d1, d2):
    t = D(d1) * D(x)
    return beta_i(t / (t + D(d2)), D(d1) / 2, D(d2) / 2)[0]
def F_cauchy(x, l, s): return HALF + atan((D(x) - D(l)) / D(s)) / PI
def F_logis(x, l, s): return ONE / (1 + (-(D(x) - D(l)) / D(s)).exp())
def F_unif(x, a, b): return (D(x) - D(a)) / (D(b) - D(a))
def F_weibull(x, s): return ONE - (-(D(x) ** D(s))).exp()
def F_t(x, d):
    x, d = D(x), D(d)
    if x == 0:
        return HALF
    tail = beta_i(d / (d + x * x), d / 2, HALF)[0] / 2
    return ONE - tail if x > 0 else tail
def F_geom(k, q): return ONE - (ONE - D(q)) ** (math.floor(k) + 1)
def F_binom(k, n, q):
    n, q, k = int(n), D(q), math.floor(k)
    s, term = D(0), (ONE - q) ** n
    for i in range(0, k + 1):
        s += term
        term = term * (n - i) / (i + 1) * q / (1 - q) if q < 1 else D(0)
    return s
def F_nbinom(k, n, q):
    n, q, k = int(n), D(q), math.floor(k)
    term = q ** n
    s = D(0)
    for i in range(0, k + 1):
        s += term
        term = term * (n + i) / (i + 1) * (1 - q)
    return s
def F_pois(k, lam):
    lam, k = D(lam), math.floor(k)
    term = (-lam).exp()
    s = D(0)
    for i in range(0, k + 1):
        s += term
        term = term * lam / (i + 1)
    return s
def F_hyper(m, a, b, n):
    a, b, n = int(round(a)), int(round(b)), int(round(n))
    m = math.floor(m)
    tot = math.comb(a + b, n)
    s = sum(math.comb(a, k) * math.comb(b, n - k) for k in range(0, m + 1) if 0 <= n - k <= b)
    return D(s) / D(tot)


CDF = {"pnorm": F_norm, "plnorm": F_lnorm, "pbeta": F_beta, "pgamma": F_gamma,
       "pchisq": F_chisq, "pexp": F_exp, "pF": F_F, "pcauchy": F_cauchy, "plogis": F_logis,
       "punif": F_unif, "pweibull": F_weibull, "pt": F_t, "pgeom": F_geom, "pbinom": F_binom,
       "pnbinom": F_nbinom, "ppois": F_pois, "phypergeom": F_hyper}
DISCRETE = {"pgeom", "pbinom", "pnbinom", "ppois", "phypergeom"}
# Arguments whose relative perturbation makes sense (counts of discrete families are whole).
WHOLE = {"pbinom": [1], "pnbinom": [1], "phypergeom": [1, 2, 3]}


def rel_condition(f, args, skip):
    """Sum over arguments of |v dF/dv / F| by central differences."""
    base = f(*args)
    total = D(0)
    for i, v in enumerate(args):
        if i in skip or D(v) == 0:
            continue
        h = abs(D(v)) * D("1e-25")
        up = list(args); up[i] = D(v) + h
        dn = list(args); dn[i] = D(v) - h
        der = (f(*up) - f(*dn)) / (2 * h)
        total += abs(D(v) * der / base)
    return total


def invert(f, p, lo, hi, discrete=False):
    """x with f(x) = p by Illinois regula falsi on a bracket [lo, hi], on the logarithm of
    the smaller tail (so that far tails are as easy as the middle)."""
    p = D(p)
    if p < HALF:
        g = lambda x: (max(f(x), D("1e-100000"))).ln() - p.ln()
    else:
        g = lambda x: (ONE - p).ln() - (max(ONE - f(x), D("1e-100000"))).ln()
    flo, fhi = g(lo), g(hi)
    if flo == 0:
        return lo
    if fhi == 0:
        return hi
    assert flo < 0 < fhi, (lo, hi, flo, fhi)
    side = 0
    for _ in range(2000):
        x = lo - flo * (hi - lo) / (fhi - flo)
        fx = g(x)
        if fx == 0 or abs(hi - lo) < abs(x) * D("1e-45") + D("1e-320"):
            return x
        if fx < 0:
            lo, flo = x, fx
            if side == -1:
                fhi /= 2
            side = -1
        else:
            hi, fhi = x, fx
            if side == 1:
                flo /= 2
            side = 1
    raise RuntimeError("no convergence")


def bracket(f, p, x0, positive):
    p = D(p)
    lo = hi = D(x0)
    if f(lo) > p:
        while f(lo) > p:
            lo = lo / 2 if positive else lo - (abs(lo) + 1)
            if positive and lo < D("1e-300"):
                break
    else:
        while f(hi) <= p:
            hi = hi * 2 + 1
    while f(hi) <= p:
        hi = hi * 2 + 1
    return lo, hi


def smallest_count(F, p):
    p = D(p)
    k = 0
    while F(k) < p:
        k += 1
    return k


QUANTILE = {  # name: (cdf, kind) kind: 'pos' (x > 0), 'real', 'unit' (0..1), 'count'
    "qnorm": (F_norm, "real"), "qlnorm": (F_lnorm, "pos"), "qbeta": (F_beta, "unit"),
    "qgamma": (F_gamma, "pos"), "qchisq": (F_chisq, "pos"), "qexp": (F_exp, "pos"),
    "qF": (F_F, "pos"), "qcauchy": (F_cauchy, "real"), "qlogis": (F_logis, "real"),
    "qunif": (F_unif, "real"), "qweibull": (F_weibull, "pos"), "qt": (F_t, "real"),
    "qgeom": (F_geom, "count"), "qbinom": (F_binom, "count"), "qnbinom": (F_nbinom, "count"),
    "qpois": (F_pois, "count"), "qhypergeom": (F_hyper, "count"),
}


def quantile_row(name, p, params):
    F, kind = QUANTILE[name]
    f = lambda x: F(x, *params)
    if kind == "count":
        k = smallest_count(f, p)
        if name == "qhypergeom":
            k = max(k, max(0, int(params[2]) - int(params[1])))
        return D(k), D(0)
    if kind == "unit":
        lo, hi = D(0), D(1)
        x = invert(f, p, lo + D("1e-300"), hi - D("1e-60")) if True else None
    else:
        x0 = D(1) if kind == "pos" else D(0)
        lo, hi = bracket(f, p, x0, kind == "pos")
        if kind == "real":
            while f(lo) >= D(p):
                lo = lo * 2 - 1
        x = invert(f, p, lo, hi)
    # condition: probability part and parameters
    h = abs(x) * D("1e-25")
    dens = (f(x + h) - f(x - h)) / (2 * h)
    pd = D(p)
    cond = min(pd, HALF) / abs(x * dens) if x != 0 else D(0)
    for i, v in enumerate(params):
        vv = D(v)
        if vv == 0:
            continue
        hv = abs(vv) * D("1e-25")
        up = list(params); up[i] = vv + hv
        dn = list(params); dn[i] = vv - hv
        # dx/dv = -(dF/dv)/(dF/dx)
        dFdv = (F(x, *up) - F(x, *dn)) / (2 * hv)
        if x != 0:
            cond += abs(vv * dFdv / dens / x)
    return x, cond


CDF_CASES = [
    ("pnorm", [0, 0, 1]), ("pnorm", [1.96, 0, 1]), ("pnorm", [-1, 0, 1]),
    ("pnorm", [-5, 0, 1]), ("pnorm", [-10, 0, 1]), ("pnorm", [-37.5, 0, 1]),
    ("pnorm", [8, 0, 1]), ("pnorm", [0.3, 0.2, 1e-3]), ("pnorm", [-30, 2, 0.5]),
    ("pbeta", [0.3, 2, 3]), ("pbeta", [0.5, 0.5, 0.5]), ("pbeta", [1e-10, 2, 3]),
    ("pbeta", [0.999, 2, 3]), ("pbeta", [0.01, 0.01, 1]), ("pbeta", [0.5, 1e4, 1e4]),
    ("pbeta", [0.49, 1e5, 1e5]), ("pbeta", [0.2, 50, 200]), ("pbeta", [1e-5, 0.5, 30]),
    ("pbeta", [0.9, 200, 20]), ("pbeta", [1e-100, 3, 0.5]),
    ("pbinom", [3, 10, 0.3]), ("pbinom", [0, 10, 0.3]), ("pbinom", [9, 10, 0.3]),
    ("pbinom", [50, 100, 0.5]), ("pbinom", [5, 1000, 0.3]), ("pbinom", [450, 1000, 0.5]),
    ("pbinom", [2.5, 10, 0.3]), ("pbinom", [30, 100, 0.01]), ("pbinom", [0, 1000, 0.5]),
    ("pcauchy", [0, 0, 1]), ("pcauchy", [1, 0, 1]), ("pcauchy", [-1e10, 0, 1]),
    ("pcauchy", [-3, 1, 2]), ("pcauchy", [1e8, 0, 1]),
    ("pchisq", [1, 1]), ("pchisq", [3.84, 1]), ("pchisq", [1e-6, 3]), ("pchisq", [100, 10]),
    ("pchisq", [0.5, 0.01]), ("pchisq", [1e4, 1e4]), ("pchisq", [9000, 1e4]),
    ("pchisq", [1e-3, 200]),
    ("pexp", [1, 1]), ("pexp", [1e-20, 1]), ("pexp", [5, 0.1]), ("pexp", [40, 1]),
    ("pF", [1, 5, 10]), ("pF", [0.01, 3, 7]), ("pF", [10, 2, 3]), ("pF", [1e-6, 4, 4]),
    ("pF", [3, 100, 1e4]), ("pF", [1e3, 1, 1]),
    ("pgamma", [1, 1]), ("pgamma", [0.5, 0.5]), ("pgamma", [1e-10, 2]), ("pgamma", [10, 3]),
    ("pgamma", [0.01, 0.01]), ("pgamma", [990, 1000]), ("pgamma", [1e5, 1e5]),
    ("pgamma", [50, 100]), ("pgamma", [1e-200, 0.5]),
    ("pgeom", [0, 0.3]), ("pgeom", [5, 0.1]), ("pgeom", [0, 1e-10]), ("pgeom", [100, 0.01]),
    ("plnorm", [1, 0, 1]), ("plnorm", [0.1, 0, 1]), ("plnorm", [1e-10, 0, 1]),
    ("plnorm", [50, 1, 2]),
    ("plogis", [0, 0, 1]), ("plogis", [-30, 0, 1]), ("plogis", [-700, 0, 1]),
    ("plogis", [3, 1, 0.5]),
    ("pnbinom", [3, 5, 0.5]), ("pnbinom", [0, 5, 0.5]), ("pnbinom", [100, 5, 0.5]),
    ("pnbinom", [2, 10, 0.9]), ("pnbinom", [0, 3, 0.01]), ("pnbinom", [50, 20, 0.3]),
    ("ppois", [0, 2]), ("ppois", [3, 2]), ("ppois", [10, 50]), ("ppois", [60, 50]),
    ("ppois", [1000, 1000]), ("ppois", [0.5, 3]), ("ppois", [5, 1e-3]), ("ppois", [1, 700]),
    ("pt", [0, 5]), ("pt", [2, 5]), ("pt", [-2, 5]), ("pt", [-1e3, 3]), ("pt", [-50, 1]),
    ("pt", [1.5, 1e5]), ("pt", [-5, 30]), ("pt", [0.1, 0.5]), ("pt", [-1e8, 2]),
    ("punif", [0.25, 0, 1]), ("punif", [2.5, 2, 3]), ("punif", [-1, -3, 5]),
    ("pweibull", [1, 2]), ("pweibull", [1e-10, 2]), ("pweibull", [0.5, 0.5]),
    ("pweibull", [3, 1.5]),
    ("phypergeom", [2, 5, 10, 6]), ("phypergeom", [0, 5, 10, 6]), ("phypergeom", [4, 50, 50, 10]),
    ("phypergeom", [10, 1000, 1000, 40]), ("phypergeom", [1, 300, 100, 20]),
    ("phypergeom", [3, 20, 5000, 60]),
]

QUANTILE_CASES = [
    ("qnorm", [0.975, 0, 1]), ("qnorm", [1e-10, 0, 1]), ("qnorm", [1e-300, 0, 1]),
    ("qnorm", [0.999999999999, 0, 1]), ("qnorm", [0.3, 5, 2]), ("qnorm", [0.01, 0, 1]),
    ("qbeta", [0.5, 2, 2]), ("qbeta", [0.1, 2, 3]), ("qbeta", [1e-10, 2, 3]),
    ("qbeta", [1e-30, 2, 3]), ("qbeta", [0.999, 0.5, 0.5]), ("qbeta", [0.3, 1e4, 1e4]),
    ("qbeta", [0.7, 0.01, 1]), ("qbeta", [0.5, 200, 20]), ("qbeta", [0.01, 0.5, 0.5]),
    ("qbinom", [0.5, 10, 0.3]), ("qbinom", [0.01, 100, 0.5]), ("qbinom", [0.999, 1000, 0.2]),
    ("qbinom", [1e-9, 1000, 0.5]),
    ("qcauchy", [0.975, 0, 1]), ("qcauchy", [1e-12, 0, 1]), ("qcauchy", [0.9999999999, 0, 1]),
    ("qcauchy", [0.3, 2, 3]),
    ("qchisq", [0.95, 1]), ("qchisq", [0.5, 10]), ("qchisq", [1e-10, 3]),
    ("qchisq", [0.999, 0.5]), ("qchisq", [0.3, 0.01]), ("qchisq", [1e-12, 1]),
    ("qexp", [0.5, 1]), ("qexp", [1e-20, 1]), ("qexp", [0.999999, 2]),
    ("qF", [0.95, 5, 10]), ("qF", [1e-8, 3, 7]), ("qF", [0.5, 1, 1]), ("qF", [0.99, 100, 1000]),
    ("qgamma", [0.5, 1]), ("qgamma", [0.1, 0.5]), ("qgamma", [1e-10, 2]), ("qgamma", [0.9, 3]),
    ("qgamma", [1e-20, 0.1]), ("qgamma", [0.99, 20]), ("qgamma", [0.001, 10]),
    ("qgamma", [0.3, 0.7]), ("qgamma", [0.5, 40]), ("qchisq", [0.05, 100]),
    ("qgamma", [1e-10, 50]), ("qgamma", [0.999999, 1000]), ("qgamma", [0.2, 20]), ("qgamma", [0.01, 30]), ("qgamma", [0.99, 30]),
    ("qgamma", [0.001, 100]), ("qgamma", [0.9999, 35]),
    ("qgeom", [0.5, 0.3]), ("qgeom", [0.99, 0.01]), ("qgeom", [1e-9, 0.5]),
    ("qhypergeom", [0.5, 5, 10, 6]), ("qhypergeom", [0.1, 50, 50, 10]),
    ("qhypergeom", [0.999, 20, 30, 25]),
    ("qlnorm", [0.5, 0, 1]), ("qlnorm", [1e-10, 0, 1]), ("qlnorm", [0.9, 1, 2]),
    ("qlogis", [1e-12, 0, 1]), ("qlogis", [0.9, 1, 0.5]),
    ("qnbinom", [0.45, 5, 0.5]), ("qnbinom", [0.99, 10, 0.2]), ("qnbinom", [0.01, 3, 0.9]),
    ("qpois", [0.5, 2]), ("qpois", [0.01, 50]), ("qpois", [0.999, 1000]), ("qpois", [1e-5, 0.1]),
    ("qt", [0.975, 5]), ("qt", [1e-10, 3]), ("qt", [1e-20, 3]), ("qt", [0.6, 1e5]),
    ("qt", [0.01, 1]), ("qt", [0.25, 0.5]), ("qt", [0.99999999, 10]), ("qt", [0.45, 4]),
    ("qunif", [0.25, 0, 1]), ("qunif", [0.5, 2, 3]),
    ("qweibull", [0.5, 2]), ("qweibull", [1e-20, 2]), ("qweibull", [0.99, 0.5]),
]


def fmt(v):
    return format(D(v), ".25g") if isinstance(v, D) else repr(float(v))


def main():
    print("# name arguments... expected condition  (generated by distribution_reference.py)")
    for name, args in CDF_CASES:
        F = CDF[name]
        value = F(*args)
        skip = {0} if name in DISCRETE else set()
        skip |= set(WHOLE.get(name, []))
        cond = rel_condition(F, args, skip)
        print(name, " ".join(fmt(a) for a in args), fmt(value), format(float(cond), ".3g"))
    for name, args in QUANTILE_CASES:
        x, cond = quantile_row(name, args[0], args[1:])
        print(name, " ".join(fmt(a) for a in args), fmt(x), format(float(cond), ".3g"))


if __name__ == "__main__":
    main()
