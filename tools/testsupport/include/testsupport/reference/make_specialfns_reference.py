#!/usr/bin/env python3
"""Reference values for the special-function tests, computed independently of the pack.

Method: Python's decimal module at 120 to 400 significant digits, with this file's own
series, products and recurrences (no numeric library). Gamma: Stirling's series with 30
Bernoulli terms at z + 40, divided by the product z (z+1) ... (z+39). Incomplete Gamma: the
all-positive series x^a e^-x sum x^k / Gamma(a+k+1). Incomplete beta: x^a (1-x)^b / (a B(a, b))
2F1(a+b, 1; a+1; x), reflected above x = a / (a + b). 2F1, 1F1, Kelvin: their power series; Airy: the power series below
|x| = 50, the asymptotic series (error about e^(-2 zeta)) from there
(2F1 at x = 1 by Gauss's formula,
below -1/2 after Pfaff's transformation). Spherical Bessel: the power series of J at half-integer
orders where x <= n + 10, else the upward recurrence from sin x / x and cos x / x (stable
there); y_n always by the upward recurrence. Digits beyond the 25th are dropped.

Run: python3 make_specialfns_reference.py > specialfns_values.inc
"""
from decimal import Decimal as D, getcontext
from fractions import Fraction as F

getcontext().prec = 120


def prec(p):
    getcontext().prec = p


def pi():
    getcontext().prec += 4
    three = D(3)
    lasts, t, s, n, na, d, da = 0, three, 3, 1, 0, 0, 24
    while s != lasts:
        lasts = s
        n, na = n + na, na + 8
        d, da = d + da, da + 32
        t = (t * n) / d
        s += t
    getcontext().prec -= 4
    return +s


def reduce(x):
    tp = 2 * pi()
    return x - tp * (x / tp).to_integral_value()


def cos(x):
    x = reduce(x)
    getcontext().prec += 4
    i, lasts, s, fact, num, sign = 0, 0, D(1), 1, D(1), 1
    while s != lasts:
        lasts = s
        i += 2
        fact *= i * (i - 1)
        num *= x * x
        sign *= -1
        s += num / fact * sign
    getcontext().prec -= 4
    return +s


def sin(x):
    x = reduce(x)
    getcontext().prec += 4
    i, lasts, s, fact, num, sign = 1, 0, x, 1, x, 1
    while s != lasts:
        lasts = s
        i += 2
        fact *= i * (i - 1)
        num *= x * x
        sign *= -1
        s += num / fact * sign
    getcontext().prec -= 4
    return +s


def atan(x):
    if x < 0:
        return -atan(-x)
    if x > 1:
        return pi() / 2 - atan(1 / x)
    for _ in range(4):  # atan x = 2 atan(x / (1 + sqrt(1 + x^2)))
        x = x / (1 + (1 + x * x).sqrt())
    s, term, k, x2 = D(0), x, 0, x * x
    while True:
        t = term / (2 * k + 1)
        if abs(t) < D(10) ** (-getcontext().prec - 5):
            break
        s += t if k % 2 == 0 else -t
        term *= x2
        k += 1
    return s * 16


def atan2(y, x):
    if x > 0:
        return atan(y / x)
    if x < 0:
        return atan(y / x) + (pi() if y >= 0 else -pi())
    return pi() / 2 if y > 0 else -pi() / 2


# Complex numbers as (re, im) pairs of Decimals.
def cmul(a, b):
    return (a[0] * b[0] - a[1] * b[1], a[0] * b[1] + a[1] * b[0])


def cdiv(a, b):
    d = b[0] * b[0] + b[1] * b[1]
    return ((a[0] * b[0] + a[1] * b[1]) / d, (a[1] * b[0] - a[0] * b[1]) / d)


def cexp(z):
    e = z[0].exp()
    return (e * cos(z[1]), e * sin(z[1]))


def clog(z):
    return ((z[0] * z[0] + z[1] * z[1]).ln() / 2, atan2(z[1], z[0]))


def bernoulli(n):
    a = [F(0)] * (n + 1)
    out = []
    for m in range(n + 1):
        a[m] = F(1, m + 1)
        for j in range(m, 0, -1):
            a[j - 1] = j * (a[j - 1] - a[j])
        out.append(a[0])
    return out  # B_1 = +1/2 convention; only even ones are used


