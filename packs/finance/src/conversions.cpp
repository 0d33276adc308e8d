// cnper, crate, eff, nom and the fractional-dollar prices DOLLARDE and DOLLARFR.
#include <cmath>

#include "finance/finance.h"
#include "finance_protocol.h"
#include "values/message_keys.h"

using namespace finance;

namespace {

// pv and fv of cnper and crate: both above 0.
void positive_values(double pv, double fv) {
  if (pv <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (fv <= 0) throw keys::MUST_BE_POSITIVE_ARG[3];
}

Anyval* cnper_kernel(const Operands& a) {
  const double r = a.real(1), pv = a.real(2), fv = a.real(3);
  if (r <= -1) throw keys::MUST_BE_GREATER_THAN_MINUS_1_ARG[1];
  positive_values(pv, fv);
  return real_result(a.ctx, std::log(fv / pv) / std::log(1 + r));
}

Anyval* crate_kernel(const Operands& a) {
  const double n = a.real(1), pv = a.real(2), fv = a.real(3);
  count_of_periods(n, 1);
  positive_values(pv, fv);
  return real_result(a.ctx, std::pow(fv / pv, 1 / n) - 1);
}

Anyval* eff_kernel(const Operands& a) {
  const double r = a.real(1), n = a.real(2);
  if (n <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  return real_result(a.ctx, std::pow(1 + r / n, n) - 1);
}

Anyval* nom_kernel(const Operands& a) {
  const double r = a.real(1), n = a.real(2);
  if (n <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (r <= -1) throw keys::MUST_BE_GREATER_THAN_MINUS_1_ARG[1];
  return real_result(a.ctx, n * (std::pow(1 + r, 1 / n) - 1));
}

// The denominator n (truncated) and D, the decimal digits of its fractions: the smallest
// integer not below log10(n).
struct Fraction {
  double n;
  int digits;
};

Fraction fraction_of(const Operands& a) {
  const double n = std::trunc(a.num(2).rp);
  if (!(n >= 1)) throw keys::MUST_BE_GREATER_THAN_ZERO_ARG[2];
  // Its count of digits must be a whole number the loops below can count to.
  if (!std::isfinite(n)) throw keys::INTEGER_TOO_LARGE_ARG[2];
  return {n, static_cast<int>(std::ceil(std::log10(n)))};
}

Anyval* dollarde_kernel(const Operands& a) {
  const Fraction f = fraction_of(a);
  const double price = a.num(1).rp;
  const double whole = std::trunc(price);
  double part = price - whole;
  for (int k = 0; k < f.digits; ++k) part *= 10;
  return real_result(a.ctx, whole + part / f.n);
}

Anyval* dollarfr_kernel(const Operands& a) {
  const Fraction f = fraction_of(a);
  const double price = a.num(1).rp;
  const double whole = std::trunc(price);
  double d = (price - whole) * f.n;
  for (int k = 0; k < f.digits; ++k) d *= 0.1;
  return real_result(a.ctx, whole + d);
}

}  // namespace

Anyval* cnper(XfnCallContext* ctx, Anyval* rate, Anyval* pv, Anyval* fv) {
  Anyval* args[] = {rate, pv, fv};
  return run_entry(ctx, 3, args, {3, 3, "nnn", {}, cnper_kernel});
}
Anyval* crate(XfnCallContext* ctx, Anyval* nper, Anyval* pv, Anyval* fv) {
  Anyval* args[] = {nper, pv, fv};
  return run_entry(ctx, 3, args, {3, 3, "nnn", {}, crate_kernel});
}
Anyval* eff(XfnCallContext* ctx, Anyval* rate, Anyval* nper) {
  Anyval* args[] = {rate, nper};
  return run_entry(ctx, 2, args, {2, 2, "nn", {}, eff_kernel});
}
Anyval* nom(XfnCallContext* ctx, Anyval* rate, Anyval* nper) {
  Anyval* args[] = {rate, nper};
  return run_entry(ctx, 2, args, {2, 2, "nn", {}, nom_kernel});
}
Anyval* DOLLARDE(XfnCallContext* ctx, Anyval* price, Anyval* fraction) {
  Anyval* args[] = {price, fraction};
  return run_entry(ctx, 2, args, {2, 2, "nn", {}, dollarde_kernel, true, KindRule::DollarPrice});
}
Anyval* DOLLARFR(XfnCallContext* ctx, Anyval* price, Anyval* fraction) {
  Anyval* args[] = {price, fraction};
  return run_entry(ctx, 2, args, {2, 2, "nn", {}, dollarfr_kernel, true, KindRule::DollarPrice});
}
