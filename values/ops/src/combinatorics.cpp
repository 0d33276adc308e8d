// Binomial coefficients: the real kernel other packs link and the "combin" built-in.
#include "valueops/combinatorics.h"

#include <cmath>

#include "valueops/numeric_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"

namespace {

using real = long double;

constexpr double LARGEST_RESULT = 1e307;
// Above this, a double no longer holds every whole number next to it.
constexpr double EXACT_WHOLE_LIMIT = 9e15;
constexpr double HOPELESS_N = 1e153;
// Added before the floor, so that a whole number a little below its value is not lost.
constexpr double WHOLE_NUDGE = 0.1;

}  // namespace

double combin(double n, double k) {
  if (!(n >= 0)) throw keys::MUST_BE_POSITIVE_ARG[1];
  if (!(k >= 0)) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (n < k) throw keys::DOMAIN_ERROR;
  // An infinite n would keep the product below from ever settling.
  if (!std::isfinite(n)) throw keys::OVERFLOW;
  if (k > n - k) k = n - k;
  if (k == 0) return 1;
  if (k == 1) return n;
  // r_m = C(n - k + m, m), a whole number at every step; extended precision keeps it exact
  // up to 2^64. Each factor is at least 1, so once r passes the limit it stays above it:
  // stop there instead of running on for up to k steps.
  real r = n - k + 1;
  for (double m = 2; m <= k; m += 1) {
    r = (real{n} - k + m) * r / m;
    if (r > LARGEST_RESULT) throw keys::OVERFLOW;
  }
  return static_cast<double>(r);
}

aComplex* combin(XfnCallContext* ctx, aComplex* n, aComplex* k) {
  const scalar_val& a = n->data;
  const scalar_val& b = k->data;
  if (a.ip != 0) throw keys::MUST_BE_INTEGER_ARG[1];
  if (b.ip != 0) throw keys::MUST_BE_INTEGER_ARG[2];
  if (a.rp > EXACT_WHOLE_LIMIT) throw a.rp > HOPELESS_N ? keys::OVERFLOW : keys::SIGNIFICANCE_LOST;
  if (!isBigInteger(a.rp)) throw keys::MUST_BE_INTEGER_ARG[1];
  if (b.rp > EXACT_WHOLE_LIMIT) throw keys::DOMAIN_ERROR;
  if (!isBigInteger(b.rp)) throw keys::MUST_BE_INTEGER_ARG[2];
  return mkComplex(ctx, combin(std::floor(a.rp + WHOLE_NUDGE), std::floor(b.rp + WHOLE_NUDGE)), 0);
}

Anyval* combin(XfnCallContext* ctx, Anyval* n, Anyval* k) {
  using namespace xfn_detail;
  return guarded_entry(ctx, [&]() -> Anyval* {
    const Operand kn = classify(n);
    if (kn != Operand::Number) return kind_error(ctx, kn, 1, keys::NON_SCALAR_VALUE);
    const Operand kk = classify(k);
    if (kk != Operand::Number) return kind_error(ctx, kk, 2, keys::NON_SCALAR_VALUE);
    return value_of(combin(ctx, as<aComplex>(n), as<aComplex>(k)));
  });
}
