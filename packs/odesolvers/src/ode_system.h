// The system y' = D(x, y) of one solver call: the user's functions kept alive in collector
// roots, their evaluation through the engine with the shapes they may answer, and the probe
// before integrating. Working vectors are numbered from 1 (element 0 unused), as the
// published integrators number them.
//
// Everything here belongs to one call, on its stack: calls do not share state, so a user
// function may itself call a solver of the pack.
#pragma once

#include <vector>

#include "collector/value_root.h"
#include "values/allocator.h"
#include "values/views.h"

namespace odesolvers {

using Vec = std::vector<double>;  // 1-based: n + 1 elements

// An n x n array numbered from 1 in both directions.
class Square {
 public:
  explicit Square(int n = 0) : n_(n), a_(static_cast<size_t>(n) * n) {}
  double& operator()(int i, int j) { return a_[static_cast<size_t>(i - 1) * n_ + (j - 1)]; }
  double operator()(int i, int j) const { return a_[static_cast<size_t>(i - 1) * n_ + (j - 1)]; }
  int size() const { return n_; }

 private:
  int n_;
  Vec a_;
};

class OdeSystem {
 public:
  // jacobian may be null.
  OdeSystem(XfnCallContext* ctx, Anyval* derivative, Anyval* jacobian = nullptr);
  OdeSystem(const OdeSystem&) = delete;
  OdeSystem& operator=(const OdeSystem&) = delete;

  XfnCallContext* ctx() const { return ctx_; }
  // The number of equations.
  int n = 0;
  // Evaluations of D so far.
  long evaluations = 0;

  // D(x, y) into dydx[1..n]. Throws D's own error value, or "must be real", "array size
  // mismatch" or "argument function error" without argument number.
  void derivatives(double x, const double* y, double* dydx);
  // J(x, y): column 0 into dfdx[1..n], columns 1..n into dfdy. Throws J's own error value,
  // "array size missmatch" (5) for a number, "array size mismatch" (0) for a matrix of another
  // shape, "argument function error" (6) for any other value.
  void jacobian(double x, const double* y, double* dfdx, Square& dfdy);
  // D at count points x1, x1 + (x2 - x1)/count, ... with the state y unchanged; an error is
  // thrown naming argument 5.
  void probe(const double* y, double x1, double x2, int count);

 private:
  // f(x, Y) with Y an n x 1 matrix over y[1..n].
  sAnyval* call(const collector::ValueRoot& f, double x, const double* y);

  XfnCallContext* ctx_;
  collector::ValueRoot derivative_;
  collector::ValueRoot jacobian_;
  Vec scratch_;
};

// f(a, b) through the engine: the argument list on the caller's stack.
sAnyval* call_user_function2(XfnCallContext* ctx, sAnyval* f, sAnyval* a, sAnyval* b);

// A number value record for the stack (never handed to the engine).
sComplex stack_number(double x);

// The same as collector records: the arguments of a user function, which may answer one of
// them itself (the engine keeps and returns only collector records).
sAnyval* gc_number(XfnCallContext* ctx, double x);
sAnyval* gc_column(XfnCallContext* ctx, const double* data, int n);

// The initial values of a solver: a number, or the first column of a real matrix.
void copy_initial_values(const sAnyval* init, int n, double* y);

}  // namespace odesolvers
