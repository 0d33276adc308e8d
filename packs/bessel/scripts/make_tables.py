#!/usr/bin/env python3
"""Writes src/coefficient_tables.inc: the constant tables of the complex Bessel core.

GLN      ln((n-1)!) for n = 1..100 (log-gamma at the integers)
CF       Stirling-series coefficients B(2k)/(2k(2k-1)), k = 1..22
DEBYE_C  Debye's polynomials u_0..u_14 of the large-order expansion, each from its highest
         power of t to its lowest (120 numbers)
AIRY_AR, AIRY_BR  coefficients of the Airy-type expansion (14 each)
GAMA     Maclaurin coefficients of zeta/w2 in w2 = 1 - (z/nu)^2 (30)
ALFA, BETA  Maclaurin coefficients in w2 of A_1..A_6 and B_0..B_6 of the uniform expansion

Run: python3 make_tables.py > ../src/coefficient_tables.inc
"""
from fractions import Fraction as F
import mpmath as mp

mp.mp.dps = 240
NTERMS = 30


def fmt(x):
    return mp.nstr(mp.mpf(x), 18, min_fixed=1, max_fixed=0).replace("e", "e") if x != 0 else "0.0"


def cxx(x):
    s = mp.nstr(mp.mpf(x), 17, strip_zeros=False)
    if "e" not in s and "." not in s:
        s += ".0"
    return s


def table(name, values, per_line=3):
    out = [f"inline constexpr double {name}[{len(values)}] = {{"]
    for i in range(0, len(values), per_line):
        out.append("    " + ", ".join(cxx(v) for v in values[i:i + per_line]) + ",")
    out.append("};")
    return "\n".join(out)


def gln():
    return [mp.loggamma(n) for n in range(1, 101)]


def cf():
    return [mp.bernoulli(2 * k) / (2 * k * (2 * k - 1)) for k in range(1, 23)]


def debye_polys(kmax):
    # u as dict power -> Fraction
    u = [{0: F(1)}]
    for k in range(kmax):
        p = u[-1]
        nxt = {}
        # 1/2 t^2 (1 - t^2) u'(t)
        for e, c in p.items():
            if e == 0:
                continue
            d = c * e
            nxt[e + 1] = nxt.get(e + 1, F(0)) + d / 2
            nxt[e + 3] = nxt.get(e + 3, F(0)) - d / 2
        # 1/8 int_0^t (1 - 5 s^2) u(s) ds
        for e, c in p.items():
            nxt[e + 1] = nxt.get(e + 1, F(0)) + c / (8 * (e + 1))
            nxt[e + 3] = nxt.get(e + 3, F(0)) - 5 * c / (8 * (e + 3))
        u.append({e: c for e, c in nxt.items() if c != 0})
    return u


def debye_c(u):
    out = []
    for k, p in enumerate(u):
        for e in range(3 * k, k - 1, -2):
            out.append(mp.mpf(p.get(e, F(0)).numerator) / p.get(e, F(0)).denominator)
    return out


def airy_u(k):
    num = F(1)
    for j in range(2 * k + 1, 6 * k, 2):
        num *= j
    fact = 1
    for j in range(1, k + 1):
        fact *= j
    return num / (F(216) ** k * fact)


def ar_br():
    ar, br = [], []
    for k in range(14):
        a = F(3, 2) ** k * airy_u(k)
        ar.append(mp.mpf(a.numerator) / a.denominator)
        b = -F(6 * k + 1, 6 * k - 1) * a if k else F(1)
        br.append(mp.mpf(b.numerator) / b.denominator)
    return ar, br


# Power series in w2 with mpf coefficients, truncated at M terms.
M = 110


def smul(a, b):
    r = [mp.mpf(0)] * M
    for i, x in enumerate(a):
        if x == 0:
            continue
        for j in range(0, M - i):
            r[i + j] += x * b[j]
    return r


