#include "levmar_solver.h"

#include <cminpack.h>

#include <algorithm>
#include <vector>

#include "platform/fp_guard.h"

namespace {

// Penalty of a constraint element that cannot be evaluated at a trial point.
constexpr double kPenalty = 1e30;

struct RunData {
  CSolver* solver;
  int mc;
};

// Residuals: the constraint violations, then the objective, then zeros. A negative answer
// ends lmdif once the run must stop (an interruption or a failure to rethrow).
int residuals(void* data, int m, int, const double* x, double* fvec, int) {
  const auto* run = static_cast<const RunData*>(data);
  CSolver* solver = CSolver::Current();
  CEvaluator* e = solver->constraintEvaluator;
  const int mc = run->mc;
  try {
    const double objective = e->Evaluate(x, fvec, nullptr);
    ++solver->iterations;
    for (int i = 0; i < mc; ++i) {
      if ((solver->kinds[i] == 'L' && fvec[i] < 0) || (solver->kinds[i] == 'G' && fvec[i] > 0))
        fvec[i] = 0;
    }
    fvec[mc] = objective;
    std::fill(fvec + mc + 1, fvec + m, 0.0);
    return 0;
  } catch (const char* text) {
    if (CSolver::RecordMessage(text)) return -1;
    // Any other failure (an engine error in a constraint): make the point clearly bad.
    for (int i = 0; i < mc; ++i) fvec[i] = solver->kinds[i] == 'G' ? -kPenalty : kPenalty;
    return 0;
  } catch (...) {
    solver->pending = std::current_exception();
    return -1;
  }
}

}  // namespace

int CLevMarSolver::Run(double* start, double* solution) {
  const int n = constraintEvaluator->n();
  const int mc = constraintEvaluator->m();
  const int m = mc + Filler(n, mc);
  std::copy(start, start + n, solution);
  std::vector<double> fvec(static_cast<size_t>(m)), diag(static_cast<size_t>(n)),
      fjac(static_cast<size_t>(m) * n), qtf(static_cast<size_t>(n)), wa1(static_cast<size_t>(n)),
      wa2(static_cast<size_t>(n)), wa3(static_cast<size_t>(n)), wa4(static_cast<size_t>(m));
  std::vector<int> ipvt(static_cast<size_t>(n));
  int nfev = 0;
  RunData data{this, mc};
  // lmdif's own arithmetic is the library's business: its flags do not reach the caller.
  ts::FpGuard guard;
  lmdif(residuals, &data, m, n, solution, fvec.data(), 1e-13, 1e-13, 1e-16, 2000 * (n + 1), 1e-15,
        diag.data(), 1, 100, 0, &nfev, fjac.data(), m, ipvt.data(), qtf.data(), wa1.data(),
        wa2.data(), wa3.data(), wa4.data());
  RaiseRecorded();
  return 1;
}
