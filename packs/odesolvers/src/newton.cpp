#include "newton.h"

#include <cmath>

#include "lu.h"
#include "ode_values.h"
#include "values/message_keys.h"

namespace odesolvers {

namespace {

constexpr int MAXITS = 200;
constexpr double TOLF = 1e-8, TOLMIN = 1e-12, TOLX = 3e-16, STPMX = 100.0;
constexpr double ALF = 1e-4;
constexpr double JACOBIAN_STEP = 1e-8;
// Where the line search stalls, a residual above this fraction of the starting one (or of 1)
// is no root.
constexpr double STALLED_RESIDUAL = 1e-4;
// The backtracking halves the step at least every time; past this many tries it cannot move.
constexpr int MAX_BACKTRACKS = 2000;

}  // namespace

NewtonSolver::NewtonSolver(XfnCallContext* ctx, int n, Residual residual)
    : ctx_(ctx), n_(n), residual_(std::move(residual)), fvec_(n + 1), scratch_(n + 1) {}

double NewtonSolver::merit(const double* x) {
  residual_(x, fvec_.data());
  double sum = 0;
  for (int i = 1; i <= n_; ++i) sum += fvec_[i] * fvec_[i];
  return 0.5 * sum;
}

void NewtonSolver::jacobian(double* x, Square& fjac) {
  for (int j = 1; j <= n_; ++j) {
    const double temp = x[j];
    double h = JACOBIAN_STEP * std::fabs(temp);
    if (h == 0.0) h = JACOBIAN_STEP;
    x[j] = temp + h;
    h = x[j] - temp;  // the step actually taken
    residual_(x, scratch_.data());
    x[j] = temp;
    for (int i = 1; i <= n_; ++i) fjac(i, j) = (scratch_[i] - fvec_[i]) / h;
  }
}

bool NewtonSolver::line_search(const Vec& xold, double fold, const Vec& g, Vec& p, double* x,
                               double& f, double stpmax) {
  double sum = 0;
  for (int i = 1; i <= n_; ++i) sum += p[i] * p[i];
  sum = std::sqrt(sum);
  if (sum > stpmax)
    for (int i = 1; i <= n_; ++i) p[i] *= stpmax / sum;
  double slope = 0, test = 0;
  for (int i = 1; i <= n_; ++i) {
    slope += g[i] * p[i];
    test = std::fmax(test, std::fabs(p[i]) / std::fmax(std::fabs(xold[i]), 1.0));
  }
  const double alamin = TOLX / test;
  double alam = 1.0, alam2 = 0, f2 = 0, tmplam = 0;
  for (int tries = 0; tries < MAX_BACKTRACKS; ++tries) {
    for (int i = 1; i <= n_; ++i) x[i] = xold[i] + alam * p[i];
    f = merit(x);
    if (alam < alamin) {
      for (int i = 1; i <= n_; ++i) x[i] = xold[i];
      return true;
    }
    if (f <= fold + ALF * alam * slope) return false;
    if (alam == 1.0) {
      tmplam = -slope / (2.0 * (f - fold - slope));
    } else {
      const double rhs1 = f - fold - alam * slope;
      const double rhs2 = f2 - fold - alam2 * slope;
      const double a = (rhs1 / (alam * alam) - rhs2 / (alam2 * alam2)) / (alam - alam2);
      const double b = (-alam2 * rhs1 / (alam * alam) + alam * rhs2 / (alam2 * alam2)) /
                       (alam - alam2);
      if (a == 0.0) {
        tmplam = -slope / (2.0 * b);
      } else {
        const double disc = b * b - 3.0 * a * slope;
        if (disc < 0.0) fail(ctx_, keys::ROOT_FINDER_FAILED);
        tmplam = (-b + std::sqrt(disc)) / (3.0 * a);
      }
      if (tmplam > 0.5 * alam) tmplam = 0.5 * alam;
    }
    alam2 = alam;
    f2 = f;
    alam = nr_max(tmplam, 0.1 * alam);
  }
  fail(ctx_, keys::ROOT_FINDER_FAILED);
}

bool NewtonSolver::solve(double* x) {
  double f = merit(x);
  double test = 0;
  for (int i = 1; i <= n_; ++i) test = std::fmax(test, std::fabs(fvec_[i]));
  if (test < 0.01 * TOLF) return false;
  const double initial_residual = test;
  double sum = 0;
  for (int i = 1; i <= n_; ++i) sum += x[i] * x[i];
  const double stpmax = STPMX * std::fmax(std::sqrt(sum), static_cast<double>(n_));
  Square fjac(n_);
  std::vector<int> indx;
  Vec g(n_ + 1), p(n_ + 1), xold(n_ + 1);
  for (int its = 1; its <= MAXITS; ++its) {
    poll_interrupt(ctx_);
    jacobian(x, fjac);
    for (int i = 1; i <= n_; ++i) {
      double s = 0;
      for (int j = 1; j <= n_; ++j) s += fjac(j, i) * fvec_[j];
      g[i] = s;
    }
    for (int i = 1; i <= n_; ++i) {
      xold[i] = x[i];
      p[i] = -fvec_[i];
    }
    const double fold = f;
    double d = 0;
    lu_decompose(ctx_, fjac, indx, d);
    lu_back_substitute(fjac, indx, p.data());
    const bool check = line_search(xold, fold, g, p, x, f, stpmax);
    test = 0;
    for (int i = 1; i <= n_; ++i) test = std::fmax(test, std::fabs(fvec_[i]));
    if (test < TOLF) return false;
    if (check) {
      // The line search could not move x: a local minimum of the merit function (zero
      // gradient), or a point where the residual stays. A residual that is still large against
      // the starting one is no root either, whatever the finite-difference gradient says.
      const double den = std::fmax(f, 0.5 * n_);
      double gradient = 0;
      for (int i = 1; i <= n_; ++i)
        gradient = std::fmax(gradient, std::fabs(g[i]) * std::fmax(std::fabs(x[i]), 1.0) / den);
      return gradient < TOLMIN || !(test < STALLED_RESIDUAL * std::fmax(1.0, initial_residual));
    }
    test = 0;
    for (int i = 1; i <= n_; ++i)
      test = std::fmax(test, std::fabs(x[i] - xold[i]) / std::fmax(std::fabs(x[i]), 1.0));
    if (test < TOLX) return false;
  }
  fail(ctx_, keys::ROOT_FINDER_FAILED);
}

}  // namespace odesolvers
