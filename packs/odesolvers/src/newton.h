// Globally convergent Newton method with backtracking line search and a forward-difference
// Jacobian, for the shooting solvers. Vectors are numbered from 1.
#pragma once

#include <functional>

#include "ode_system.h"

namespace odesolvers {

class NewtonSolver {
 public:
  // f(x): the residual at x (both n + 1 long, element 0 unused); may throw an error value.
  using Residual = std::function<void(const double* x, double* f)>;

  NewtonSolver(XfnCallContext* ctx, int n, Residual residual);

  // Solves residual(x) = 0 from the guess x (at most 200 iterations, else "root finder
  // failed"). True when the iteration ended at a local minimum of the merit function
  // (1/2 |f|^2) instead of a root.
  bool solve(double* x);

 private:
  // 1/2 |f(x)|^2, with f(x) in fvec_.
  double merit(const double* x);
  // Backtracks along p from xold; x, f and fvec_ hold the new point. True when the step
  // became too small to move x (x is then xold).
  bool line_search(const Vec& xold, double fold, const Vec& g, Vec& p, double* x, double& f,
                   double stpmax);
  void jacobian(double* x, Square& fjac);

  XfnCallContext* ctx_;
  int n_;
  Residual residual_;
  Vec fvec_, scratch_;
};

}  // namespace odesolvers
