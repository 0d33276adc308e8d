// Descriptive statistics over any number of scalar and array arguments, pooled into one
// sample: the mean and the population variance (complex values allowed), the standard
// deviation and the median (real values only).
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// Table entries (context, count, values).
Anyval* mean(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* median(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* var(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* stdev(XfnCallContext* ctx, int32_t count, Anyval** args);

namespace statistical {

// The mean (an error value for an argument that is neither a number nor an array, or an
// array holding nested values). Matrices are visited row by row. Throws nothing itself;
// with no element at all the quotient 0/0 raises the invalid-operation flag.
Anyval* mean_core(XfnCallContext* ctx, int n, Anyval** args);
// The population variance (divisor n).
Anyval* variance_core(XfnCallContext* ctx, int n, Anyval** args);
// Sorts values ascending in place and returns their median (count >= 1).
double median_sorted(double* values, int count);

}  // namespace statistical
