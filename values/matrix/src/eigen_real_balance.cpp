// Balancing shared by the real and the complex eigenvalue cores.
#include <cmath>
#include <utility>

#include "eigen_balance.h"

namespace eigen_detail {

namespace {

constexpr double RADIX = 2.0;
constexpr double RADIX_SQUARED = RADIX * RADIX;
constexpr double FACTOR = 0.95;

struct Planes {
  double* re;
  double* im;
  int64_t ld;

  bool nonzero(int i, int j) const {
    const int64_t k = i + j * ld;
    return re[k] != 0.0 || (im != nullptr && im[k] != 0.0);
  }
  // Exchanges columns j and m over rows 0..l, then rows j and m over columns k..n-1.
  void exchange(int j, int m, int k, int l, int n) const {
    for (double* p : {re, im}) {
      if (p == nullptr) continue;
      double* cj = p + j * ld;
      double* cm = p + m * ld;
      for (int i = 0; i <= l; ++i) std::swap(cj[i], cm[i]);
      for (int i = k; i < n; ++i) std::swap(p[j + i * ld], p[m + i * ld]);
    }
  }
};

// A row j of the block 0..l with no non-zero element off the diagonal; -1 when none.
int isolating_row(const Planes& a, int l) {
  for (int j = l; j >= 0; --j) {
    bool isolated = true;
    for (int i = 0; i <= l && isolated; ++i)
      if (i != j && a.nonzero(j, i)) isolated = false;
    if (isolated) return j;
  }
  return -1;
}

// A column j of the block k..l with no non-zero element off the diagonal; -1 when none.
int isolating_column(const Planes& a, int k, int l) {
  for (int j = k; j <= l; ++j) {
    bool isolated = true;
    for (int i = k; i <= l && isolated; ++i)
      if (i != j && a.nonzero(i, j)) isolated = false;
    if (isolated) return j;
  }
  return -1;
}

// Off-diagonal sums of column i (c) and row i (r) over the block k..l: |re| + |im| each.
void off_diagonal_sums(const Planes& a, int i, int k, int l, double& c, double& r) {
  c = 0.0;
  r = 0.0;
  const double* cr = a.re + i * a.ld;
  const double* ci = a.im != nullptr ? a.im + i * a.ld : nullptr;
  for (int j = k; j <= l; ++j) {
    if (j == i) continue;
    c += std::fabs(cr[j]);
    if (ci != nullptr) c += std::fabs(ci[j]);
    const int64_t at = i + j * a.ld;
    r += std::fabs(a.re[at]);
    if (a.im != nullptr) r += std::fabs(a.im[at]);
  }
}

// Scales row i by 1/f (columns k..n-1) and column i by f (rows 0..l).
void scale_row_and_column(const Planes& a, int i, double f, int k, int l, int n) {
  const double g = 1.0 / f;
  for (double* p : {a.re, a.im}) {
    if (p == nullptr) continue;
    for (int j = k; j < n; ++j) p[i + j * a.ld] *= g;
    double* col = p + i * a.ld;
    for (int j = 0; j <= l; ++j) col[j] *= f;
  }
}

}  // namespace

void balance(double* re, double* im, int64_t ld, int n, int& low, int& igh, double* scale) {
  const Planes a{re, im, ld};
  int k = 0;
  int l = n - 1;

  // Rows that isolate an eigenvalue go to the bottom.
  for (;;) {
    const int j = isolating_row(a, l);
    if (j < 0) break;
    scale[l] = j;
    if (j != l) a.exchange(j, l, k, l, n);
    if (l == 0) {
      low = k;
      igh = l;
      return;
    }
    --l;
  }
  // Columns that isolate an eigenvalue go to the left.
  for (;;) {
    const int j = isolating_column(a, k, l);
    if (j < 0) break;
    scale[k] = j;
    if (j != k) a.exchange(j, k, k, l, n);
    ++k;
  }

  for (int i = k; i <= l; ++i) scale[i] = 1.0;
  bool changed = true;
  while (changed) {
    changed = false;
    for (int i = k; i <= l; ++i) {
      double c = 0.0;
      double r = 0.0;
      off_diagonal_sums(a, i, k, l, c, r);
      // Zero sums (underflow) and sums that are not finite leave the row alone: scaling
      // cannot change an infinity, and the search for f would never end.
      if (c == 0.0 || r == 0.0 || !std::isfinite(c) || !std::isfinite(r)) continue;
      double g = r / RADIX;
      double f = 1.0;
      const double s = c + r;
      while (c < g) {
        f *= RADIX;
        c *= RADIX_SQUARED;
      }
      g = r * RADIX;
      while (c >= g && std::isfinite(c)) {
        f /= RADIX;
        c /= RADIX_SQUARED;
      }
      if (!std::isfinite(c)) continue;  // the sum overflowed while growing: raised as a fault
      if ((c + r) / f < FACTOR * s) {
        scale[i] *= f;
        changed = true;
        scale_row_and_column(a, i, f, k, l, n);
      }
    }
  }
  low = k;
  igh = l;
}

void balance_back(double* zr, double* zi, int64_t ld, int n, int low, int igh,
                  const double* scale, int m) {
  if (m == 0) return;
  for (double* p : {zr, zi}) {
    if (p == nullptr) continue;
    if (igh != low) {
      for (int j = 0; j < m; ++j) {
        double* col = p + j * ld;
        for (int i = low; i <= igh; ++i) col[i] *= scale[i];
      }
    }
    for (int j = 0; j < m; ++j) {
      double* col = p + j * ld;
      for (int ii = 0; ii < n; ++ii) {
        int i = ii;
        if (i >= low && i <= igh) continue;
        if (i < low) i = low - 1 - ii;
        const int k = static_cast<int>(scale[i]);
        if (k != i) std::swap(col[i], col[k]);
      }
    }
  }
}

}  // namespace eigen_detail
