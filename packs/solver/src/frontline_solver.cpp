#include "frontline_solver.h"

#include <algorithm>
#include <cmath>

#include "values/engine_callback.h"
#include "values/message_keys.h"

namespace {

constexpr double kNoBound = 1e30;

// The linearity test's points: the first independent of the start, the others spread
// around it.
constexpr int kTestPoints = 6;
constexpr double kShift = 1.3838345554899;
constexpr double kCentre = 1.11733355353;
constexpr double kRowOffset = 0.7743636366455543;
constexpr double kColumnOffset = 2.284436237337855;

int32_t progress(fm_handle, int32_t) {
  CSolver* s = CSolver::Current();
  if (s == nullptr) return 0;
  if (s->Message()) return FM_STOP;
  XfnCallContext* ctx = s->constraintEvaluator->context();
  if (ctx->callback->ContinuingAction(1) == 1) {
    s->SetMessage(keys::INTERRUPTED);
    return FM_STOP;
  }
  return 0;
}

}  // namespace

CFrontlineSolver::CFrontlineSolver(char* kinds, const char* types, CEvaluator* evaluator,
                                   const SolverSettings* settings)
    : CSolver(kinds, types, evaluator, settings) {
  // Room for one constraint even without any: a block without constraints is given the
  // library with one that always holds.
  const size_t n = static_cast<size_t>(evaluator->n());
  const size_t m = std::max<size_t>(static_cast<size_t>(evaluator->m()), 1);
  rightSides.assign(m, 0.0);
  coefficients.assign(n * m, 0.0);
  lowerBounds.assign(n, -kNoBound);
  upperBounds.assign(n, kNoBound);
  objectiveCoefficients.assign(n, 0.0);
  shadowPrices.assign(m, 0.0);
  slacks.assign(m, 0.0);
  reducedCosts.assign(n, 0.0);
  finalValues.assign(n, 0.0);
}

CFrontlineSolver::~CFrontlineSolver() { FreeProblem(); }

void CFrontlineSolver::InstallProgress() { fm_set_progress_callback(problem, progress); }

bool CFrontlineSolver::CheckSizeLimits(int kind) {
  int32_t max_n = 0, max_m = 0, third = 0;
  if (fm_problem_limits(0, kind, &max_n, &max_m, &third) != 0) return false;
  return n() <= max_n && m() <= max_m;
}

void CFrontlineSolver::SetParameters() {
  fm_set_int_param(problem, FM_FORWARD_DIFFERENCES, 1 - settings->choiceA);
  fm_set_int_param(problem, FM_QUADRATIC_ESTIMATES, settings->choiceB);
  fm_set_double_param(problem, FM_CONSTRAINT_TOLERANCE, settings->CTOL);
  fm_set_double_param(problem, FM_CONVERGENCE, settings->TOL);
  if (settings->flag13) fm_set_int_param(problem, FM_AUTO_SCALE, 1);
  if (settings->flag14) {
    fm_set_iteration_hook(problem, nullptr, nullptr);
    fm_set_int_param(problem, FM_ITERATION_HOOK, 1);
  }
}

void CFrontlineSolver::ReadSolution(double* solution) {
  std::copy(solution, solution + n(), finalValues.begin());
}

int CFrontlineSolver::Run(double* start, double* solution) {
  if (!FitsLimits()) return -10;
  LoadProblem(start);
  if (problem == nullptr) throw keys::SLV_NO_SOLN;
  SetParameters();
  return OptimizeAndRead(solution);
}

int CFrontlineSolver::OptimizeAndRead(double* solution) {
  Optimize();
  int32_t status = 0;
  double objective = 0;
  fm_solution(problem, &status, &objective, solution, shadowPrices.data(), slacks.data(),
              reducedCosts.data());
  ReadSolution(solution);
  FreeProblem();
  RaiseRecorded();
  return status;
}

bool CFrontlineSolver::IsLinear(double* start) {
  if (!FitsLimits()) return false;
  const int nn = n();
  std::vector<double> saved(start, start + nn);
  ActiveSolver active(this);
  evaluationFailed = false;
  std::vector<double> points(static_cast<size_t>(kTestPoints) * nn);
  for (int j = 0; j < nn; ++j) points[j] = (j + 1) * 0.001;
  for (int k = 1; k < kTestPoints; ++k)
    for (int j = 0; j < nn; ++j) {
      double v = start[j] + kShift;
      if (std::fabs(v - kCentre) > 0.5) v = v * v / (v + kCentre);
      const double p = k + kRowOffset, q = j + kColumnOffset;
      points[static_cast<size_t>(k) * nn + j] = v + p * p - std::sin(v) * std::sqrt(std::fabs(p * std::cos(q)));
    }
  int32_t status = 1;
  try {
    LoadProblem(start);
    if (problem == nullptr) throw keys::SLV_NO_SOLN;
    SetParameters();
    fm_set_int_param(problem, FM_TYPE_TEST, 1);
    fm_test_problem_type(problem, kTestPoints, points.data(), &status, nullptr, nullptr);
    FreeProblem();
  } catch (...) {
    FreeProblem();
    std::copy(saved.begin(), saved.end(), start);
    throw;
  }
  std::copy(saved.begin(), saved.end(), start);
  if (status != 0) {
    pending = nullptr;
    return false;
  }
  RaiseRecorded();
  return !evaluationFailed;
}
