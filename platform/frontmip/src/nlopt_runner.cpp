#include "nlopt_runner.h"

#include <nlopt.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace frontmip {

namespace {

// Magnitude beyond which a variable or objective counts as running off to infinity.
constexpr double kUnboundedMagnitude = 1e15;
// Doublings of the step when a converged answer without constraints is tested for descent.
constexpr int kDescentProbes = 40;

struct NloptDeleter {
  void operator()(nlopt_opt o) const { nlopt_destroy(o); }
};
using Nlopt = std::unique_ptr<std::remove_pointer_t<nlopt_opt>, NloptDeleter>;

// Evaluations shared by the objective and constraint functions of one point: NLopt asks for
// them separately with the same x.
class Runner {
 public:
  Runner(fm_problem& p, NloptModel& model) : p_(p), model_(model) {
    for (int32_t i = 0; i < p.m; ++i) (p.kinds[i] == 'E' ? equalities_ : inequalities_).push_back(i);
    c_.assign(p.m, 0.0);
    gf_.assign(p.n, 0.0);
    jac_.assign(static_cast<size_t>(p.m) * p.n, 0.0);
  }

  void set_opt(nlopt_opt opt) { opt_ = opt; }
  bool stopped() const { return stopped_; }
  double scale = 1;

  double objective(unsigned n, const double* x, double* grad) {
    if (!at(x, grad != nullptr)) return 0;
    if (grad) for (unsigned j = 0; j < n; ++j) grad[j] = gf_[j] * scale;
    // Between two objective evaluations lies an iteration: poll for interruption.
    if (progress_says_stop(p_, 1)) stop();
    if (p_.call_iteration_hook && p_.iteration_hook && p_.iteration_hook(&p_, 1) == FM_STOP) stop();
    return f_ * scale;
  }

  void constraints(const std::vector<int32_t>& rows, double* result, unsigned n, const double* x,
                   double* grad) {
    if (!at(x, grad != nullptr)) {
      std::fill(result, result + rows.size(), 0.0);
      if (grad) std::fill(grad, grad + rows.size() * n, 0.0);
      return;
    }
    for (size_t r = 0; r < rows.size(); ++r) {
      const int32_t i = rows[r];
      // NLopt's forms: h(x) = 0 and g(x) <= 0.
      const double sign = p_.kinds[i] == 'G' ? -1.0 : 1.0;
      result[r] = sign * (c_[i] - p_.rhs[i]);
      if (grad)
        for (unsigned j = 0; j < n; ++j) grad[r * n + j] = sign * jac_[static_cast<size_t>(i) * n + j];
    }
  }

  const std::vector<int32_t>& equalities() const { return equalities_; }
  const std::vector<int32_t>& inequalities() const { return inequalities_; }

 private:
  // Brings the cache to x (with gradients when asked); false once the run must stop.
  bool at(const double* x, bool with_gradients) {
    if (stopped_) return false;
    const size_t n = static_cast<size_t>(p_.n);
    const bool same = have_values_ && std::equal(x, x + n, x_.begin());
    if (!same) {
      x_.assign(x, x + n);
      have_values_ = have_gradients_ = false;
      if (!model_.values(x, f_, c_.data())) return stop();
      have_values_ = true;
    }
    if (with_gradients && !have_gradients_) {
      if (!model_.gradients(x, f_, c_.data(), gf_.data(), jac_.data())) return stop();
      have_gradients_ = true;
    }
    return true;
  }

  bool stop() {
    stopped_ = true;
    if (opt_) nlopt_force_stop(opt_);
    return false;
  }

