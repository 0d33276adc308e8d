#include "lu_kernels.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "back_substitution.h"
#include "valuehelpers/complex_magnitude.h"
#include "valuehelpers/structured_exceptions.h"
#include "values/message_keys.h"

namespace matrixlib_detail {

double modulus(double re, double im) { return complex_magnitude(scalar_val{re, im}); }

bool pivots_in_range(const double* pivots, int64_t n, int base) {
  const double low = base;
  const double high = static_cast<double>(base + n - 1);
  for (int64_t k = 0; k < n; ++k) {
    const double p = pivots[k];
    if (!(p >= low && p <= high) || p != std::floor(p)) return false;
  }
  return true;
}

void apply_row_exchanges(const double* pivots, int64_t n, int base, double* b) {
  for (int64_t k = 0; k < n; ++k) std::swap(b[k], b[static_cast<int64_t>(pivots[k]) - base]);
}

// Column j of L is applied to the rows below j as soon as x(j) is known. For each row i the
// products are still subtracted in the order j = f, f + 1, ..., i - 1 of the row recurrence
// sum(i) = b(i) - sum over j < i of l(i, j) x(j), so every rounding is the same.
void forward_unit_lower(const double* a, int64_t lda, int64_t n, double* b) {
  int64_t first = 0;
  while (first < n && b[first] == 0) ++first;
  for (int64_t j = first; j < n; ++j) {
    const double x = b[j];
    const double* column = a + j * lda;
    for (int64_t i = j + 1; i < n; ++i) b[i] -= column[i] * x;
  }
}

void forward_unit_lower(const double* ar, const double* ai, int64_t lda, int64_t n, double* br,
                        double* bi) {
  int64_t first = 0;
  while (first < n && br[first] == 0 && bi[first] == 0) ++first;
  for (int64_t j = first; j < n; ++j) {
    const double xr = br[j];
    const double xi = bi[j];
    const double* cr = ar + j * lda;
    const double* ci = ai + j * lda;
    for (int64_t i = j + 1; i < n; ++i) {
      br[i] -= cr[i] * xr - ci[i] * xi;
      bi[i] -= cr[i] * xi + ci[i] * xr;
    }
  }
}

void back_upper(const double* a, int64_t lda, int64_t n, double* b) {
  for (int64_t i = n - 1; i >= 0; --i) {
    double sum = b[i];
    for (int64_t j = i + 1; j < n; ++j) sum -= a[i + j * lda] * b[j];
    b[i] = sum / a[i + i * lda];
  }
}

const char* back_upper(const double* ar, const double* ai, int64_t lda, int64_t n, double* br,
                       double* bi) {
  for (int64_t i = n - 1; i >= 0; --i) {
    const double dr = ar[i + i * lda];
    const double di = ai[i + i * lda];
    if (dr == 0 && di == 0) return keys::SINGULAR_MATRIX;
    double sr = br[i];
    double si = bi[i];
    for (int64_t j = i + 1; j < n; ++j) {
      const double ur = ar[i + j * lda];
      const double ui = ai[i + j * lda];
      sr -= ur * br[j] - ui * bi[j];
      si -= ur * bi[j] + ui * br[j];
    }
    const auto q = SmithDivisor(dr, di).divide(sr, si);
    br[i] = q.re;
    bi[i] = q.im;
  }
  return nullptr;
}

// In register blocks of columns when there is memory for a copy of U; otherwise row i of all
// right-hand sides at once: for each column the subtractions come in the order
// j = i + 1, ..., n - 1, as in back_upper, and the inner loop runs along a contiguous row.
void back_upper_rows(const double* a, int64_t lda, int64_t n, double* w, int64_t m) {
  if (back_substitute_rows(a, lda, n, w, m)) return;
  for (int64_t i = n - 1; i >= 0; --i) {
    double* row = w + i * m;
    for (int64_t j = i + 1; j < n; ++j) {
      const double u = a[i + j * lda];
      const double* solved = w + j * m;
      for (int64_t c = 0; c < m; ++c) row[c] -= u * solved[c];
    }
    const double d = a[i + i * lda];
    for (int64_t c = 0; c < m; ++c) row[c] /= d;
  }
}

}  // namespace matrixlib_detail
