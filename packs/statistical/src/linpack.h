// The LINPACK and level-1 BLAS routines the local regression of loess uses, with the
// reference routines' arguments (all by address), arithmetic and results. Arrays are
// addressed from 1 through their first element; matrices column by column with a leading
// dimension.
#pragma once

namespace statistical {

// |a| when b >= 0 (-0 included), else -|a|: Fortran's SIGN.
inline double copy_sign(double a, double b) { return b >= 0 ? (a < 0 ? -a : a) : (a < 0 ? a : -a); }

double ddot(const int* n, const double* dx, const int* incx, const double* dy, const int* incy);
double dnrm2(const int* n, const double* x, const int* incx);
int idamax(const int* n, const double* dx, const int* incx);
int daxpy(const int* n, const double* da, const double* dx, const int* incx, double* dy,
          const int* incy);
int dscal(const int* n, const double* da, double* dx, const int* incx);
int dswap(const int* n, double* dx, const int* incx, double* dy, const int* incy);
int drot(const int* n, double* dx, const int* incx, double* dy, const int* incy, const double* c,
         const double* s);
int drotg(double* da, double* db, double* c, double* s);

// Householder QR of the n x p matrix x (job 0: no column pivoting; jpvt and work unused).
int dqrdc(double* x, const int* ldx, const int* n, const int* p, double* qraux, int* jpvt,
          double* work, const int* job);
// Applies the factors of dqrdc: job digit 10000 asks for Q y (into qy), 1000 for Q' y (into
// qty; qty may be y). Coefficients, residuals and fitted values are not offered.
int dqrsl(double* x, const int* ldx, const int* n, const int* k, const double* qraux,
          const double* y, double* qy, double* qty, double* b, double* rsd, double* xb,
          const int* job, int* info);
// Singular value decomposition x = U diag(s) V' of the n x p matrix x (destroyed); job
// decimal digits ab: a = 0 no left vectors, 1 all n, 2 or more the first min(n, p); b != 0
// the right vectors. info: 0, or the index of a value that did not converge in 30 sweeps.
int dsvdc(double* x, const int* ldx, const int* n, const int* p, double* s, double* e, double* u,
          const int* ldu, double* v, const int* ldv, double* work, const int* job, int* info);

}  // namespace statistical