def spow(a, p):
    # a[0] != 0; (a)^p by the J.C.P. Miller recurrence
    r = [mp.mpf(0)] * M
    r[0] = a[0] ** p
    for n in range(1, M):
        s = mp.mpf(0)
        for k in range(1, n + 1):
            s += ((p + 1) * k - n) * a[k] * r[n - k]
        r[n] = s / (n * a[0])
    return r


def uniform_coefficients():
    s = [mp.mpf(1) / (2 * k + 3) for k in range(M)]
    g = spow([mp.mpf(3) / 2 * x for x in s], mp.mpf(2) / 3)  # zeta / w2
    z32 = [mp.mpf(3) / 2 * x for x in s]                       # zeta^(3/2) / w^3
    u = debye_polys(14)
    au = [airy_u(k) for k in range(15)]
    uj = [F(3, 2) ** j * au[j] for j in range(15)]
    vj = [F(1)] + [-F(6 * j + 1, 6 * j - 1) * uj[j] for j in range(1, 15)]
    uj = [mp.mpf(x.numerator) / x.denominator for x in uj]
    vj = [mp.mpf(x.numerator) / x.denominator for x in vj]
    zinv = [spow(z32, -j) for j in range(15)]   # (zeta^(3/2))^-j * w^(3j)
    ghalf = spow(g, mp.mpf(-1) / 2)              # zeta^(-1/2) * w

    # U_m(1/w) as a Laurent polynomial in w: sum over powers e of t = 1/w -> w^-e.
    def laurent_term(j, m):
        # (3/2)^j c_j zeta^(-3j/2) U_m(1/w): returns {power of w2: series} after collecting
        # zeta^(-3j/2) = w^(-3j) zinv[j]; U_m(1/w) = sum c_e w^(-e)
        terms = {}
        for e, c in u[m].items():
            pw = -3 * j - e  # even, power of w
            terms.setdefault(pw // 2, mp.mpf(0))
            terms[pw // 2] += mp.mpf(c.numerator) / c.denominator
        return terms

    def collect(pieces):
        # pieces: list of (coef, {w2 power: scalar}, series) -> Maclaurin coefficients
        tot = {}
        for coef, terms, ser in pieces:
            for p, c in terms.items():
                for i, x in enumerate(ser):
                    if x == 0:
                        continue
                    tot[p + i] = tot.get(p + i, mp.mpf(0)) + coef * c * x
        return [tot.get(i, mp.mpf(0)) for i in range(NTERMS)]

    alfa, beta = [], []
    for k in range(1, 7):
        pieces = [(vj[j], laurent_term(j, 2 * k - j), zinv[j]) for j in range(0, 2 * k + 1)]
        alfa.extend(collect(pieces))
    for k in range(0, 7):
        pieces = []
        for j in range(0, 2 * k + 2):
            # -zeta^(-1/2) * ...: zeta^(-1/2) = w^-1 ghalf
            ser = smul(ghalf, zinv[j])
            t = {p - 1 + 0: c for p, c in {}.items()}
            terms = {}
            for e, c in u[2 * k - j + 1].items():
                pw = -3 * j - e - 1
                terms.setdefault(pw // 2, mp.mpf(0))
                terms[pw // 2] += mp.mpf(c.numerator) / c.denominator
            pieces.append((-uj[j], terms, ser))
        beta.extend(collect(pieces))
    return g[:NTERMS], alfa, beta


def main():
    print("// Generated by packs/bessel/scripts/make_tables.py; do not edit.")
    print("#pragma once\n")
    print("namespace bessel::tables {\n")
    print(table("GLN", gln()))
    print(table("CF", cf()))
    print(table("DEBYE_C", debye_c(debye_polys(14))))
    ar, br = ar_br()
    print(table("AIRY_AR", ar))
    print(table("AIRY_BR", br))
    g, a, b = uniform_coefficients()
    print(table("GAMA", g))
    print(table("ALFA", a))
    print(table("BETA", b))
    print("\n}  // namespace bessel::tables")


if __name__ == "__main__":
    main()
