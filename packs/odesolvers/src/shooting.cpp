// Boundary-value problems by shooting: sbval shoots from x1 to x2, bvalfit from both ends to
// a fitting point; the Newton method corrects the guessed initial values until the end
// conditions hold.
#include <algorithm>
#include <cmath>

#include "adaptive_driver.h"
#include "ivp_common.h"
#include "newton.h"
#include "odesolvers/entries.h"
#include "values/engine_callback.h"
#include "values/message_keys.h"

namespace odesolvers {

namespace {

constexpr double SHOOTING_ACCURACY = 1e-14;

// The user's load and score functions of one shooting problem.
class Shooting {
 public:
  Shooting(OdeSystem& sys, int discrepancies) : sys_(sys), ctx_(sys.ctx()), count_(discrepancies) {}

  // load(x, G) with G the guesses[1..k] as a k x 1 matrix: the initial state into y[1..nvar].
  // A matrix with an imaginary plane gives "must be real" on argno_complex.
  void load(const collector::ValueRoot& f, double x, const double* guesses, int k, double* y,
            int argno_complex) {
    sAnyval* r = call_user_function2(ctx_, f.value(), gc_number(ctx_, x), gc_column(ctx_, guesses + 1, k));
    fp_poll();
    if (!take_reals(ctx_, r, sys_.n, y, argno_complex)) {
      ctx_->callback->DeleteIfNeeded(&r);
      fail(ctx_, keys::NO_INITIAL_CONDITIONS);
    }
    ctx_->callback->DeleteIfNeeded(&r);
  }

  // score(x, Y) with Y the state y[1..nvar]: the discrepancies into f[1..count].
  void score(const collector::ValueRoot& fn, double x, const double* y, double* f) {
    sAnyval* r = call_user_function2(ctx_, fn.value(), gc_number(ctx_, x), gc_column(ctx_, y + 1, sys_.n));
    fp_poll();
    if (is_kind(r, Num)) {
      if (count_ != 1) fail(ctx_, keys::ARRAY_SIZE_MISMATCH);
      f[1] = number_of(r).rp;
    } else if (is_kind(r, Mat)) {
      const auto* m = reinterpret_cast<const sMatrix*>(r);
      if (m->data.dims[0] != count_) fail(ctx_, keys::ARRAY_SIZE_MISMATCH);
      for (int i = 1; i <= count_; ++i) f[i] = real_element(m, i - 1, 0);
    } else {
      fail(ctx_, keys::NO_DISCREPANCY);
    }
    ctx_->callback->DeleteIfNeeded(&r);
  }

  // y[1..nvar] from x_from to x_to by Cash-Karp at the shooting accuracy.
  void integrate(double* y, double x_from, double x_to, double h1, CashKarpStepper& stepper) {
    drive(sys_, y, x_from, x_to, SHOOTING_ACCURACY, h1, 0.0, stepper, nullptr,
          ErrorScale::adaptive);
  }

 private:
  OdeSystem& sys_;
  XfnCallContext* ctx_;
  int count_;
};

// A matrix with its first column copied to x[offset + 1 ..].
void copy_guesses(const sAnyval* v, double* x, int offset) {
  const auto* m = reinterpret_cast<const sMatrix*>(v);
  for (int i = 0; i < m->data.dims[0]; ++i) x[offset + i + 1] = real_element(m, i, 0);
}

}  // namespace

}  // namespace odesolvers

using namespace odesolvers;

