// Inverse iteration on the shifted matrix: the generator, the complex LU on column arrays and
// its substitution, and the iteration itself.
#include "eigenvec_inverse_iteration.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <new>
#include <utility>

#include "values/embedded.h"

namespace {

// Added to the real diagonal of the shifted matrix, so an exact eigenvalue never gives an
// exactly singular factorisation.
constexpr double SHIFT_OFFSET = 1e-12;
// Stands for an exactly zero pivot.
constexpr double TINY_PIVOT = 1e-20;
// A start vector is accepted when one solve grows it at least this much.
constexpr double ACCEPTED_GROWTH = 100.0;
constexpr int START_ATTEMPTS = 5;
constexpr int REFINEMENT_SOLVES = 10;
// The squared distance between successive unit iterates that ends the refinement.
constexpr double CONVERGED = 1e-30;

// The element pattern of an embedded reference, the null one included.
bool has_embedded_pattern(double x) {
  return is_embedded(x) ||
         std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(make_embedded(nullptr));
}

double squared_norm(const double* xr, const double* xi, int n) {
  double s = 0;
  for (int i = 0; i < n; ++i) s += xr[i] * xr[i] + xi[i] * xi[i];
  return s;
}

void scale(double* xr, double* xi, int n, double f) {
  for (int i = 0; i < n; ++i) {
    xr[i] *= f;
    xi[i] *= f;
  }
}

}  // namespace

double lcg_uniform(ts::MsvcRand& generator) {
  const int h = generator.next();
  const int l = generator.next();
  return static_cast<double>((h * 32768 + l) * 2) * 0x1p-31;
}

double safe_ratio(double p, double q) {
  if (p == 0 || has_embedded_pattern(p) || has_embedded_pattern(q)) return 0;
  return p / q;
}

namespace eigenvec_detail {

ts::ComplexQuotient<double> safe_quotient(double a, double b, double x, double c) {
  return ts::smith_quotient(a, b, x, c, safe_ratio);
}

bool ColumnArrays::allocate(int n) {
  const size_t count = static_cast<size_t>(n);
  block_.reset(new (std::nothrow) double[count * count]());
  columns_.reset(new (std::nothrow) double*[count]);
  if ((count > 0 && !block_) || !columns_) return false;
  for (size_t j = 0; j < count; ++j) columns_[j] = block_.get() + j * count;
  return true;
}

}  // namespace eigenvec_detail

using eigenvec_detail::ColumnArrays;
using eigenvec_detail::safe_quotient;

int clu_columns(double** re, double** im, int n, int* pivots, double& parity) {
  std::unique_ptr<double[]> row_scale(new (std::nothrow) double[static_cast<size_t>(n)]());
  if (!row_scale) return EIGENVEC_OUT_OF_MEMORY;
  parity = 1;

  // Largest modulus of each row, gathered column by column.
  for (int j = 0; j < n; ++j) {
    const double* rj = re[j];
    const double* ij = im[j];
    for (int i = 0; i < n; ++i) {
      const double m = std::sqrt(rj[i] * rj[i] + ij[i] * ij[i]);
      if (m > row_scale[i]) row_scale[i] = m;
    }
  }
  for (int i = 0; i < n; ++i) {
    if (row_scale[i] == 0) return EIGENVEC_SINGULAR;
    row_scale[i] = 1 / row_scale[i];
  }

  for (int j = 0; j < n; ++j) {
    double* rj = re[j];
    double* ij = im[j];
    // Crout's sums for column j, applied one finished row k at a time: every element receives
    // the same subtractions in the same order as the row-wise form.
    for (int k = 0; k < j; ++k) {
      const double ur = rj[k];
      const double ui = ij[k];
      const double* rk = re[k];
      const double* ik = im[k];
      for (int i = k + 1; i < n; ++i) {
        rj[i] -= rk[i] * ur - ik[i] * ui;
        ij[i] -= rk[i] * ui + ik[i] * ur;
      }
    }
    double best = 0;
    int pivot = j;
    for (int i = j; i < n; ++i) {
      const double candidate = row_scale[i] * std::sqrt(rj[i] * rj[i] + ij[i] * ij[i]);
      if (candidate >= best) {
        best = candidate;
        pivot = i;
      }
    }
    if (pivot != j) {
      for (int c = 0; c < n; ++c) {
        std::swap(re[c][pivot], re[c][j]);
        std::swap(im[c][pivot], im[c][j]);
      }
      parity = -parity;
      row_scale[pivot] = row_scale[j];
    }
    pivots[j] = pivot;
    if (rj[j] == 0 && ij[j] == 0) rj[j] = TINY_PIVOT;
    if (j != n - 1) {
      const auto [dr, di] = safe_quotient(1, 0, rj[j], ij[j]);
      for (int i = j + 1; i < n; ++i) {
        const double r = rj[i];
        rj[i] = r * dr - ij[i] * di;
        ij[i] = r * di + ij[i] * dr;
      }
    }
  }
  return EIGENVEC_OK;
}

