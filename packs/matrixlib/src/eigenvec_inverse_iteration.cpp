// Inverse iteration on the shifted matrix: the generator and the iteration itself.
#include "eigenvec_inverse_iteration.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <new>

#include "matrixkernels/complex_lu_factor.h"
#include "valuehelpers/structured_exceptions.h"

namespace {

// Added to the real diagonal of the shifted matrix, so an exact eigenvalue never gives an
// exactly singular factorisation.
constexpr double SHIFT_OFFSET = 1e-12;
// Stands for an exactly zero pivot.
constexpr double TINY_PIVOT = 1e-20;
// Pivot rows are stored 0-based.
constexpr int kPivotBase = 0;
// A start vector is accepted when one solve grows it at least this much.
constexpr double ACCEPTED_GROWTH = 100.0;
constexpr int START_ATTEMPTS = 5;
constexpr int REFINEMENT_SOLVES = 10;
// The squared distance between successive unit iterates that ends the refinement.
constexpr double CONVERGED = 1e-30;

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

int inverse_iteration(double* re, double* im, double zr, double zi, int n, double* xr,
                      double* xi) {
  const size_t count = static_cast<size_t>(n);
  std::unique_ptr<double[]> pivots(new (std::nothrow) double[count]);
  std::unique_ptr<double[]> scales(new (std::nothrow) double[count]);
  std::unique_ptr<double[]> previous(new (std::nothrow) double[2 * count]);
  if (!pivots || !scales || !previous) return EIGENVEC_OUT_OF_MEMORY;

  for (int i = 0; i < n; ++i) {
    const size_t d = static_cast<size_t>(i) * (count + 1);
    re[d] = (re[d] - zr) + SHIFT_OFFSET;
    im[d] = im[d] - zi;
  }
  matrixlib_detail::ComplexLuRules rules;
  rules.ties_to_last = true;
  rules.zero_pivot = TINY_PIVOT;
  rules.pivot_base = kPivotBase;
  double parity = 1;
  try {
    if (matrixlib_detail::factor_complex(re, im, n, n, scales.get(), pivots.get(), parity, rules))
      return EIGENVEC_SINGULAR;
  } catch (const SE_FPE_Exception&) {
    return EIGENVEC_NOT_CONVERGING;  // a modulus beyond the double range
  }
  auto solve = [&] {
    return matrixlib_detail::solve_factored_complex(re, im, n, n, pivots.get(), kPivotBase, xr,
                                                    xi) == nullptr;
  };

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
    if (!solve()) return EIGENVEC_NOT_CONVERGING;
    growth = std::sqrt(squared_norm(xr, xi, n));
    accepted = growth >= ACCEPTED_GROWTH;
  }
  if (!accepted) return EIGENVEC_NOT_CONVERGING;
  scale(xr, xi, n, 1 / growth);

  double* pr = previous.get();
  double* pi = pr + count;
  for (int round = 0; round < REFINEMENT_SOLVES; ++round) {
    for (int i = 0; i < n; ++i) {
      pr[i] = xr[i];
      pi[i] = xi[i];
    }
    if (!solve()) return EIGENVEC_NOT_CONVERGING;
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
