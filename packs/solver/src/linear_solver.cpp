// CFrontlineLinearSolver: linear and mixed-integer blocks, with the sensitivity report.
#include <algorithm>
#include <cstdint>
#include <string>

#include "frontline_solver.h"
#include "report_writer.h"
#include "valuehelpers/registry_dword.h"
#include "values/message_keys.h"

namespace {

constexpr int kDefaultReportLimit = 3000;
constexpr int kReportWidth = 60;
constexpr int kRefinements = 2;
constexpr const char* kAllowableHeader =
    "                                            Allowable    Allowable\r\n";

int g_report_limit = -1;  // not read yet

// A row of the sensitivity report: the item's two values and, for a linear problem, its
// allowable increase and decrease.
struct SensitivityRow {
  double first, second, increase, decrease;
};

// One block of the sensitivity report: the allowable-range heading for a linear problem, the
// column header (with the range columns for a linear problem), then row(k) for every item,
// named by the prefix and its number from 1.
template <class Row>
void append_sensitivity(std::string& text, bool quadratic, const char* header,
                        const char* range_columns, char prefix, int count, Row row) {
  if (!quadratic) text += kAllowableHeader;
  text += header;
  if (!quadratic) text += range_columns;
  text += "\r\n";
  for (int k = 0; k < count; ++k) {
    const SensitivityRow r = row(k);
    if (quadratic)
      text += format_text("  %c%d      %13lg %13lg\r\n", prefix, k + 1, r.first, r.second);
    else
      text += format_text("  %c%d      %13lg %13lg %13lg %13lg\r\n", prefix, k + 1, r.first,
                          r.second, r.increase, r.decrease);
  }
}

}  // namespace

int solver_report_limit() {
  if (g_report_limit < 0)
    g_report_limit = read_registry_dword_in_range("Preferences", "MAX_SOLVER_REPORT_SIZE",
                                                  kDefaultReportLimit, 0, INT32_MAX);
  return g_report_limit;
}
void reset_solver_report_limit() { g_report_limit = -1; }

CFrontlineLinearSolver::CFrontlineLinearSolver(char* kinds, const char* types,
                                               CEvaluator* evaluator,
                                               const SolverSettings* settings)
    : CFrontlineSolver(kinds, types, evaluator, settings) {
  const size_t n = static_cast<size_t>(evaluator->n());
  const size_t m = std::max<size_t>(static_cast<size_t>(evaluator->m()), 1);
  objectiveUpper.assign(n, 0.0);
  objectiveLower.assign(n, 0.0);
  rightSideUpper.assign(m, 0.0);
  rightSideLower.assign(m, 0.0);
}

void CFrontlineLinearSolver::LoadProblem(double*) {
  constraintEvaluator->Linearise(coefficients.data(), objectiveCoefficients.data(),
                                 rightSides.data(), 1.0, modelPoint);
  CreateLinearProblem();
}

// Difference quotients at the origin lose the digits that large constraint values share
// (42195 - 3.333 t at t = 0 and 1): the answer then misses the constraints by more than a
// tight CTOL. Modelled again at the answer, where the constraint values are small, the
// program's answer is exact to rounding.
int CFrontlineLinearSolver::Run(double* start, double* solution) {
  int status = CFrontlineSolver::Run(start, solution);
  if (types != nullptr || !IsSuccess(status)) return status;
  const size_t nn = static_cast<size_t>(n()), mm = static_cast<size_t>(m());
  std::vector<double> c(mm), base(nn), refined(nn);
  double error = 0;
  constraintEvaluator->Evaluate(solution, c.data(), &error);
  for (int pass = 0; pass < kRefinements && error > 0; ++pass) {
    std::copy(solution, solution + nn, base.begin());
    modelPoint = base.data();
    int again = 0;
    try {
      again = CFrontlineSolver::Run(start, refined.data());
    } catch (...) {
      modelPoint = nullptr;
      throw;
    }
    modelPoint = nullptr;
    double refined_error = 0;
    if (!IsSuccess(again)) break;
    constraintEvaluator->Evaluate(refined.data(), c.data(), &refined_error);
    if (!(refined_error < error)) break;
    std::copy(refined.begin(), refined.end(), solution);
    error = refined_error;
    status = again;
  }
  // The report shows the last program run (its model differs from the first in rounding only).
  return status;
}

