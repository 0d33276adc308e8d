// The windowed double-shift QR step on double-double planes: reflectors are formed and applied
// inside their window in scalar double-double operations, the rest of the planes take each
// window in one vectorised pass.
#include "eigen_dd_sweep.h"

#include <algorithm>

#include "eigen_dd_window.h"
#include "simd_level.h"

namespace eigen_detail {

namespace {

using matrixlib_detail::SimdLevel;

struct Passes {
  void (*rows_of_columns)(double*, double*, int64_t, int, int, const DDWindow&);
  void (*columns_of_rows)(double*, double*, int64_t, int, int, const DDWindow&);
};

Passes passes() {
  switch (matrixlib_detail::simd_level()) {
    case SimdLevel::Avx512: return {dd_rows_of_columns_avx512, dd_columns_of_rows_avx512};
    case SimdLevel::Avx2: return {dd_rows_of_columns_avx2, dd_columns_of_rows_avx2};
    default: return {dd_rows_of_columns_sse2, dd_columns_of_rows_sse2};
  }
}

inline DD sign_of(const DD& magnitude, const DD& sign) {
  return sign < 0.0 ? -magnitude : magnitude;
}

struct Reflector {
  DD x, y, zz, q, r;
};

// Reflector f (rows k..k+2, or k..k+1 if !three) on columns k..last of h.
void rows_now(const DDPlane& h, int k, int last, const Reflector& f, bool three) {
  for (int j = k; j <= last; ++j) {
    const DD a0 = h(k, j), a1 = h(k + 1, j);
    if (three) {
      const DD a2 = h(k + 2, j);
      const DD pj = add_products(a0, f.q, a1, f.r, a2);
      h(k, j) = sub_product(a0, pj, f.x);
      h(k + 1, j) = sub_product(a1, pj, f.y);
      h(k + 2, j) = sub_product(a2, pj, f.zz);
    } else {
      const DD pj = add_products(a0, f.q, a1);
      h(k, j) = sub_product(a0, pj, f.x);
      h(k + 1, j) = sub_product(a1, pj, f.y);
    }
  }
}

// Reflector f (columns k..k+2, or k..k+1 if !three) on rows from..to of h.
void columns_now(const DDPlane& h, int k, int from, int to, const Reflector& f, bool three) {
  for (int i = from; i <= to; ++i) {
    const DD a0 = h(i, k), a1 = h(i, k + 1);
    if (three) {
      const DD a2 = h(i, k + 2);
      const DD pi = sum_products(f.x, a0, f.y, a1, f.zz, a2);
      h(i, k) = a0 - pi;
      h(i, k + 1) = sub_product(a1, pi, f.q);
      h(i, k + 2) = sub_product(a2, pi, f.r);
    } else {
      const DD pi = sum_products(f.x, a0, f.y, a1);
      h(i, k) = a0 - pi;
      h(i, k + 1) = sub_product(a1, pi, f.q);
    }
  }
}

void put(DDWindow& w, int s, int at, const DD& v) {
  w.c[s][at] = v.hi;
  w.c[s][at + 1] = v.lo;
}

}  // namespace

template <bool Vectors>
void dd_qr_step(DDPlane h, int n, int l, int m, int en, int low, int igh, DD p, DD q, DD r,
                DDPlane z) {
  const Passes pass = passes();
  const int na = en - 1;
  const int row_end = Vectors ? n - 1 : en;
  const int col_start = Vectors ? 0 : l;
  DDWindow w{};
  for (int k0 = m; k0 <= na; k0 += DD_WINDOW) {
    const int k1 = std::min(na, k0 + DD_WINDOW - 1);
    // Columns up to `last` and rows from `first` are transformed reflector by reflector;
    // the columns right of them take only row updates, the rows above only column updates.
    const int last = std::min(k1 + 2, en);
    const int first = std::max(col_start, k0);
    for (int k = k0; k <= k1; ++k) {
      const int s_at = k - k0;
      w.skip[s_at] = false;
      const bool notlast = k != na;
      DD x = 0.0;
      if (k != m) {
        p = h(k, k - 1);
        q = h(k + 1, k - 1);
        r = notlast ? static_cast<DD>(h(k + 2, k - 1)) : DD(0.0);
        x = fabs(p) + fabs(q) + fabs(r);
        if (x == 0.0) {
          w.skip[s_at] = true;
          continue;
        }
        p = p / x;
        q = q / x;
        r = r / x;
      }
      const DD s = sign_of(sqrt(p * p + q * q + r * r), p);
      if (k != m) {
        h(k, k - 1) = -s * x;
      } else if (l != m) {
        h(k, k - 1) = -static_cast<DD>(h(k, k - 1));
      }
      p = p + s;
      Reflector f;
      f.x = p / s;
      f.y = q / s;
      f.zz = r / s;
      f.q = q = q / p;
      f.r = r = r / p;
      put(w, s_at, DDWindow::X_HI, f.x);
      put(w, s_at, DDWindow::Y_HI, f.y);
      put(w, s_at, DDWindow::Z_HI, f.zz);
      put(w, s_at, DDWindow::Q_HI, f.q);
      put(w, s_at, DDWindow::R_HI, f.r);
      rows_now(h, k, last, f, notlast);
      columns_now(h, k, first, std::min(en, k + 3), f, notlast);
    }
    w.k0 = k0;
    w.count = k1 - k0 + 1;
    w.two_last = k1 == na;
    if (last + 1 <= row_end) pass.rows_of_columns(h.hi, h.lo, h.ld, last + 1, row_end, w);
    const int64_t at = k0 * h.ld;
    if (col_start <= first - 1)
      pass.columns_of_rows(h.hi + at, h.lo + at, h.ld, col_start, first - 1, w);
    if (Vectors && low <= igh) {
      const int64_t zat = k0 * z.ld;
      pass.columns_of_rows(z.hi + zat, z.lo + zat, z.ld, low, igh, w);
    }
  }
}

template void dd_qr_step<false>(DDPlane, int, int, int, int, int, int, DD, DD, DD, DDPlane);
template void dd_qr_step<true>(DDPlane, int, int, int, int, int, int, DD, DD, DD, DDPlane);

}  // namespace eigen_detail
