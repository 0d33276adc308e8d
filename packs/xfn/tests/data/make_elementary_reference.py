#!/usr/bin/env python3
"""Reference values for the elementary-function accuracy tests, computed independently of the
pack.

Method: Python's decimal module with this file's own series (pi by the Euler-accelerated
arctangent series, sin and cos by Taylor series after reduction by 2 pi, atan by argument
halving and its Taylor series); exp, ln and sqrt are decimal's own, correctly rounded. Complex
functions come from their textbook formulas over the principal logarithm and square root
(asin z = -i ln(iz + sqrt(1 - z^2)), atan z = i/2 (ln(1 - iz) - ln(1 + iz)), ...), which
cancel near branch points and for large |z|: each value is therefore computed at 300 digits
and again at 600 (1600 and 2000 for parts beyond 1e100 or below 1e-100) and kept only when both agree to
30 digits. Inputs are the exact binary values of the doubles written in the table. An
argument part written with a sign suffix ("0+", "0-") is that zero moved by 1e-400 to the side
whose limit the function takes on its cut. Digits beyond the 25th are dropped.

Run: python3 make_elementary_reference.py > elementary_reference.inc
"""
from decimal import Decimal as D, getcontext

# ---- real functions -------------------------------------------------------------------------


def pi():
    getcontext().prec += 10
    # pi/4 = 4 atan(1/5) - atan(1/239) by the Taylor series.
    def atan_inv(n):
        x = D(1) / n
        x2 = x * x
        s, term, k = D(0), x, 0
        while True:
            t = term / (2 * k + 1)
            if t < D(10) ** (-getcontext().prec - 2):
                break
            s += t if k % 2 == 0 else -t
            term *= x2
            k += 1
        return s
    p = 4 * (4 * atan_inv(5) - atan_inv(239))
    getcontext().prec -= 10
    return +p


def sin_cos(x):
    getcontext().prec += 10 + max(0, x.adjusted())
    tp = 2 * pi()
    x = x - tp * (x / tp).to_integral_value()
    s, c, term, k = D(0), D(0), D(1), 0
    while True:
        if k % 4 == 0:
            c += term
        elif k % 4 == 1:
            s += term
        elif k % 4 == 2:
            c -= term
        else:
            s -= term
        k += 1
        term = term * x / k
        if term == 0 or abs(term) < D(10) ** (-getcontext().prec - 5):
            break
    getcontext().prec -= 10 + max(0, x.adjusted())
    return +s, +c


def atan(x):
    if x < 0:
        return -atan(-x)
    if x > 1:
        return pi() / 2 - atan(1 / x)
    getcontext().prec += 10
    for _ in range(6):  # atan x = 2 atan(x / (1 + sqrt(1 + x^2)))
        x = x / (1 + (1 + x * x).sqrt())
    s, term, k, x2 = D(0), x, 0, x * x
    while True:
        t = term / (2 * k + 1)
        if abs(t) < D(10) ** (-getcontext().prec - 5) * abs(x) or t == 0:
            break
        s += t if k % 2 == 0 else -t
        term *= x2
        k += 1
    getcontext().prec -= 10
    return +(s * 64)


def atan2(y, x):
    if x > 0:
        return atan(y / x)
    if x < 0:
        return atan(y / x) + (pi() if y >= 0 else -pi())
    return pi() / 2 if y > 0 else -pi() / 2

# ---- complex numbers as (re, im) pairs of Decimals ------------------------------------------


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def mul(a, b):
    return (a[0] * b[0] - a[1] * b[1], a[0] * b[1] + a[1] * b[0])


def div(a, b):
    d = b[0] * b[0] + b[1] * b[1]
    return ((a[0] * b[0] + a[1] * b[1]) / d, (a[1] * b[0] - a[0] * b[1]) / d)


def times_i(a):
    return (-a[1], a[0])


def scale(a, k):
    return (a[0] * k, a[1] * k)


ONE = (D(1), D(0))


def cln(z):
    return ((z[0] * z[0] + z[1] * z[1]).ln() / 2, atan2(z[1], z[0]))


def csqrt(z):
    x, y = z
    if x == 0 and y == 0:
        return (D(0), D(0))
    m = (x * x + y * y).sqrt()
    t = ((abs(x) + m) / 2).sqrt()
    if x >= 0:
        return (t, y / (2 * t))
    return (abs(y) / (2 * t), t if y >= 0 else -t)