void CFrontlineLinearSolver::CreateLinearProblem() {
  int rows = m();
  if (rows == 0 && alwaysTrueRow) {
    kinds[0] = 'E';
    rightSides[0] = 0;
    std::fill(coefficients.begin(), coefficients.begin() + n(), 0.0);
    rows = 1;
  }
  problem = fm_load_lp(n(), rows, 1, objectiveCoefficients.data(), rightSides.data(), kinds,
                       nullptr, nullptr, nullptr, coefficients.data(), lowerBounds.data(),
                       upperBounds.data(), nullptr, nullptr, nullptr, nullptr);
  if (problem == nullptr) throw keys::SLV_NO_SOLN;
  InstallProgress();
  if (types && fm_load_ctype(problem, types) != 0) throw keys::SLV_BAD_MIP_ARRAY;
}

void CFrontlineLinearSolver::ReadSolution(double* solution) {
  CFrontlineSolver::ReadSolution(solution);
  fm_objective_ranges(problem, 0, n() - 1, objectiveLower.data(), objectiveUpper.data());
  fm_rhs_ranges(problem, 0, m() - 1, rightSideLower.data(), rightSideUpper.data());
}

void CFrontlineLinearSolver::WriteReport(char** report) { WriteTableReport(report, false, nullptr); }

void CFrontlineLinearSolver::WriteTableReport(char** report, bool quadratic,
                                              const std::vector<double>* q) {
  const int nn = n(), mm = m();
  if (static_cast<int64_t>(solver_report_limit()) < static_cast<int64_t>(nn) * mm) {
    replace_report(report, "Problem too large to generate report.");
    return;
  }
  const double sign = constraintEvaluator->maximize() ? -1 : 1;
  std::string text;
  ReportWriter w(text, kReportWidth);
  w.Write(std::string(quadratic ? "Quadratic " : "Linear ") +
          (constraintEvaluator->maximize() ? "maximization " : "minimization ") + "problem");
  w.EndLine();
  w.EndLine();
  w.Label("Objective: ");
  for (int j = 0; j < nn; ++j) w.Term(sign * objectiveCoefficients[j], j + 1, "x");
  if (quadratic) {
    const auto& Q = *q;
    for (int e = 0; e < nn; ++e)
      for (int j = 0; j < e; ++j)
        w.ProductTerm(2 * sign * Q[static_cast<size_t>(e) * nn + j], e + 1, j + 1, "x");
    for (int e = 0; e < nn; ++e)
      w.ProductTerm(sign * Q[static_cast<size_t>(e) * nn + e], e + 1, e + 1, "x");
  }
  w.EndLine();
  w.EndLine();
  w.Write("Constraints: ");
  w.EndLine();
  for (int i = 0; i < mm; ++i) {
    w.Label(format_text("C%d: ", i + 1));
    for (int j = 0; j < nn; ++j) w.Term(coefficients[static_cast<size_t>(j) * mm + i], j + 1, "x");
    w.Relation(kinds[i], rightSides[i]);
  }
  text += "\r\nReport: \r\n\r\n";
  append_sensitivity(text, quadratic, "Variable      Final Value   Reduced Cost",
                     "    Increase     Decrease", 'x', nn, [&](int k) {
                       if (quadratic) return SensitivityRow{finalValues[k], reducedCosts[k], 0, 0};
                       return SensitivityRow{finalValues[k], reducedCosts[k],
                                             objectiveUpper[k] - objectiveCoefficients[k],
                                             objectiveCoefficients[k] - objectiveLower[k]};
                     });
  text += "\r\n";
  append_sensitivity(text, quadratic, "Constraint    Shadow Price       Slack",
                     "      Increase     Decrease", 'C', mm, [&](int i) {
                       if (quadratic) return SensitivityRow{shadowPrices[i], -slacks[i], 0, 0};
                       return SensitivityRow{shadowPrices[i], -slacks[i],
                                             rightSideUpper[i] - rightSides[i],
                                             rightSides[i] - rightSideLower[i]};
                     });
  replace_report(report, text.c_str());
}
