// CEvaluator: the solve block's constraints and objective on a flat array of unknowns.
//
// Lives on the stack of one "-Solve" call (the collector scans it there): it holds the
// block's lambdas and guess values. Failures are thrown as message keys (const char*).
#pragma once

#include <cstdint>
#include <vector>

#include "values/allocator.h"
#include "values/views.h"

class CEvaluator {
 public:
  CEvaluator(XfnCallContext* context, Cons* guesses, sLambda* answer_lambda,
             sLambda* objective, Cons* constraints, bool maximize);
  virtual ~CEvaluator() = default;
  CEvaluator(const CEvaluator&) = delete;
  CEvaluator& operator=(const CEvaluator&) = delete;

  int n() const { return n_; }
  int m() const { return m_; }
  bool is_complex() const { return complex_; }
  bool maximize() const { return maximize_; }
  bool has_objective() const { return objective_ != nullptr; }
  XfnCallContext* context() const { return context_; }
  // Scalar slots of each guess and of each constraint, in block order.
  const std::vector<int>& guess_slots() const { return guess_slots_; }
  const std::vector<int>& element_counts() const { return element_counts_; }

  void SetKinds(const char* kinds) { kinds_ = kinds; }
  const char* kinds() const { return kinds_; }

  // The guesses flattened into n doubles.
  void Flatten(double* x) const;
  // Constraint values into c (m), the error sum into *sum when given; the minimised objective.
  double Evaluate(const double* x, double* c, double* sum);
  double ObjectiveAt(const double* x);
  // The answer lambda applied to the unknowns at x: its list's cells.
  Cons* AnswerValues(const double* x, bool apply);

  void ForgetBest() { best_sum_ = kLargest; }
  bool has_best() const { return has_best_; }
  const std::vector<double>& best_x() const { return best_x_; }
  double best_sum() const { return best_sum_; }
  // The best point over every run of the call: ForgetBest leaves it.
  bool has_overall_best() const { return has_overall_best_; }
  const std::vector<double>& overall_best_x() const { return overall_best_x_; }
  double overall_best_sum() const { return overall_best_sum_; }

  // Finite-difference models of the linear and quadratic solvers (see evaluator_models.cpp).
  // The linear model A x = b of the constraints (and the objective's gradient g) from steps h
  // at `base` (the origin when null).
  double Linearise(double* A, double* g, double* b, double h, const double* base = nullptr);
  double FitQuadratic(double* g, double* Q, double h);
  double ModelValues(const double* x, double* c, const double* b, const double* A,
                     const double* g, const double* Q) const;
  bool QuadraticTest(double* A, double* b, double* g, double* Q);

  static constexpr double kLargest = 1.7976931348623157e308;
  // The objective value of a complex objective: refused by the feasibility test.
  static constexpr double kComplexObjective = 1e101;

 private:
  Cons* Unknowns(const double* x) const;
  double Objective(Cons* unknowns);
  Anyval* Call(sLambda* f, Cons* args, const char* no_result_key) const;

  XfnCallContext* context_;
  ItsAllocator* allocator_;
  int n_ = 0;
  int m_ = 0;
  Cons* constraints_;
  Cons* guesses_;
  std::vector<int> element_counts_;
  std::vector<int> guess_slots_;
  sLambda* objective_;
  sLambda* answer_lambda_;
  const char* kinds_ = nullptr;
  bool complex_ = false;
  bool maximize_;
  std::vector<double> best_x_;
  double best_sum_ = kLargest;
  bool has_best_ = false;
  std::vector<double> overall_best_x_;
  double overall_best_sum_ = kLargest;
  bool has_overall_best_ = false;
};
