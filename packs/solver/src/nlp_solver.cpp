// CFrontNLPSolver: general nonlinear blocks through the library's nonlinear method, run from
// two start points.
#include <algorithm>
#include <vector>

#include "frontline_solver.h"

namespace {

constexpr double kPenalty = 1e30;

// The library's evaluation callback: objective and constraints of the running solver.
int32_t evaluate(fm_handle, int32_t, int32_t m, double* objective, double* constraints,
                 const double* x, int32_t, int32_t) {
  CSolver* s = CSolver::Current();
  if (s == nullptr || s->Message() || s->pending) return 1;
  try {
    *objective = s->constraintEvaluator->Evaluate(x, constraints, nullptr);
    ++s->iterations;
    return 0;
  } catch (const char* text) {
    if (CSolver::RecordMessage(text)) return 1;
    // The point cannot be evaluated: make it clearly infeasible so the method avoids it.
    s->evaluationFailed = true;
    for (int32_t i = 0; i < m; ++i) constraints[i] = s->kinds[i] == 'G' ? -kPenalty : kPenalty;
    *objective = 0;
    return 0;
  } catch (...) {
    s->pending = std::current_exception();
    return 1;
  }
}

}  // namespace

void CFrontNLPSolver::LoadProblem(double* start) {
  std::fill(objectiveCoefficients.begin(), objectiveCoefficients.end(), 1.0);
  std::fill(rightSides.begin(), rightSides.end(), 0.0);
  problem = fm_load_nlp(n(), m(), 1, objectiveCoefficients.data(), rightSides.data(), kinds,
                        nullptr, nullptr, nullptr, coefficients.data(), start,
                        lowerBounds.data(), upperBounds.data(), nullptr, n() * m(), evaluate,
                        nullptr);
}

void CFrontNLPSolver::SetParameters() {
  if (searchMethod == 0) fm_set_int_param(problem, FM_SEARCH_METHOD, 1);
  if (searchMethod == 1) fm_set_int_param(problem, FM_SEARCH_METHOD, 0);
  CFrontlineSolver::SetParameters();
}

int CFrontNLPSolver::Solve(const double* start, double* solution, char** report) {
  ActiveSolver active(this);
  message = nullptr;
  constraintEvaluator->ForgetBest();
  const size_t nn = static_cast<size_t>(n());
  std::vector<double> first(start, start + nn), first_answer(nn), second_answer(nn);

  iterations = 0;
  const int status1 = Run(first.data(), first_answer.data());
  const int count1 = iterations;
  const bool ok1 = ConstraintsHold(first_answer.data()) && IsSuccess(status1);

  std::vector<double> second(first);
  for (size_t j = 0; j < nn; ++j) second[j] /= (j % 2 == 0) ? 4 : 2;
  iterations = 0;
  const int status2 = Run(second.data(), second_answer.data());
  const int count2 = iterations;
  const bool ok2 = ConstraintsHold(second_answer.data()) && IsSuccess(status2);

  const std::vector<double>* chosen = nullptr;
  int count = 0;
  if (ok1 && ok2) {
    const bool second_better = constraintEvaluator->ObjectiveAt(first_answer.data()) >
                               constraintEvaluator->ObjectiveAt(second_answer.data());
    chosen = second_better ? &second_answer : &first_answer;
    count = second_better ? count2 : count1;
  } else if (ok1 || ok2) {
    chosen = ok1 ? &first_answer : &second_answer;
    count = ok1 ? count1 : count2;
  }
  if (chosen) {
    std::copy(chosen->begin(), chosen->end(), solution);
    iterations = count;
    WriteReport(report);
    return 1;
  }
  return IsSuccess(status2) ? -1 : status2;
}
