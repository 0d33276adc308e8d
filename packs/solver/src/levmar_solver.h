// CLevMarSolver: a block without objective as nonlinear least squares (MINPACK's lmdif).
#pragma once

#include "solver_base.h"

class CLevMarSolver : public CSolver {
 public:
  using CSolver::CSolver;
  int Run(double* start, double* solution) override;

  // Residual count for n unknowns and mc constraint elements: more residuals than unknowns.
  static int Filler(int n, int mc) { return mc >= n ? 1 : n - mc + 1; }
};
