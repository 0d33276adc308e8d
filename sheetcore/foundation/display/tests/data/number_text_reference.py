#!/usr/bin/env python3
"""Independent values of the number texts: each double expanded exactly with decimal, digits
rounded as the display rounds them (the last digit with 0.5 + 1e-14 added), the exponent
found with the same floating-point logarithms as the display, the mantissa scaled exactly.

Prints one line per case (with --fractions instead: p/q as a double and the reduced p and q): x (float.hex) precision style radix trailing_zeros threshold
zero_tolerance, then a tab and the mantissa, exponent and base texts separated by tabs."""
import math
import sys
from decimal import Decimal, getcontext

getcontext().prec = 4000
CAP = {2: 52, 8: 17, 10: 15, 16: 13}
SUFFIX = {2: 'b', 8: 'o', 10: '', 16: 'h'}
DIGITS = '0123456789abcdef'
TOO_LONG = 'Too long to display'


def int_digits(n, r):
    out = ''
    while True:
        out = DIGITS[n % r] + out
        n //= r
        if n == 0:
            return out


def increment(digits, r):
    d = list(digits)
    i = len(d) - 1
    while i >= 0:
        v = DIGITS.index(d[i]) + 1
        if v < r:
            d[i] = DIGITS[v]
            return ''.join(d), False
        d[i] = '0'
        i -= 1
    return ''.join(d), True


def radix_fixed(x, shift, p, r):
    """The text of |x| / r^shift, exactly, with x's sign: (ok, text, precision handed back)"""
    if math.isnan(x):
        return True, 'NaN', p
    if math.isinf(x):
        return True, '-Inf' if x < 0 else 'Inf', p
    negative = math.copysign(1.0, x) < 0 and x != 0
    a = Decimal(abs(x)) / Decimal(r) ** shift
    whole = int(a.to_integral_value(rounding='ROUND_FLOOR'))
    integer = int_digits(whole, r)
    p = min(p, CAP[r])
    if whole:
        n = len(integer)
        p = min(p + n, CAP[r]) - n
    if len(integer) + max(p, 0) >= 126:
        return False, TOO_LONG, p
    frac = a - whole
    carry = False
    fraction = ''
    if p <= 0:
        carry = frac >= Decimal('0.5')
    else:
        for i in range(p):
            y = frac * r
            if i == p - 1:
                d = int((y + Decimal('0.5') + Decimal('1e-14')).to_integral_value(rounding='ROUND_FLOOR'))
            else:
                d = int(y.to_integral_value(rounding='ROUND_FLOOR'))
                frac = y - d
            if d >= r:
                d = r - 1
                carry = True
            fraction += DIGITS[d]
        if carry:
            fraction, carry = increment(fraction, r)
    if carry:
        integer, out = increment(integer, r)
        if out:
            integer = '1' + integer
    if len(integer) + len(fraction) >= 126:
        return False, TOO_LONG, p
    return True, ('-' if negative else '') + integer + '.' + fraction, p


def finish(text, d, r, tz):
    if tz:
        if '.' not in text:
            text += '.'
        point = text.index('.')
        want = max(0, min(d, 126))
        while len(text) - point - 1 < want:
            text += '0'
    elif '.' in text:
        point = text.index('.')
        while len(text) > point + 1 and text.endswith('0'):
            text = text[:-1]
    if text.endswith('.'):
        text = text[:-1]
    if text.startswith('-') and set(text[1:]) <= set('0.'):
        text = text[1:]
    if text in ('', '-'):
        text = '0'
    text += SUFFIX[r]
    first = 1 if text.startswith('-') else 0
    if first < len(text) and text[first] in 'abcdef':
        text = text[:first] + '0' + text[first:]
    return text


def log_in_radix(a, r):
    if r == 2:
        return math.log2(a)
    if r == 8:
        return math.log2(a) / 3
    if r == 16:
        return math.log2(a) / 4
    return math.log10(a)


def parts(x, prec, style, radix, tz, thr, ztol):
    a = abs(x)
    if a > 0 and a < 10.0 ** -ztol and math.log10(a) < -ztol:
        x = 0.0
    r = radix
    t = thr
    if style == 1:
        t = 308
    elif style in (2, 3):
        r, t = 10, 1
    elif style in (4, 5):
        r, t = 10, 3
    elif style == 7:
        r = 10
    finite = math.isfinite(x)
    e_real = log_in_radix(abs(x), r) if finite and x != 0 else 0.0
    if style == 1:
        e = math.trunc(e_real)
    elif style in (4, 5, 7):
        e = int(math.floor(math.floor(e_real) / 3) * 3)
    else:
        e = int(math.floor(e_real))
    exponent = e if abs(e) >= t else 0
    ok, mantissa, used = radix_fixed(x, exponent, prec, r)
    if ok and finite:
        mantissa = finish(mantissa, used if style == 0 else prec, r, tz)
    if ok and finite and style in (3, 5):
        mantissa += 'E%s%03d' % ('-' if exponent < 0 else '+', abs(exponent))
    exp_text = base = ''
    if ok and finite and style not in (3, 5) and (
            style in (2, 4) or exponent != 0 or (style == 7 and t == 0)):
        exp_text = finish(int_digits(abs(exponent), r), 0, r, True)
        if exponent < 0:
            exp_text = '-' + exp_text
        base = '10' + SUFFIX[r]
    return mantissa, exp_text, base


VALUES = [0.0, 1.0, -1.0, 0.5, 2.0, 1234.5, 255.0, 0.999999, 1e-5, math.pi, 2.5, 1 / 3, -2 / 3,
          1e10, 1.5e4, -7.25e-3, 123456789.123, 9.9996e5, 1e20, 2.0 ** 70, 1e300, 1e-60,
          0.1, 0.125, 65535.9999, -2.5e-7, 1.0 / 7, 4095.5, 3e-3, 1.7976931348623157e308]

def fraction_cases(out):
    """Every p/q with q up to 20 (p up to 3q): the double p/q and the reduced fraction."""
    from fractions import Fraction
    for q in range(1, 21):
        for p in range(0, 3 * q + 1):
            f = Fraction(p, q)
            out.write('%s %d %d\n' % ((p / q).hex(), f.numerator, f.denominator))


if __name__ == '__main__':
    out = sys.stdout
    if sys.argv[1:] == ['--fractions']:
        fraction_cases(out)
        sys.exit(0)
    for x in VALUES:
        for radix in (2, 8, 10, 16):
            for style in range(8):
                for prec in range(16):
                    for tz in (0, 1):
                        for thr in (0, 3, 15):
                            m, e, b = parts(x, prec, style, radix, tz, thr, 63)
                            out.write('%s %d %d %d %d %d 63\t%s\t%s\t%s\n' %
                                      (x.hex(), prec, style, radix, tz, thr, m, e, b))
