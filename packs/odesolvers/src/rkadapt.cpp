// rkadapt and Rkadapt: Cash-Karp Runge-Kutta under local error control.
#include <cmath>

#include "ivp_common.h"
#include "odesolvers/entries.h"
#include "values/message_keys.h"

using namespace odesolvers;

Anyval* rkadapt(XfnCallContext* ctx, Anyval* init, Anyval* x1v, Anyval* x2v, Anyval* acc,
                Anyval* D, Anyval* kmax, Anyval* s) {
  return ode_entry(ctx, [&]() -> Anyval* {
    check_init_kind(ctx, init, true, false);
    check_kinds(ctx, 2, {{x1v, Kind::number}, {x2v, Kind::number}, {acc, Kind::number},
                         {D, Kind::function}, {kmax, Kind::number}, {s, Kind::number}});
    OdeSystem sys(ctx, D);
    check_real_init(ctx, init, false);
    const double x1 = require_real(ctx, x1v, 2);
    const double x2 = require_real(ctx, x2v, 3);
    const double spacing = require_real(ctx, s, 7);
    if (x1 == x2) fail(ctx, keys::END_POINTS_CANNOT_BE_THE_SAME, 3);
    const double eps = number_of(acc).rp;
    if (eps < 0) fail(ctx, keys::MUST_BE_POSITIVE, 4);
    if (!(eps >= 1e-16)) fail(ctx, keys::ACC_TOO_SMALL, 4);
    const double points = require_whole(ctx, kmax, 6);
    if (number_of(kmax).rp > 10000) fail(ctx, keys::KMAX_TOO_LARGE, 6);
    if (points < 2) fail(ctx, keys::KMAX_TOO_SMALL, 6);
    sys.n = equations_of(init);
    Vec y(sys.n + 1);
    copy_initial_values(init, sys.n, y.data());
    CashKarpStepper stepper(sys.n);
    return integrate_saved_path(sys, y.data(), x1, x2, eps, static_cast<int>(points), spacing,
                                stepper, ErrorScale::adaptive);
  });
}

Anyval* Rkadapt(XfnCallContext* ctx, Anyval* init, Anyval* x1v, Anyval* x2v, Anyval* npoints,
                Anyval* D, Anyval* tol) {
  return ode_entry(ctx, [&]() -> Anyval* {
    check_init_kind(ctx, init, true, false);
    check_kinds(ctx, 2, {{x1v, Kind::number}, {x2v, Kind::number}, {npoints, Kind::number},
                         {D, Kind::function}});
    if (!is_kind(tol, Num)) fail(ctx, keys::ILLEGAL_TOL);
    OdeSystem sys(ctx, D);
    check_real_init(ctx, init, false);
    const double x1 = require_real(ctx, x1v, 2);
    const double x2 = require_real(ctx, x2v, 3);
    const double intervals = require_whole(ctx, npoints, 4);
    if (x2 >= 1e307) fail(ctx, keys::OVERFLOW);
    if (x1 == x2) fail(ctx, keys::END_POINTS_CANNOT_BE_THE_SAME, 3);
    if (number_of(tol).ip != 0 || !(number_of(tol).rp >= 1e-16)) fail(ctx, keys::ILLEGAL_TOL);
    if (intervals <= 0) fail(ctx, keys::MUST_BE_POSITIVE, 4);
    sys.n = equations_of(init);
    const double h = (x2 - x1) / intervals;
    Vec y(sys.n + 1);
    copy_initial_values(init, sys.n, y.data());
    CashKarpStepper stepper(sys.n);
    return integrate_fixed_output(sys, y.data(), x1, h, static_cast<int>(intervals),
                                  number_of(tol).rp, stepper, ErrorScale::adaptive);
  });
}
