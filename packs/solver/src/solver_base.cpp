#include "solver_base.h"
#include "values/message_keys.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Solvers run on the engine's thread only; a nested solve is pushed above the outer one.
std::deque<CSolver*>& stack() {
  static std::deque<CSolver*> solvers;
  return solvers;
}

}  // namespace

ActiveSolver::ActiveSolver(CSolver* solver) { stack().push_back(solver); }
ActiveSolver::~ActiveSolver() { stack().pop_back(); }
size_t active_solver_depth() { return stack().size(); }

CSolver* CSolver::Current() { return stack().empty() ? nullptr : stack().back(); }

bool CSolver::RecordMessage(const char* text) {
  if (text == nullptr) return false;
  if (std::strcmp(text, keys::INTERRUPTED) != 0 && std::strcmp(text, keys::SLV_BAD_OBJ_VALUE) != 0)
    return false;
  if (CSolver* s = Current()) s->message = std::strcmp(text, keys::INTERRUPTED) == 0 ? keys::INTERRUPTED : keys::SLV_BAD_OBJ_VALUE;
  return true;
}

void CSolver::RaiseRecorded() {
  if (pending) {
    std::exception_ptr p = pending;
    pending = nullptr;
    std::rethrow_exception(p);
  }
  if (message) throw message;
}

bool CSolver::ConstraintsHold(const double* x) {
  const int m = constraintEvaluator->m();
  std::vector<double> c(static_cast<size_t>(m));
  const double f = constraintEvaluator->Evaluate(x, c.data(), nullptr);
  if (f == CEvaluator::kComplexObjective) return false;
  const double ctol = settings->CTOL;
  for (int i = 0; i < m; ++i) {
    const double v = c[i];
    switch (kinds[i]) {
      case 'E': if (!(std::abs(v) <= ctol)) return false; break;
      case 'L': if (!(v <= ctol)) return false; break;
      case 'G': if (!(v >= -ctol)) return false; break;
      default: break;
    }
  }
  return true;
}

int CSolver::Solve(const double* start, double* solution, char** report) {
  ActiveSolver active(this);
  message = nullptr;
  constraintEvaluator->ForgetBest();
  const int n = constraintEvaluator->n();
  std::vector<double> work(start, start + n);
  iterations = 0;
  const int status = Run(work.data(), solution);
  const bool holds = ConstraintsHold(solution);
  const bool success = IsSuccess(status);
  if (holds && success) {
    WriteReport(report);
    return 1;
  }
  return success ? -1 : status;
}

char* copy_report(const char* text) {
  const size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(size));
  if (copy == nullptr) throw std::bad_alloc();
  std::memcpy(copy, text, size);
  return copy;
}

void replace_report(char** report, const char* text) {
  char* fresh = copy_report(text);
  std::free(*report);
  *report = fresh;
}

void CSolver::WriteReport(char** report) {
  const std::string text = "Nonlinear problem\r\nIterations: " + std::to_string(iterations) + "\r\n";
  replace_report(report, text.c_str());
}
