// regress: a full polynomial of total degree k in the columns of Mx fitted to vy by the
// singular value decomposition solver; the monomial order of its coefficient vector.
#include <cmath>
#include <vector>

#include "statistical/fitting.h"
#include "statistical/regression.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/element_access.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

// What the basis callback reads: the data matrix and the exponent table.
struct RegressionBasis {
  const aMatrix* Mx;
  std::vector<std::vector<int>> exponents;
};

// The T monomials at data point number x (1-based row of Mx).
aError* regress_basis(XfnCallContext*, void* argument, double x, double* afunc, int T) {
  const auto* b = static_cast<const RegressionBasis*>(argument);
  const int64_t row = static_cast<int64_t>(std::floor(x + 0.5)) - 1;
  const int m = b->Mx->cols();
  for (int j = 1; j <= T; ++j) {
    double product = 1;
    for (int i = 0; i < m; ++i) product *= std::pow(real_at(b->Mx, row, i), b->exponents[j - 1][i]);
    afunc[j] = product;
  }
  return nullptr;
}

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
    RegressionBasis basis{X, monomial_exponents(m, degree)};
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
    aMatrix* result = new_real_matrix(ctx, T + 3);
    result->data.rvp[0] = 3;
    result->data.rvp[1] = 3;
    result->data.rvp[2] = degree;
    for (int j = 1; j <= T; ++j) result->data.rvp[j + 2] = a[j];
    return value_of(result);
  });
}
