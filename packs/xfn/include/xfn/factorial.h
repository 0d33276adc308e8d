// The Heaviside step, the Kronecker delta, the three-index permutation symbol and mixed
// numbers (the factorial is in valueops/factorial.h).
#pragma once

#include "valueops/factorial.h"
#include "values/allocator.h"
#include "values/views.h"
#include "xfn/xfn_entries.h"

// ---- Kernels ----------------------------------------------------------------------------
// 1 for x >= 0, 0 for x < 0; "1.must be real".
void heaviside_kernel(scalar_val& out, const scalar_val& x);
// 1 when the two whole numbers are equal, else 0; "1.must be integer", "2.must be integer".
void delta_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b);

// ---- Value entries -------------------------------------------------------------------------
// heaviside and delta (declared from the table): numbers, or element by element on one-column
// matrices (delta: in any pairing, of equal lengths); "illegal context" /
// "XfnMustBeScalarOrVector" on the first argument that is anything else.

// "\e": +1 for an even, -1 for an odd permutation of (origin, origin + 1, origin + 2) as
// (i, j, k), 0 when an index repeats. Indices must be whole numbers ("must be integer") that
// lie within the three positions ("domain error"); errors name the index.
Anyval* permutation_symbol(XfnCallContext* ctx, Anyval* i, Anyval* j, Anyval* k,
                           Anyval* origin);

// "-mixednum": a + b/c for a >= 0, a - b/c for a < 0, of real whole numbers with b, c >= 0.
// Errors name a (1), the numerator b (path 2, 1) or the denominator c (path 2, 2).
Anyval* mixednum_op(XfnCallContext* ctx, Anyval* a, Anyval* b, Anyval* c);
