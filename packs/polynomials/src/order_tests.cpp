// Orders are used at the nearest whole number, floor(n + 0.1), once they pass their test:
// an order a little below a whole number is that number, never the one below it.
#include "order_tests.h"

#include <cmath>
#include <cstdint>

#include "recurrences.h"
#include "valuehelpers/nan_operands.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valueops/constructors.h"

namespace polynomials {

namespace {

constexpr double kIntMax = 2147483647.0;

int64_t nearest_order(double n) { return static_cast<int64_t>(std::floor(n + 0.1)); }

void set_real(scalar_val& out, ld v) { out = {static_cast<double>(v), 0}; }

// Tcheb and Ucheb: whole by nonint; orders outside the 32-bit range are refused as not
// non-negative (a 32-bit order would keep only their low bits).
int64_t chebyshev_order(const scalar_val& n, const scalar_val& x) {
  if (n.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  const int whole = nonint(n.rp);
  if (whole == 1) throw keys::MUST_BE_INTEGER_ARG[1];
  if (whole != 0) throw keys::MUST_BE_NONNEGATIVE_ARG[1];
  const int64_t k = nearest_order(n.rp);
  if (k < 0) throw keys::MUST_BE_NONNEGATIVE_ARG[1];
  if (x.ip != 0) throw keys::MUST_BE_REAL_ARG[2];
  refuse_nan(x.rp);
  return k;
}

}  // namespace

void tcheb_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x) {
  set_real(out, chebyshev_t(chebyshev_order(n, x), x.rp));
}

void ucheb_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x) {
  set_real(out, chebyshev_u(chebyshev_order(n, x), x.rp));
}

void her_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x) {
  if (n.ip != 0 || !isInteger(n.rp))
    throw n.rp > kIntMax ? keys::INTEGER_TOO_LARGE_ARG[1] : keys::MUST_BE_INTEGER_ARG[1];
  if (x.ip != 0) throw keys::MUST_BE_REAL_ARG[2];
  if (n.rp < 0) throw keys::MUST_BE_NONNEGATIVE;
  refuse_nan(x.rp);
  set_real(out, hermite(nearest_order(n.rp), x.rp));
}

void jac_kernel(scalar_val& out, const scalar_val& n, const scalar_val& alpha,
                const scalar_val& beta, const scalar_val& x) {
  if (n.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  if (!(std::fabs(n.rp - std::floor(n.rp + 0.1)) <= 1e-10)) throw keys::MUST_BE_INTEGER_ARG[1];
  if (n.rp < 0) throw keys::MUST_BE_NONNEGATIVE_ARG[1];
  if (n.rp > kIntMax) throw keys::INTEGER_TOO_LARGE_ARG[1];
  if (alpha.ip != 0) throw keys::MUST_BE_REAL_ARG[2];
  if (alpha.rp < -1) throw keys::MUST_BE_GREATER_THAN_OR_EQUAL_TO_MINUS_1_ARG[2];
  if (beta.ip != 0) throw keys::MUST_BE_REAL_ARG[3];
  if (beta.rp < -1) throw keys::MUST_BE_GREATER_THAN_OR_EQUAL_TO_MINUS_1_ARG[3];
  if (x.ip != 0) throw keys::MUST_BE_REAL_ARG[4];
  if (alpha.rp == -1) throw keys::MUST_BE_GREATER_THAN_MINUS_1_ARG[2];
  if (beta.rp == -1) throw keys::MUST_BE_GREATER_THAN_MINUS_1_ARG[3];
  refuse_nan(x.rp);
  set_real(out, jacobi(nearest_order(n.rp), alpha.rp, beta.rp, x.rp));
}

void lag_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x) {
  if (n.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  if (!isInteger(n.rp)) throw keys::MUST_BE_INTEGER_ARG[1];
  if (n.rp < 0) throw keys::MUST_BE_NONNEGATIVE_ARG[1];
  if (x.ip != 0) throw keys::MUST_BE_REAL_ARG[2];
  refuse_nan(x.rp);
  set_real(out, laguerre(nearest_order(n.rp), x.rp));
}

void leg_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x) {
  if (n.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  if (x.ip != 0) throw keys::MUST_BE_REAL_ARG[2];
  if (!(n.rp >= -2147483648.0 && n.rp <= kIntMax)) throw keys::MUST_BE_INTEGER_ARG[1];
  const int64_t k = nearest_order(n.rp);
  if (!(std::fabs(n.rp - static_cast<double>(k)) <= 1e-10) || k > 16000000 || k < -16000000)
    throw keys::MUST_BE_INTEGER_ARG[1];
  if (k < 0) throw keys::MUST_BE_NONNEGATIVE;
  refuse_nan(x.rp);
  set_real(out, legendre(k, x.rp));
}

}  // namespace polynomials
