// Householder tridiagonalisation of a real symmetric matrix and the implicit QL iteration.
#include <algorithm>
#include <cmath>

#include "eigen_support.h"
#include "eigen_symmetric_loops.h"
#include "eigen_symmetric_kernels.h"
#include "values/message_keys.h"

namespace eigen_detail {

namespace {

constexpr int MAX_ITERATIONS = 30;

inline double sign_of(double magnitude, double sign) {
  return sign >= 0.0 ? std::fabs(magnitude) : -std::fabs(magnitude);
}

}  // namespace

// The classical row-oriented loops rearranged for column-major planes. The whole symmetric
// matrix is kept, both triangles: a rank-two update gives (j, k) and (k, j) the same two
// products added in the two orders, which is the same number, and the symmetric product reads
// down whole columns. Each step's update is carried into the next step's product, one pass over
// the matrix per step. The transformation is accumulated transposed, so its inner products run
// down columns too. Every sum gathers its terms in the classical order and every element is
// updated by the same expression, so the results agree to the last bit.
const char* tridiagonalize(double* a, int64_t ld, int n, double* d, double* e, bool vectors) {
  Work<double> work(5 * static_cast<int64_t>(n));
  // The transformation transposed; column i holds the reflector of step i until it is used.
  Work<double> t(vectors ? static_cast<int64_t>(n) * n : 0);
  if (!work.ok() || (vectors && !t.ok())) return keys::OUT_OF_MEMORY;
  double* u = work.get();
  double* q = u + n;
  double* up = q + n;  // the update pending from the previous step: a -= up qp' + qp up'
  double* qp = up + n;
  double* p = qp + n;
  bool pending = false;
  auto A = [a, ld](int i, int j) -> double& { return a[i + j * ld]; };

  mirror_lower(a, ld, n);
  for (int i = n - 1; i >= 1; --i) {
    const int l = i - 1;
    double* ci = a + i * ld;  // row i, as column i
    if (pending) rank2_update(a, ld, i + 1, i, i + 1, up, qp);
    double h = 0.0;
    double scale = 0.0;
    if (l > 0)
      for (int k = 0; k <= l; ++k) scale += std::fabs(ci[k]);
    if (scale == 0.0) {
      e[i] = ci[l];
      if (pending) rank2_update(a, ld, i, 0, i, up, qp);
      pending = false;
    } else {
      for (int k = 0; k <= l; ++k) {
        u[k] = ci[k] / scale;
        h += u[k] * u[k];
      }
      double f = u[l];
      double g = f >= 0.0 ? -std::sqrt(h) : std::sqrt(h);
      e[i] = scale * g;
      h -= f * g;
      u[l] = f - g;

      update_and_multiply(a, ld, i, pending ? up : nullptr, qp, u, p);
      if (vectors) {
        std::copy(u, u + i, t.get() + i * static_cast<int64_t>(n));
        for (int j = 0; j <= l; ++j) ci[j] = u[j] / h;
      }
      f = 0.0;
      for (int j = 0; j <= l; ++j) {
        q[j] = p[j] / h;
        f += q[j] * u[j];
      }
      const double hh = f / (h + h);
      for (int j = 0; j <= l; ++j) q[j] = q[j] - hh * u[j];
      std::swap(u, up);
      std::swap(q, qp);
      pending = true;
    }
    d[i] = h;
  }
  d[0] = 0.0;
  e[0] = 0.0;

  if (!vectors) {
    for (int i = 0; i < n; ++i) d[i] = A(i, i);
    return nullptr;
  }
  // Each step's update of the transformation is applied in the pass that forms the next
  // step's products: gp, cp and mp describe the one pending.
  double* tt = t.get();
  double* g = p;
  double* gp = q;
  const double* cp = nullptr;
  int mp = 0;
  for (int i = 0; i < n; ++i) {
    double* ti = tt + i * static_cast<int64_t>(n);
    if (d[i] != 0.0) {
      std::copy(ti, ti + i, u);
      std::fill(ti, ti + i, 0.0);
      reflect_transposed(tt, n, mp, cp != nullptr ? gp : nullptr, cp, i, u, g);
      std::swap(g, gp);
      cp = a + i * ld;
      mp = i;
    } else {
      std::fill(ti, ti + i, 0.0);
      if (cp != nullptr) reflect_transposed(tt, n, mp, gp, cp, 0, nullptr, nullptr);
      cp = nullptr;
    }
    d[i] = A(i, i);
    ti[i] = 1.0;
  }
  if (cp != nullptr) reflect_transposed(tt, n, mp, gp, cp, 0, nullptr, nullptr);
  transpose(a, ld, tt, n, n, n);
  return nullptr;
}

const char* ql_implicit(double* d, double* e, int n, double* z, int64_t ldz) {
  // The rotations of up to kSweeps sweeps, applied to z together.
  constexpr int kSweeps = 16;
  Work<double> rotations(z != nullptr ? 2 * kSweeps * static_cast<int64_t>(n) : 0);
  if (z != nullptr && !rotations.ok()) return keys::OUT_OF_MEMORY;
  double* const cosines = rotations.get();
  double* const sines = z != nullptr ? cosines + kSweeps * static_cast<int64_t>(n) : nullptr;
  int first[kSweeps], last[kSweeps];
  int sweeps = 0;
  const auto rotate = [&] {
    rotate_sweeps(z, ldz, n, sweeps, first, last, cosines, sines, n);
    sweeps = 0;
  };
  for (int i = 1; i < n; ++i) e[i - 1] = e[i];
  e[n - 1] = 0.0;
  for (int l = 0; l < n; ++l) {
    int iterations = 0;
    int m = l;
    do {
      for (m = l; m < n - 1; ++m) {
        const double dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
        if (std::fabs(e[m]) + dd == dd) break;
      }
      if (m == l) break;
      if (iterations++ == MAX_ITERATIONS) {
        rotate();
        return keys::TOO_MANY_ITERATIONS;
      }
      double g = (d[l + 1] - d[l]) / (2.0 * e[l]);
      double r = std::sqrt(g * g + 1.0);
      g = d[m] - d[l] + e[l] / (g + sign_of(r, g));
      double s = 1.0;
      double c = 1.0;
      double p = 0.0;
      for (int i = m - 1; i >= l; --i) {
        double f = s * e[i];
        const double b = c * e[i];
        if (std::fabs(f) >= std::fabs(g)) {
          c = g / f;
          r = std::sqrt(c * c + 1.0);
          e[i + 1] = f * r;
          s = 1.0 / r;
          c *= s;
        } else {
          s = f / g;
          r = std::sqrt(s * s + 1.0);
          e[i + 1] = g * r;
          c = 1.0 / r;
          s *= c;
        }
        g = d[i + 1] - p;
        r = (d[i] - g) * s + 2.0 * c * b;
        p = s * r;
        d[i + 1] = g + p;
        g = c * r - b;
        if (z != nullptr) {
          cosines[sweeps * static_cast<int64_t>(n) + i] = c;
          sines[sweeps * static_cast<int64_t>(n) + i] = s;
        }
      }
      if (z != nullptr) {
        first[sweeps] = l;
        last[sweeps] = m;
        if (++sweeps == kSweeps) rotate();
      }
      d[l] = d[l] - p;
      e[l] = g;
      e[m] = 0.0;
    } while (m != l);
  }
  rotate();
  return nullptr;
}

}  // namespace eigen_detail
