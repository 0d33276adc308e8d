// The Rosenbrock stepper for stiff systems: a fourth-order method with embedded error
// estimate (Shampine's coefficients of the Kaps-Rentrop family), using the user's Jacobian.
#include <cmath>

#include "adaptive_driver.h"
#include "lu.h"
#include "ode_values.h"
#include "values/message_keys.h"

namespace odesolvers {

namespace {

constexpr double GAM = 1.0 / 2.0, A21 = 2.0, A31 = 48.0 / 25.0, A32 = 6.0 / 25.0, C21 = -8.0,
                 C31 = 372.0 / 25.0, C32 = 12.0 / 5.0, C41 = -112.0 / 125.0,
                 C42 = -54.0 / 125.0, C43 = -2.0 / 5.0, B1 = 19.0 / 9.0, B2 = 1.0 / 2.0,
                 B3 = 25.0 / 108.0, B4 = 125.0 / 108.0, E1 = 17.0 / 54.0, E2 = 7.0 / 36.0,
                 E3 = 0.0, E4 = 125.0 / 108.0, C1X = 1.0 / 2.0, C2X = -3.0 / 2.0,
                 C3X = 121.0 / 50.0, C4X = 29.0 / 250.0, A2X = 1.0, A3X = 3.0 / 5.0;
constexpr double SAFETY = 0.9, GROW = 1.5, PGROW = -0.25, SHRNK = 0.5, PSHRNK = -1.0 / 3.0,
                 ERRCON = 0.1296;
constexpr int MAXTRY = 40;

}  // namespace

RosenbrockStepper::RosenbrockStepper(int n)
    : ysav_(n + 1), dysav_(n + 1), dfdx_(n + 1), g1_(n + 1), g2_(n + 1), g3_(n + 1),
      g4_(n + 1), err_(n + 1), dfdy_(n), a_(n) {}

void RosenbrockStepper::step(OdeSystem& sys, double* y, double* dydx, double& x, double htry,
                             double eps, const double* yscal, double& hdid, double& hnext) {
  const int n = sys.n;
  XfnCallContext* ctx = sys.ctx();
  const double xsav = x;
  for (int i = 1; i <= n; ++i) {
    ysav_[i] = y[i];
    dysav_[i] = dydx[i];
  }
  sys.jacobian(xsav, ysav_.data(), dfdx_.data(), dfdy_);
  double h = htry;
  for (int jtry = 1; jtry <= MAXTRY; ++jtry) {
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) a_(i, j) = -dfdy_(i, j);
      a_(i, i) += 1.0 / (GAM * h);
    }
    double d = 0;
    lu_decompose(ctx, a_, indx_, d);
    for (int i = 1; i <= n; ++i) g1_[i] = dysav_[i] + h * C1X * dfdx_[i];
    lu_back_substitute(a_, indx_, g1_.data());
    for (int i = 1; i <= n; ++i) y[i] = ysav_[i] + A21 * g1_[i];
    x = xsav + A2X * h;
    naming_argument(ctx, 5, [&] { sys.derivatives(x, y, dydx); });
    for (int i = 1; i <= n; ++i) g2_[i] = dydx[i] + h * C2X * dfdx_[i] + C21 * g1_[i] / h;
    lu_back_substitute(a_, indx_, g2_.data());
    for (int i = 1; i <= n; ++i) y[i] = ysav_[i] + A31 * g1_[i] + A32 * g2_[i];
    x = xsav + A3X * h;
    naming_argument(ctx, 5, [&] { sys.derivatives(x, y, dydx); });
    for (int i = 1; i <= n; ++i)
      g3_[i] = dydx[i] + h * C3X * dfdx_[i] + (C31 * g1_[i] + C32 * g2_[i]) / h;
    lu_back_substitute(a_, indx_, g3_.data());
    for (int i = 1; i <= n; ++i)
      g4_[i] = dydx[i] + h * C4X * dfdx_[i] + (C41 * g1_[i] + C42 * g2_[i] + C43 * g3_[i]) / h;
    lu_back_substitute(a_, indx_, g4_.data());
    for (int i = 1; i <= n; ++i) {
      y[i] = ysav_[i] + B1 * g1_[i] + B2 * g2_[i] + B3 * g3_[i] + B4 * g4_[i];
      err_[i] = E1 * g1_[i] + E2 * g2_[i] + E3 * g3_[i] + E4 * g4_[i];
    }
    x = xsav + h;
    if (x == xsav) fail(ctx, keys::STEP_SIZE_TOO_SMALL);
    double errmax = 0.0;
    for (int i = 1; i <= n; ++i) errmax = nr_max(errmax, std::fabs(err_[i] / yscal[i]));
    errmax /= eps;
    if (errmax <= 1.0) {
      hdid = h;
      hnext = errmax > ERRCON ? SAFETY * h * std::pow(errmax, PGROW) : GROW * h;
      return;
    }
    hnext = SAFETY * h * std::pow(errmax, PSHRNK);
    h = h >= 0.0 ? nr_max(hnext, SHRNK * h) : nr_min(hnext, SHRNK * h);
  }
  fail(ctx, keys::NOT_CONVERGING);
}

}  // namespace odesolvers
