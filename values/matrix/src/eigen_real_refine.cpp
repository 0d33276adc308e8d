#include "eigen_real_refine.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>

#include "eigen_dd_window.h"
#include "eigen_support.h"
#include "simd_level.h"

namespace eigen_detail {

namespace {

using ResidualKernel = void (*)(const double*, int64_t, int, const double*, double,
                                const double*, double, const double*, double*);

ResidualKernel residual_kernel() {
  switch (matrixlib_detail::simd_level()) {
    case matrixlib_detail::SimdLevel::Avx512: return dd_residual_avx512;
    case matrixlib_detail::SimdLevel::Avx2: return dd_residual_avx2;
    default: return dd_residual_sse2;
  }
}

// s = q' r for the n x n q (stride n).
void transposed_times(const double* q, int n, const double* r, double* s) {
  for (int i = 0; i < n; ++i) {
    const double* qi = q + static_cast<int64_t>(i) * n;
    double part[4] = {0.0, 0.0, 0.0, 0.0};
    int k = 0;
    for (; k + 3 < n; k += 4)
      for (int u = 0; u < 4; ++u) part[u] += qi[k + u] * r[k + u];
    for (; k < n; ++k) part[0] += qi[k] * r[k];
    s[i] = (part[0] + part[1]) + (part[2] + part[3]);
  }
}

inline double magnitude(double v) { return std::fabs(v); }
inline double magnitude(std::complex<double> v) {
  return std::fmax(std::fabs(v.real()), std::fabs(v.imag()));
}

// Solves (t - lambda) w = b in place by substitution from the last row, with the vector's
// own block fixed: a real eigenvalue's component `own` is 0; a pair's (rows own, own + 1)
// second component is 0 and its first comes from the block's row hqr2_vectors used. small
// replaces zero divisors.
template <class S>
void shifted_solve(const double* t, int n, S lambda, int own, bool pair, const double* wi,
                   double small, S* b) {
  auto at = [t, n](int i, int k) { return t[i + static_cast<int64_t>(k) * n]; };
  auto divisor = [small](S d) { return d == 0.0 ? S(small) : d; };
  // b[0 .. above - 1] -= t(., k) w
  auto take = [&](int k, S w, int above) {
    if (w == 0.0) return;
    const double* tk = t + static_cast<int64_t>(k) * n;
    for (int r = 0; r < above; ++r) b[r] -= tk[r] * w;
  };
  for (int i = n - 1; i >= 0;) {
    if (i > 0 && wi[i] < 0.0) {
      const int a = i - 1;
      S u, v;
      if (pair && a == own) {
        u = std::fabs(at(i, a)) > std::fabs(at(a, i)) ? b[i] / at(i, a)
                                                      : b[a] / divisor(at(a, a) - lambda);
        v = 0.0;
      } else {
        const S d11 = at(a, a) - lambda, d22 = at(i, i) - lambda;
        const double d12 = at(a, i), d21 = at(i, a);
        const S det = divisor(d11 * d22 - d12 * d21);
        u = (d22 * b[a] - d12 * b[i]) / det;
        v = (d11 * b[i] - d21 * b[a]) / det;
      }
      b[a] = u;
      b[i] = v;
      take(a, u, a);
      take(i, v, a);
      i -= 2;
      continue;
    }
    if (!pair && i == own) {
      b[i] = 0.0;
    } else {
      b[i] = b[i] / divisor(at(i, i) - lambda);
      take(i, b[i], i);
    }
    --i;
  }
}

// Whether the correction w (n items) is small beside the vector whose largest component is
// `largest`, and finite.
template <class S>
bool small_correction(const S* w, int n, double largest) {
  double most = 0.0;
  for (int i = 0; i < n; ++i) most = std::fmax(most, magnitude(w[i]));
  return std::isfinite(most) && most <= 0x1p-4 * largest;
}

double largest_of(const double* v, int n) {
  double most = 0.0;
  for (int i = 0; i < n; ++i) most = std::fmax(most, std::fabs(v[i]));
  return most;
}

// x = g x: the elementary transformations of the reduction applied to a vector of a.
void apply_reduction(const EigenFactors& f, int n, double* x) {
  for (int m = f.low + 1; m <= f.igh - 1; ++m) {
    const int pivot = f.pivots[m];
    if (pivot != m) std::swap(x[m], x[pivot]);
    const double xm = x[m];
    if (xm == 0.0) continue;
    const double* multipliers = f.reduced + static_cast<int64_t>(m - 1) * n;
    for (int i = m + 1; i <= f.igh; ++i) x[i] -= multipliers[i] * xm;
  }
}

// y += q w
void add_product(const double* q, int n, const double* w, double* y) {
  for (int k = 0; k < n; ++k) {
    const double wk = w[k];
    if (wk == 0.0) continue;
    const double* qk = q + static_cast<int64_t>(k) * n;
    for (int i = 0; i < n; ++i) y[i] += qk[i] * wk;
  }
}

}  // namespace

void undo_reduction(const EigenFactors& f, int n, double* x) {
  for (int m = f.igh - 1; m >= f.low + 1; --m) {
    const double xm = x[m];
    if (xm != 0.0) {
      const double* multipliers = f.reduced + static_cast<int64_t>(m - 1) * n;
      for (int i = m + 1; i <= f.igh; ++i) x[i] += multipliers[i] * xm;
    }
    const int pivot = f.pivots[m];
    if (pivot != m) std::swap(x[m], x[pivot]);
  }
}

bool refine_vectors(const EigenFactors& f, int n, double* v, int64_t ldv, const double* wr,
                    const double* wi, double norm) {
  Work<double> r(n), ri(n), s(n), si(n), w(n), wim(n), cj(n), ck(n);
  Work<std::complex<double>> wc(n);
  if (!r.ok() || !ri.ok() || !s.ok() || !si.ok() || !w.ok() || !wim.ok() || !cj.ok() ||
      !ck.ok() || !wc.ok())
    return false;
  const ResidualKernel residual = residual_kernel();
  const double small = EPS * norm;
  // The residual of the vector xj (+ i xk for a pair) in r (and ri); its squared length.
  auto residual_of = [&](int j, const double* xj, const double* xk) {
    double sum = 0.0;
    if (xk == nullptr) {
      residual(f.a, n, n, xj, -wr[j], xj, 0.0, nullptr, r.get());
    } else {
      residual(f.a, n, n, xj, -wr[j], xj, wi[j], xk, r.get());
      residual(f.a, n, n, xk, -wi[j], xj, -wr[j], xk, ri.get());
      for (int i = 0; i < n; ++i) sum += ri[i] * ri[i];
    }
    for (int i = 0; i < n; ++i) sum += r[i] * r[i];
    return sum;
  };
  // s = q' g r
  auto to_schur_basis = [&](double* from, double* to) {
    apply_reduction(f, n, from);
    transposed_times(f.q, n, from, to);
  };
  // x + g^-1 q c into `to`
  auto corrected = [&](const double* x, const double* c, double* to) {
    for (int i = 0; i < n; ++i) to[i] = 0.0;
    add_product(f.q, n, c, to);
    undo_reduction(f, n, to);
    for (int i = 0; i < n; ++i) to[i] += x[i];
  };
  // The corrected vector replaces vj (and vk) where its residual is smaller: near close
  // eigenvalues the step can overshoot.
  auto keep_the_better = [&](int j, double* vj, double* vk, double before) {
    corrected(vj, w.get(), cj.get());
    if (vk != nullptr) corrected(vk, wim.get(), ck.get());
    if (!(residual_of(j, cj.get(), vk != nullptr ? ck.get() : nullptr) < before)) return;
    for (int i = 0; i < n; ++i) vj[i] = cj[i];
    if (vk != nullptr)
      for (int i = 0; i < n; ++i) vk[i] = ck[i];
  };
  for (int j = 0; j < n; ++j) {
    double* vj = v + j * ldv;
    if (wi[j] == 0.0) {
      const double before = residual_of(j, vj, nullptr);
      to_schur_basis(r.get(), s.get());
      for (int i = 0; i < n; ++i) w[i] = -s[i];
      shifted_solve<double>(f.t, n, wr[j], j, false, wi, small, w.get());
      if (small_correction(w.get(), n, largest_of(vj, n))) keep_the_better(j, vj, nullptr, before);
      continue;
    }
    if (wi[j] < 0.0 || j + 1 >= n) continue;
    // The pair's vector vj + i vk for wr[j] + i wi[j].
    double* vk = vj + ldv;
    const double before = residual_of(j, vj, vk);
    to_schur_basis(r.get(), s.get());
    to_schur_basis(ri.get(), si.get());
    for (int i = 0; i < n; ++i) wc[i] = std::complex<double>(-s[i], -si[i]);
    shifted_solve<std::complex<double>>(f.t, n, {wr[j], wi[j]}, j, true, wi, small, wc.get());
    const double largest = std::fmax(largest_of(vj, n), largest_of(vk, n));
    if (small_correction(wc.get(), n, largest)) {
      for (int i = 0; i < n; ++i) {
        w[i] = wc[i].real();
        wim[i] = wc[i].imag();
      }
      keep_the_better(j, vj, vk, before);
    }
    ++j;
  }
  return true;
}

}  // namespace eigen_detail
