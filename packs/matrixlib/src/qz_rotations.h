// The small shared pieces of the QZ steps.
#pragma once

#include <cmath>

#include "qz_steps.h"

namespace qz_detail {

inline constexpr double MACHINE_EPSILON = 2.220446049250313e-16;

// |x| with the sign of s (s = 0 counts as positive).
inline double sign_of(double x, double s) { return s >= 0 ? std::fabs(x) : -std::fabs(x); }

// The two-element reflection that zeroes u2 against u1 (u1, u2 already scaled), in the
// published routines' form: x -> x + t v, t = x1 + u x2.
struct Reflection2 {
  double u;
  double v1;
  double v2;
};

inline Reflection2 reflection2(double u1, double u2) {
  const double r = sign_of(std::sqrt(u1 * u1 + u2 * u2), u1);
  const double v1 = -(u1 + r) / r;
  const double v2 = -u2 / r;
  return {v2 / v1, v1, v2};
}

struct Reflection3 {
  double u2;
  double u3;
  double v1;
  double v2;
  double v3;
};

inline Reflection3 reflection3(double u1, double u2, double u3) {
  const double r = sign_of(std::sqrt(u1 * u1 + u2 * u2 + u3 * u3), u1);
  const double v1 = -(u1 + r) / r;
  const double v2 = -u2 / r;
  const double v3 = -u3 / r;
  return {v2 / v1, v3 / v1, v1, v2, v3};
}

// Rows r1, r2 of m, columns from..to.
inline void reflect_rows(const QzPlane& m, int r1, int r2, int from, int to, const Reflection2& h) {
  for (int j = from; j <= to; ++j) {
    double* c = m.col(j);
    const double t = c[r1 - 1] + h.u * c[r2 - 1];
    c[r1 - 1] += t * h.v1;
    c[r2 - 1] += t * h.v2;
  }
}

// Columns c1, c2 of m, rows from..to.
inline void reflect_columns(const QzPlane& m, int c1, int c2, int from, int to,
                            const Reflection2& h) {
  double* x = m.col(c1);
  double* y = m.col(c2);
  for (int i = from - 1; i < to; ++i) {
    const double t = x[i] + h.u * y[i];
    x[i] += t * h.v1;
    y[i] += t * h.v2;
  }
}

inline void reflect_rows(const QzPlane& m, int r1, int r2, int r3, int from, int to,
                         const Reflection3& h) {
  for (int j = from; j <= to; ++j) {
    double* c = m.col(j);
    const double t = c[r1 - 1] + h.u2 * c[r2 - 1] + h.u3 * c[r3 - 1];
    c[r1 - 1] += t * h.v1;
    c[r2 - 1] += t * h.v2;
    c[r3 - 1] += t * h.v3;
  }
}

inline void reflect_columns(const QzPlane& m, int c1, int c2, int c3, int from, int to,
                            const Reflection3& h) {
  double* x = m.col(c1);
  double* y = m.col(c2);
  double* w = m.col(c3);
  for (int i = from - 1; i < to; ++i) {
    const double t = x[i] + h.u2 * y[i] + h.u3 * w[i];
    x[i] += t * h.v1;
    y[i] += t * h.v2;
    w[i] += t * h.v3;
  }
}

}  // namespace qz_detail
