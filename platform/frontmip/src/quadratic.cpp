// Quadratic objective c'x + x'Qx under linear constraints, with exact gradients.
#include <cmath>

#include "nlopt_runner.h"

namespace frontmip {

namespace {

class QuadraticModel final : public NloptModel {
 public:
  explicit QuadraticModel(const fm_problem& p) : p_(p) {}

  bool values(const double* x, double& f, double* c) override {
    const int32_t n = p_.n;
    long double sum = 0;
    for (int32_t j = 0; j < n; ++j) {
      long double row = 0;
      for (int32_t k = 0; k < n; ++k) row += p_.q[static_cast<size_t>(j) * n + k] * x[k];
      sum += (p_.objective[j] + row) * x[j];
    }
    f = static_cast<double>(sum);
    for (int32_t i = 0; i < p_.m; ++i) c[i] = p_.activity(i, x);
    return true;  // an objective running off to -inf is reported as unbounded
  }

  bool gradients(const double* x, double, const double*, double* gf, double* jac) override {
    const int32_t n = p_.n, m = p_.m;
    for (int32_t j = 0; j < n; ++j) {
      long double g = p_.objective[j];
      for (int32_t k = 0; k < n; ++k)
        g += (p_.q[static_cast<size_t>(j) * n + k] + p_.q[static_cast<size_t>(k) * n + j]) * x[k];
      gf[j] = static_cast<double>(g);
    }
    for (int32_t i = 0; i < m; ++i)
      for (int32_t j = 0; j < n; ++j)
        jac[static_cast<size_t>(i) * n + j] = p_.matrix[static_cast<size_t>(j) * m + i];
    return true;
  }

 private:
  const fm_problem& p_;
};

}  // namespace

void solve_quadratic(fm_problem& p) {
  p.clear_solution();
  QuadraticModel model(p);
  const NloptOutcome out = run_nlopt(p, model, NloptMethod::sqp);
  p.x = out.x;
  p.objective_value = out.objective;
  for (int32_t i = 0; i < p.m; ++i) p.slacks[i] = out.constraints[i] - p.rhs[i];
  p.status = out.status == FM_NLP_CONVERGED ? FM_OPTIMAL : out.status;
}

}  // namespace frontmip
