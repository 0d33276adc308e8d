// The built-in entries of the special-function pack and its exported entry forms.
//
// Every entry runs guarded: floating-point faults, thrown message keys and error values come
// back as error values ("overflow", "singularity", "floating point error", "N.key" naming
// argument N). A scalar is a number value, a vector a one-column matrix.
#pragma once

#include "values/allocator.h"
#include "values/views.h"
#include "values/xfn_entry_forms.h"

// The table's entries, each row's in its form:
//   "\G1" (z): Gamma of a complex number, element by element over a vector;
//   "\G" (count, values): Gamma with one argument, the upper incomplete Gamma(a, x) with two;
//   "igamma" (a, x): the regularised lower incomplete Gamma P(a, x);
//   "ibeta" (x, a, b): the regularised incomplete beta function I_x(a, b);
//   "mhyper" (a, b, x): 1F1(a; b; x);
//   "bei", "ber" (n, x): Kelvin functions of whole order n >= 0;
//   "ln\G" (x): ln |Gamma(x)| of a real x;
//   "fhyper" (a, b, c, x): 2F1(a, b; c; x) for real arguments, |x| <= 1.
#define SPECIALFNS_ROW(name, signature, entry, text) TS_XFN_DECLARE_##entry
#include "specialfns/specialfns_rows.def"
#undef SPECIALFNS_ROW

// Exported forms of "ln\G" and "fhyper": the value form (above) checks the argument kinds and
// picks the number or the vector form; those check the domain. Each returns a value or an
// error value.
aComplex* LnGamma(XfnCallContext* ctx, aComplex* x);
aVector* LnGamma(XfnCallContext* ctx, aVector* x);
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
