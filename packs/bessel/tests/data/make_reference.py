#!/usr/bin/python3
"""Writes reference.inc: Bessel, Hankel and Airy values from mpmath (30 digits) at orders and
arguments in every region where the complex routines switch methods.

Each row: {function, order, zr, zi, ref_r, ref_i, envelope, region}. The envelope is the
size of the function's neighbourhood where it oscillates (max |H1|, |H2| for J, Y, js and ys
on the real axis, |Ai| + |Bi| for the Airy functions on the negative axis), |ref| elsewhere, so that the error near a zero is measured against it.

Run: /usr/bin/python3 make_reference.py > reference.inc
"""
import mpmath as mp

mp.mp.dps = 30

ORDERS = [-50, -20.5, -7, -2.5, -1, -0.3, 0, 0.5, 1, 2, 3.7, 10, 25.5, 50, 86.3, 100]


def zeta(z):
    return mp.mpf(2) / 3 * z * mp.sqrt(z)


def hankel(m, v, z):
    """H1 (m = 1) or H2 through K where they are small (no cancellation of J and Y)."""
    if m == 1 and mp.im(z) >= 0:
        return 2 / (mp.pi * 1j) * mp.exp(-1j * mp.pi * v / 2) * mp.besselk(v, -1j * z)
    if m == 2 and (mp.im(z) < 0 or (mp.im(z) == 0 and mp.re(z) > 0)):
        return -2 / (mp.pi * 1j) * mp.exp(1j * mp.pi * v / 2) * mp.besselk(v, 1j * z)
    j, y = mp.besselj(v, z), mp.bessely(v, z)
    return j + 1j * y if m == 1 else j - 1j * y


def hankel_env(v, z):
    return max(abs(mp.hankel1(v, z)), abs(mp.hankel2(v, z)))


def value(f, v, z):
    """(value, envelope) of function f; None when mpmath cannot give it."""
    if f in ("J", "Y", "EJ", "EY"):
        base = mp.besselj(v, z) if f in ("J", "EJ") else mp.bessely(v, z)
        env = hankel_env(v, z) if mp.im(z) == 0 else abs(base)
        if f[0] == "E":
            s = mp.exp(-abs(mp.im(z)))
            return base * s, env * s
        return base, env
    if f in ("I", "EI"):
        r = mp.besseli(v, z)
        env = abs(r)
        if f == "EI":
            s = mp.exp(-abs(mp.re(z)))
            return r * s, env * s
        return r, env
    if f in ("K", "EK"):
        r = mp.besselk(v, z)
        env = abs(r)
        if f == "EK":
            s = mp.exp(z)
            return r * s, env * abs(s)
        return r, env
    if f in ("H1", "H2", "EH1", "EH2"):
        r = hankel(1 if f.endswith("1") else 2, v, z)
        env = abs(r)
        if f[0] == "E":
            s = mp.exp(-1j * z) if f.endswith("1") else mp.exp(1j * z)
            return r * s, env * abs(s)
        return r, env
    if f in ("Ai", "EAi", "dAi", "EdAi", "Bi", "EBi", "dBi", "EdBi"):
        d = 1 if "d" in f else 0
        a = mp.airyai(z, derivative=d)
        b = mp.airybi(z, derivative=d)
        r = a if "A" in f else b
        env = abs(a) + abs(b) if mp.im(z) == 0 and mp.re(z) < 0 else abs(r)
        if f[0] == "E":
            s = mp.exp(zeta(z)) if "A" in f else mp.exp(-abs(mp.re(zeta(z))))
            return r * s, env * abs(s)
        return r, env
    if f in ("js", "ys"):
        w = mp.sqrt(mp.pi / (2 * z))
        r = w * (mp.besselj(v + 0.5, z) if f == "js" else mp.bessely(v + 0.5, z))
        return r, abs(w) * hankel_env(v + 0.5, z) if mp.im(z) == 0 else abs(r)
    raise ValueError(f)


