// npv, fvc, fvadj and mirr over a cash-flow vector; irr and rate by the shared secant search.
#include <cmath>
#include <cstdint>
#include <vector>

#include "finance/finance.h"
#include "finance_protocol.h"
#include "valuehelpers/value_casts.h"
#include "valueops/constructors.h"
#include "valueops/root_secant.h"
#include "values/complex_division.h"
#include "values/constants.h"
#include "values/message_keys.h"

using namespace finance;

namespace {

// Σ x(i)/(1 + r)^i, the first element discounted one period.
double discounted_sum(const double* x, int n, double r) {
  double d = 1, S = 0;
  for (int i = 0; i < n; ++i) {
    d = d / (1 + r);
    S = S + d * x[i];
  }
  return S;
}

// The rate and the vector of npv, fvc and fvadj: argument 1 real, the vector real and flat.
const sMatrix* rate_and_flows(const Operands& a, double* r) {
  *r = a.real(1);
  const sMatrix* v = a.vector(2);
  plain_real_vector(v, 2);
  return v;
}

std::vector<double> elements(const sMatrix* v) {
  std::vector<double> x(static_cast<size_t>(rows(v)));
  for (int i = 0; i < rows(v); ++i) x[static_cast<size_t>(i)] = element(v, i);
  return x;
}

Anyval* npv_kernel(const Operands& a) {
  double r = 0;
  const std::vector<double> x = elements(rate_and_flows(a, &r));
  return real_result(a.ctx, discounted_sum(x.data(), static_cast<int>(x.size()), r));
}

Anyval* fvc_kernel(const Operands& a) {
  double r = 0;
  const sMatrix* v = rate_and_flows(a, &r);
  double S = 0;
  for (int i = 0; i < rows(v); ++i) S = S * (1 + r) + element(v, i);
  return real_result(a.ctx, S);
}

Anyval* fvadj_kernel(const Operands& a) {
  double S = 0;
  const sMatrix* v = rate_and_flows(a, &S);
  for (int i = 0; i < rows(v); ++i) S = S * (1 + element(v, i));
  return real_result(a.ctx, S);
}

Anyval* mirr_kernel(const Operands& a) {
  const sMatrix* v = a.vector(1);
  if (v->data.ivp != nullptr) throw keys::MUST_BE_REAL_ARG[1];
  const double f = a.real(2), g = a.real(3);
  plain_real_vector(v, 1);
  has_both_signs(v, 1);
  const int n = rows(v);
  std::vector<double> gains(static_cast<size_t>(n)), costs(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) (element(v, i) > 0 ? gains : costs)[static_cast<size_t>(i)] = element(v, i);
  const double FV = -discounted_sum(gains.data(), n, g) * std::pow(1 + g, n);
  const double PV = discounted_sum(costs.data(), n, f) * (1 + f);
  return real_result(a.ctx, std::pow(FV / PV, 1.0 / (n - 1)) - 1);
}

// What the residuals read during one search. Written at the start of each call and put back
// at its end, so nothing carries over from one call into the next.
struct IrrParameters {
  const double* flows = nullptr;
  int count = 0;
};
struct RateParameters {
  double nper = 0, pmt = 0, pv = 0, fv = 0, type = 0;
  Anyval* refused = nullptr;  // the residual's error for a complex trial rate
};
IrrParameters irr_parameters;
RateParameters rate_parameters;

template <class T>
class Installed {
 public:
  Installed(T& slot, const T& value) : slot_(slot), saved_(slot) { slot_ = value; }
  ~Installed() { slot_ = saved_; }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;