BERN = bernoulli(62)
SHIFT = 40


def cgamma(z):
    """Gamma of a complex z (pair): Stirling's series at z + shift, shift >= 40 - Re z."""
    shift = SHIFT + max(0, int(-z[0]))
    w = (z[0] + shift, z[1])
    lw = clog(w)
    # (w - 1/2) ln w - w + ln(2 pi)/2 + sum B_2m / (2m (2m-1) w^(2m-1))
    s = cmul((w[0] - D("0.5"), w[1]), lw)
    s = (s[0] - w[0] + (2 * pi()).ln() / 2, s[1] - w[1])
    inv = cdiv((D(1), D(0)), w)
    inv2 = cmul(inv, inv)
    p = inv
    for m in range(1, 31):
        b = BERN[2 * m]
        c = D(b.numerator) / D(b.denominator) / (2 * m * (2 * m - 1))
        s = (s[0] + c * p[0], s[1] + c * p[1])
        p = cmul(p, inv2)
    g = cexp(s)
    prod = (D(1), D(0))
    for k in range(shift):
        prod = cmul(prod, (z[0] + k, z[1]))
    return cdiv(g, prod)


def gamma(x):
    return cgamma((D(x), D(0)))[0]


def lower_p(a, x):
    a, x = D(a), D(x)
    if x == 0:
        return D(0)
    s, term, k = D(0), 1 / gamma(a + 1), 0
    while True:
        s += term
        k += 1
        term = term * x / (a + k)
        if term < s * D(10) ** (-getcontext().prec):
            break
    return (a * x.ln() - x).exp() * s


def hyp2f1_series(a, b, c, x):
    s, term, k = D(1), D(1), 0
    while True:
        term = term * (a + k) * (b + k) / ((c + k) * (k + 1)) * x
        k += 1
        s += term
        if term == 0 or abs(term) < abs(s) * D(10) ** (-getcontext().prec - 2):
            return s


def hyp2f1(a, b, c, x):
    a, b, c, x = D(a), D(b), D(c), D(x)
    if x == 1:
        return gamma(c) * gamma(c - a - b) / (gamma(c - a) * gamma(c - b))
    if x < D("-0.5"):  # Pfaff: the series at x / (x - 1) converges fast
        return (1 - x) ** (-a) * hyp2f1_series(a, c - b, c, x / (x - 1))
    return hyp2f1_series(a, b, c, x)


def ibeta(x, a, b):
    x, a, b = D(x), D(a), D(b)
    if x > a / (a + b):
        return 1 - ibeta(1 - x, b, a)
    # x^a (1-x)^b / (a B(a, b)) 2F1(a + b, 1; a + 1; x): all terms positive.
    beta = gamma(a) * gamma(b) / gamma(a + b)
    return ((a * x.ln() + b * (1 - x).ln()).exp() / (a * beta) *
            hyp2f1_series(a + b, D(1), a + 1, x))


def hyp1f1(a, b, x):
    a, b, x = D(a), D(b), D(x)
    s, term, k = D(1), D(1), 0
    while True:
        term = term * (a + k) / ((b + k) * (k + 1)) * x
        k += 1
        s += term
        if term == 0 or (k > abs(x) and abs(term) < abs(s) * D(10) ** (-getcontext().prec - 2)):
            return s


def kelvin(n, x):
    """(ber_n x, bei_n x) from J_n(x e^(3 pi i / 4)) = e^(3 pi i n/4) sum i^k h^(n+2k)/(k!(n+k)!)."""
    x = D(x)
    h = x / 2
    re, im = D(0), D(0)
    k = 0
    term = h ** n / D(gamma_int(n + 1))
    unit = [(1, 0), (0, 1), (-1, 0), (0, -1)]
    while True:
        u = unit[k % 4]
        re += term * u[0]
        im += term * u[1]
        k += 1
        term = term * h * h / (k * (n + k))
        if term == 0 or (k > 5 and abs(term) < D(10) ** (-getcontext().prec) * (abs(re) + abs(im))):
            break
    ph = 3 * pi() * n / 4
    c, s = cos(ph), sin(ph)
    return (re * c - im * s, re * s + im * c)


def gamma_int(n):
    f = 1
    for i in range(2, n):
        f *= i
    return f


