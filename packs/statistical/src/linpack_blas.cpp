// Level-1 BLAS routines (reference semantics; the straightforward loops).
#include <cmath>

#include "linpack.h"

namespace statistical {
namespace {

// The first element of a strided walk of n elements (negative increments start at the end).
int first_index(int n, int inc) { return inc < 0 ? (1 - n) * inc : 0; }

}  // namespace

double ddot(const int* n, const double* dx, const int* incx, const double* dy, const int* incy) {
  double sum = 0;
  if (*n <= 0) return 0;
  int ix = first_index(*n, *incx), iy = first_index(*n, *incy);
  for (int i = 0; i < *n; ++i, ix += *incx, iy += *incy) sum += dx[ix] * dy[iy];
  return sum;
}

double dnrm2(const int* n, const double* x, const int* incx) {
  if (*n < 1 || *incx < 1) return 0;
  if (*n == 1) return std::fabs(x[0]);
  double scale = 0, ssq = 1;
  for (int i = 0, ix = 0; i < *n; ++i, ix += *incx) {
    if (x[ix] == 0) continue;
    const double a = std::fabs(x[ix]);
    if (scale < a) {
      ssq = 1 + ssq * (scale / a) * (scale / a);
      scale = a;
    } else {
      ssq += (a / scale) * (a / scale);
    }
  }
  return scale * std::sqrt(ssq);
}

int idamax(const int* n, const double* dx, const int* incx) {
  if (*n < 1 || *incx <= 0) return 0;
  if (*n == 1) return 1;
  int best = 1;
  double dmax = std::fabs(dx[0]);
  for (int i = 2, ix = *incx; i <= *n; ++i, ix += *incx) {
    if (std::fabs(dx[ix]) > dmax) {
      best = i;
      dmax = std::fabs(dx[ix]);
    }
  }
  return best;
}

int daxpy(const int* n, const double* da, const double* dx, const int* incx, double* dy,
          const int* incy) {
  if (*n <= 0 || *da == 0) return 0;
  int ix = first_index(*n, *incx), iy = first_index(*n, *incy);
  for (int i = 0; i < *n; ++i, ix += *incx, iy += *incy) dy[iy] += *da * dx[ix];
  return 0;
}

int dscal(const int* n, const double* da, double* dx, const int* incx) {
  if (*n <= 0 || *incx <= 0) return 0;
  for (int i = 0, ix = 0; i < *n; ++i, ix += *incx) dx[ix] *= *da;
  return 0;
}

int dswap(const int* n, double* dx, const int* incx, double* dy, const int* incy) {
  if (*n <= 0) return 0;
  int ix = first_index(*n, *incx), iy = first_index(*n, *incy);
  for (int i = 0; i < *n; ++i, ix += *incx, iy += *incy) {
    const double t = dx[ix];
    dx[ix] = dy[iy];
    dy[iy] = t;
  }
  return 0;
}

int drot(const int* n, double* dx, const int* incx, double* dy, const int* incy, const double* c,
         const double* s) {
  if (*n <= 0) return 0;
  int ix = first_index(*n, *incx), iy = first_index(*n, *incy);
  for (int i = 0; i < *n; ++i, ix += *incx, iy += *incy) {
    const double t = *c * dx[ix] + *s * dy[iy];
    dy[iy] = *c * dy[iy] - *s * dx[ix];
    dx[ix] = t;
  }
  return 0;
}

int drotg(double* da, double* db, double* c, double* s) {
  const double roe = std::fabs(*da) > std::fabs(*db) ? *da : *db;
  const double scale = std::fabs(*da) + std::fabs(*db);
  double r, z;
  if (scale == 0) {
    *c = 1;
    *s = 0;
    r = 0;
    z = 0;
  } else {
    r = scale * std::sqrt((*da / scale) * (*da / scale) + (*db / scale) * (*db / scale));
    r = copy_sign(1.0, roe) * r;
    *c = *da / r;
    *s = *db / r;
    z = 1;
    if (std::fabs(*da) > std::fabs(*db)) z = *s;
    if (std::fabs(*db) >= std::fabs(*da) && *c != 0) z = 1 / *c;
  }
  *da = r;
  *db = z;
  return 0;
}

}  // namespace statistical
