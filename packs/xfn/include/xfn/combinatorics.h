// Greatest common divisors and least common multiples, and the fold
// of an array's elements with a two-operand kernel.
#pragma once

#include <cstdint>

#include "valueops/combinatorics.h"
#include "values/allocator.h"
#include "values/vectorize.h"
#include "values/views.h"

// ---- Kernels of the folds ----------------------------------------------------------------
// gcd (lcm) of two real whole numbers: "1.must be real", "2.must be real", "1.must be
// integer", "2.must be integer", then "1.must be positive" / "2.must be positive" for
// operands not above 0; lcm gives "significance lost" above 1e16.
void gcd_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b);
void lcm_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b);

// ---- Typed overloads: no guard; failures are thrown ---------------------------------------
// The elements of m folded column by column from element (0, 0): acc = f(acc, g(element)),
// the first element mapped by g too (g optional). "may not be nested" for an embedded
// element, "empty matrix" for an array without elements. A new number.
aComplex* Reduce(XfnCallContext* ctx, tsKernel2 f, aMatrix* m, tsKernel1 g = nullptr);

// Reduce with the gcd (lcm) kernel.
aComplex* gcd(XfnCallContext* ctx, aMatrix* m);
aComplex* lcm(XfnCallContext* ctx, aMatrix* m);

// ---- Value entries: guarded ----------------------------------------------------------------
// "gcd", "lcm": numbers and arrays of real whole numbers above 0, pooled. Keys thrown by the
// two-number kernels name the operand (1 the running result, 2 the value at hand).
Anyval* gcd(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* lcm(XfnCallContext* ctx, int32_t count, Anyval** args);