  fm_problem& p_;
  NloptModel& model_;
  nlopt_opt opt_ = nullptr;
  std::vector<int32_t> equalities_, inequalities_;
  std::vector<double> x_, c_, gf_, jac_;
  double f_ = 0;
  bool have_values_ = false, have_gradients_ = false, stopped_ = false;
};

double objective_thunk(unsigned n, const double* x, double* grad, void* data) {
  return static_cast<Runner*>(data)->objective(n, x, grad);
}
void equality_thunk(unsigned, double* result, unsigned n, const double* x, double* grad,
                    void* data) {
  auto* r = static_cast<Runner*>(data);
  r->constraints(r->equalities(), result, n, x, grad);
}
void inequality_thunk(unsigned, double* result, unsigned n, const double* x, double* grad,
                      void* data) {
  auto* r = static_cast<Runner*>(data);
  r->constraints(r->inequalities(), result, n, x, grad);
}

double bound_of(double b) {
  if (infinite_bound(b)) return b < 0 ? -HUGE_VAL : HUGE_VAL;
  return b;
}

Nlopt make_optimizer(const fm_problem& p, NloptMethod method) {
  const unsigned n = static_cast<unsigned>(p.n);
  if (method == NloptMethod::sqp) return Nlopt(nlopt_create(NLOPT_LD_SLSQP, n));
  if (p.m == 0) return Nlopt(nlopt_create(NLOPT_LD_LBFGS, n));
  Nlopt outer(nlopt_create(NLOPT_AUGLAG, n));
  Nlopt local(nlopt_create(NLOPT_LD_LBFGS, n));
  nlopt_set_ftol_rel(local.get(), 1e-12);
  nlopt_set_xtol_rel(local.get(), 1e-12);
  nlopt_set_maxeval(local.get(), 200 + 20 * p.n);
  nlopt_set_local_optimizer(outer.get(), local.get());
  return outer;
}

// Whether the objective keeps falling from x along its negative gradient until it lies clearly
// below f (the run answered a point that is no minimum: the objective went down without bound
// on the way, into a pole, and the method stopped on its step size). Steps double from a
// millionth of the problem's size, each probe lower than the one before; clearly means by more
// than 1e-6 of the objective's scale, far above the fall a stationary point allows before the
// objective rises again (the square of its gradient over its curvature). Lower values far out
// along the ray past a rise (x^3 - 3x beyond its local minimum at 1) are another valley, not
// evidence against this one.
bool falls_from(const fm_problem& p, NloptModel& model, const std::vector<double>& x, double f) {
  const size_t n = x.size();
  std::vector<double> c(static_cast<size_t>(p.m)), g(n), jac(static_cast<size_t>(p.m) * n), y(n);
  if (!model.gradients(x.data(), f, c.data(), g.data(), jac.data())) return false;
  double size = 0, steepest = 0;
  for (size_t j = 0; j < n; ++j) {
    size = std::max({size, std::fabs(x[j]), std::fabs(p.start[j])});
    steepest = std::max(steepest, std::fabs(g[j]));
  }
  if (!(steepest > 0) || !std::isfinite(steepest)) return false;
  double f0 = 0;
  if (!model.values(p.start.data(), f0, c.data())) return false;
  const double scale = std::max(std::fabs(f), std::isfinite(f0) ? std::fabs(f0) : 0.0);
  const double clearly = 1e-6 * scale;
  double h = 1e-6 * (size > 0 ? size : 1);
  double previous = f;
  for (int k = 0; k < kDescentProbes; ++k, h *= 2) {
    for (size_t j = 0; j < n; ++j)
      y[j] = std::clamp(x[j] - h * g[j] / steepest, bound_of(p.lower[j]), bound_of(p.upper[j]));
    double fy = 0;
    if (!model.values(y.data(), fy, c.data())) return false;
    if (!(fy < previous)) return false;  // rising again (or at a bound): x ends a valley
    if (fy < f - clearly) return true;
    previous = fy;
  }
  return false;
}

}  // namespace

double max_violation(const fm_problem& p, const double* c) {
  double worst = 0;
  for (int32_t i = 0; i < p.m; ++i) {
    const double d = c[i] - p.rhs[i];
    double v = p.kinds[i] == 'E' ? std::fabs(d) : p.kinds[i] == 'L' ? d : -d;
    if (std::isnan(v)) return HUGE_VAL;
    worst = std::max(worst, v);
  }
  return worst;
}