 private:
  T& slot_;
  T saved_;
};

// Σ x(i)/(1 + z)^(i−1), the first element undiscounted.
scalar_val irr_residual(XfnCallContext*, scalar_val z, Anyval**) {
  double w_re = 1, w_im = 0, s_re = 0, s_im = 0;
  for (int i = 0; i < irr_parameters.count; ++i) {
    const auto q = ts::smith_quotient(irr_parameters.flows[i], 0.0, w_re, w_im);
    s_re += q.re;
    s_im += q.im;
    const double re = w_re * (1 + z.rp) - w_im * z.ip;
    w_im = w_re * z.ip + w_im * (1 + z.rp);
    w_re = re;
  }
  return {s_re, s_im};
}

// The annuity equation at a real trial rate; a complex one is refused.
scalar_val rate_residual(XfnCallContext* ctx, scalar_val z, Anyval** error) {
  const RateParameters& p = rate_parameters;
  if (z.ip != 0) {
    *error = rate_parameters.refused = error_value(ctx, keys::NOT_CONVERGING, 0);
    return {0, 0};
  }
  const double r = z.rp;
  const double F = std::pow(1 + r, std::trunc(p.nper));
  return {p.pv * F + p.pmt * (1 + r * p.type) * (F - 1) / r + p.fv, 0};
}

Anyval* irr_kernel(const Operands& a) {
  const sMatrix* v = a.vector(1);
  if (v->data.ivp != nullptr) throw keys::MUST_BE_REAL_ARG[1];
  const double guess = a.real(2);
  // Nested elements would be read as cash flows.
  if (v->_flags & MATRIX_HAS_EMBEDDED) throw keys::MAY_NOT_BE_NESTED_ARG[1];
  has_both_signs(v, 1);
  const std::vector<double> x = elements(v);
  Installed<IrrParameters> installed(irr_parameters, {x.data(), static_cast<int>(x.size())});
  Anyval* g = a.count >= 2 ? a.value(2) : value_of(mkComplex(a.ctx, guess, 0));
  return root_secant(a.ctx, irr_residual, g, value_of(mkComplex(a.ctx, 1e-5, 0)));
}

Anyval* rate_kernel(const Operands& a) {
  RateParameters p;
  p.nper = a.real(1);
  p.pmt = a.real(2);
  p.pv = a.real(3);
  p.fv = a.real(4);
  p.type = a.real(5);
  const double guess = a.real(6);
  count_of_periods(p.nper, 1);
  payment_type(p.type, 5);
  Installed<RateParameters> installed(rate_parameters, p);
  Anyval* g = a.count >= 6 ? a.value(6) : value_of(mkComplex(a.ctx, guess, 0));
  Anyval* result = root_secant(a.ctx, rate_residual, g, value_of(mkComplex(a.ctx, 0.001, 0)));
  // The residual's refusal of a complex trial rate comes back as itself.
  if (rate_parameters.refused != nullptr && result->type == Err &&
      as<sError>(result)->_next_error == rate_parameters.refused)
    return rate_parameters.refused;
  return result;
}

}  // namespace

Anyval* npv(XfnCallContext* ctx, Anyval* rate, Anyval* flows) {
  Anyval* args[] = {rate, flows};
  return run_entry(ctx, 2, args, {2, 2, "nv", {}, npv_kernel, false, KindRule::Npv});
}
Anyval* fvc(XfnCallContext* ctx, Anyval* rate, Anyval* flows) {
  Anyval* args[] = {rate, flows};
  return run_entry(ctx, 2, args, {2, 2, "nv", {}, fvc_kernel});
}
Anyval* fvadj(XfnCallContext* ctx, Anyval* principal, Anyval* rates) {
  Anyval* args[] = {principal, rates};
  return run_entry(ctx, 2, args, {2, 2, "nv", {}, fvadj_kernel});
}
Anyval* mirr(XfnCallContext* ctx, Anyval* flows, Anyval* finance_rate, Anyval* reinvest_rate) {
  Anyval* args[] = {flows, finance_rate, reinvest_rate};
  return run_entry(ctx, 3, args, {3, 3, "vnn", {}, mirr_kernel});
}
Anyval* irr(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return run_entry(ctx, count, args, {1, 2, "vn", {0, 0.1}, irr_kernel});
}
Anyval* rate(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return run_entry(ctx, count, args, {3, 6, "nnnnnn", {0, 0, 0, 0, 0, 0.1}, rate_kernel});
}
