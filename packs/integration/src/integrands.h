// Integrands: the user's lambda evaluated at real points through the engine, as the
// quadrature routines see it. Built on the stack of an entry for one integration; the lambda
// stays in a collector root for that time.
#pragma once

#include "collector/value_root.h"
#include "values/allocator.h"
#include "values/complex_helpers.h"
#include "values/views.h"

namespace integration {

// What both wrappers share: the call context, the rooted lambda, the last result and the
// stop flag, and the number record handed to the engine as the argument.
class LambdaIntegrand {
 public:
  LambdaIntegrand(XfnCallContext* ctx, Anyval* lambda);
  LambdaIntegrand(const LambdaIntegrand&) = delete;
  LambdaIntegrand& operator=(const LambdaIntegrand&) = delete;

  XfnCallContext* context() const { return context_; }
  // The value of the last evaluation (null before the first).
  sAnyval* result() const { return result_; }
  // Set when the engine answered an evaluation with 1 (the user asked to stop).
  bool stopped() const { return stopped_; }
  // True when the last result is an error value.
  bool result_is_error() const;
  // True when the last result is a number; its parts in z.
  bool result_number(scalar_val& z) const;

 protected:
  // Evaluates the lambda at x; false (and stopped set) when the engine answers 1.
  bool call(double x);

 private:
  XfnCallContext* context_;
  collector::ValueRoot root_;
  sAnyval* result_ = nullptr;
  bool stopped_ = false;
  sComplex argument_{Num, {0.0, 0.0}};
};

// A real integrand.
class double_to_double_func {
 public:
  virtual double evaluate(const double& x) = 0;
  // Whether the evaluations so far went wrong.
  virtual bool failed() = 0;

 protected:
  ~double_to_double_func() = default;
};

// A real integrand over a lambda: the real part of a number result, else 0. After a stop it
// answers 0 without calling the engine.
class double_to_double_lambda final : public double_to_double_func, public LambdaIntegrand {
 public:
  using LambdaIntegrand::LambdaIntegrand;
  double evaluate(const double& x) override;
  // Stopped, or a last result that is not a real number (false before the first call).
  bool failed() override;
};

// A complex integrand over a lambda: the parts of a number result, else (0, 0). It keeps
// calling the engine after a stop.
class double_to_cplx_lambda final : public LambdaIntegrand {
 public:
  using LambdaIntegrand::LambdaIntegrand;
  virtual DCOMPLEX evaluate(const double& x);
  virtual ~double_to_cplx_lambda() = default;
};

// Stopped, or a last result that is not a number.
bool integrand_failed(const double_to_cplx_lambda& f);

}  // namespace integration
