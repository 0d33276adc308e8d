// Sample statistics over numbers and arrays: geometric and harmonic means, kurtosis,
// skewness, mode, the standard error of a regression and the trimmed mean.
//
// The variable-arity entries pool their arguments: a number counts as one value, an array
// gives its elements column by column. All entries run guarded: failures, floating-point
// faults included, come back as error values.
#pragma once

#include "values/allocator.h"
#include "values/views.h"
#include "values/xfn_entry_forms.h"

// ---- Variable-arity entries ----------------------------------------------------------------
// "gmean": exp of the mean logarithm; "hmean": n over the sum of reciprocals. Every value real
// and above 0 ("must be real", "must be positive" with the argument's number).
XfnVarForm gmean, hmean;
// "kurt": the sample excess kurtosis (complex for complex data); at least four values.
XfnVarForm kurt;
// "skew": the sample skewness (complex for complex data); at least three values.
XfnVarForm skew;
// "mode": the most frequent value, neighbours within one relative epsilon counting as one;
// "1.no duplicates", "1.multimodal". A lone number argument is its own result.
XfnVarForm mode;

// ---- Two-argument entries ------------------------------------------------------------------
// "stderr": the standard error of y predicted from x, two real vectors of one length.
Anyval* steyx(XfnCallContext* ctx, Anyval* x, Anyval* y);
// "-trimmean": the mean of m's elements after dropping the fraction f of them, half from each
// end; f real in [0, 1].
Anyval* trimmean(XfnCallContext* ctx, Anyval* m, Anyval* f);

// ---- Workers: no guard; failures thrown (keys or error values) -------------------------------
aComplex* steyx(XfnCallContext* ctx, aMatrix* x, aMatrix* y);
aComplex* trimmean(XfnCallContext* ctx, aMatrix* m, aComplex* f);