def j_half_series(v, x):
    """J_v(x) by its power series; v = m + 1/2."""
    x = D(x)
    h = x / 2
    g = gamma(D(v) + 1)
    term = (D(v) * h.ln()).exp() / g
    s, k = D(0), 0
    while True:
        s += term
        k += 1
        term = -term * h * h / (k * (D(v) + k))
        if k > x and abs(term) < abs(s) * D(10) ** (-getcontext().prec):
            return s


def js(n, x):
    x = D(x)
    if n >= 0 and x <= n + 10:
        return (pi() / (2 * x)).sqrt() * j_half_series(D(n) + D("0.5"), x)
    if n < 0:
        return ys(-n - 1, x) * (1 if (-n - 1 + 1) % 2 == 0 else -1)
    j0, j1 = sin(x) / x, sin(x) / (x * x) - cos(x) / x
    if n == 0:
        return j0
    for k in range(1, n):
        j0, j1 = j1, (2 * k + 1) / x * j1 - j0
    return j1


def ys(n, x):
    x = D(x)
    y0, y1 = -cos(x) / x, -cos(x) / (x * x) - sin(x) / x
    if n == 0:
        return y0
    for k in range(1, n):
        y0, y1 = y1, (2 * k + 1) / x * y1 - y0
    return y1


def airy(x):
    x = D(x)
    third = D(1) / 3
    c1 = 1 / ((D(3) ** (2 * third)) * gamma(2 * third))
    c2 = 1 / ((D(3) ** third) * gamma(third))
    z = x * x * x
    f, g, uf, ug, k = D(1), x, D(1), x, 1
    while True:
        uf = uf * z / ((3 * k - 1) * (3 * k))
        ug = ug * z / ((3 * k) * (3 * k + 1))
        f += uf
        g += ug
        k += 1
        if 3 * k > abs(x) ** D("1.5") and abs(uf) + abs(ug) < D(10) ** (-getcontext().prec):
            break
    return (c1 * f - c2 * g, D(3).sqrt() * (c1 * f + c2 * g))


