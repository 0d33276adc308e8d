// Smoothing and prediction of data vectors: the running median, Friedman's super smoother,
// the Gaussian kernel smoother and linear prediction by Burg's maximum-entropy method.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// ---- Table entries -----------------------------------------------------------------------
// Each interior element replaced by the median of the n-element window centred on it.
Anyval* medsmooth(XfnCallContext* ctx, Anyval* vy, Anyval* n);
// The super smoother of vy over the strictly increasing vx.
Anyval* supsmooth(XfnCallContext* ctx, Anyval* vx, Anyval* vy);
// The Gaussian-kernel (Nadaraya-Watson) smooth of vy over the ascending vx, bandwidth b.
Anyval* ksmooth(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* b);
// The n values that follow the series v, from m prediction coefficients.
Anyval* predict(XfnCallContext* ctx, Anyval* v, Anyval* m, Anyval* n);

namespace statistical {

// The super smoother on 1-based arrays (non-periodic, cross-validated span): smo[1..n].
void supsmu(int n, const double* x, const double* y, const double* w, double* smo);
// One running-line smooth of span `span` (a fraction of n); mode 1 also writes the
// cross-validated absolute residuals to acvr. The first window holds at most n points.
void running_line_smooth(int n, const double* x, const double* y, const double* w, double span,
                         int mode, double vsmlsq, double* smo, double* acvr);

// The kernel weight of the distance t at bandwidth b; null or "floating point error".
const char* gaussian_kernel_weight(double t, double b, double* weight);
// out[i] = the kernel-weighted mean of y at at[i] (the largest double where every weight is 0);
// null, the first kernel error or "interrupted" (polled once per point).
const char* gaussian_kernel_smooth(XfnCallContext* ctx, const double* x, const double* y,
                                   const double* at, double* out, int n, double b);
// Burg's coefficients d[1..m] of data[1..N]; null, "out of memory" or "interrupted".
const char* burg_coefficients(XfnCallContext* ctx, const double* data, int N, int m,
                              double* mean_square, double* d);
// future[1..n] from the last m values of data[1..N]; null or "interrupted".
const char* linear_predict(XfnCallContext* ctx, const double* data, int N, const double* d, int m,
                           double* future, int n);

}  // namespace statistical
