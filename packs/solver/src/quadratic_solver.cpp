// CFrontlineQuadraticSolver: quadratic objective, linear constraints; an answer that is a
// stationary point with a direction of negative curvature is solved again from a start moved
// along that direction.
#include <cmath>
#include <vector>

#include "frontline_solver.h"
#include "matrixkernels/eigen.h"
#include "values/errors.h"
#include "valueops/arithmetic.h"

namespace {

constexpr double kGradientTolerance = 1e-7;
constexpr int kMaxRetries = 20;

aMatrix* column(ItsAllocator* gc, const double* values, int n) {
  aMatrix* m = aMatrix::mk(gc, n, 1, nullptr, nullptr);
  for (int i = 0; i < n; ++i) m->data.rvp[i] = values[i];
  return m;
}

bool is_real_matrix_value(const Anyval* v, int rows, int cols) {
  if (v == nullptr || v->type != Mat) return false;
  const auto* m = as<sMatrix>(v);
  return m->data.dims[0] == rows && m->data.dims[1] == cols && m->data.rvp != nullptr;
}

}  // namespace

CFrontlineQuadraticSolver::CFrontlineQuadraticSolver(char* kinds, const char* types,
                                                     CEvaluator* evaluator,
                                                     const SolverSettings* settings,
                                                     XfnCallContext* context)
    : CFrontlineLinearSolver(kinds, types, evaluator, settings), callContext(context) {
  alwaysTrueRow = false;
  quadraticCoefficients.assign(static_cast<size_t>(evaluator->n()) * evaluator->n(), 0.0);
}

bool CFrontlineQuadraticSolver::IsQuadratic() {
  return constraintEvaluator->QuadraticTest(coefficients.data(), rightSides.data(),
                                            objectiveCoefficients.data(),
                                            quadraticCoefficients.data());
}

void CFrontlineQuadraticSolver::LoadProblem(double* start) {
  constraintEvaluator->Linearise(coefficients.data(), objectiveCoefficients.data(),
                                 rightSides.data(), 1.0);
  constraintEvaluator->FitQuadratic(objectiveCoefficients.data(), quadraticCoefficients.data(), 1.0);
  CreateLinearProblem();
  fm_load_quadratic(problem, nullptr, nullptr, nullptr, quadraticCoefficients.data(), n() * n(),
                    start);
}

void CFrontlineQuadraticSolver::WriteReport(char** report) {
  WriteTableReport(report, true, &quadraticCoefficients);
}

// Whether H x + c vanishes within the tolerance. An answer the libraries cannot compute
// counts as not stationary (the answer stands).
bool CFrontlineQuadraticSolver::Stationary(Anyval* H, Anyval* c, const double* x,
                                           double tolerance) {
  const int nn = n();
  Anyval* product = mult(callContext, H, reinterpret_cast<Anyval*>(column(callContext->gc, x, nn)));
  if (!is_real_matrix_value(product, nn, 1)) return false;
  Anyval* g = add(callContext, product, c);
  if (!is_real_matrix_value(g, nn, 1)) return false;
  for (int i = 0; i < nn; ++i)
    if (!(std::fabs(as<sMatrix>(g)->data.rvp[i]) <= tolerance)) return false;
  return true;
}

int CFrontlineQuadraticSolver::Solve(const double* start, double* solution, char** report) {
  ActiveSolver active(this);
  message = nullptr;
  const int nn = n();
  std::vector<double> work(start, start + nn);
  const int status = Run(work.data(), solution);
  if (!ConstraintsHold(solution) || !IsSuccess(status)) return IsSuccess(status) ? -1 : status;

  ItsAllocator* gc = callContext->gc;
  aMatrix* h = aMatrix::mk(gc, nn, nn, nullptr, nullptr);
  for (int j = 0; j < nn; ++j)
    for (int i = 0; i < nn; ++i)
      h->data.rvp[j + static_cast<int64_t>(i) * h->_anr] =
          2 * quadraticCoefficients[static_cast<size_t>(j) * nn + i];
  Anyval* H = reinterpret_cast<Anyval*>(h);
  Anyval* c = reinterpret_cast<Anyval*>(column(gc, objectiveCoefficients.data(), nn));
  if (!Stationary(H, c, solution, kGradientTolerance)) {
    WriteReport(report);
    return 1;
  }
  // Directions of negative curvature: the eigenvectors whose eigenvalue (the Rayleigh
  // quotient of the vector, which pairs each column with its own value) is negative.
  Anyval* vectors = eigenvecs(callContext, h);
  std::vector<double> d;
  if (is_real_matrix_value(vectors, nn, nn)) {
    const auto* v = as<sMatrix>(vectors);
    for (int k = 0; k < nn && d.empty(); ++k) {
      const double* col = v->data.rvp + static_cast<int64_t>(k) * v->_anr;
      long double num = 0, den = 0;
      for (int i = 0; i < nn; ++i) {
        long double hv = 0;
        for (int j = 0; j < nn; ++j) hv += h->data.rvp[i + static_cast<int64_t>(j) * h->_anr] * col[j];
        num += col[i] * hv;
        den += static_cast<long double>(col[i]) * col[i];
      }
      if (den > 0 && num / den < 0) d.assign(col, col + nn);
    }
  }
  if (d.empty()) {
    WriteReport(report);
    return 1;
  }
  for (int i = 0; i < nn; ++i) work[i] += d[i];
  retries = 0;
  return Retry(work.data(), solution, H, c, kGradientTolerance, d, report);
}

int CFrontlineQuadraticSolver::Retry(double* work, double* solution, Anyval* H, Anyval* c,
                                     double tolerance, const std::vector<double>& d,
                                     char** report) {
  // Iterative form of the retry: at most kMaxRetries moves along d.
  for (;;) {
    if (++retries > kMaxRetries) return -1;
    const int status = Run(work, solution);
    if (!ConstraintsHold(solution) || !IsSuccess(status)) return IsSuccess(status) ? -1 : status;
    if (!Stationary(H, c, solution, tolerance)) {
      WriteReport(report);
      return 1;
    }
    for (int i = 0; i < n(); ++i) work[i] += d[i];
  }
}