Anyval* sbval(XfnCallContext* ctx, Anyval* v, Anyval* x1v, Anyval* x2v, Anyval* D, Anyval* load,
              Anyval* score) {
  return ode_entry(ctx, [&]() -> Anyval* {
    if (!is_kind(v, Mat)) fail(ctx, keys::MUST_BE_VECTOR, 1);
    check_kinds(ctx, 2, {{x1v, Kind::number}, {x2v, Kind::number}, {D, Kind::function},
                         {load, Kind::function}, {score, Kind::function}});
    if (reinterpret_cast<const sMatrix*>(v)->data.ivp != nullptr)
      fail(ctx, keys::MUST_BE_REAL, 1);
    const double x1 = require_real(ctx, x1v, 2);
    const double x2 = require_real(ctx, x2v, 3);
    if (x1 == x2) fail(ctx, keys::END_POINTS_CANNOT_BE_THE_SAME, 3);
    const int k = reinterpret_cast<const sMatrix*>(v)->data.dims[0];
    OdeSystem sys(ctx, D);
    collector::ValueRoot load_root(ctx->gc, load), score_root(ctx->gc, score);
    Vec x(k + 1);
    copy_guesses(v, x.data(), 0);

    // The number of equations: what load gives for the guesses as they are.
    sAnyval* first = call_user_function2(ctx, load_root.value(), gc_number(ctx, x1), v);
    fp_poll();
    int nvar = 0;
    if (is_kind(first, Num)) {
      nvar = 1;
    } else if (is_kind(first, Mat)) {
      nvar = reinterpret_cast<const sMatrix*>(first)->data.dims[0];
    } else if (is_kind(first, Err)) {
      const auto* e = reinterpret_cast<const sError*>(first);
      fail(ctx, e->description != nullptr ? e->description->data.val : keys::UNKNOWN_ERROR);
    } else {
      fail(ctx, keys::NVAR_FINDER_FAILED);
    }
    ctx->callback->DeleteIfNeeded(&first);
    if (nvar < k) fail(ctx, keys::TOO_MANY_UNKNOWNS, 1);
    sys.n = nvar;

    Shooting shooting(sys, k);
    CashKarpStepper stepper(nvar);
    Vec y(nvar + 1);
    NewtonSolver newton(ctx, k, [&](const double* guesses, double* f) {
      shooting.load(load_root, x1, guesses, k, y.data(), 0);
      shooting.integrate(y.data(), x1, x2, 0.01 * (x2 - x1), stepper);
      shooting.score(score_root, x2, y.data(), f);
    });
    if (newton.solve(x.data())) fail(ctx, keys::SHOOTING_FAILED, 1);
    aMatrix* result = new_real_matrix(ctx, k, 1);
    for (int i = 1; i <= k; ++i) element(result->data.rvp, result->_anr, i - 1, 0) = x[i];
    return value_of(result);
  });
}

Anyval* bvalfit(XfnCallContext* ctx, Anyval* vL, Anyval* vR, Anyval* x1v, Anyval* x2v,
                Anyval* xfv, Anyval* D, Anyval* load1, Anyval* load2, Anyval* score) {
  return ode_entry(ctx, [&]() -> Anyval* {
    if (!is_kind(vL, Mat)) fail(ctx, keys::MUST_BE_VECTOR, 1);
    if (!is_kind(vR, Mat)) fail(ctx, keys::MUST_BE_VECTOR, 2);
    check_kinds(ctx, 3, {{x1v, Kind::number}, {x2v, Kind::number}, {xfv, Kind::number},
                         {D, Kind::function}, {load1, Kind::function}, {load2, Kind::function},
                         {score, Kind::function}});
    if (reinterpret_cast<const sMatrix*>(vL)->data.ivp != nullptr)
      fail(ctx, keys::MUST_BE_REAL, 1);
    if (reinterpret_cast<const sMatrix*>(vR)->data.ivp != nullptr)
      fail(ctx, keys::MUST_BE_REAL, 2);
    const double x1 = require_real(ctx, x1v, 3);
    const double x2 = require_real(ctx, x2v, 4);
    const double xf = require_real(ctx, xfv, 5);
    const int nl = reinterpret_cast<const sMatrix*>(vL)->data.dims[0];
    const int nr = reinterpret_cast<const sMatrix*>(vR)->data.dims[0];
    const int nvar = nl + nr;
    if (x1 == x2) fail(ctx, keys::END_POINTS_CANNOT_BE_THE_SAME, 3);
    OdeSystem sys(ctx, D);
    sys.n = nvar;
    collector::ValueRoot load1_root(ctx->gc, load1), load2_root(ctx->gc, load2),
        score_root(ctx->gc, score);
    if (!((xf - x2) * (xf - x1) < 0)) fail(ctx, keys::FITTING_POINT, 5);
    Vec x(nvar + 1);
    copy_guesses(vL, x.data(), 0);
    copy_guesses(vR, x.data(), nl);

    Shooting shooting(sys, nvar);
    CashKarpStepper stepper(nvar);
    Vec y(nvar + 1), f2(nvar + 1);
    const double h1 = 0.01 * (x2 - x1);
    NewtonSolver newton(ctx, nvar, [&](const double* v, double* f) {
      shooting.load(load1_root, x1, v, nl, y.data(), 7);
      shooting.integrate(y.data(), x1, xf, h1, stepper);
      shooting.score(score_root, xf, y.data(), f);
      shooting.load(load2_root, x2, v + nl, nr, y.data(), 8);
      shooting.integrate(y.data(), x2, xf, h1, stepper);
      shooting.score(score_root, xf, y.data(), f2.data());
      for (int i = 1; i <= nvar; ++i) f[i] -= f2[i];
    });
    if (newton.solve(x.data())) fail(ctx, keys::SHOOTING_FAILED, 1);
    aMatrix* result = new_real_matrix(ctx, std::max(nl, nr), 2);
    for (int i = 0; i < nl; ++i) element(result->data.rvp, result->_anr, i, 0) = x[i + 1];
    for (int i = 0; i < nr; ++i) element(result->data.rvp, result->_anr, i, 1) = x[nl + i + 1];
    return value_of(result);
  });
}
