// stiffb, stiffr, Stiffb and Stiffr: stiff systems with the user's Jacobian, by semi-implicit
// extrapolation (at most seven equations) or by the Rosenbrock method.
#include <cmath>
#include <memory>

#include "ivp_common.h"
#include "odesolvers/entries.h"
#include "values/message_keys.h"

using namespace odesolvers;

namespace {

constexpr int MOST_EXTRAPOLATION_EQUATIONS = 7;
constexpr int PROBE_POINTS = 100;

enum class Method { extrapolation, rosenbrock };

// The stepper of the method for n equations.
template <class F>
Anyval* with_stepper(Method method, int n, F&& run) {
  if (method == Method::extrapolation) {
    SemiImplicitStepper stepper(n);
    return run(stepper);
  }
  RosenbrockStepper stepper(n);
  return run(stepper);
}

Anyval* saved_path_form(XfnCallContext* ctx, Method method, Anyval* init, Anyval* x1v,
                        Anyval* x2v, Anyval* acc, Anyval* D, Anyval* J, Anyval* kmax,
                        Anyval* s) {
  const bool rosenbrock = method == Method::rosenbrock;
  check_init_kind(ctx, init, true, rosenbrock);
  check_kinds(ctx, 2,
              {{x1v, Kind::number}, {x2v, Kind::number}, {acc, Kind::number}, {D, Kind::function},
               {J, Kind::function}, {kmax, Kind::number}, {s, Kind::number}},
              rosenbrock);
  OdeSystem sys(ctx, D, J);
  sys.n = equations_of(init);
  check_real_init(ctx, init, false);
  const double x1 = require_real(ctx, x1v, 2);
  const double x2 = require_real(ctx, x2v, 3);
  double spacing = 0;
  if (!rosenbrock) spacing = require_real(ctx, s, 8);
  if (x1 == x2) fail(ctx, keys::END_POINTS_CANNOT_BE_THE_SAME, 3);
  const double eps = number_of(acc).rp;
  if (eps < 0) fail(ctx, keys::MUST_BE_POSITIVE, 4);
  if (!(eps >= 1e-16)) fail(ctx, keys::ACC_TOO_SMALL, 4);
  const double points = require_whole(ctx, kmax, 7);
  if (points < 2) fail(ctx, keys::KMAX_TOO_SMALL, 7);
  if (number_of(kmax).rp > 10000) fail(ctx, keys::KMAX_TOO_LARGE, 7);
  if (rosenbrock) {
    spacing = require_real(ctx, s, 8);
    if (std::fabs(x2 - x1) < 1.2e-306) fail(ctx, keys::OVERFLOW);
  } else if (sys.n > MOST_EXTRAPOLATION_EQUATIONS) {
    fail(ctx, keys::CANNOT_SOLVE_MORE_THAN_8_EQUATIONS, 5);
  }
  Vec y(sys.n + 1);
  copy_initial_values(init, sys.n, y.data());
  sys.probe(y.data(), x1, x2, PROBE_POINTS);
  return with_stepper(method, sys.n, [&](Stepper& stepper) -> Anyval* {
    return integrate_saved_path(sys, y.data(), x1, x2, eps, static_cast<int>(points), spacing,
                                stepper, ErrorScale::stiff);
  });
}

Anyval* fixed_output_form(XfnCallContext* ctx, Method method, Anyval* init, Anyval* x1v,
                          Anyval* x2v, Anyval* npoints, Anyval* D, Anyval* J, Anyval* tol) {
  const bool rosenbrock = method == Method::rosenbrock;
  check_init_kind(ctx, init, true, false);
  check_kinds(ctx, 2, {{x1v, Kind::number}, {x2v, Kind::number}, {npoints, Kind::number},
                       {D, Kind::function}, {J, Kind::function}});
  if (!is_kind(tol, Num)) fail(ctx, keys::ILLEGAL_TOL, rosenbrock ? 0 : 4);
  OdeSystem sys(ctx, D, J);
  sys.n = equations_of(init);
  check_real_init(ctx, init, false);
  const double x1 = require_real(ctx, x1v, 2);
  const double x2 = require_real(ctx, x2v, 3);
  if (x1 == x2) fail(ctx, keys::END_POINTS_CANNOT_BE_THE_SAME, rosenbrock ? 3 : 0);
  const double intervals = require_whole(ctx, npoints, 4);
  if (intervals < 0) fail(ctx, keys::MUST_BE_POSITIVE, 4);
  if (number_of(tol).ip != 0 || !(number_of(tol).rp >= 1e-16)) fail(ctx, keys::ILLEGAL_TOL);
  // With no intervals this divides by zero: the call ends as "singularity".
  const double h = (x2 - x1) / intervals;
  if (!rosenbrock && sys.n > MOST_EXTRAPOLATION_EQUATIONS)
    fail(ctx, keys::CANNOT_SOLVE_MORE_THAN_8_EQUATIONS, 5);
  Vec y(sys.n + 1);
  copy_initial_values(init, sys.n, y.data());
  const int count = static_cast<int>(intervals);
  check_doubles((int64_t{count} + 1) * (sys.n + 1));
  sys.probe(y.data(), x1, x2, count);
  return with_stepper(method, sys.n, [&](Stepper& stepper) -> Anyval* {
    return integrate_fixed_output(sys, y.data(), x1, h, count, number_of(tol).rp, stepper,
                                  ErrorScale::stiff);
  });
}

}  // namespace

Anyval* stiffb(XfnCallContext* ctx, Anyval* init, Anyval* x1, Anyval* x2, Anyval* acc,
               Anyval* D, Anyval* J, Anyval* kmax, Anyval* s) {
  return ode_entry(ctx, [&] {
    return saved_path_form(ctx, Method::extrapolation, init, x1, x2, acc, D, J, kmax, s);
  });
}

Anyval* stiffr(XfnCallContext* ctx, Anyval* init, Anyval* x1, Anyval* x2, Anyval* acc,
               Anyval* D, Anyval* J, Anyval* kmax, Anyval* s) {
  return ode_entry(ctx, [&] {
    return saved_path_form(ctx, Method::rosenbrock, init, x1, x2, acc, D, J, kmax, s);
  });
}

Anyval* Stiffb(XfnCallContext* ctx, Anyval* init, Anyval* x1, Anyval* x2, Anyval* npoints,
               Anyval* D, Anyval* J, Anyval* tol) {
  return ode_entry(ctx, [&] {
    return fixed_output_form(ctx, Method::extrapolation, init, x1, x2, npoints, D, J, tol);
  });
}

Anyval* Stiffr(XfnCallContext* ctx, Anyval* init, Anyval* x1, Anyval* x2, Anyval* npoints,
               Anyval* D, Anyval* J, Anyval* tol) {
  return ode_entry(ctx, [&] {
    return fixed_output_form(ctx, Method::rosenbrock, init, x1, x2, npoints, D, J, tol);
  });
}