int cluback_columns(double* const* re, double* const* im, int n, const int* pivots, double* br,
                    double* bi) {
  for (int i = 0; i < n; ++i) {
    const int p = pivots[i];
    std::swap(br[p], br[i]);
    std::swap(bi[p], bi[i]);
  }
  // Forward substitution with the unit lower factor, column by column from the first non-zero
  // element (the leading zero rows contribute nothing).
  int first = 0;
  while (first < n && br[first] == 0 && bi[first] == 0) ++first;
  for (int k = first; k < n; ++k) {
    const double ur = br[k];
    const double ui = bi[k];
    const double* rk = re[k];
    const double* ik = im[k];
    for (int i = k + 1; i < n; ++i) {
      br[i] -= rk[i] * ur - ik[i] * ui;
      bi[i] -= rk[i] * ui + ik[i] * ur;
    }
  }
  // Back substitution, each row's sum taken in column order.
  for (int i = n - 1; i >= 0; --i) {
    const double dr = re[i][i];
    const double di = im[i][i];
    if (dr == 0 && di == 0) return EIGENVEC_NOT_CONVERGING;
    double sr = br[i];
    double si = bi[i];
    for (int j = i + 1; j < n; ++j) {
      const double ar = re[j][i];
      const double ai = im[j][i];
      sr -= ar * br[j] - ai * bi[j];
      si -= ar * bi[j] + ai * br[j];
    }
    const auto q = safe_quotient(sr, si, dr, di);
    br[i] = q.re;
    bi[i] = q.im;
  }
  return EIGENVEC_OK;
}

int inverse_iteration(double** re, double** im, double zr, double zi, int n, double* xr,
                      double* xi) {
  ColumnArrays zero_re;
  ColumnArrays zero_im;
  if (re == nullptr) {
    if (!zero_re.allocate(n)) return EIGENVEC_OUT_OF_MEMORY;
    re = zero_re.columns();
  }
  if (im == nullptr) {
    if (!zero_im.allocate(n)) return EIGENVEC_OUT_OF_MEMORY;
    im = zero_im.columns();
  }
  const size_t count = static_cast<size_t>(n);
  std::unique_ptr<int[]> pivots(new (std::nothrow) int[count]);
  std::unique_ptr<double[]> previous(new (std::nothrow) double[2 * count]);
  if (!pivots || !previous) return EIGENVEC_OUT_OF_MEMORY;

  for (int i = 0; i < n; ++i) {
    re[i][i] = (re[i][i] - zr) + SHIFT_OFFSET;
    im[i][i] = im[i][i] - zi;
  }
  double parity = 1;
  const int factored = clu_columns(re, im, n, pivots.get(), parity);
  if (factored != EIGENVEC_OK) return factored;

  // Start vectors from the generator, restarted for every call.
  ts::MsvcRand generator;
  double growth = 0;
  bool accepted = false;
  for (int attempt = 0; attempt < START_ATTEMPTS && !accepted; ++attempt) {
    for (int i = 0; i < n; ++i) {
      xr[i] = lcg_uniform(generator);
      xi[i] = 0;
    }
    const double s = squared_norm(xr, xi, n);
    if (s == 0) return EIGENVEC_SINGULAR;
    scale(xr, xi, n, 1 / std::sqrt(s));
    if (cluback_columns(re, im, n, pivots.get(), xr, xi) != EIGENVEC_OK)
      return EIGENVEC_NOT_CONVERGING;
    growth = std::sqrt(squared_norm(xr, xi, n));
    accepted = growth >= ACCEPTED_GROWTH;
  }
  if (!accepted) return EIGENVEC_NOT_CONVERGING;
  scale(xr, xi, n, 1 / growth);

  double* pr = previous.get();
  double* pi = pr + count;
  for (int solve = 0; solve < REFINEMENT_SOLVES; ++solve) {
    for (int i = 0; i < n; ++i) {
      pr[i] = xr[i];
      pi[i] = xi[i];
    }
    if (cluback_columns(re, im, n, pivots.get(), xr, xi) != EIGENVEC_OK)
      return EIGENVEC_NOT_CONVERGING;
    const double s = squared_norm(xr, xi, n);
    scale(xr, xi, n, s == 0 ? 1.0 : 1 / std::sqrt(s));
    double change = 0;
    for (int i = 0; i < n; ++i) {
      const double dr = pr[i] - xr[i];
      const double di = pi[i] - xi[i];
      change += dr * dr + di * di;
    }
    if (change <= CONVERGED) break;
  }
  return EIGENVEC_OK;
}
