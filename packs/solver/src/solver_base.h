// CSolver: the base of every solve-block solver, the stack of running solvers through which
// the optimisation library's callbacks reach theirs, and the recorded callback message.
#pragma once

#include <cstdint>
#include <deque>
#include <exception>

#include "evaluator.h"
#include "solver_settings.h"

class CSolver {
 public:
  CSolver(char* kinds, const char* types, CEvaluator* evaluator,
          const SolverSettings* settings)
      : kinds(kinds), types(types), constraintEvaluator(evaluator), settings(settings) {}
  virtual ~CSolver() = default;
  CSolver(const CSolver&) = delete;
  CSolver& operator=(const CSolver&) = delete;

  virtual int Run(double* start, double* solution) = 0;
  virtual bool IsSuccess(int status) const { return status == 1; }
  // Replaces the report text (a malloc'd text owned by the caller's solve state).
  virtual void WriteReport(char** report);
  // 1 on success with the answer in solution, else the failed status (-1: the method
  // reported success at a point that breaks a constraint).
  virtual int Solve(const double* start, double* solution, char** report);

  // The answer within CTOL of every constraint, and no complex objective.
  bool ConstraintsHold(const double* x);

  // Records "interrupted" or "slvBadObjValue" on the running solver; false for other texts.
  static bool RecordMessage(const char* text);
  const char* Message() const { return message; }
  void SetMessage(const char* text) { message = text; }

  // The running solver (top of the stack); null when none runs.
  static CSolver* Current();

  int32_t iterations = 0;
  char* kinds;  // the driver gives room for at least one
  const char* types;
  CEvaluator* constraintEvaluator;
  const SolverSettings* settings;
  const char* message = nullptr;
  bool evaluationFailed = false;
  // A failure other than a message that a callback caught, thrown again once the outside
  // library has returned (exceptions never cross it).
  std::exception_ptr pending;

 protected:
  // Throws what a callback recorded: the pending exception, else the message text.
  void RaiseRecorded();
};

// Pushes a solver on the stack of running solvers for its scope.
class ActiveSolver {
 public:
  explicit ActiveSolver(CSolver* solver);
  ~ActiveSolver();
  ActiveSolver(const ActiveSolver&) = delete;
  ActiveSolver& operator=(const ActiveSolver&) = delete;
};

// Depth of the stack (tests).
size_t active_solver_depth();

// A report text in malloc'd storage (owned by the solve state); throws std::bad_alloc.
char* copy_report(const char* text);
void replace_report(char** report, const char* text);
