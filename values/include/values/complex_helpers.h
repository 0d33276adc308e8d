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
