// CFrontlineSolver: the solvers that hand their problem to the optimisation library, and the
// linear, quadratic and nonlinear solvers built on it.
#pragma once

#include <vector>

#include "frontmip/frontmip.h"
#include "solver_base.h"

class CFrontlineSolver : public CSolver {
 public:
  CFrontlineSolver(char* kinds, const char* types, CEvaluator* evaluator,
                   const SolverSettings* settings);
  ~CFrontlineSolver() override;

  int Run(double* start, double* solution) override;
  virtual int Optimize() { return fm_optimize(problem); }
  virtual void ReadSolution(double* solution);
  virtual void LoadProblem(double* start) = 0;
  virtual void SetParameters();
  virtual bool FitsLimits() = 0;

  int OptimizeAndRead(double* solution);
  bool CheckSizeLimits(int kind);
  bool IsLinear(double* start);

  int n() const { return constraintEvaluator->n(); }
  int m() const { return constraintEvaluator->m(); }

  std::vector<double> rightSides, coefficients, lowerBounds, upperBounds, objectiveCoefficients,
      shadowPrices, slacks, reducedCosts, finalValues;
  fm_handle problem = nullptr;

 protected:
  void FreeProblem() { fm_free_problem(&problem); }
  // Installs the progress callback that polls for interruption.
  void InstallProgress();
};

class CFrontlineLinearSolver : public CFrontlineSolver {
 public:
  CFrontlineLinearSolver(char* kinds, const char* types, CEvaluator* evaluator,
                         const SolverSettings* settings);

  bool IsSuccess(int status) const override { return status == 1 || status == 101; }
  // The linear program, then (without integer types) the same program modelled again at its
  // answer, while that brings the constraints closer to holding.
  int Run(double* start, double* solution) override;
  void WriteReport(char** report) override;
  int Optimize() override { return types ? fm_mip_optimize(problem) : fm_optimize(problem); }
  void ReadSolution(double* solution) override;
  void LoadProblem(double* start) override;
  bool FitsLimits() override { return CheckSizeLimits(FM_KIND_LINEAR); }

  // Loads the linear problem from the linearised arrays (one always-true constraint when the
  // block has none and alwaysTrueRow is set).
  void CreateLinearProblem();

  std::vector<double> objectiveUpper, objectiveLower, rightSideUpper, rightSideLower;
  // The linear method is given a row 0 = 0 for a block without constraints. The quadratic
  // method is not: its sequential quadratic steps stall on a constraint without a gradient
  // and would answer the start as the optimum.
  bool alwaysTrueRow = true;
  // Where LoadProblem models the constraints; the origin when null.
  const double* modelPoint = nullptr;

 protected:
  // The report with its title word ("Linear " or "Quadratic ") and the quadratic terms.
  void WriteTableReport(char** report, bool quadratic, const std::vector<double>* q);
};

class CFrontlineQuadraticSolver : public CFrontlineLinearSolver {
 public:
  CFrontlineQuadraticSolver(char* kinds, const char* types, CEvaluator* evaluator,
                            const SolverSettings* settings, XfnCallContext* context);

  void WriteReport(char** report) override;
  int Solve(const double* start, double* solution, char** report) override;
  int Run(double* start, double* solution) override { return CFrontlineSolver::Run(start, solution); }
  void LoadProblem(double* start) override;
  bool FitsLimits() override { return CheckSizeLimits(FM_KIND_QUADRATIC); }

  bool IsQuadratic();

  std::vector<double> quadraticCoefficients;
  XfnCallContext* callContext;
  int retries = 0;

 private:
  int Retry(double* work, double* solution, Anyval* H, Anyval* c, double tolerance,
            const std::vector<double>& d, char** report);
  bool Stationary(Anyval* H, Anyval* c, const double* x, double tolerance);
};

class CFrontNLPSolver : public CFrontlineSolver {
 public:
  CFrontNLPSolver(char* kinds, const char* types, CEvaluator* evaluator,
                  const SolverSettings* settings, int method)
      : CFrontlineSolver(kinds, types, evaluator, settings), searchMethod(method) {}

  bool IsSuccess(int status) const override { return status == 1 || status == 65; }
  int Solve(const double* start, double* solution, char** report) override;
  void LoadProblem(double* start) override;
  void SetParameters() override;
  bool FitsLimits() override { return CheckSizeLimits(FM_KIND_NONLINEAR); }

  int searchMethod;
};

// The report size limit (Preferences "MAX_SOLVER_REPORT_SIZE", default 3000 cells), read
// once per process; the reset makes the next report read it again (tests).
int solver_report_limit();
void reset_solver_report_limit();
