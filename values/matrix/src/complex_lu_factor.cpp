#include "matrixkernels/complex_lu_factor.h"

#include <algorithm>
#include <utility>

#include "complex_tile_update.h"
#include "fault_watch.h"
#include "lu_kernels.h"
#include "values/message_keys.h"

namespace matrixlib_detail {
namespace {

constexpr int64_t kPanel = 32;  // columns factored together

class ComplexFactor {
 public:
  ComplexFactor(double* re, double* im, int64_t lda, int64_t n, double* scales,
                const ComplexLuRules& rules)
      : re_(re), im_(im), lda_(lda), n_(n), scales_(scales), rules_(rules) {}

  // 1 / (largest modulus) of every row.
  const char* row_scales() const {
    if (rules_.scales_by_row) {
      for (int64_t i = 0; i < n_; ++i) {
        double big = 0.0;
        for (int64_t j = 0; j < n_; ++j) raise_to(big, modulus(re(i, j), im(i, j)));
        if (big == 0.0) return keys::SINGULAR_MATRIX;
        scales_[i] = 1.0 / big;
        check();
      }
      return nullptr;
    }
    std::fill_n(scales_, n_, 0.0);
    for (int64_t j = 0; j < n_; ++j)
      for (int64_t i = 0; i < n_; ++i) raise_to(scales_[i], modulus(re(i, j), im(i, j)));
    for (int64_t i = 0; i < n_; ++i) {
      if (scales_[i] == 0.0) return keys::SINGULAR_MATRIX;
      scales_[i] = 1.0 / scales_[i];
    }
    check();
    return nullptr;
  }

  int64_t pivot_row(int64_t k) const {
    double best = rules_.ties_to_last ? 0.0 : -1.0;
    int64_t p = k;
    for (int64_t i = k; i < n_; ++i) {
      const double t = modulus(re(i, k), im(i, k)) * scales_[i];
      if (rules_.ties_to_last ? t >= best : t > best) {
        best = t;
        p = i;
      }
    }
    return p;
  }

  // Rows k and p of the columns [from, to).
  void exchange(int64_t k, int64_t p, int64_t from, int64_t to) const {
    for (int64_t j = from; j < to; ++j) {
      std::swap(re(k, j), re(p, j));
      std::swap(im(k, j), im(p, j));
    }
  }

  // Step k within the panel ending at k1: the multipliers, then the panel's columns right of k.
  void eliminate(int64_t k, int64_t k1) const {
    const SmithDivisor pivot(re(k, k), im(k, k));
    double* lr = &re(0, k);
    double* li = &im(0, k);
    for (int64_t i = k + 1; i < n_; ++i) {
      const auto q = pivot.divide(lr[i], li[i]);
      lr[i] = q.re;
      li[i] = q.im;
    }
    for (int64_t j = k + 1; j < k1; ++j)
      subtract_complex_multiple(&re(k + 1, j), &im(k + 1, j), lr + k + 1, li + k + 1, re(k, j),
                                im(k, j), n_ - k - 1);
  }

  // The exchanges of steps [k0, k] (pivot rows in `rows`) in the columns outside [k0, k1).
  void exchange_outside(const int64_t* rows, int64_t k0, int64_t k1, int64_t k) const {
    for (int64_t j = 0; j < n_; ++j) {
      if (j == k0) j = k1;
      if (j >= n_) break;
      for (int64_t s = k0; s <= k; ++s) exchange(s, rows[s - k0], j, j + 1);
    }
  }

  // Steps [k0, k) on the columns from k1 on, column by column: the pending part of the
  // elimination when it stops at step k.
  void apply_steps(int64_t k0, int64_t k1, int64_t k) const {
    for (int64_t j = k1; j < n_; ++j)
      for (int64_t s = k0; s < k; ++s)
        subtract_complex_multiple(&re(s + 1, j), &im(s + 1, j), &re(s + 1, s), &im(s + 1, s),
                                  re(s, j), im(s, j), n_ - s - 1);
  }

  // The rows of U right of the panel [k0, k1), then the rest of the matrix less the panel's
  // product.
  void update_rest(int64_t k0, int64_t k1) const {
    if (k1 >= n_) return;
    for (int64_t j = k1; j < n_; ++j)
      for (int64_t s = k0; s + 1 < k1; ++s)
        subtract_complex_multiple(&re(s + 1, j), &im(s + 1, j), &re(s + 1, s), &im(s + 1, s),
                                  re(s, j), im(s, j), k1 - s - 1);
    subtract_complex_product(&re(k1, k1), &im(k1, k1), lda_, &re(k1, k0), &im(k1, k0), lda_,
                             &re(k0, k1), &im(k0, k1), lda_, n_ - k1, n_ - k1, k1 - k0);
  }

  void check() const {
    if (rules_.faults != nullptr) rules_.faults->check();
  }

  double& re(int64_t i, int64_t j) const { return re_[i + j * lda_]; }
  double& im(int64_t i, int64_t j) const { return im_[i + j * lda_]; }

 private:
  // A NaN modulus is passed over.
  static void raise_to(double& big, double t) {
    if (t > big) big = t;
  }

  double* re_;
  double* im_;
  int64_t lda_;
  int64_t n_;
  double* scales_;
  const ComplexLuRules& rules_;
};

}  // namespace

const char* factor_complex(double* re, double* im, int64_t lda, int64_t n, double* scales,
                           double* pivots, double& parity, const ComplexLuRules& rules) {
  parity = 1.0;
  const ComplexFactor f(re, im, lda, n, scales, rules);
  if (const char* key = f.row_scales()) return key;

  for (int64_t k0 = 0; k0 < n; k0 += kPanel) {
    const int64_t k1 = std::min(n, k0 + kPanel);
    // The exchanges outside the panel wait for its end (or its failure) and are made column
    // by column.
    int64_t exchanged[kPanel];
    for (int64_t k = k0; k < k1; ++k) {
      const int64_t p = f.pivot_row(k);
      f.check();
      exchanged[k - k0] = p;
      if (p != k) {
        f.exchange(k, p, k0, k1);
        parity = -parity;
        scales[p] = scales[k];
      }
      if (pivots != nullptr) pivots[k] = static_cast<double>(p + rules.pivot_base);
      if (f.re(k, k) == 0 && f.im(k, k) == 0) {
        if (rules.zero_pivot == 0) {
          f.exchange_outside(exchanged, k0, k1, k);
          f.apply_steps(k0, k1, k);
          f.check();
          return keys::SINGULAR_MATRIX;
        }
        f.re(k, k) = rules.zero_pivot;
      }
      f.eliminate(k, k1);
      f.check();
    }
    f.exchange_outside(exchanged, k0, k1, k1 - 1);
    f.update_rest(k0, k1);
    f.check();
  }
  return nullptr;
}

}  // namespace matrixlib_detail
