// Nonlinear problems: functions through the evaluation callback, gradients by finite
// differences, and the test of a problem's type.
#include <algorithm>
#include <cmath>
#include <limits>

#include "nlopt_runner.h"

namespace frontmip {

namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();
// Relative agreement that counts as affine in the type test: linear functions evaluated in
// doubles agree to a few rounding errors of the terms' magnitudes.
constexpr double kLinearTolerance = 1e-9;

class CallbackModel final : public NloptModel {
 public:
  explicit CallbackModel(fm_problem& p) : p_(p), c2_(p.m), x2_(p.n) {}

  bool values(const double* x, double& f, double* c) override {
    f = 0;
    return p_.evaluate(&p_, p_.n, p_.m, &f, c, x, 0, 0) == 0;
  }

  bool gradients(const double* x, double f, const double* c, double* gf, double* jac) override {
    const int32_t n = p_.n, m = p_.m;
    std::copy(x, x + n, x2_.begin());
    const double step = p_.forward_differences ? std::sqrt(kEps) : std::cbrt(kEps);
    for (int32_t j = 0; j < n; ++j) {
      const double h = step * std::max(1.0, std::fabs(x[j]));
      double f_plus = 0;
      x2_[j] = x[j] + h;
      if (!values(x2_.data(), f_plus, c2_.data())) return false;
      if (p_.forward_differences) {
        gf[j] = (f_plus - f) / h;
        for (int32_t i = 0; i < m; ++i) jac[static_cast<size_t>(i) * n + j] = (c2_[i] - c[i]) / h;
      } else {
        std::vector<double> c_plus(c2_);
        double f_minus = 0;
        x2_[j] = x[j] - h;
        if (!values(x2_.data(), f_minus, c2_.data())) return false;
        gf[j] = (f_plus - f_minus) / (2 * h);
        for (int32_t i = 0; i < m; ++i)
          jac[static_cast<size_t>(i) * n + j] = (c_plus[i] - c2_[i]) / (2 * h);
      }
      x2_[j] = x[j];
    }
    return true;
  }

 private:
  fm_problem& p_;
  std::vector<double> c2_, x2_;
};

// Whether a value agrees with its affine prediction.
bool agrees(double actual, double predicted, double magnitude) {
  return std::fabs(actual - predicted) <= kLinearTolerance * (1 + magnitude);
}

}  // namespace

void solve_nonlinear(fm_problem& p) {
  p.clear_solution();
  CallbackModel model(p);
  const NloptOutcome out =
      run_nlopt(p, model, p.sqp_search ? NloptMethod::sqp : NloptMethod::quasi_newton);
  p.status = out.status;
  p.x = out.x;
  p.objective_value = out.objective;
  for (int32_t i = 0; i < p.m; ++i) p.slacks[i] = out.constraints[i] - p.rhs[i];
}

// The functions are affine when their values at every point agree with the prediction from
// the first point and its difference quotients (unit steps; exact for affine functions).
int32_t test_linearity(fm_problem& p, int32_t count, const double* points) {
  const int32_t n = p.n, m = p.m;
  CallbackModel model(p);
  std::vector<double> base(points, points + n), c0(m), c(m), gf(n), jac(static_cast<size_t>(m) * n);
  double f0 = 0;
  if (!model.values(base.data(), f0, c0.data())) return 2;
  std::vector<double> x(base);
  for (int32_t j = 0; j < n; ++j) {
    double f = 0;
    x[j] = base[j] + 1;
    if (!model.values(x.data(), f, c.data())) return 2;
    gf[j] = f - f0;
    for (int32_t i = 0; i < m; ++i) jac[static_cast<size_t>(i) * n + j] = c[i] - c0[i];
    x[j] = base[j];
  }
  for (int32_t k = 1; k < count; ++k) {
    const double* point = points + static_cast<size_t>(k) * n;
    double f = 0;
    if (!model.values(point, f, c.data())) return 2;
    long double predicted = f0, magnitude = std::fabs(f0);
    for (int32_t j = 0; j < n; ++j) {
      predicted += gf[j] * (point[j] - base[j]);
      magnitude += std::fabs(gf[j] * (point[j] - base[j]));
    }
    if (!agrees(f, static_cast<double>(predicted), static_cast<double>(magnitude) + std::fabs(f))) return 1;
    for (int32_t i = 0; i < m; ++i) {
      long double ci = c0[i], mi = std::fabs(c0[i]);
      for (int32_t j = 0; j < n; ++j) {
        const double term = jac[static_cast<size_t>(i) * n + j] * (point[j] - base[j]);
        ci += term;
        mi += std::fabs(term);
      }
      if (!agrees(c[i], static_cast<double>(ci), static_cast<double>(mi) + std::fabs(c[i]))) return 1;
    }
  }
  return 0;
}

}  // namespace frontmip
