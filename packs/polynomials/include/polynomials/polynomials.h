// The orthogonal polynomials of the polynomials pack: Tcheb, Ucheb, Her, Jac, Lag, Leg.
//
// Each function comes in three forms: the table's entry (values in, a number, a vector or an
// error value out; never throws), the scalar form (numbers in, a new real number out) and the
// vector form (numbers and a one-column matrix of points in, a new vector out). The scalar
// and vector forms throw their failures as message keys ("N." names the argument).
#pragma once

#include "values/allocator.h"
#include "values/views.h"
#include "values/xfn_entry_forms.h"

// ---- Table entries: (n, x), Jac (n, alpha, beta, x) ---------------------------------------
#define POLYNOMIALS_ROW(name, signature, entry, text) TS_XFN_DECLARE_##entry
#include "polynomials/polynomials_rows.def"
#undef POLYNOMIALS_ROW

// ---- Scalar forms ----------------------------------------------------------------------
aComplex* Tcheb(XfnCallContext* ctx, aComplex* n, aComplex* x);
aComplex* Ucheb(XfnCallContext* ctx, aComplex* n, aComplex* x);
aComplex* Jac(XfnCallContext* ctx, aComplex* n, aComplex* alpha, aComplex* beta, aComplex* x);
aComplex* Lag(XfnCallContext* ctx, aComplex* n, aComplex* x);
aComplex* Leg(XfnCallContext* ctx, aComplex* n, aComplex* x);

// ---- Vector forms ----------------------------------------------------------------------
aVector* Tcheb(XfnCallContext* ctx, aComplex* n, aVector* x);
aVector* Ucheb(XfnCallContext* ctx, aComplex* n, aVector* x);
aVector* Jac(XfnCallContext* ctx, aComplex* n, aComplex* alpha, aComplex* beta, aVector* x);
aVector* Lag(XfnCallContext* ctx, aComplex* n, aVector* x);
aVector* Leg(XfnCallContext* ctx, aComplex* n, aVector* x);