def cexp(z):
    e = z[0].exp()
    s, c = sin_cos(z[1])
    return (e * c, e * s)


def csin(z):
    s, c = sin_cos(z[0])
    e, f = z[1].exp(), (-z[1]).exp()
    return (s * (e + f) / 2, c * (e - f) / 2)


def ccos(z):
    s, c = sin_cos(z[0])
    e, f = z[1].exp(), (-z[1]).exp()
    return (c * (e + f) / 2, -s * (e - f) / 2)


def csinh(z):
    return times_i(csin((z[1], -z[0])))  # sinh z = -i csin(iz)


def ccosh(z):
    return ccos((-z[1], z[0]))  # cosh z = ccos(iz)


def chalf_pi():
    return (pi() / 2, D(0))


def casin(z):
    w = cln(add(times_i(z), csqrt(sub(ONE, mul(z, z)))))
    return (w[1], -w[0])  # -i w


def cacos(z):
    return sub(chalf_pi(), casin(z))


def catan(z):
    a = cln(sub(ONE, times_i(z)))
    b = cln(add(ONE, times_i(z)))
    return scale(times_i(sub(a, b)), D(1) / 2)


def casinh(z):
    return cln(add(z, csqrt(add(mul(z, z), ONE))))


def cacosh(z):
    return cln(add(z, mul(csqrt(add(z, ONE)), csqrt(sub(z, ONE)))))


def catanh(z):
    return scale(sub(cln(add(ONE, z)), cln(sub(ONE, z))), D(1) / 2)


def recip(z):
    return div(ONE, z)


def nth_root(n, z):
    if z[1] == 0 and z[0] < 0 and n % 2 == 1:
        r = nth_root(n, (-z[0], D(0)))
        return (-r[0], -r[1])
    if z[0] == 0 and z[1] == 0:
        return (D(0), D(0))
    return cexp(scale(cln(z), D(1) / n))


def power(z, w):
    return cexp(mul(cln(z), w))


FUNCTIONS = {
    "ln": cln,
    "log10": lambda z: scale(cln(z), 1 / D(10).ln()),
    "sqrt": csqrt,
    "exp": cexp,
    "asin": casin,
    "acos": cacos,
    "atan": catan,
    "acot": lambda z: sub(chalf_pi(), catan(z)),
    "asec": lambda z: cacos(recip(z)),
    "acsc": lambda z: casin(recip(z)),
    "asinh": casinh,
    "acosh": cacosh,
    "atanh": catanh,
    "acoth": lambda z: scale(cln(div(add(z, ONE), sub(z, ONE))), D(1) / 2),
    "asech": lambda z: cacosh(recip(z)),
    "acsch": lambda z: casinh(recip(z)),
    "sin": csin,
    "cos": ccos,
    "tan": lambda z: div(csin(z), ccos(z)),
    "cot": lambda z: div(ccos(z), csin(z)),
    "sec": lambda z: recip(ccos(z)),
    "csc": lambda z: recip(csin(z)),
    "sinh": csinh,
    "cosh": ccosh,
    "tanh": lambda z: div(csinh(z), ccosh(z)),
    "coth": lambda z: div(ccosh(z), csinh(z)),
    "sech": lambda z: recip(ccosh(z)),
    "csch": lambda z: recip(csinh(z)),
}