def airy_asymptotic(x):
    """Ai, Bi for |x| >= 50 by their asymptotic series (error about e^(-2 zeta))."""
    x = D(x)
    t = abs(x)
    zeta = 2 * t * t.sqrt() / 3
    u = [D(1)]
    k = 1
    while True:
        nxt = u[-1] * (6 * k - 5) * (6 * k - 3) * (6 * k - 1) / ((2 * k - 1) * 216 * k)
        if nxt / zeta ** k > u[-1] / zeta ** (k - 1) or k > 400:
            break
        u.append(nxt)
        k += 1
    pre = 1 / (pi().sqrt() * t.sqrt().sqrt())
    if x > 0:
        sa = sum((-1) ** i * u[i] / zeta ** i for i in range(len(u)))
        sb = sum(u[i] / zeta ** i for i in range(len(u)))
        return ((-zeta).exp() * pre / 2 * sa, zeta.exp() * pre * sb)
    even = sum((-1) ** i * u[2 * i] / zeta ** (2 * i) for i in range((len(u) + 1) // 2))
    odd = sum((-1) ** i * u[2 * i + 1] / zeta ** (2 * i + 1) for i in range(len(u) // 2))
    ph = zeta - pi() / 4
    c, s = cos(ph), sin(ph)
    return (pre * (c * even + s * odd), pre * (-s * even + c * odd))


def fmt(v):
    return "%sL" % format(+v, ".25g") if v != 0 else "0.0L"


def emit(name, fields, rows):
    print("// %s" % fields)
    print("const %s %s[] = {" % (name.split(":")[0], name.split(":")[1]))
    for r in rows:
        print("    {%s}," % ", ".join(r))
    print("};")
    print()


def num(x):
    return repr(float(x)) if not isinstance(x, str) else x


def main():
    print("// Generated by make_specialfns_reference.py (Python decimal, own series); do not edit.")
    print()
    # Gamma of real and complex arguments.
    prec(120)
    rows = []
    for re, im in [(5, 0), (10, 0), (170, 0), (0.5, 0), (0.25, 0), (1.5, 0), (3.7, 0), (10.1, 0),
                   (50.5, 0), (100.2, 0), (171.3, 0), (-0.5, 0), (-2.5, 0), (-10.3, 0),
                   (-1 + 1e-8, 0), (-3 - 1e-7, 0), (1e-12, 0), (-20.7, 0), (1, 1), (-2.5, 0.5),
                   (0.2, -3), (10, 20), (-5, -5), (0.5, 100), (3, 1e-10), (0.49, 2)]:
        g = cgamma((D(re), D(im)))
        rows.append([num(re), num(im), fmt(g[0]), fmt(g[1])])
    emit("GammaCase:GAMMA_CASES", "x, y, Re Gamma(x + iy), Im Gamma(x + iy)", rows)
    rows = []
    for x in [-100.3, -34.5, -2.5, -0.5, 0.5, 1.0001, 1.5, 2.5, 2.9999, 7.3, 12.99, 13, 100.5,
              999.9, 1000, 11000]:
        rows.append([num(x), fmt(abs(gamma(x)).ln())])
    emit("RealCase:LN_GAMMA_CASES", "x, ln |Gamma(x)|", rows)
    rows = []
    for x in [-33.5, -10.5, 1e-10, 0.5, 2.5, 33.5, 50.5, 143, 150.25, 171.5]:
        rows.append([num(x), fmt(gamma(x))])
    emit("RealCase:REAL_GAMMA_CASES", "x, Gamma(x)", rows)
    # Incomplete Gamma.
    rows = []
    for a, x in [(0.5, 0.1), (0.5, 1), (2, 1), (2.9, 1), (10, 5), (10, 15), (100, 90), (100, 110),
                 (1, 50), (0.1, 30), (3.5, 3.5), (25, 2)]:
        rows.append([num(a), num(x), fmt(lower_p(a, x))])
    emit("PairCase:LOWER_GAMMA_CASES", "a, x, P(a, x)", rows)
    rows = []
    prec(160)
    for a, x in [(1, 2), (0.5, 30), (3, 0.5), (10, 20), (2.5, 100), (50, 40), (1, 0), (0.3, 5),
                 (170.5, 150)]:
        q = gamma(a) * (1 - lower_p(a, x))
        rows.append([num(a), num(x), fmt(q)])
    emit("PairCase:UPPER_GAMMA_CASES", "a, x, Gamma(a, x)", rows)
    prec(120)
    rows = []
    for x, a, b in [(0.5, 2, 2), (0.3, 1, 3), (0.1, 0.5, 0.5), (0.9, 5, 3), (0.2, 10, 20),
                    (0.7, 100, 50), (0.001, 2, 3), (0.999, 3, 2), (0.5, 1000, 1000),
                    (0.45, 200, 250), (0.3, 2.5, 0.7), (0.05, 30, 0.5),
                    (0.499, 5000, 5000)]:
        rows.append([num(x), num(a), num(b), fmt(ibeta(x, a, b))])
    emit("TripleCase:IBETA_CASES", "x, a, b, I_x(a, b)", rows)
    # Gauss hypergeometric: one or more points in every region of the kernel.
    rows = []
    for a, b, c, x in [(1.5, 2, 2, 0.3), (2, 0.5, 2, -0.7), (-2, 1, -3, 0.5), (-2, 3, 4, 0.9),
                       (-5, 2.5, 1.5, -0.99), (0.5, 0.5, 2, 1), (1.5, -0.3, 4.2, 1),
                       (3, 1.5, 2, 0.6), (1, 1, 2, -0.9), (0.7, -0.4, 1.3, -0.8),
                       (0.3, 0.6, 1.7, 0.5), (1.2, 2.3, 0.8, -0.3), (0.3, 0.6, 1.7, 0.9),
                       (1.5, 2.5, 3.3, 0.95), (0.5, 0.25, 2.2, 0.99), (1, 1, 2, 0.9),
                       (0.5, 1.5, 4, 0.8), (1.5, 2.5, 3, 0.85), (12, 0.5, 25, 0.8),
                       (1, 1, 2, -0.5), (0.5, 0.5, 1.5, -1), (2.5, 3.5, 1.5, 0.4),
                       (0.25, 0.75, 1, 0.999), (1, 1, -2.5, -0.99), (0.5, 0.5, -1.5, -1),
                       (2, 3, -10.5, -0.95), (1.5, 2.5, -20.5, -0.9), (30, 2, -20.5, -1)]:
        rows.append([num(a), num(b), num(c), num(x), fmt(hyp2f1(a, b, c, x))])
    emit("QuadCase:FHYPER_CASES", "a, b, c, x, 2F1(a, b; c; x)", rows)
    prec(160)
    rows = []
    for a, b, x in [(1, 1, 1), (1, 1, 5), (1, 1, -5), (1, 2, 1), (0.5, 1.5, -2), (-2.5, 3, 10),
                    (1, 2, 50), (1, 2, -50), (0.5, 1.5, -30), (2.5, 1.2, -40), (-0.5, 0.5, 60),
                    (0.3, -1.5, 2), (3, 4.5, 0.001)]:
        rows.append([num(a), num(b), num(x), fmt(hyp1f1(a, b, x))])
    emit("TripleCase:MHYPER_CASES", "a, b, x, 1F1(a; b; x)", rows)
    # Negative x down to -1000: the plain series cancels to about 2 |x| / ln 10 digits, so the
    # precision grows with |x|. Only values that are normal doubles are kept.
    rows = []
    for x in [-21, -65, -100, -300, -1000]:
        prec(60 + int(0.9 * abs(x)))
        for a in [-5.5, -1, 0.5, 1, 2.5, 10, 25.5, 60.2]:
            for b in [0.5, 1.5, 2, 4.2, 10, -2.5]:
                v = hyp1f1(a, b, x)
                if v != 0 and D("2.3e-308") < abs(v) < D("1.7e308"):
                    rows.append([num(a), num(b), num(x), fmt(v)])
    for a, b, x in [(25.5, 4.2, -30), (1, 2, -64.5), (3, 1, -700), (0.5, 1.5, -1000)]:
        prec(60 + int(0.9 * abs(x)))
        rows.append([num(a), num(b), num(x), fmt(hyp1f1(a, b, x))])
    emit("TripleCase:MHYPER_NEGATIVE_CASES", "a, b, x <= -21, 1F1(a; b; x)", rows)
    prec(120)
    rows = []
    for n, x in [(0, 1), (1, 2), (2, 1.5), (5, 3), (10, 5), (0, 10), (0, 20), (3, -4), (1, 30),
                 (0, 0.1), (20, 1), (4, 12.5), (0, 24.9), (3, 25), (3, 31.9), (1, 32), (0, 40), (2, 60), (5, -75.5), (20, 100), (50, 100),
                 (13, -40), (200, 300), (7, 700),
                 (1, 150), (0, 300)]:
        br, bi = kelvin(n, x)
        rows.append([str(n), num(x), fmt(br), fmt(bi)])
    emit("KelvinCase:KELVIN_CASES", "n, x, ber_n(x), bei_n(x)", rows)
    prec(200)
    rows = []
    for n, x in [(0, 0.1), (0, 1), (0, 10), (0, 100), (1, 0.5), (5, 2), (10, 1), (10, 20),
                 (20, 50), (50, 10), (100, 150), (-1, 2), (-5, 2), (150, 100), (250, 100),
                 (250, 400), (3, 1e-5), (40, 39.5), (17, 30), (5, 1000), (20, 100),
                 (-30, 10), (-30, 50), (1000, 500), (3000, 5000), (-199, 150), (2, 1e-100)]:
        rows.append([str(n), num(x), fmt(js(n, D(x)))])
    emit("SphericalCase:JS_CASES", "n, x, j_n(x)", rows)
    rows = []
    for n, x in [(0, 0.1), (0, 1), (0, 10), (1, 0.5), (1, 3), (5, 2), (10, 20), (100, 150),
                 (150, 10), (-1, 2), (-3, 2), (30, 31), (199, 300), (20, 5), (7, 1000),
                 (-40, 30)]:
        if n < 0:
            v = js(-n - 1, D(x)) * (1 if (n + 1) % 2 == 0 else -1)
        else:
            v = ys(n, D(x))
        rows.append([str(n), num(x), fmt(v)])
    emit("SphericalCase:YS_CASES", "n, x, y_n(x)", rows)
    rows = []
    for x in [-1000, -50, -10, -2.5, -2.09, -2.0899, -1, 0, 0.5, 2, 2.0899, 2.09, 3, 5, 8.5, 10,
              50, 100]:
        prec(80)
        ai, bi = airy_asymptotic(x) if abs(x) >= 50 else airy(x)
        rows.append([num(x), fmt(ai), fmt(bi)])
    emit("AiryCase:AIRY_CASES", "x, Ai(x), Bi(x)", rows)


main()
