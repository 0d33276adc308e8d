#include "matrixkernels/real_lu_factor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tile_update.h"
#include "values/message_keys.h"

namespace matrixlib_detail {
namespace {

constexpr double kEpsilon = 2.220446049250313e-16;  // 2^-52
constexpr int64_t kPanel = 64;                      // columns factored together

// Row scales: 1 / (largest |element|) of each row, gathered column by column.
const char* row_scales(const double* a, int64_t lda, int64_t n, double* scales) {
  std::fill_n(scales, n, 0.0);
  for (int64_t j = 0; j < n; ++j) {
    const double* column = a + j * lda;
    for (int64_t i = 0; i < n; ++i) {
      const double t = std::fabs(column[i]);
      if (t > scales[i]) scales[i] = t;
    }
  }
  for (int64_t i = 0; i < n; ++i) {
    if (scales[i] == 0.0) return keys::SINGULAR_MATRIX;
    scales[i] = 1.0 / scales[i];
  }
  return nullptr;
}

// The row of the largest scaled |element| in column k from row k down; ties go to the last.
int64_t pivot_row(const double* a, int64_t lda, int64_t n, int64_t k, const double* scales) {
  const double* column = a + k * lda;
  int64_t p = k;
  double best = std::fabs(column[k]) * scales[k];
  for (int64_t j = k + 1; j < n; ++j) {
    const double t = std::fabs(column[j]) * scales[j];
    if (t >= best) {
      best = t;
      p = j;
    }
  }
  return p;
}

// One panel [k0, k1) of the factorisation of the n x n plane a.
class Panel {
 public:
  Panel(double* a, int64_t lda, int64_t n, int64_t k0, int64_t k1)
      : a_(a), lda_(lda), n_(n), k0_(k0), k1_(k1) {}

  double& at(int64_t i, int64_t j) const { return a_[i + j * lda_]; }

  // Row k of the columns right of the panel receives the panel's steps before k: a chain of
  // subtractions down each column, four columns at a time.
  void finish_row(int64_t k) const {
    const int64_t steps = k - k0_;
    if (steps == 0) return;
    double l[kPanel];
    for (int64_t s = 0; s < steps; ++s) l[s] = at(k, k0_ + s);
    int64_t j = k1_;
    for (; j + 4 <= n_; j += 4) {
      const double* c0 = a_ + j * lda_ + k0_;
      const double* c1 = c0 + lda_;
      const double* c2 = c1 + lda_;
      const double* c3 = c2 + lda_;
      double x0 = c0[steps], x1 = c1[steps], x2 = c2[steps], x3 = c3[steps];
      for (int64_t s = 0; s < steps; ++s) {
        x0 -= l[s] * c0[s];
        x1 -= l[s] * c1[s];
        x2 -= l[s] * c2[s];
        x3 -= l[s] * c3[s];
      }
      at(k, j) = x0, at(k, j + 1) = x1, at(k, j + 2) = x2, at(k, j + 3) = x3;
    }
    for (; j < n_; ++j) {
      const double* c = a_ + j * lda_ + k0_;
      double x = c[steps];
      for (int64_t s = 0; s < steps; ++s) x -= l[s] * c[s];
      at(k, j) = x;
    }
  }

  // Steps [k0, k) applied to the columns right of the panel, from row `from` down (rows above
  // it have them already): column by column, as the unblocked elimination applies them.
  void apply_steps(int64_t k, int64_t from) const {
    for (int64_t j = k1_; j < n_; ++j) {
      double* target = a_ + j * lda_;
      for (int64_t s = k0_; s < k; ++s) {
        const double x = target[s];
        const double* column = a_ + s * lda_;
        const int64_t first = std::max(s + 1, from);
        subtract_multiple(target + first, column + first, x, n_ - first);
      }
    }
  }

  // The exchanges of steps [k0, k] (pivot rows in `rows`) in the columns outside the panel,
  // column by column.
  void exchange_outside(const int64_t* rows, int64_t k) const {
    for (int64_t j = 0; j < n_; ++j) {
      if (j == k0_) j = k1_;
      if (j >= n_) break;
      double* column = a_ + j * lda_;
      for (int64_t s = k0_; s <= k; ++s) std::swap(column[s], column[rows[s - k0_]]);
    }
  }

