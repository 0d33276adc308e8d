// rkfixed: the classical fourth-order Runge-Kutta method with equal steps.
#include "ivp_common.h"
#include "odesolvers/entries.h"
#include "values/message_keys.h"

namespace odesolvers {

namespace {

// One classical Runge-Kutta step of size h from (x, y) with dydx = D(x, y).
void rk4_step(OdeSystem& sys, const double* y, const double* dydx, double x, double h,
              double* yout, Vec& yt, Vec& dyt, Vec& dym) {
  const int n = sys.n;
  const double hh = h * 0.5, h6 = h / 6.0, xh = x + hh;
  for (int i = 1; i <= n; ++i) yt[i] = y[i] + hh * dydx[i];
  sys.derivatives(xh, yt.data(), dyt.data());
  for (int i = 1; i <= n; ++i) yt[i] = y[i] + hh * dyt[i];
  sys.derivatives(xh, yt.data(), dym.data());
  for (int i = 1; i <= n; ++i) {
    yt[i] = y[i] + h * dym[i];
    dym[i] += dyt[i];
  }
  sys.derivatives(x + h, yt.data(), dyt.data());
  for (int i = 1; i <= n; ++i) yout[i] = y[i] + h6 * (dydx[i] + dyt[i] + 2.0 * dym[i]);
}

// nstep equal steps from x1 into the rows of the result (row 0 already holds the start).
void integrate_fixed(OdeSystem& sys, Vec& v, double x1, double x2, int nstep, aMatrix* result) {
  const int n = sys.n;
  Vec dv(n + 1), vout(n + 1), yt(n + 1), dyt(n + 1), dym(n + 1);
  double* plane = result->data.rvp;
  const int64_t stride = result->_anr;
  const double h = (x2 - x1) / nstep;
  double x = x1;
  for (int k = 1; k <= nstep; ++k) {
    if ((k & 255) == 0) poll_interrupt(sys.ctx());
    sys.derivatives(x, v.data(), dv.data());
    rk4_step(sys, v.data(), dv.data(), x, h, vout.data(), yt, dyt, dym);
    if (x + h == x) fail(sys.ctx(), keys::STEP_SIZE_TOO_SMALL);
    x += h;
    element(plane, stride, k, 0) = x;
    for (int i = 1; i <= n; ++i) element(plane, stride, k, i) = v[i] = vout[i];
  }
}

}  // namespace

}  // namespace odesolvers

using namespace odesolvers;

Anyval* rkfixed(XfnCallContext* ctx, Anyval* init, Anyval* x1v, Anyval* x2v, Anyval* npoints,
                Anyval* D) {
  return ode_entry(ctx, [&]() -> Anyval* {
    check_init_kind(ctx, init, false, false);
    check_kinds(ctx, 2, {{x1v, Kind::number}, {x2v, Kind::number}, {npoints, Kind::number},
                         {D, Kind::function}});
    OdeSystem sys(ctx, D);
    check_real_init(ctx, init, false);
    sys.n = equations_of(init);
    const double x1 = require_real(ctx, x1v, 2);
    const double x2 = require_real(ctx, x2v, 3);
    if (x1 == x2) fail(ctx, keys::END_POINTS_CANNOT_BE_THE_SAME, 3);
    const double steps = require_whole(ctx, npoints, 4);
    if (steps < 0) fail(ctx, keys::MUST_BE_POSITIVE, 4);
    const int nstep = static_cast<int>(steps);

    aMatrix* result = new_real_matrix(ctx, int64_t{nstep} + 1, int64_t{sys.n} + 1);
    Vec v(sys.n + 1);
    copy_initial_values(init, sys.n, v.data());
    element(result->data.rvp, result->_anr, 0, 0) = x1;
    for (int i = 1; i <= sys.n; ++i) element(result->data.rvp, result->_anr, 0, i) = v[i];
    sys.probe(v.data(), x1, x2, nstep);
    naming_argument(ctx, 5, [&] { integrate_fixed(sys, v, x1, x2, nstep, result); });
    return value_of(result);
  });
}
