// Binomial coefficients: the real function, the typed overload and the "combin" entry.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// n over k for real n >= k >= 0: "1.must be positive", "2.must be positive", "domain error",
// "overflow" above 1e307. Whole n and k give the whole binomial coefficient.
double combin(double n, double k);

// n over k of two numbers, no guard: "1.must be integer" / "2.must be integer" for non-real
// or non-whole operands, "overflow" (n > 1e153) or "significance lost" (n > 9e15), "domain
// error" for k > 9e15; then the real combin. A new real number.
aComplex* combin(XfnCallContext* ctx, aComplex* n, aComplex* k);

// "combin", guarded: two numbers ("illegal context" for a function, lambda or range,
// "non-scalar value" for any other kind, with the argument's number).
Anyval* combin(XfnCallContext* ctx, Anyval* n, Anyval* k);
