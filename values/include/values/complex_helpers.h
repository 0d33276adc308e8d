// Complex arithmetic on a plain pair of doubles (the classic textbook algorithms).
#pragma once

struct DCOMPLEX {
  double r;
  double i;
};

// The pair (re, im).
DCOMPLEX Complex(double re, double im);
DCOMPLEX Cadd(DCOMPLEX a, DCOMPLEX b);
DCOMPLEX Csub(DCOMPLEX a, DCOMPLEX b);
DCOMPLEX Cmul(DCOMPLEX a, DCOMPLEX b);
// (z.r, -z.i).
DCOMPLEX Conjg(DCOMPLEX z);
// Smith's division, which avoids overflow in the intermediate products.
DCOMPLEX Cdiv(DCOMPLEX a, DCOMPLEX b);
// Magnitude without overflow of the squares.
double Cabs(DCOMPLEX z);
// Principal square root; 0 for 0.
DCOMPLEX Csqrt(DCOMPLEX z);
// (x z.r, x z.i).
DCOMPLEX RCmul(double x, DCOMPLEX z);

// x^2 + y^2 - 1 with a relative error of a few units of extended precision, also where the
// sum nearly cancels (|x + iy| near 1): the squares are split exactly and summed without
// rounding before the last step.
long double x2y2m1(double x, double y);
// ln |x + iy| for x + iy != 0, from log1p of x2y2m1 where |x + iy| is near 1, so that the
// small logarithms there keep their digits; no intermediate overflows or underflows.
long double log_modulus(double x, double y);
