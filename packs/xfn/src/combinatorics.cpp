// Binomial coefficients: the real kernel other packs link and the "combin" built-in.
#include "xfn/combinatorics.h"

#include <cmath>

#include "numeric_entry.h"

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
  if (!(n >= 0)) throw "1.must be positive";
  if (!(k >= 0)) throw "2.must be positive";
  if (n < k) throw "domain error";
  // An infinite n would keep the product below from ever settling.
  if (!std::isfinite(n)) throw "overflow";
  if (k > n - k) k = n - k;
  if (k == 0) return 1;
  if (k == 1) return n;
  // r_m = C(n - k + m, m), a whole number at every step; extended precision keeps it exact
  // up to 2^64. Each factor is at least 1, so once r passes the limit it stays above it:
  // stop there instead of running on for up to k steps.
  real r = n - k + 1;
  for (double m = 2; m <= k; m += 1) {
    r = (real{n} - k + m) * r / m;
    if (r > LARGEST_RESULT) throw "overflow";
  }
  return static_cast<double>(r);
}

aComplex* combin(XfnCallContext* ctx, aComplex* n, aComplex* k) {
  const scalar_val& a = n->data;
  const scalar_val& b = k->data;
  if (a.ip != 0) throw "1.must be integer";
  if (b.ip != 0) throw "2.must be integer";
  if (a.rp > EXACT_WHOLE_LIMIT) throw a.rp > HOPELESS_N ? "overflow" : "significance lost";
  if (!isBigInteger(a.rp)) throw "1.must be integer";
  if (b.rp > EXACT_WHOLE_LIMIT) throw "domain error";
  if (!isBigInteger(b.rp)) throw "2.must be integer";
  return mkComplex(ctx, combin(std::floor(a.rp + WHOLE_NUDGE), std::floor(b.rp + WHOLE_NUDGE)), 0);
}

Anyval* combin(XfnCallContext* ctx, Anyval* n, Anyval* k) {
  using namespace xfn_detail;
  return guarded_entry(ctx, [&]() -> Anyval* {
    const Operand kn = classify(n);
    if (kn != Operand::Number) return kind_error(ctx, kn, 1, NON_SCALAR);
    const Operand kk = classify(k);
    if (kk != Operand::Number) return kind_error(ctx, kk, 2, NON_SCALAR);
    return to_any(combin(ctx, as<aComplex>(n), as<aComplex>(k)));
  });
}
