// The extrapolation steppers: Bulirsch-Stoer over the modified midpoint rule, and Bader and
// Deuflhard's semi-implicit midpoint rule for stiff systems, under one order and step-size
// control.
#include <cfenv>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "adaptive_driver.h"
#include "lu.h"
#include "ode_values.h"
#include "valuehelpers/structured_exceptions.h"
#include "values/message_keys.h"

namespace odesolvers {

namespace {

constexpr double SAFE1 = 0.25, SAFE2 = 0.7, REDMAX = 1e-5, REDMIN = 0.7, TINY = 1e-30,
                 SCALMX = 0.1;

bool is_overflow_error(const aError* e) {
  const auto* error = reinterpret_cast<const sError*>(e);
  return error->description != nullptr && error->description->data.val != nullptr &&
         std::strcmp(error->description->data.val, keys::OVERFLOW) == 0;
}

// One trial of the substep integrator. False when a trial state overflowed, in D (as a
// fault or as D's "overflow") or in the rule's own arithmetic: the semi-implicit rule's trial
// states blow up when the step is too long for the Jacobian taken at its start, and its error
// then counts as infinite, as in the published method's IEEE arithmetic. The fault is
// cleared; every other error ends the step as before.
template <class Method>
bool trial(Method& method, OdeSystem& sys, const double* y, const double* dydx, double xs,
           double htot, int nstep, double* yout) {
  if constexpr (!std::is_same_v<Method, SemiImplicitMidpoint>) {
    method.integrate(sys, y, dydx, xs, htot, nstep, yout);
    return true;
  } else {
    try {
      method.integrate(sys, y, dydx, xs, htot, nstep, yout);
      fp_poll();
      return true;
    } catch (const SE_FPEOverflow_Exception&) {
    } catch (aError* e) {
      if (!is_overflow_error(e)) throw;
    }
    std::feclearexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
    return false;
  }
}

}  // namespace

void ModifiedMidpoint::integrate(OdeSystem& sys, const double* y, const double* dydx, double xs,
                                 double htot, int nstep, double* yout) {
  const int n = sys.n;
  const double h = htot / nstep;
  for (int i = 1; i <= n; ++i) {
    ym_[i] = y[i];
    yn_[i] = y[i] + h * dydx[i];
  }
  double x = xs + h;
  sys.derivatives(x, yn_.data(), yout);
  const double h2 = 2.0 * h;
  for (int m = 2; m <= nstep; ++m) {
    for (int i = 1; i <= n; ++i) {
      const double swap = ym_[i] + h2 * yout[i];
      ym_[i] = yn_[i];
      yn_[i] = swap;
    }
    x += h;
    sys.derivatives(x, yn_.data(), yout);
  }
  for (int i = 1; i <= n; ++i) yout[i] = 0.5 * (ym_[i] + yn_[i] + h * yout[i]);
}

void SemiImplicitMidpoint::prepare(OdeSystem& sys, double x, const double* y) {
  sys.jacobian(x, y, dfdx_.data(), dfdy_);
}

void SemiImplicitMidpoint::integrate(OdeSystem& sys, const double* y, const double* dydx,
                                     double xs, double htot, int nstep, double* yout) {
  const int n = sys.n;
  const double h = htot / nstep;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) lu_(i, j) = -h * dfdy_(i, j);
    lu_(i, i) += 1.0;
  }
  double d = 0;
  lu_decompose(sys.ctx(), lu_, indx_, d);
  for (int i = 1; i <= n; ++i) yout[i] = h * (dydx[i] + h * dfdx_[i]);
  lu_back_substitute(lu_, indx_, yout);
  for (int i = 1; i <= n; ++i) ytemp_[i] = y[i] + (del_[i] = yout[i]);
  double x = xs + h;
  naming_argument(sys.ctx(), 5, [&] { sys.derivatives(x, ytemp_.data(), yout); });
  for (int nn = 2; nn <= nstep; ++nn) {
    for (int i = 1; i <= n; ++i) yout[i] = h * yout[i] - del_[i];
    lu_back_substitute(lu_, indx_, yout);
    for (int i = 1; i <= n; ++i) ytemp_[i] += (del_[i] += 2.0 * yout[i]);
    x += h;
    naming_argument(sys.ctx(), 5, [&] { sys.derivatives(x, ytemp_.data(), yout); });
  }
  for (int i = 1; i <= n; ++i) yout[i] = h * yout[i] - del_[i];
  lu_back_substitute(lu_, indx_, yout);
  for (int i = 1; i <= n; ++i) yout[i] += ytemp_[i];
}

