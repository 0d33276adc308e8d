// regress: a full polynomial of total degree k in the columns of Mx fitted to vy by the
// singular value decomposition solver; the monomial order of its coefficient vector.
#include <cmath>
#include <utility>
#include <vector>

#include "statistical/fitting.h"
#include "statistical/regression.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/element_access.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

constexpr int REFINEMENTS = 3;  // steps of the augmented-system refinement

// What the basis callback reads: the data matrix, the exponent table and the power of two
// that scales each monomial's column (empty: unscaled).
struct RegressionBasis {
  const aMatrix* Mx;
  std::vector<std::vector<int>> exponents;
  std::vector<double> scale;
};

// The T monomials at data point number x (1-based row of Mx).
aError* regress_basis(XfnCallContext*, void* argument, double x, double* afunc, int T) {
  const auto* b = static_cast<const RegressionBasis*>(argument);
  const int64_t row = static_cast<int64_t>(std::floor(x + 0.5)) - 1;
  const int m = b->Mx->cols();
  for (int j = 1; j <= T; ++j) {
    double product = 1;
    for (int i = 0; i < m; ++i) product *= std::pow(real_at(b->Mx, row, i), b->exponents[j - 1][i]);
    afunc[j] = b->scale.empty() ? product : product * b->scale[j - 1];
  }
  return nullptr;
}

// Powers of two that bring each monomial's largest magnitude over the data into [1/2, 1):
// the columns of a polynomial basis differ by many orders of magnitude, and unscaled they
// make the decomposition cut off the small singular values with all their digits. Powers of
// two change no digit of the data, and the cut-off stays relative to the scaled matrix.
std::vector<double> column_scales(XfnCallContext* ctx, RegressionBasis& basis, int n, int T) {
  std::vector<double> largest(T, 0.0), afunc(T + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    regress_basis(ctx, &basis, i, afunc.data(), T);
    for (int j = 1; j <= T; ++j) largest[j - 1] = std::fmax(largest[j - 1], std::fabs(afunc[j]));
  }
  std::vector<double> scale(T, 1.0);
  for (int j = 0; j < T; ++j) {
    if (!(largest[j] > 0) || !std::isfinite(largest[j])) continue;
    int exponent = 0;
    std::frexp(largest[j], &exponent);
    scale[j] = std::ldexp(1.0, -exponent);
    if (scale[j] == 0 || !std::isfinite(scale[j])) scale[j] = 1;
  }
  return scale;
}

// Least squares of full column rank by Householder QR in extended precision, refined on the
// augmented system [I A; A' 0] [r; x] = [b; 0] (Bjorck): each step takes out the error that
// the conditioning leaves, also where the residual is large. A is n x T by columns.
class QrLeastSquares {
 public:
  using ld = long double;
  QrLeastSquares(std::vector<ld> a, int n, int T) : a_(std::move(a)), qr_(a_), n_(n), t_(T), beta_(T) {}

  // False when a column has no part left to reflect (rank below T) or the user stops the
  // calculation (*stopped set).
  bool factor(XfnCallContext* ctx, bool* stopped) {
    for (int k = 0; k < t_; ++k) {
      if (stop_requested(ctx)) {
        *stopped = true;
        return false;
      }
      ld norm = 0;
      for (int i = k; i < n_; ++i) norm += at(qr_, i, k) * at(qr_, i, k);
      norm = std::sqrt(norm);
      if (norm == 0) return false;
      const ld alpha = at(qr_, k, k) > 0 ? -norm : norm;
      at(qr_, k, k) -= alpha;  // the Householder vector v = column - alpha e_k
      beta_[k] = 1 / (-alpha * at(qr_, k, k));  // 2 / v'v
      for (int j = k + 1; j < t_; ++j) {
        ld s = 0;
        for (int i = k; i < n_; ++i) s += at(qr_, i, k) * at(qr_, i, j);
        s *= beta_[k];
        for (int i = k; i < n_; ++i) at(qr_, i, j) -= s * at(qr_, i, k);
      }
      diagonal_.push_back(alpha);
    }
    return true;
  }

