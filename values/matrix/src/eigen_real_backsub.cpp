// Eigenvectors of the real quasi-triangular form left by the QR iteration, transformed
// back to vectors of the balanced matrix.
#include <algorithm>
#include <cmath>

#include "eigen_real_kernels.h"
#include "eigen_support.h"

namespace eigen_detail {

namespace {

// Back-substitution for the vector of the real eigenvalue p in column en.
template <class T>
void real_vector(T* h, int64_t ld, int en, T p, const T* wr, const T* wi, T norm) {
  auto H = [h, ld](int i, int j) -> T& { return h[i + j * ld]; };
  T* x_en = h + en * ld;  // the vector being built
  int m = en;
  x_en[en] = 1.0;
  T zz = 0.0, s = 0.0;
  for (int i = en - 1; i >= 0; --i) {
    const T w = H(i, i) - p;
    T r = 0.0;
    for (int j = m; j <= en; ++j) r += H(i, j) * x_en[j];
    if (wi[i] < 0.0) {
      zz = w;
      s = r;
      continue;
    }
    m = i;
    if (wi[i] == 0.0) {
      const T t = w != 0.0 ? w : EPS * norm;
      x_en[i] = -r / t;
    } else {
      // A 2 x 2 block of a complex pair above: solve the real equations.
      const T x = H(i, i + 1);
      const T y = H(i + 1, i);
      const T q = (wr[i] - p) * (wr[i] - p) + wi[i] * wi[i];
      const T t = (x * s - zz * r) / q;
      x_en[i] = t;
      x_en[i + 1] = std::fabs(x) > std::fabs(zz) ? (-r - w * t) / x : (-s - y * t) / zz;
    }
  }
}

// Back-substitution for the pair (p, q < 0) whose vector goes to columns en-1 and en.
template <class T>
void complex_vector(T* h, int64_t ld, int en, T p, T q, const T* wr, const T* wi, T norm) {
  auto H = [h, ld](int i, int j) -> T& { return h[i + j * ld]; };
  const int na = en - 1;
  T* vr = h + na * ld;
  T* vi = h + en * ld;
  int m = na;
  // The last component is chosen imaginary so that the vector matrix is triangular.
  if (std::fabs(H(en, na)) > std::fabs(H(na, en))) {
    H(na, na) = q / H(en, na);
    H(na, en) = -(H(en, en) - p) / H(en, na);
  } else {
    const auto [cr, ci] = ts::scaled_quotient<T>(0.0, -H(na, en), H(na, na) - p, q);
    H(na, na) = cr;
    H(na, en) = ci;
  }
  H(en, na) = 0.0;
  H(en, en) = 1.0;
  T zz = 0.0, r = 0.0, s = 0.0;
  for (int i = na - 1; i >= 0; --i) {
    const T w = H(i, i) - p;
    T ra = 0.0;
    T sa = 0.0;
    for (int j = m; j <= en; ++j) {
      ra += H(i, j) * vr[j];
      sa += H(i, j) * vi[j];
    }
    if (wi[i] < 0.0) {
      zz = w;
      r = ra;
      s = sa;
      continue;
    }
    m = i;
    if (wi[i] == 0.0) {
      const auto [cr, ci] = ts::scaled_quotient<T>(-ra, -sa, w, q);
      vr[i] = cr;
      vi[i] = ci;
      continue;
    }
    // Solve the complex equations of a 2 x 2 block.
    const T x = H(i, i + 1);
    const T y = H(i + 1, i);
    T dr = (wr[i] - p) * (wr[i] - p) + wi[i] * wi[i] - q * q;
    const T di = (wr[i] - p) * 2.0 * q;
    if (dr == 0.0 && di == 0.0)
      dr = EPS * norm * (std::fabs(w) + std::fabs(q) + std::fabs(x) + std::fabs(y) + std::fabs(zz));
    const auto [cr, ci] = ts::scaled_quotient<T>(x * r - zz * ra + q * sa, x * s - zz * sa - q * ra, dr, di);
    vr[i] = cr;
    vi[i] = ci;
    if (std::fabs(x) > std::fabs(zz) + std::fabs(q)) {
      vr[i + 1] = (-ra - w * vr[i] + q * vi[i]) / x;
      vi[i + 1] = (-sa - w * vi[i] - q * vr[i]) / x;
    } else {
      const auto [cr1, ci1] = ts::scaled_quotient<T>(-r - y * vr[i], -s - y * vi[i], zz, q);
      vr[i + 1] = cr1;
      vi[i + 1] = ci1;
    }
  }
}

}  // namespace

template <class T>
void hqr2_vectors(T* h, int64_t ld, int n, int low, int igh, const T* wr, const T* wi, T norm,
                  T* z, int64_t ldz, T* work) {
  for (int en = n - 1; en >= 0; --en) {
    const T p = wr[en];
    const T q = wi[en];
    if (q == 0.0) {
      real_vector(h, ld, en, p, wr, wi, norm);
    } else if (q < 0.0) {
      complex_vector(h, ld, en, p, q, wr, wi, norm);
    }
  }

  // Vectors of the roots isolated by the balancing.
  for (int i = 0; i < n; ++i) {
    if (i >= low && i <= igh) continue;
    for (int j = i; j < n; ++j) z[i + j * ldz] = h[i + j * ld];
  }

  // z = z h over rows low..igh, column by column from the last; each element sums its
  // terms in the same order as the row-by-row form.
  T* column = work;
  for (int j = n - 1; j >= low; --j) {
    const int m = std::min(j, igh);
    const T* hj = h + j * ld;
    for (int i = low; i <= igh; ++i) column[i] = 0.0;
    for (int k = low; k <= m; ++k) {
      const T hk = hj[k];
      const T* zk = z + k * ldz;
      for (int i = low; i <= igh; ++i) column[i] += zk[i] * hk;
    }
    T* zj = z + j * ldz;
    for (int i = low; i <= igh; ++i) zj[i] = column[i];
  }
}

template void hqr2_vectors(double*, int64_t, int, int, int, const double*, const double*, double,
                           double*, int64_t, double*);
template void hqr2_vectors(long double*, int64_t, int, int, int, const long double*,
                           const long double*, long double, long double*, int64_t, long double*);

}  // namespace eigen_detail
