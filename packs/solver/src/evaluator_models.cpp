// Finite-difference models of a solve block: the linear model of constraints and objective,
// the quadratic model of the objective, and the test whether the quadratic model is exact.
#include <algorithm>
#include <cmath>
#include <vector>

#include "evaluator.h"
#include "valuehelpers/structured_exceptions.h"

namespace {

// Model and block agree to this absolute difference at the test points.
constexpr double kModelAgreement = 1e-10;
constexpr double kTestOffsets[3] = {0.1092383, 2.110118344, 7.643333};

}  // namespace

double CEvaluator::Linearise(double* A, double* g, double* b, double h, const double* base) {
  std::vector<double> x(static_cast<size_t>(n_), 0.0), t(static_cast<size_t>(m_));
  if (base != nullptr) std::copy(base, base + n_, x.begin());
  const double f0 = Evaluate(x.data(), b, nullptr);
  for (int i = 0; i < m_; ++i) b[i] = -b[i];
  for (int j = 0; j < n_; ++j) {
    const double at = x[j];
    x[j] = at + h;
    const double step = x[j] - at;  // the step taken, after rounding
    const double f = Evaluate(x.data(), t.data(), nullptr);
    g[j] = (f - f0) / step;
    for (int i = 0; i < m_; ++i) A[static_cast<size_t>(j) * m_ + i] = (t[i] + b[i]) / step;
    x[j] = at;
  }
  // About a base point c(x) = c(base) + A (x - base): the right side gains A base.
  if (base != nullptr)
    for (int i = 0; i < m_; ++i) {
      long double sum = b[i];
      for (int j = 0; j < n_; ++j) sum += static_cast<long double>(A[static_cast<size_t>(j) * m_ + i]) * base[j];
      b[i] = static_cast<double>(sum);
    }
  return f0;
}

double CEvaluator::FitQuadratic(double* g, double* Q, double h) {
  std::vector<double> x(static_cast<size_t>(n_), 0.0);
  const double f0 = ObjectiveAt(x.data());
  const double h2 = h * h;
  const size_t n = static_cast<size_t>(n_);
  for (size_t i = 0; i < n; ++i) {
    x[i] = h;
    const double up = ObjectiveAt(x.data()) - f0;
    x[i] = -h;
    const double down = ObjectiveAt(x.data()) - f0;
    x[i] = 0;
    Q[i * n + i] = (up + down) * 0.5 / h2;
    g[i] = (up - h2 * Q[i * n + i]) / h;
  }
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) {
      if (i == j) continue;
      x[i] = h;
      x[j] = h;
      const double f = ObjectiveAt(x.data());
      Q[i * n + j] = 0.5 * ((f - f0) / h2 - g[i] / h - Q[i * n + i] - g[j] / h - Q[j * n + j]);
      x[i] = 0;
      x[j] = 0;
    }
  return f0;
}

double CEvaluator::ModelValues(const double* x, double* c, const double* b, const double* A,
                               const double* g, const double* Q) const {
  const size_t n = static_cast<size_t>(n_), m = static_cast<size_t>(m_);
  for (size_t i = 0; i < m; ++i) {
    double sum = -b[i];
    for (size_t j = 0; j < n; ++j) sum += x[j] * A[j * m + i];
    c[i] = sum;
  }
  double f = 0;
  for (size_t j = 0; j < n; ++j) f += x[j] * g[j];
  for (size_t j = 0; j < n; ++j)
    for (size_t l = 0; l < n; ++l) f += x[j] * x[l] * Q[j * n + l];
  return f;
}

bool CEvaluator::QuadraticTest(double* A, double* b, double* g, double* Q) {
  try {
    Linearise(A, g, b, 1.0);
    const double f0 = FitQuadratic(g, Q, 1.0);
    std::vector<double> x(static_cast<size_t>(n_)), c(static_cast<size_t>(m_)),
        cm(static_cast<size_t>(m_));
    for (double offset : kTestOffsets) {
      for (int j = 0; j < n_; ++j) x[j] = std::sin(static_cast<double>(j)) + offset;
      const double f = Evaluate(x.data(), c.data(), nullptr);
      const double fm = ModelValues(x.data(), cm.data(), b, A, g, Q);
      for (int i = 0; i < m_; ++i)
        if (!(std::fabs(c[i] - cm[i]) < kModelAgreement)) return false;
      if (!(std::fabs(f - f0 - fm) < kModelAgreement)) return false;
    }
    return true;
  } catch (const char*) {
    return false;
  } catch (const SE_FPE_Exception&) {
    return false;
  }
}
