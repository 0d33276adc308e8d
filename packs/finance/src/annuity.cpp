// fv, pv, pmt, nper in closed form; ipmt, ppmt, cumint, cumprn along the payment schedule.
// Money received is positive, money paid out negative:
//   pv·F + pmt·(1 + r·t)·(F − 1)/r + fv = 0, F = (1 + r)^n   (pv + pmt·n + fv = 0 at r = 0).
#include <cmath>
#include <cstdint>

#include "finance/finance.h"
#include "finance_protocol.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"

using namespace finance;

namespace {

// The payment size of the schedule, −pmt.
double payment_size(double r, double n, double pv, double fv, int t) {
  const double F = std::pow(1 + r, n);
  return r * (pv * F + fv) / ((1 + r * t) * (F - 1));
}

struct Annuity {
  double r, n, x, other;  // rate, nper, pmt or pv, the fourth argument
  int t;
};

// fv, pv and pmt: arguments 1 to 5 real, nper a positive integer (2), the type (5).
Annuity annuity_arguments(const Operands& a) {
  Annuity q{};
  q.r = a.real(1);
  q.n = a.real(2);
  q.x = a.real(3);
  q.other = a.real(4);
  const double t = a.real(5);
  count_of_periods(q.n, 2);
  q.t = payment_type(t, 5);
  return q;
}

Anyval* fv_kernel(const Operands& a) {
  const Annuity q = annuity_arguments(a);  // x = pmt, other = pv
  if (q.r == 0) return real_result(a.ctx, -(q.other + q.x * q.n));
  const double F = std::pow(1 + q.r, q.n);
  return real_result(a.ctx, -(q.other * F + q.x * (1 + q.r * q.t) * (F - 1) / q.r));
}

Anyval* pv_kernel(const Operands& a) {
  const Annuity q = annuity_arguments(a);  // x = pmt, other = fv
  if (q.r == 0) return real_result(a.ctx, -(q.other + q.x * q.n));
  const double F = std::pow(1 + q.r, q.n);
  return real_result(a.ctx, -(q.other + q.x * (1 + q.r * q.t) * (F - 1) / q.r) / F);
}

Anyval* pmt_kernel(const Operands& a) {
  const Annuity q = annuity_arguments(a);  // x = pv, other = fv
  if (q.r == 0) return real_result(a.ctx, -(q.x + q.other) / q.n);
  return real_result(a.ctx, -payment_size(q.r, q.n, q.x, q.other, q.t));
}

Anyval* nper_kernel(const Operands& a) {
  const double r = a.real(1), p = a.real(2), pv = a.real(3), fv = a.real(4), type = a.real(5);
  if (p == 0) throw keys::MUST_BE_NONZERO_ARG[2];
  if (r <= -1) throw keys::MUST_BE_GREATER_THAN_MINUS_1_ARG[1];
  const int t = payment_type(type, 5);
  if (r == 0) return real_result(a.ctx, -(pv + fv) / p);
  const double A = p * (1 + r * t);
  const double D = A + pv * r;
  if (D == 0) return error_value(a.ctx, keys::NOT_CONVERGING, 0);
  const double X = (A - fv * r) / D;
  if (!(X > 0)) return error_value(a.ctx, keys::NOT_CONVERGING, 0);
  return real_result(a.ctx, std::log(X) / std::log(1 + r));
}

struct Schedule {
  double r, per, n, pv, fv;
  int t;
};

// ipmt: rate ≥ 0; ppmt: any rate. per is tested before nper in ppmt, after it in ipmt's
// "per must be less than nper".
Schedule schedule_arguments(const Operands& a, bool interest) {
  Schedule s{};
  s.r = a.real(1);
  s.per = a.real(2);
  s.n = a.real(3);
  s.pv = a.real(4);
  s.fv = a.real(5);
  const double t = a.real(6);
  if (interest && s.r < 0) throw keys::MUST_BE_AT_LEAST_0_ARG[1];
  period(s.per, 2);
  if (interest && s.per > s.n) throw keys::PER_MUST_BE_LESS_THAN_NPER_ARG[2];
  count_of_periods(s.n, 3);
  if (!interest && s.per > s.n) throw keys::PER_MUST_BE_LESS_THAN_NPER_ARG[2];
  s.t = payment_type(t, 6);
  return s;
}

Anyval* ipmt_kernel(const Operands& a) {
  const Schedule s = schedule_arguments(a, true);
  if (s.r == 0) return real_result(a.ctx, 0);
  const double P = payment_size(s.r, s.n, s.pv, s.fv, s.t);
  double B = s.t == 0 ? s.pv : s.pv - P, I = 0;
  for (int64_t i = s.t + 1; i <= s.per; ++i) {
    I = B * s.r;
    B = B * (1 + s.r) - P;
  }
  return real_result(a.ctx, -I);
}

Anyval* ppmt_kernel(const Operands& a) {
  const Schedule s = schedule_arguments(a, false);
  if (s.r == 0) return real_result(a.ctx, -(s.pv + s.fv) / s.n);
  const double m = -payment_size(s.r, s.n, s.pv, s.fv, s.t);
  double B = s.t == 0 ? -s.pv : -s.pv - m, R = s.t == 0 ? 0 : m;
  for (int64_t i = s.t + 1; i <= s.per; ++i) {
    R = m - B * s.r;
    B = B * (1 + s.r) - m;
  }
  return real_result(a.ctx, R);
}

struct Range {
  double r, n, pv, start, end;
  int t;
};

Range range_arguments(const Operands& a) {
  Range g{};
  g.r = a.real(1);
  if (g.r < 0) throw keys::MUST_BE_NONNEGATIVE_ARG[1];
  g.n = a.real(2);
  count_of_periods(g.n, 2);
  g.pv = a.real(3);
  g.start = a.real(4);
  period(g.start, 4);
  g.end = a.real(5);
  period(g.end, 5);
  if (g.start > g.end) throw keys::START_MUST_BE_LESS_THAN_END_ARG[4];
  if (g.start > g.n) throw keys::START_CANNOT_BE_GREATER_THAN_NPER_ARG[4];
  if (g.end > g.n) throw keys::END_CANNOT_BE_GREATER_THAN_NPER_ARG[5];
  g.t = payment_type(a.real(6), 6);
  return g;
}

Anyval* cumint_kernel(const Operands& a) {
  const Range g = range_arguments(a);
  if (g.r == 0) return real_result(a.ctx, 0);
  const double P = payment_size(g.r, g.n, g.pv, 0, g.t);
  double B = g.t == 0 ? g.pv : g.pv - P, S = 0;
  const int64_t last = static_cast<int64_t>(std::trunc(g.end));
  for (int64_t i = g.t + 1; i <= last; ++i) {
    const double I = B * g.r;
    B = B * (1 + g.r) - P;
    if (g.start <= static_cast<double>(i)) S += I;
  }
  return real_result(a.ctx, -S);
}

Anyval* cumprn_kernel(const Operands& a) {
  const Range g = range_arguments(a);
  if (g.r == 0) return real_result(a.ctx, -g.pv * (g.end - g.start + 1) / g.n);
  const double P = payment_size(g.r, g.n, g.pv, 0, g.t);
  double B = g.t == 0 ? g.pv : g.pv - P;
  double S = g.t == 1 && g.start == 1 ? P : 0;
  const int64_t last = static_cast<int64_t>(std::trunc(g.end));
  for (int64_t i = g.t + 1; i <= last; ++i) {
    const double next = B * (1 + g.r) - P;
    if (g.start <= static_cast<double>(i)) S += B - next;
    B = next;
  }
  return real_result(a.ctx, -S);
}

}  // namespace

