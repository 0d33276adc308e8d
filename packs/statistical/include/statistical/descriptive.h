// Descriptive statistics over any number of scalar and array arguments, pooled into one
// sample: the mean and the population variance (complex values allowed), the standard
// deviation and the median (real values only).
#pragma once

#include "values/allocator.h"
#include "values/views.h"
#include "values/xfn_entry_forms.h"

// Table entries (context, count, values).
XfnVarForm mean, median, var, stdev;
// The sample forms (divisor n - 1); exactly 0 for one value or values equal to 2^-51.
XfnVarForm Var, Stdev;
// Covariance (divisor n) and correlation of two arrays of one shape (complex allowed).
Anyval* cvar(XfnCallContext* ctx, Anyval* x, Anyval* y);
Anyval* corr(XfnCallContext* ctx, Anyval* x, Anyval* y);
// Counts of the data in bins: a number of equal bins spanning the data, or a vector of
// increasing edges; histogram puts the bins' midpoints beside the counts.
Anyval* hist(XfnCallContext* ctx, Anyval* bins, Anyval* data);
Anyval* histogram(XfnCallContext* ctx, Anyval* bins, Anyval* data);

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
