// QZ step 1: B to upper triangular form by Householder reflections from the left (applied to
// A as well), then A to upper Hessenberg form by plane reflections from both sides that keep
// B triangular.
#include <cmath>

#include "qz_rotations.h"
#include "qz_steps.h"

using namespace qz_detail;

namespace {

void triangularize_b(int n, const QzPlane& a, const QzPlane& b) {
  for (int l = 1; l <= n - 1; ++l) {
    double* bl = b.col(l);
    double s = 0;
    for (int i = l; i < n; ++i) s += std::fabs(bl[i]);
    if (s == 0) continue;
    s += std::fabs(bl[l - 1]);
    double r = 0;
    for (int i = l - 1; i < n; ++i) {
      bl[i] /= s;
      r += bl[i] * bl[i];
    }
    r = sign_of(std::sqrt(r), bl[l - 1]);
    bl[l - 1] += r;
    const double rho = r * bl[l - 1];
    // The reflection I - v v^T / rho on rows l..n of every later column of B and all of A.
    auto reflect = [&](double* c) {
      double t = 0;
      for (int i = l - 1; i < n; ++i) t += bl[i] * c[i];
      t = -t / rho;
      for (int i = l - 1; i < n; ++i) c[i] += t * bl[i];
    };
    for (int j = l + 1; j <= n; ++j) reflect(b.col(j));
    for (int j = 1; j <= n; ++j) reflect(a.col(j));
    bl[l - 1] = -s * r;
    for (int i = l; i < n; ++i) bl[i] = 0;
  }
}

}  // namespace

void qz_reduce(int n, QzPlane a, QzPlane b, const QzPlane* z) {
  if (z != nullptr) {
    for (int j = 1; j <= n; ++j) {
      double* c = z->col(j);
      for (int i = 0; i < n; ++i) c[i] = 0;
      c[j - 1] = 1;
    }
  }
  if (n <= 1) return;
  triangularize_b(n, a, b);
  if (n == 2) return;

  for (int k = 1; k <= n - 2; ++k) {
    for (int l = n - 1; l >= k + 1; --l) {
      const int l1 = l + 1;
      // Zero a(l+1, k) from the left ...
      double s = std::fabs(a(l, k)) + std::fabs(a(l1, k));
      if (s == 0) continue;
      const Reflection2 left = reflection2(a(l, k) / s, a(l1, k) / s);
      reflect_rows(a, l, l1, k, n, left);
      a(l1, k) = 0;
      reflect_rows(b, l, l1, l, n, left);
      // ... and the fill-in b(l+1, l) from the right.
      s = std::fabs(b(l1, l1)) + std::fabs(b(l1, l));
      if (s == 0) continue;
      const Reflection2 right = reflection2(b(l1, l1) / s, b(l1, l) / s);
      reflect_columns(b, l1, l, 1, l1, right);
      b(l1, l) = 0;
      reflect_columns(a, l1, l, 1, n, right);
      if (z != nullptr) reflect_columns(*z, l1, l, 1, n, right);
    }
  }
}
