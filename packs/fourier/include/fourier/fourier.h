// The fourier pack's entries and exported routines: the Fourier and wavelet transforms, the
// derivative operators with their unit rules, the limit operators and cpMatrix. Entries
// answer a value or an error value naming the offending argument.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// ---- Fourier transforms ----------------------------------------------------------------
// Real samples of 2^k rows to the half spectrum (inverse 0) or back (inverse 1); mode 1 the
// scaling and signs of fft/ifft, otherwise those of FFT/IFFT.
aMatrix* real_fft(XfnCallContext* ctx, aMatrix* m, int inverse, int mode);
// Any vector or matrix, exponent sign `direction`; scale 1/√(r·c) for mode 1, else 1 for
// direction 1 and 1/(r·c) otherwise. m must be a matrix value.
aMatrix* complex_fft(XfnCallContext* ctx, aMatrix* m, int direction, int mode);
aMatrix* CFFT(XfnCallContext* ctx, Anyval* m);
aMatrix* ICFFT(XfnCallContext* ctx, Anyval* m);
Anyval* fft_entry(XfnCallContext* ctx, Anyval* m);
Anyval* ifft_entry(XfnCallContext* ctx, Anyval* m);
Anyval* FFT_entry(XfnCallContext* ctx, Anyval* m);
Anyval* IFFT_entry(XfnCallContext* ctx, Anyval* m);
Anyval* cfft_entry(XfnCallContext* ctx, Anyval* m);
Anyval* icfft_entry(XfnCallContext* ctx, Anyval* m);

// ---- Wavelets (Daubechies D4, full pyramid) ----------------------------------------------
Anyval* wave_entry(XfnCallContext* ctx, Anyval* v);
Anyval* iwave_entry(XfnCallContext* ctx, Anyval* v);
// In place on a[0 .. n-1]; sign >= 0 forward, < 0 inverse. Throws std::bad_alloc when the work
// area of a step cannot be had (the values are then unchanged).
void wavelet_transform(double* a, int n, int sign);

// ---- Derivatives ----------------------------------------------------------------------
// "-DERIVATIVE"(f, x): f'(x) by central differences with Ridders' extrapolation.
Anyval* derivative(XfnCallContext* ctx, Anyval* f, Anyval* x);
// NthDerivative(f, n, x): the derivative of order n, 0 to 5 (errors name the order 1, the
// point 2 and the function 3).
Anyval* NthDerivative_entry(XfnCallContext* ctx, Anyval* f, Anyval* n, Anyval* x);
// Unit rules: the unit of f(x) over the unit of x (to the power n).
Anyval* DimsLikeDeriv(XfnCallContext* ctx, Anyval* f, Anyval* ux);
Anyval* DimsLikeNDeriv(XfnCallContext* ctx, Anyval* n, Anyval* f, Anyval* un, Anyval* ux);

// ---- Limits and cpMatrix -----------------------------------------------------------------
// The limit operators are symbolic only: a numeric call answers "Symbolic operator only".
Anyval* cLimit(XfnCallContext* ctx, Anyval* f, Anyval* x);
Anyval* cLimitMin(XfnCallContext* ctx, Anyval* f, Anyval* x);
Anyval* cLimitPlus(XfnCallContext* ctx, Anyval* f, Anyval* x);
aComplex* cLimit(XfnCallContext* ctx, aLambda* f, aComplex* x);
aComplex* cLimitMin(XfnCallContext* ctx, aLambda* f, aComplex* x);
aComplex* cLimitPlus(XfnCallContext* ctx, aLambda* f, aComplex* x);
// A copy of a matrix that shares no plane with it; any other value is answered as it is.
Anyval* cpMatrix_entry(XfnCallContext* ctx, Anyval* v);
