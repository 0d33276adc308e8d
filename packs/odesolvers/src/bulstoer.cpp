// bulstoer and Bulstoer: Bulirsch-Stoer extrapolation for smooth systems of at most eight
// equations.
#include <cmath>

#include "ivp_common.h"
#include "odesolvers/entries.h"
#include "values/message_keys.h"

using namespace odesolvers;

namespace {

constexpr int MOST_EQUATIONS = 8;
constexpr int PROBE_POINTS = 100;

}  // namespace

Anyval* bulstoer(XfnCallContext* ctx, Anyval* init, Anyval* x1v, Anyval* x2v, Anyval* acc,
                 Anyval* D, Anyval* kmax, Anyval* s) {
  return ode_entry(ctx, [&]() -> Anyval* {
    check_init_kind(ctx, init, true, false);
    check_kinds(ctx, 2, {{x1v, Kind::number}, {x2v, Kind::number}, {acc, Kind::number},
                         {D, Kind::function_or_builtin}, {kmax, Kind::number}, {s, Kind::number}});
    OdeSystem sys(ctx, D);
    sys.n = equations_of(init);
    check_real_init(ctx, init, true);
    const double x1 = require_real(ctx, x1v, 2);
    const double x2 = require_real(ctx, x2v, 3);
    if (x1 == x2) fail(ctx, keys::END_POINTS_CANNOT_BE_THE_SAME, 3);
    const double spacing = require_real(ctx, s, 7);
    const double eps = require_real(ctx, acc, 4);
    if (!(eps >= 1e-16)) fail(ctx, keys::ACC_TOO_SMALL, 4);
    const double k = number_of(kmax).rp;
    if (!(std::fabs(k - std::floor(k + 0.1)) <= 1e-10)) fail(ctx, keys::MUST_BE_INTEGER, 6);
    if (k > 10000) fail(ctx, keys::KMAX_TOO_LARGE, 6);
    if (std::floor(k) < 2) fail(ctx, keys::KMAX_TOO_SMALL, 6);
    if (sys.n > MOST_EQUATIONS) fail(ctx, keys::CANNOT_SOLVE_MORE_THAN_8_EQUATIONS, 5);
    Vec y(sys.n + 1);
    copy_initial_values(init, sys.n, y.data());
    sys.probe(y.data(), x1, x2, PROBE_POINTS);
    BulirschStoerStepper stepper(sys.n);
    return integrate_saved_path(sys, y.data(), x1, x2, eps, static_cast<int>(std::floor(k)),
                                spacing, stepper, ErrorScale::adaptive);
  });
}

Anyval* Bulstoer(XfnCallContext* ctx, Anyval* init, Anyval* x1v, Anyval* x2v, Anyval* npoints,
                 Anyval* D, Anyval* tol) {
  return ode_entry(ctx, [&]() -> Anyval* {
    check_init_kind(ctx, init, true, false);
    check_kinds(ctx, 2, {{x1v, Kind::number}, {x2v, Kind::number}, {npoints, Kind::number},
                         {D, Kind::function_or_builtin}}, true);
    if (!is_kind(tol, Num)) fail(ctx, keys::ILLEGAL_TOL);
    OdeSystem sys(ctx, D);
    sys.n = equations_of(init);
    check_real_init(ctx, init, true);
    const double x1 = require_real(ctx, x1v, 2);
    const double x2 = require_real(ctx, x2v, 3);
    if (x1 >= 1e307 || x2 >= 1e307) fail(ctx, keys::OVERFLOW);
    if (x1 == x2) fail(ctx, keys::END_POINTS_CANNOT_BE_THE_SAME, 3);
    require_real(ctx, npoints, 4);
    const double intervals = require_whole(ctx, npoints, 4);
    if (intervals < 0) fail(ctx, keys::MUST_BE_POSITIVE, 4);
    if (number_of(tol).ip != 0 || !(number_of(tol).rp >= 1e-16)) fail(ctx, keys::ILLEGAL_TOL);
    // With no intervals this divides by zero: the call ends as "singularity".
    const double h = (x2 - x1) / intervals;
    if (sys.n > MOST_EQUATIONS) fail(ctx, keys::CANNOT_SOLVE_MORE_THAN_8_EQUATIONS, 5);
    Vec y(sys.n + 1);
    copy_initial_values(init, sys.n, y.data());
    const int count = static_cast<int>(intervals);
    check_doubles((int64_t{count} + 1) * (sys.n + 1));
    sys.probe(y.data(), x1, x2, count);
    BulirschStoerStepper stepper(sys.n);
    return integrate_fixed_output(sys, y.data(), x1, h, count, number_of(tol).rp, stepper,
                                  ErrorScale::adaptive);
  });
}