NloptOutcome run_nlopt(fm_problem& p, NloptModel& model, NloptMethod method) {
  NloptOutcome out;
  out.x = p.start;
  out.constraints.assign(p.m, 0.0);
  Runner runner(p, model);
  Nlopt opt = make_optimizer(p, method);
  if (!opt) return out;
  runner.set_opt(opt.get());

  std::vector<double> lo(p.n), hi(p.n);
  for (int32_t j = 0; j < p.n; ++j) {
    lo[j] = bound_of(p.lower[j]);
    hi[j] = bound_of(p.upper[j]);
    out.x[j] = std::clamp(out.x[j], lo[j], hi[j]);
  }
  nlopt_set_lower_bounds(opt.get(), lo.data());
  nlopt_set_upper_bounds(opt.get(), hi.data());

  // Scaling: the objective divided by its magnitude at the start.
  if (p.auto_scale) {
    double f0 = 0;
    if (!model.values(out.x.data(), f0, out.constraints.data())) {
      out.status = FM_STOPPED;
      return out;
    }
    if (std::isfinite(f0) && std::fabs(f0) > 1) runner.scale = 1 / std::fabs(f0);
  }
  nlopt_set_min_objective(opt.get(), objective_thunk, &runner);
  const double ctol = std::max(p.constraint_tolerance * 1e-3, 1e-12);
  if (!runner.equalities().empty()) {
    std::vector<double> tol(runner.equalities().size(), ctol);
    nlopt_add_equality_mconstraint(opt.get(), static_cast<unsigned>(tol.size()), equality_thunk,
                                   &runner, tol.data());
  }
  if (!runner.inequalities().empty()) {
    std::vector<double> tol(runner.inequalities().size(), ctol);
    nlopt_add_inequality_mconstraint(opt.get(), static_cast<unsigned>(tol.size()),
                                     inequality_thunk, &runner, tol.data());
  }
  // Steps below about 1e-8 relative are lost in the noise of difference quotients.
  const double rel = std::clamp(p.convergence * 1e-4, 1e-8, 1e-5);
  // No test on the objective's change: with a constant objective (a system of equations)
  // it would end the run before the constraints are met.
  nlopt_set_xtol_rel(opt.get(), rel);
  nlopt_set_maxeval(opt.get(), 1000 + 100 * p.n);

  double fmin = 0;
  const nlopt_result rc = nlopt_optimize(opt.get(), out.x.data(), &fmin);
  if (runner.stopped() || rc == NLOPT_FORCED_STOP) {
    out.status = FM_STOPPED;
    return out;
  }
  if (rc == NLOPT_INVALID_ARGS || rc == NLOPT_OUT_OF_MEMORY) return out;
  // The answer's own values, unscaled.
  if (!model.values(out.x.data(), out.objective, out.constraints.data())) {
    out.status = FM_STOPPED;
    return out;
  }
  double largest = std::fabs(out.objective);
  for (double v : out.x) largest = std::max(largest, std::fabs(v));
  if (!(largest < kUnboundedMagnitude)) {
    out.status = FM_UNBOUNDED;
    return out;
  }
  const bool feasible = max_violation(p, out.constraints.data()) <= p.constraint_tolerance;
  if (rc == NLOPT_MAXEVAL_REACHED || rc == NLOPT_MAXTIME_REACHED)
    out.status = FM_ITERATION_LIMIT;
  else if (rc > 0 || rc == NLOPT_ROUNDOFF_LIMITED)
    out.status = feasible ? FM_NLP_CONVERGED : FM_INFEASIBLE;
  else
    out.status = FM_NLP_NO_PROGRESS;
  // Without constraints a converged answer must be a minimum of the objective.
  if (out.status == FM_NLP_CONVERGED && p.m == 0 && falls_from(p, model, out.x, out.objective))
    out.status = FM_UNBOUNDED;
  return out;
}

}  // namespace frontmip
