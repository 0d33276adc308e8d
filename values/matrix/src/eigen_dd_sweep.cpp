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
  const int col_start = Vectors ? 0 : low;
  DDWindow w{}, one{};  // the window, and its current reflector alone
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
      put(w, s_at, DDWindow::X_HI, p / s);
      put(w, s_at, DDWindow::Y_HI, q / s);
      put(w, s_at, DDWindow::Z_HI, r / s);
      q = q / p;
      r = r / p;
      put(w, s_at, DDWindow::Q_HI, q);
      put(w, s_at, DDWindow::R_HI, r);
      for (int c = 0; c < DDWindow::CONSTANTS; ++c) one.c[0][c] = w.c[s_at][c];
      one.k0 = k;
      one.count = 1;
      one.two_last = !notlast;
      pass.rows_of_columns(h.hi, h.lo, h.ld, k, last, one);
      const int64_t at = k * h.ld;
      pass.columns_of_rows(h.hi + at, h.lo + at, h.ld, first, std::min(en, k + 3), one);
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
