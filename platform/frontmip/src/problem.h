// The problem record behind a handle, and the methods that solve it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontmip/frontmip.h"

struct fm_problem {
  int32_t kind = FM_KIND_LINEAR;  // FM_KIND_* (quadratic once fm_load_quadratic ran)
  int32_t n = 0;
  int32_t m = 0;
  std::vector<double> objective;  // n
  std::vector<double> rhs;        // m
  std::string kinds;              // m of 'E', 'L', 'G'
  std::vector<double> matrix;     // n*m, variable by variable
  std::vector<double> lower, upper, start;  // n
  std::vector<double> q;          // n*n, quadratic problems
  std::string types;              // n, empty when no integer types were loaded

  fm_eval_callback evaluate = nullptr;
  fm_progress_callback progress = nullptr;
  fm_progress_callback iteration_hook = nullptr;

  double constraint_tolerance = 1e-6;
  double convergence = 1e-6;
  bool type_test = false;
  bool forward_differences = true;
  int32_t quadratic_estimates = 0;
  bool sqp_search = true;
  bool auto_scale = false;
  bool call_iteration_hook = false;

  // The last solution.
  int32_t status = FM_NOT_SOLVED;
  double objective_value = 0;
  std::vector<double> x, shadow_prices, slacks, reduced_costs;  // n, m, m, n
  std::vector<double> objective_lower, objective_upper;          // n
  std::vector<double> rhs_lower, rhs_upper;                      // m

  void clear_solution();
  // Activity of constraint i at x.
  double activity(int32_t i, const double* x) const;
};

namespace frontmip {

// Whether a bound stands for no bound.
inline bool infinite_bound(double b) { return !(b > -FM_INFINITE_BOUND && b < FM_INFINITE_BOUND); }

// Asks the progress callback; true when it wants the run to stop.
bool progress_says_stop(fm_problem& p, int32_t where);

// Linear and mixed-integer problems (GLPK): fills the solution and, for linear ones, the
// ranges.
void solve_linear(fm_problem& p, bool integer);
// Quadratic objective, linear constraints.
void solve_quadratic(fm_problem& p);
// Objective and constraints through the evaluation callback.
void solve_nonlinear(fm_problem& p);
// Status 0 when every function is affine through the points, else non-zero.
int32_t test_linearity(fm_problem& p, int32_t count, const double* points);

}  // namespace frontmip
