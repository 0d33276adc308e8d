// One NLopt run over a model that gives objective and constraint values and gradients.
#pragma once

#include <cstdint>
#include <vector>

#include "problem.h"

namespace frontmip {

// What a run needs of a problem's functions. Constraint values are the raw functions
// (activities): the runner turns each into the form NLopt wants from the kind and right side.
class NloptModel {
 public:
  // Objective and the m constraint values at x; false stops the run.
  virtual bool values(const double* x, double& f, double* c) = 0;
  // The objective's gradient (n) and the constraints' Jacobian (m rows of n); false stops.
  virtual bool gradients(const double* x, double f, const double* c, double* gf,
                         double* jac) = 0;

 protected:
  ~NloptModel() = default;
};

enum class NloptMethod { sqp, quasi_newton };

struct NloptOutcome {
  int32_t status = FM_NOT_SOLVED;  // FM_* status
  double objective = 0;            // model objective at x (unscaled)
  std::vector<double> x;
  std::vector<double> constraints;  // raw values at x
};

// Minimises the model from p.start within p's bounds, kinds and right sides. Success is
// FM_NLP_CONVERGED when the answer is feasible within the constraint tolerance, else
// FM_INFEASIBLE; FM_ITERATION_LIMIT, FM_STOPPED, FM_UNBOUNDED as the run ends.
NloptOutcome run_nlopt(fm_problem& p, NloptModel& model, NloptMethod method);

// Largest violation of the constraints, given their raw values.
double max_violation(const fm_problem& p, const double* c);

}  // namespace frontmip