  // x from b, with `steps` refinements.
  std::vector<double> solve(const std::vector<double>& b, int steps) const {
    std::vector<ld> x(t_, 0), r(n_, 0), f(b.begin(), b.end()), g(t_, 0);
    // The plain solution: x = R^-1 (Q'b)_1..T, r = Q [0; (Q'b)_T+1..n].
    correct(f, g, x, r);
    for (int step = 0; step < steps; ++step) {
      for (int i = 0; i < n_; ++i) {
        ld s = b[i] - r[i];
        for (int j = 0; j < t_; ++j) s -= at(a_, i, j) * x[j];
        f[i] = s;
      }
      for (int j = 0; j < t_; ++j) {
        ld s = 0;
        for (int i = 0; i < n_; ++i) s -= at(a_, i, j) * r[i];
        g[j] = s;
      }
      correct(f, g, x, r);
    }
    return std::vector<double>(x.begin(), x.end());
  }

 private:
  ld& at(std::vector<ld>& m, int i, int j) { return m[static_cast<size_t>(j) * n_ + i]; }
  ld at(const std::vector<ld>& m, int i, int j) const { return m[static_cast<size_t>(j) * n_ + i]; }

  // Q' v in place (reflections 1..T), or Q v (T..1).
  void reflect(std::vector<ld>& v, bool transpose) const {
    for (int q = 0; q < t_; ++q) {
      const int k = transpose ? q : t_ - 1 - q;
      ld s = 0;
      for (int i = k; i < n_; ++i) s += at(qr_, i, k) * v[i];
      s *= beta_[k];
      for (int i = k; i < n_; ++i) v[i] -= s * at(qr_, i, k);
    }
  }
  ld r_at(int i, int j) const { return i == j ? diagonal_[i] : at(qr_, i, j); }

  // The correction of the augmented system for the right sides f (n) and g (T): R' h = g,
  // d = Q' f, dx = R^-1 (d_1..T - h), dr = Q [h; d_T+1..n]; added to x and r.
  void correct(std::vector<ld> f, const std::vector<ld>& g, std::vector<ld>& x, std::vector<ld>& r) const {
    std::vector<ld> h(t_, 0);
    for (int i = 0; i < t_; ++i) {
      ld s = g[i];
      for (int k = 0; k < i; ++k) s -= r_at(k, i) * h[k];
      h[i] = s / r_at(i, i);
    }
    reflect(f, true);
    std::vector<ld> dx(t_, 0);
    for (int i = t_ - 1; i >= 0; --i) {
      ld s = f[i] - h[i];
      for (int k = i + 1; k < t_; ++k) s -= r_at(i, k) * dx[k];
      dx[i] = s / r_at(i, i);
    }
    for (int i = 0; i < t_; ++i) f[i] = h[i];
    reflect(f, false);
    for (int j = 0; j < t_; ++j) x[j] += dx[j];
    for (int i = 0; i < n_; ++i) r[i] += f[i];
  }

  std::vector<ld> a_, qr_;
  int n_, t_;
  std::vector<ld> beta_, diagonal_;
};

void fill_exponents(std::vector<std::vector<int>>& rows, size_t first, int m, int k) {
  // Rows first .. first + C(m + k, k) - 1 hold the order of (m, k) over variables 0 .. m-1.
  if (m == 1) {
    for (int e = 0; e <= k; ++e) rows[first + e][0] = e;
    return;
  }
  if (k == 1) {
    for (int i = 0; i < m; ++i) rows[first + i][i] = 1;
    return;  // the last row, the constant, stays all zero
  }
  const size_t head = static_cast<size_t>(monomial_count(m, k - 1));
  fill_exponents(rows, first, m, k - 1);
  for (size_t r = first; r < first + head; ++r) rows[r][m - 1] += 1;
  fill_exponents(rows, first + head, m - 1, k);
}

}  // namespace

double monomial_count_double(int m, double k) {
  if (k == 0) return 1;
  if (m == 1) return k + 1;
  if (k == 1) return m + 1;
  // (m + k) / m * C(m + k - 1, k), rounded to the nearest integer.
  return std::floor((m + k) / m * monomial_count_double(m - 1, k) + 0.5);
}

int monomial_count(int m, int k) { return static_cast<int>(monomial_count_double(m, k)); }