def arguments():
    """(z, region) pairs."""
    out = []
    for r in [0.05, 0.9, 1.99]:
        for a in [0.3, 1.2, 2.5, -0.8, -2.9]:
            out.append((mp.mpc(r * mp.cos(a), r * mp.sin(a)), "small"))
    for r in [20.5, 23.0]:
        for a in [0.2, 0.9, 1.4, 2.2, -1.1, -2.8]:
            out.append((mp.mpc(r * mp.cos(a), r * mp.sin(a)), "rl"))
    for r in [84.0, 88.0, 130.0]:
        for a in [0.3, 1.3, -2.0]:
            out.append((mp.mpc(r * mp.cos(a), r * mp.sin(a)), "fnul"))
    # both sides of the 1.7321 split of the large-order expansions
    for x in [30.0, 100.0]:
        out.append((mp.mpc(x, 1.7320 * x), "arg_below"))
        out.append((mp.mpc(x, 1.7322 * x), "arg_above"))
        out.append((mp.mpc(-x, 1.7322 * x), "arg_above"))
    for x in [3.0, 15.0, 60.0]:
        out.append((mp.mpc(-x, 0.7 * x), "left"))
        out.append((mp.mpc(-x, -2.0 * x), "left"))
    for x in [0.7, 5.5, 31.0, 95.0, -4.2, -26.0]:
        out.append((mp.mpc(x, 0), "real"))
    for y in [0.7, 6.5, 40.0, -12.0]:
        out.append((mp.mpc(0, y), "imag"))
    # near the exponent limits ELIM (701.6) and ALIM (665.6)
    for x in [660.0, 670.0, 698.0]:
        out.append((mp.mpc(x, 10.0), "elim"))
        out.append((mp.mpc(3.0, x), "elim"))
    return out


FUNCS2 = ["J", "Y", "I", "K", "H1", "H2", "js", "ys"]
SCALED2 = ["EJ", "EY", "EI", "EK", "EH1", "EH2"]
FUNCS1 = ["Ai", "EAi", "dAi", "EdAi", "Bi", "EBi", "dBi", "EdBi"]


def cxx(x):
    if abs(x) < mp.mpf(10) ** -300:  # below the normal doubles: a zero part
        return "0.0"
    return mp.nstr(x, 20, strip_zeros=False, min_fixed=1, max_fixed=0) if x != 0 else "0.0"


def rows_of(f):
    """The rows of one function; points where mpmath does not converge are left out."""
    rows = []
    if f in FUNCS1:
        points = [(0, z, region) for z, region in AIRY_ARGS]
    else:
        orders = ORDERS if f in FUNCS2 else [v for v in ORDERS if v >= 0]
        points = [(v, z, region) for v in orders for z, region in arguments()]
    for v, z, region in points:
        try:
            val, env = value(f, mp.mpf(v), z)
        except (ValueError, ZeroDivisionError):
            continue
        if not (mp.mpf(10) ** -290 < abs(val) < mp.mpf(10) ** 290):
            continue
        rows.append((f, v, z, val, env, region))
    return rows


AIRY_ARGS = arguments() + [(mp.mpc(x, 0), "airy") for x in [-8.0, -1.5, 2.5, 9.0, 100.0]] + \
    [(mp.mpc(-30, 20), "airy"), (mp.mpc(50, -80), "airy")]


def main():
    import multiprocessing
    with multiprocessing.Pool(4) as pool:
        rows = [r for part in pool.map(rows_of, FUNCS2 + SCALED2 + FUNCS1) for r in part]
    print("// Generated by make_reference.py (mpmath, 30 digits); do not edit.")
    print("// {function, order, zr, zi, ref_r, ref_i, envelope, region}")
    for f, v, z, val, env, region in rows:
        val = mp.mpc(val)
        print(f'{{"{f}", {cxx(mp.mpf(v))}, {cxx(mp.re(z))}, {cxx(mp.im(z))}, '
              f'{cxx(mp.re(val))}, {cxx(mp.im(val))}, {cxx(env)}, "{region}"}},')


if __name__ == "__main__":
    main()