template <class Method>
void ExtrapolationStepper<Method>::build_tables(double eps, int nv) {
  hnext_ = xnew_ = -1e29;
  const double eps1 = SAFE1 * eps;
  const int* nseq = Method::NSEQ;
  a_[1] = nseq[1] + 1;
  for (int k = 1; k <= KMAXX; ++k) a_[k + 1] = a_[k] + nseq[k + 1];
  for (int iq = 2; iq <= KMAXX; ++iq)
    for (int k = 1; k < iq; ++k)
      alf_[k][iq] = std::pow(eps1, (a_[k + 1] - a_[iq + 1]) /
                                       ((a_[iq + 1] - a_[1] + 1.0) * (2 * k + 1)));
  epsold_ = eps;
  nvold_ = nv;
  if constexpr (std::is_same_v<Method, SemiImplicitMidpoint>) {
    // The work of each column counts the Jacobian's evaluation.
    a_[1] += nv;
    for (int k = 1; k <= KMAXX; ++k) a_[k + 1] = a_[k] + nseq[k + 1];
  }
  for (kopt_ = 2; kopt_ < KMAXX; ++kopt_)
    if (a_[kopt_ + 1] > a_[kopt_] * alf_[kopt_ - 1][kopt_]) break;
  kmax_ = kopt_;
}

template <class Method>
void ExtrapolationStepper<Method>::step(OdeSystem& sys, double* y, double* dydx, double& xx,
                                        double htry, double eps, const double* yscal,
                                        double& hdid, double& hnext) {
  const int nv = sys.n;
  Extrapolation table(nv, KMAXX);
  double err[KMAXX + 1]{};
  if (eps != epsold_ || nv != nvold_) build_tables(eps, nv);
  double h = htry;
  for (int i = 1; i <= nv; ++i) ysav_[i] = y[i];
  method_.prepare(sys, xx, y);
  // A new integration: this step does not continue the last one.
  if (xx != xnew_ || h != hnext_) {
    first_ = true;
    kopt_ = kmax_;
  }
  bool reduct = false;
  int k = 0, km = 0;
  double red = 0.0;
  for (;;) {
    bool accepted = false;
    for (k = 1; k <= kmax_; ++k) {
      xnew_ = xx + h;
      if (xnew_ == xx) fail(sys.ctx(), keys::STEP_SIZE_TOO_SMALL);
      if (!trial(method_, sys, ysav_.data(), dydx, xx, h, Method::NSEQ[k], yseq_.data())) {
        red = REDMAX;  // the largest cut the control allows
        break;
      }
      const double ratio = h / Method::NSEQ[k];
      const double xest = ratio == 0.0 ? 0.0 : ratio * ratio;
      table.extrapolate(k, xest, yseq_.data(), y, yerr_.data());
      double errmax = 0.0;
      if (k != 1) {
        errmax = TINY;
        for (int i = 1; i <= nv; ++i) errmax = nr_max(errmax, std::fabs(yerr_[i] / yscal[i]));
        errmax /= eps;
        km = k - 1;
        err[km] = std::pow(errmax / SAFE1, 1.0 / (2 * km + 1));
      }
      if (k != 1 && (k >= kopt_ - 1 || first_)) {
        if (errmax < 1.0) {
          accepted = true;
          break;
        }
        if (k == kmax_ || k == kopt_ + 1) {
          red = SAFE2 / err[km];
          break;
        } else if (k == kopt_ && alf_[kopt_ - 1][kopt_] < err[km]) {
          red = 1.0 / err[km];
          break;
        } else if (kopt_ == kmax_ && alf_[km][kmax_ - 1] < err[km]) {
          red = alf_[km][kmax_ - 1] * SAFE2 / err[km];
          break;
        } else if (alf_[km][kopt_] < err[km]) {
          red = alf_[km][kopt_ - 1] / err[km];
          break;
        }
      }
    }
    if (accepted) break;
    red = nr_min(red, REDMIN);
    red = nr_max(red, REDMAX);
    h *= red;
    reduct = true;
  }
  xx = xnew_;
  hdid = h;
  first_ = false;
  double wrkmin = 1e35, scale = 1.0;
  for (int kk = 1; kk <= km; ++kk) {
    const double fact = nr_max(err[kk], SCALMX);
    const double work = fact * a_[kk + 1];
    if (work < wrkmin) {
      scale = fact;
      wrkmin = work;
      kopt_ = kk + 1;
    }
  }
  hnext = h / scale;
  if (kopt_ >= k && kopt_ != kmax_ && !reduct) {
    const double fact = nr_max(scale / alf_[kopt_ - 1][kopt_], SCALMX);
    if (a_[kopt_ + 1] * fact <= wrkmin) {
      hnext = h / fact;
      ++kopt_;
    }
  }
  hnext_ = hnext;
}

template class ExtrapolationStepper<ModifiedMidpoint>;
template class ExtrapolationStepper<SemiImplicitMidpoint>;

}  // namespace odesolvers