std::vector<std::vector<int>> monomial_exponents(int m, int k) {
  std::vector<std::vector<int>> rows(monomial_count(m, k), std::vector<int>(m, 0));
  fill_exponents(rows, 0, m, k);
  return rows;
}

}  // namespace statistical

using namespace statistical;

Anyval* regress(XfnCallContext* ctx, Anyval* Mx, Anyval* vy, Anyval* k) {
  return entry(ctx, [&]() -> Anyval* {
    if (kind_of(Mx) != Mat) return value_of(mkError(ctx, keys::MUST_BE_ARRAY, 1, 0));
    if (kind_of(vy) != Mat) return value_of(mkError(ctx, keys::MUST_BE_ARRAY, 2, 0));
    if (kind_of(k) != Num) return value_of(mkError(ctx, keys::NON_SCALAR_VALUE, 3, 0));
    aMatrix* X = as<aMatrix>(Mx);
    aMatrix* Y = as<aMatrix>(vy);
    if (!is_real_matrix(X)) return value_of(mkError(ctx, keys::MUST_BE_REAL, 1, 0));
    if (!is_real_matrix(Y)) return value_of(mkError(ctx, keys::MUST_BE_REAL, 2, 0));
    if (Y->cols() != 1) return value_of(mkError(ctx, keys::MUST_BE_VECTOR, 2, 0));
    if (nonint(as<aComplex>(k)->data.rp) == 1) return value_of(mkError(ctx, keys::MUST_BE_INTEGER, 3, 0));
    const double kd = std::trunc(as<aComplex>(k)->data.rp);
    const int n = X->rows();
    if (Y->rows() != n) return value_of(mkError(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS, 2, 0));
    if (kd < 1) return value_of(mkError(ctx, keys::MUST_BE_POSITIVE, 3, 0));
    const int m = X->cols();
    // Counted in doubles: a huge degree has more monomials than any int.
    if (!(monomial_count_double(m, kd) <= n))
      return value_of(mkError(ctx, keys::MORE_POINTS_THAN_PARAMETERS, 2, 0));
    const int degree = static_cast<int>(kd);
    const int T = monomial_count(m, degree);
    RegressionBasis basis{X, monomial_exponents(m, degree), {}};
    basis.scale = column_scales(ctx, basis, n, T);
    std::vector<double> x(n + 1), y(n + 1), sig(n + 1, 1.0), a(T + 1, 0.0), w(T + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
      x[i] = i;
      y[i] = real_at(Y, i - 1);
    }
    Matrix1 u(n, T), v(T, T);
    double chisq = 0;
    if (aError* e = svd_fit(ctx, &basis, x.data(), y.data(), sig.data(), n, a.data(), T, u.rows(),
                            v.rows(), w.data(), &chisq, regress_basis))
      return value_of(e);
    // Full rank (no singular value cut off): the coefficients again by the refined QR
    // solution, which keeps the digits that the conditioning of a polynomial basis costs the
    // decomposition in double precision.
    bool full_rank = true;
    for (int j = 1; j <= T; ++j) full_rank = full_rank && w[j] != 0;
    if (full_rank) {
      std::vector<long double> columns(static_cast<size_t>(n) * T);
      std::vector<double> afunc(T + 1, 0.0), b(y.begin() + 1, y.end());
      for (int i = 1; i <= n; ++i) {
        regress_basis(ctx, &basis, i, afunc.data(), T);
        for (int j = 1; j <= T; ++j) columns[static_cast<size_t>(j - 1) * n + (i - 1)] = afunc[j];
      }
      QrLeastSquares qr(std::move(columns), n, T);
      bool stopped = false;
      const bool factored = qr.factor(ctx, &stopped);
      if (stopped) return value_of(mkError(ctx, keys::INTERRUPTED, 0, 0));
      if (factored) {
        const std::vector<double> refined = qr.solve(b, REFINEMENTS);
        for (int j = 1; j <= T; ++j) a[j] = refined[j - 1];
      }
    }
    aMatrix* result = new_real_matrix(ctx, T + 3);
    result->data.rvp[0] = 3;
    result->data.rvp[1] = 3;
    result->data.rvp[2] = degree;
    for (int j = 1; j <= T; ++j) result->data.rvp[j + 2] = a[j] * basis.scale[j - 1];
    return value_of(result);
  });
}
