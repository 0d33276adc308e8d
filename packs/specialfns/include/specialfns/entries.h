// The built-in entries of the special-function pack and its exported entry forms.
//
// Every entry runs guarded: floating-point faults, thrown message keys and error values come
// back as error values ("overflow", "singularity", "floating point error", "N.key" naming
// argument N). A scalar is a number value, a vector a one-column matrix.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// "\G1": Gamma of a complex number, element by element over a vector.
Anyval* gamma1(XfnCallContext* ctx, Anyval* z);
// "\G": Gamma with one argument, the upper incomplete Gamma(a, x) with two.
Anyval* gamma2(XfnCallContext* ctx, int32_t count, Anyval** args);
// "igamma": the regularised lower incomplete Gamma P(a, x).
Anyval* igamma(XfnCallContext* ctx, Anyval* a, Anyval* x);
// "ibeta": the regularised incomplete beta function I_x(a, b).
Anyval* ibeta(XfnCallContext* ctx, Anyval* x, Anyval* a, Anyval* b);
// "mhyper": 1F1(a; b; x).
Anyval* mhyper(XfnCallContext* ctx, Anyval* a, Anyval* b, Anyval* x);
// "bei", "ber": Kelvin functions of whole order n >= 0.
Anyval* bei(XfnCallContext* ctx, Anyval* n, Anyval* x);
Anyval* ber(XfnCallContext* ctx, Anyval* n, Anyval* x);

// Exported forms: the value form checks the argument kinds and picks the number or the
// vector form; those check the domain. Each returns a value or an error value.
// "ln\G": ln |Gamma(x)| of a real x.
Anyval* LnGamma(XfnCallContext* ctx, Anyval* x);
aComplex* LnGamma(XfnCallContext* ctx, aComplex* x);
aVector* LnGamma(XfnCallContext* ctx, aVector* x);
// "fhyper": 2F1(a, b; c; x) for real arguments, |x| <= 1.
Anyval* fhyper(XfnCallContext* ctx, Anyval* a, Anyval* b, Anyval* c, Anyval* x);
aComplex* fhyper(XfnCallContext* ctx, aComplex* a, aComplex* b, aComplex* c, aComplex* x);
aVector* fhyper(XfnCallContext* ctx, aComplex* a, aComplex* b, aComplex* c, aVector* x);
// Spherical Bessel functions j_n(x), y_n(x) of whole order (no table record).
Anyval* js(XfnCallContext* ctx, Anyval* n, Anyval* x);
aComplex* js(XfnCallContext* ctx, aComplex* n, aComplex* x);
aVector* js(XfnCallContext* ctx, aComplex* n, aVector* x);
Anyval* ys(XfnCallContext* ctx, Anyval* n, Anyval* x);
aComplex* ys(XfnCallContext* ctx, aComplex* n, aComplex* x);
aVector* ys(XfnCallContext* ctx, aComplex* n, aVector* x);

// Ai(x) and Bi(x) of a real x or vector (neither in the table nor exported by name).
Anyval* airyAiEntry(XfnCallContext* ctx, Anyval* x);
Anyval* airyBiEntry(XfnCallContext* ctx, Anyval* x);