  // The rows of U right of the panel (a unit lower triangular solve), then the rest of the
  // matrix less the panel's product in register tiles.
  void update_rest(bool rows_done) const {
    if (k1_ >= n_) return;
    if (!rows_done) {
      for (int64_t j = k1_; j < n_; ++j) {
        double* target = a_ + j * lda_;
        for (int64_t s = k0_; s + 1 < k1_; ++s) {
          const double x = target[s];
          const double* column = a_ + s * lda_;
          subtract_multiple(target + s + 1, column + s + 1, x, k1_ - s - 1);
        }
      }
    }
    subtract_product(&at(k1_, k1_), lda_, &at(k1_, k0_), lda_, &at(k0_, k1_), lda_, n_ - k1_,
                     n_ - k1_, k1_ - k0_);
  }

 private:
  double* a_;
  int64_t lda_;
  int64_t n_;
  int64_t k0_;
  int64_t k1_;
};

// The growth term of step k: the largest |element| of row k - 1 of U from its diagonal on,
// times the largest multiplier below it.
double growth_term(const double* a, int64_t lda, int64_t n, int64_t k, const double* scales,
                   double growth) {
  for (int64_t j = k - 1; j < n; ++j) {
    const double g = std::fabs(a[(k - 1) + j * lda]) * scales[k - 1];
    if (g > growth) growth = g;
  }
  return growth;
}

}  // namespace

const char* factor_real(double* a, int64_t lda, int64_t n, double* scales, double* pivots,
                        double& parity, bool strict) {
  parity = 1.0;
  // scales[i] is row i's scale until step i, then the largest multiplier of column i.
  if (const char* key = row_scales(a, lda, n, scales)) return key;

  double growth = 0.0;
  for (int64_t k0 = 0; k0 < n; k0 += kPanel) {
    const int64_t k1 = std::min(n, k0 + kPanel);
    const Panel panel(a, lda, n, k0, k1);
    // Without the strict test the rows right of the panel wait for the panel's end, and so
    // do the growth terms (computed for their flags only); with it, each row is finished as
    // soon as its pivot is known.
    // Without the strict test the exchanges wait as well, and are made column by column.
    int64_t exchanged[kPanel];
    auto abandon = [&](int64_t k) {
      if (!strict) panel.exchange_outside(exchanged, k);
      panel.apply_steps(k, strict ? k + 1 : k0 + 1);
      if (!strict)
        for (int64_t s = std::max<int64_t>(k0, 1); s < k; ++s)
          growth = growth_term(a, lda, n, s, scales, growth);
      return keys::SINGULAR_MATRIX;
    };
    for (int64_t k = k0; k < k1; ++k) {
      const int64_t p = pivot_row(a, lda, n, k, scales);
      exchanged[k - k0] = p;
      if (p != k) {
        const int64_t from = strict ? 0 : k0;
        const int64_t to = strict ? n : k1;
        for (int64_t j = from; j < to; ++j) std::swap(a[k + j * lda], a[p + j * lda]);
        parity = -parity;
        scales[p] = scales[k];
      }
      if (pivots != nullptr) pivots[k] = static_cast<double>(p);
      if (strict) panel.finish_row(k);
      double* column = a + k * lda;
      const double pivot = column[k];
      if (pivot == 0.0) return abandon(k);

      if (strict && k >= 1) {
        growth = growth_term(a, lda, n, k, scales, growth);
        const double tiny = growth * kEpsilon;
        for (int64_t j = 1; j <= k; ++j)
          if (std::fabs(a[j + j * lda]) < tiny) return abandon(k);
      }

      double largest = 1.0;
      for (int64_t i = k + 1; i < n; ++i) {
        column[i] /= pivot;
        const double t = std::fabs(column[i]);
        if (t > largest) largest = t;
      }
      scales[k] = largest;
      // The panel's own columns right of k: a(i, j) -= l(i, k) u(k, j) down each column.
      for (int64_t j = k + 1; j < k1; ++j) {
        double* target = a + j * lda;
        const double u = target[k];
        subtract_multiple(target + k + 1, column + k + 1, u, n - k - 1);
      }
    }
    if (!strict) panel.exchange_outside(exchanged, k1 - 1);
    panel.update_rest(strict);
    if (!strict)
      for (int64_t s = std::max<int64_t>(k0, 1); s < k1; ++s)
        growth = growth_term(a, lda, n, s, scales, growth);
  }
  return nullptr;
}

}  // namespace matrixlib_detail
