// The adaptive step driver, the saved path and the Cash-Karp stepper.
#include <cmath>

#include "adaptive_driver.h"
#include "ode_values.h"
#include "values/message_keys.h"

namespace odesolvers {

namespace {

constexpr int MAX_STEPS = 10000;
constexpr double TINY_SCALE = 1e-30;

}  // namespace

void SavedPath::allocate(int kmax_points, int n) {
  check_doubles(static_cast<int64_t>(kmax_points) * (n + 1));
  kmax = kmax_points;
  kount = 0;
  xp.assign(kmax + 1, 0.0);
  yp.assign(static_cast<size_t>(kmax) * n, 0.0);
}

void SavedPath::store(double x, const double* y, int n) {
  ++kount;
  xp[kount] = x;
  for (int i = 1; i <= n; ++i) yp[static_cast<size_t>(i - 1) * kmax + kount - 1] = y[i];
}

aMatrix* SavedPath::to_matrix(XfnCallContext* ctx, int n) const {
  aMatrix* m = new_real_matrix(ctx, kount, n + 1);
  double* plane = m->data.rvp;
  for (int k = 1; k <= kount; ++k) {
    element(plane, m->_anr, k - 1, 0) = xp[k];
    for (int i = 1; i <= n; ++i)
      element(plane, m->_anr, k - 1, i) = yp[static_cast<size_t>(i - 1) * kmax + k - 1];
  }
  return m;
}

void drive(OdeSystem& sys, double* ystart, double x1, double x2, double eps, double h1,
           double hmin, Stepper& stepper, SavedPath* path, ErrorScale scale) {
  const int n = sys.n;
  Vec y(ystart, ystart + n + 1), dydx(n + 1), yscal(n + 1);
  double x = x1;
  double h = x2 - x1 >= 0 ? std::fabs(h1) : -std::fabs(h1);
  const bool saving = path != nullptr && path->kmax > 0;
  if (path != nullptr) path->kount = 0;
  double xsav = saving ? x - 2.0 * path->dxsav : 0.0;
  for (int nstp = 1; nstp <= MAX_STEPS; ++nstp) {
    if ((nstp & 255) == 0) poll_interrupt(sys.ctx());
    sys.derivatives(x, y.data(), dydx.data());
    for (int i = 1; i <= n; ++i) {
      yscal[i] = scale == ErrorScale::stiff
                     ? std::fmax(std::fabs(y[i]), 1.0)
                     : std::fabs(y[i]) + std::fabs(dydx[i] * h) + TINY_SCALE;
    }
    if (saving && path->kount < path->kmax - 1 && std::fabs(x - xsav) >= std::fabs(path->dxsav)) {
      path->store(x, y.data(), n);
      xsav = x;
    }
    if ((x + h - x2) * (x + h - x1) > 0.0) h = x2 - x;
    double hdid = 0, hnext = 0;
    stepper.step(sys, y.data(), dydx.data(), x, h, eps, yscal.data(), hdid, hnext);
    if ((x - x2) * (x2 - x1) >= 0.0) {
      for (int i = 1; i <= n; ++i) ystart[i] = y[i];
      if (saving) path->store(x, y.data(), n);
      return;
    }
    if (std::fabs(hnext) <= hmin) fail(sys.ctx(), keys::STEP_SIZE_TOO_SMALL);
    h = hnext;
  }
  fail(sys.ctx(), keys::TOO_MANY_INTEGRATOR_STEPS);
}

// ---- Cash-Karp -----------------------------------------------------------------------------

namespace {

constexpr double a2 = 0.2, a3 = 0.3, a4 = 0.6, a5 = 1.0, a6 = 0.875;
constexpr double b21 = 0.2, b31 = 3.0 / 40.0, b32 = 9.0 / 40.0, b41 = 0.3, b42 = -0.9,
                 b43 = 1.2, b51 = -11.0 / 54.0, b52 = 2.5, b53 = -70.0 / 27.0,
                 b54 = 35.0 / 27.0, b61 = 1631.0 / 55296.0, b62 = 175.0 / 512.0,
                 b63 = 575.0 / 13824.0, b64 = 44275.0 / 110592.0, b65 = 253.0 / 4096.0;
constexpr double c1 = 37.0 / 378.0, c3 = 250.0 / 621.0, c4 = 125.0 / 594.0,
                 c6 = 512.0 / 1771.0;
constexpr double dc1 = c1 - 2825.0 / 27648.0, dc3 = c3 - 18575.0 / 48384.0,
                 dc4 = c4 - 13525.0 / 55296.0, dc5 = -277.0 / 14336.0, dc6 = c6 - 0.25;

constexpr double SAFETY = 0.9, PGROW = -0.2, PSHRNK = -0.25, ERRCON = 1.89e-4, GROW = 5.0,
                 SHRINK_LIMIT = 0.01;

}  // namespace

CashKarpStepper::CashKarpStepper(int n)
    : ak2_(n + 1), ak3_(n + 1), ak4_(n + 1), ak5_(n + 1), ak6_(n + 1), ytemp_(n + 1),
      yerr_(n + 1) {}

void CashKarpStepper::cash_karp(OdeSystem& sys, const double* y, const double* dydx, double x,
                                double h, double* yout, double* yerr) {
  const int n = sys.n;
  Vec& t = ytemp_;
  for (int i = 1; i <= n; ++i) t[i] = y[i] + b21 * h * dydx[i];
  sys.derivatives(x + a2 * h, t.data(), ak2_.data());
  for (int i = 1; i <= n; ++i) t[i] = y[i] + h * (b31 * dydx[i] + b32 * ak2_[i]);
  sys.derivatives(x + a3 * h, t.data(), ak3_.data());
  for (int i = 1; i <= n; ++i) t[i] = y[i] + h * (b41 * dydx[i] + b42 * ak2_[i] + b43 * ak3_[i]);
  sys.derivatives(x + a4 * h, t.data(), ak4_.data());
  for (int i = 1; i <= n; ++i)
    t[i] = y[i] + h * (b51 * dydx[i] + b52 * ak2_[i] + b53 * ak3_[i] + b54 * ak4_[i]);
  sys.derivatives(x + a5 * h, t.data(), ak5_.data());
  for (int i = 1; i <= n; ++i)
    t[i] = y[i] + h * (b61 * dydx[i] + b62 * ak2_[i] + b63 * ak3_[i] + b64 * ak4_[i] +
                       b65 * ak5_[i]);
  sys.derivatives(x + a6 * h, t.data(), ak6_.data());
  for (int i = 1; i <= n; ++i) {
    yout[i] = y[i] + h * (c1 * dydx[i] + c3 * ak3_[i] + c4 * ak4_[i] + c6 * ak6_[i]);
    yerr[i] = h * (dc1 * dydx[i] + dc3 * ak3_[i] + dc4 * ak4_[i] + dc5 * ak5_[i] + dc6 * ak6_[i]);
  }
}

void CashKarpStepper::step(OdeSystem& sys, double* y, double* dydx, double& x, double htry,
                           double eps, const double* yscal, double& hdid, double& hnext) {
  const int n = sys.n;
  Vec yout(n + 1);
  double h = htry;
  double errmax = 0;
  for (;;) {
    cash_karp(sys, y, dydx, x, h, yout.data(), yerr_.data());
    errmax = 0.0;
    for (int i = 1; i <= n; ++i) errmax = nr_max(errmax, std::fabs(yerr_[i] / yscal[i]));
    errmax /= eps;
    if (errmax <= 1.0) break;
    const double htemp = SAFETY * h * std::pow(errmax, PSHRNK);
    // At most a hundredfold reduction.
    h = h >= 0.0 ? (htemp > SHRINK_LIMIT * h ? htemp : SHRINK_LIMIT * h)
                 : (htemp < SHRINK_LIMIT * h ? htemp : SHRINK_LIMIT * h);
    if (x + h == x) fail(sys.ctx(), keys::STEP_SIZE_TOO_SMALL);
  }
  hnext = errmax > ERRCON ? SAFETY * h * std::pow(errmax, PGROW) : GROW * h;
  hdid = h;
  x += h;
  for (int i = 1; i <= n; ++i) y[i] = yout[i];
}

}  // namespace odesolvers