# (function, x, y): hard points. "root N" is the principal (real for odd N and negative z)
# N-th root; "pow N" the whole power N.
CASES = [
    # ln and log10 near |z| = 1, at the ends of the range
    ("ln", "0.5403023058681398", "0.8414709848078965"),
    ("ln", "0.8775825618903728", "0.479425538604203"),
    ("ln", "-0.8011436155469337", "0.5984721441039564"),
    ("ln", "1.0000000001462228", "1.8118768120838455e-10"),
    ("ln", "0.9999999999999999", "1e-8"),
    ("ln", "0.6", "0.8"),
    ("ln", "-1.0", "1e-10"),
    ("ln", "1.7e308", "1.7e308"),
    ("ln", "5e-324", "5e-324"),
    ("ln", "1e-300", "-3e-300"),
    ("log10", "0.5403023058681398", "-0.8414709848078965"),
    ("log10", "1.0000000000500633", "-2.2738466276894558e-10"),
    ("log10", "-1e308", "1e308"),
    # sqrt of subnormal, huge and near-axis arguments
    ("sqrt", "5e-324", "5e-324"),
    ("sqrt", "-5e-324", "5e-324"),
    ("sqrt", "0.0", "5e-324"),
    ("sqrt", "1.7e308", "1.7e308"),
    ("sqrt", "-1.7e308", "-1.7e308"),
    ("sqrt", "1.7976931348623157e308", "1e-300"),
    ("sqrt", "-1.0", "1e-20"),
    ("sqrt", "1e-310", "-3e-310"),
    ("sqrt", "8.6745011060486551e-16", "-3.1415377035580169e-09"),
    # n-th roots
    ("root 3", "1e-300", "0.0"),
    ("root 3", "-1e-300", "0.0"),
    ("root 3", "1e300", "0.0"),
    ("root 5", "1.7e308", "0.0"),
    ("root 7", "5e-324", "0.0"),
    ("root 3", "2.0", "2.0"),
    ("root 4", "-16.0", "1e-10"),
    ("root 2", "5e-324", "5e-324"),
    ("root 12", "1e300", "-1e300"),
    ("root 3", "-0.00072763595962575562", "-0.00099728995862989893"),
    # whole powers
    ("pow 100", "-0.87349285226373374", "-0.48683697173095525"),
    ("pow -3", "0.80401564885338228", "-0.0068896824055516281"),
    ("pow 7", "-343102857147380.12", "237332131013468.94"),
    ("pow 1000", "1.0001", "0.0001"),
    ("pow -15", "1e20", "1e18"),
    # inverse circular and hyperbolic functions near the branch points and at the ends
    ("asin", "1.0000000001", "1e-10"),
    ("asin", "1.0", "1e-20"),
    ("asin", "0.9999999999", "-1e-12"),
    ("asin", "1e-300", "1.0"),
    ("asin", "1e300", "1e300"),
    ("asin", "-2.0", "1e-300"),
    ("asin", "0.5", "1e-200"),
    ("acos", "1.0000000001183671", "-4.5036613403489495e-10"),
    ("acos", "-0.9999999999", "1e-15"),
    ("acos", "1e-10", "1e-10"),
    ("atan", "0+", "1.0000000001"),
    ("atan", "0-", "-1.0000000001"),
    ("atan", "1e-12", "1.000000000001"),
    ("atan", "1e-20", "0.9999999999"),
    ("atan", "0.5", "0.8660254037844386"),
    ("atan", "-1e-300", "1e-300"),
    ("atan", "0.54046669201964692", "-0.84136767796145084"),
    ("acot", "1e-12", "1.000000000001"),
    ("acot", "-4.0903014594510303e-16", "-1.0000000000000002"),
    ("acot", "1e80", "1e80"),
    ("acot", "1e10", "0.0"),
    ("acot", "-1e10", "0.0"),
    ("acot", "0.0", "0.5"),
    ("acot", "-0.03125", "1.0"),
    ("asec", "1.0000000001", "0.0"),
    ("asec", "-1.0000000001", "0.0"),
    ("asec", "1.0000000000000002", "-7.4607493846271945e-17"),
    ("asec", "1e-300", "1e-300"),
    ("asec", "1e300", "-1e300"),
    ("acsc", "1.0000000001", "0.0"),
    ("acsc", "1.0000000000000002", "-7.4607493846271945e-17"),
    ("acsc", "-0.9999999999", "1e-11"),
    ("asinh", "1e-10", "1.0000000001"),
    ("asinh", "-1e300", "1e300"),
    ("asinh", "1e-300", "-0.9999999999"),
    ("acosh", "1.0000000001183671", "-4.5036613403489495e-10"),
    ("acosh", "1.0000000001", "0.0"),
    ("acosh", "-1.0000000001", "1e-12"),
    ("atanh", "1.0000000001164153", "1e-300"),
    ("atanh", "0.9999999999", "1e-12"),
    ("atanh", "1e300", "1e300"),
    ("acoth", "1.0000000001", "0.0"),
    ("acoth", "-1.0000000001", "0.0"),
    ("acoth", "0.9999999999", "1e-12"),
    ("acoth", "1e154", "1.0"),
    ("acoth", "-9.2159857975108074e-282", "-2.7348413165644684e185"),
    ("acoth", "0.5", "1e-300"),
    ("acoth", "-0.5", "-1e-300"),
    ("asech", "0.9999999999", "0.0"),
    ("asech", "1.0000000001", "0.0"),
    ("asech", "1.0000000000000002", "-7.4607493846271945e-17"),
    ("asech", "1e-300", "1e-300"),
    ("acsch", "-4.0903014594510303e-16", "-1.0000000000000002"),
    ("acsch", "0.0", "0.9999999999"),
    ("acsch", "1e-300", "1e-300"),
    # circular and hyperbolic functions near poles, with large parts and small results
    ("cot", "-910706155917.46667", "-5.9257118023116838e-10"),
    ("cot", "0.001", "0.001"),
    ("cot", "1e-10", "1e-10"),
    ("cot", "3.141592653589793", "1e-12"),
    ("cot", "0.5", "6000.0"),
    # real cot next to its zeros and poles: the reduction by pi/4 must hold about 2^-120
    ("cot", "45.553093477052", "0.0"),
    ("cot", "9.42477796076938", "0.0"),
    ("cot", "10.995574287564276", "0.0"),
    ("cot", "91.106186954104", "0.0"),
    ("cot", "92.6769832808989", "0.0"),
    ("cot", "3141.5926535897934", "0.0"),
    ("cot", "3143.163449916588", "0.0"),
    ("cot", "126024.98929875456", "0.0"),
    ("cot", "126026.56009508135", "0.0"),
    ("cot", "3141595.795182447", "0.0"),
    ("cot", "3141597.3659787737", "0.0"),
    ("cot", "986960438.9811691", "0.0"),
    ("cot", "986960440.5519654", "0.0"),
    ("cot", "-45.553093477052", "0.0"),
    ("tan", "1.5707963267948966", "1e-10"),
    ("coth", "6000.0", "1.0"),
    ("coth", "1e-10", "3.141592653589793"),
    ("sec", "1.0", "707.0"),
    ("csc", "1.0", "-709.0"),
    ("sech", "707.0", "0.0"),
    ("csch", "-708.0", "3.0"),
    ("sin", "1e-300", "1e-300"),
    ("tanh", "1e-20", "1.5707963267948966"),
    ("exp", "-708.0", "1e-300"),
    ("exp", "709.0", "3.0"),
    # real hyperbolic functions where the library's double forms are one to two units off
    ("sinh", "-0.8651740309636574", "0.0"),
    ("cosh", "1.6429320005307255", "0.0"),
    ("tanh", "-0.5425834572077931", "0.0"),
]