Anyval* fv(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return run_entry(ctx, count, args, {3, 5, "nnnnn", {0, 0, 0, 0, 0}, fv_kernel});
}
Anyval* pv(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return run_entry(ctx, count, args, {3, 5, "nnnnn", {0, 0, 0, 0, 0}, pv_kernel});
}
Anyval* pmt(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return run_entry(ctx, count, args, {3, 5, "nnnnn", {0, 0, 0, 0, 0}, pmt_kernel});
}
Anyval* nper(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return run_entry(ctx, count, args, {3, 5, "nnnnn", {0, 0, 0, 0, 0}, nper_kernel});
}
Anyval* ipmt(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return run_entry(ctx, count, args, {4, 6, "nnnnnn", {0, 0, 0, 0, 0, 0}, ipmt_kernel});
}
Anyval* ppmt(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return run_entry(ctx, count, args, {4, 6, "nnnnnn", {0, 0, 0, 0, 0, 0}, ppmt_kernel});
}
Anyval* cumint(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return run_entry(ctx, count, args, {5, 6, "nnnnnn", {0, 0, 0, 0, 0, 0}, cumint_kernel});
}
Anyval* cumprn(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return run_entry(ctx, count, args, {5, 6, "nnnnnn", {0, 0, 0, 0, 0, 0}, cumprn_kernel});
}