def value(text):
    """The exact value of a double's text, or a signed zero moved off its cut."""
    if text in ("0+", "0-"):
        return D(10) ** -400 * (1 if text == "0+" else -1)
    return D(float(text))


def evaluate(name, z):
    if name.startswith("root "):
        return nth_root(int(name.split()[1]), z)
    if name.startswith("pow "):
        return power(z, (D(int(name.split()[1])), D(0)))
    return FUNCTIONS[name](z)


def stable(name, x, y):
    parts = [abs(value(t)) for t in (x, y) if t not in ("0+", "0-")]
    extreme = any(v > D("1e100") or D(0) < v < D("1e-100") for v in parts)
    precisions = (1600, 2000) if extreme else (300, 600)
    results = []
    for p in precisions:
        getcontext().prec = p
        z = (+value(x), +value(y))
        results.append(evaluate(name, z))
    getcontext().prec = 30
    a = (+results[0][0], +results[0][1])
    b = (+results[1][0], +results[1][1])
    if a != b:
        raise SystemExit(f"{name}({x}, {y}): no agreement at {precisions}")
    return results[1]


def literal(v):
    getcontext().prec = 25
    v = +v
    if v == 0:
        return "0.0L"
    text = f"{v:.24e}"
    mantissa, exponent = text.split("e")
    return f"{mantissa}e{int(exponent)}L"


def argument(text):
    return {"0+": "0.0", "0-": "-0.0"}.get(text, text)


def main():
    print("// Generated by make_elementary_reference.py (Python decimal, own series); do not edit.")
    print()
    print("// function, x, y, Re f(x + iy), Im f(x + iy)")
    print("const ElementaryCase ELEMENTARY_CASES[] = {")
    for name, x, y in CASES:
        re, im = stable(name, x, y)
        print(f'    {{"{name}", {argument(x)}, {argument(y)}, {literal(re)}, {literal(im)}}},')
    print("};")


main()
