#include "integrands.h"

#include "values/engine_callback.h"

namespace integration {

LambdaIntegrand::LambdaIntegrand(XfnCallContext* ctx, Anyval* lambda)
    : context_(ctx), root_(ctx->gc, lambda) {}

bool LambdaIntegrand::result_is_error() const {
  return result_ != nullptr && !is_pseudo_pointer(result_) && result_->type == Err;
}

bool LambdaIntegrand::result_number(scalar_val& z) const {
  if (result_ == nullptr || is_pseudo_pointer(result_) || result_->type != Num) return false;
  z = reinterpret_cast<const sComplex*>(result_)->data;
  return true;
}

bool LambdaIntegrand::call(double x) {
  argument_.data = {x, 0.0};
  const HRESULT status =
      context_->callback->EvalLambda1(reinterpret_cast<sLambda*>(root_.value()),
                                      reinterpret_cast<sAnyval*>(&argument_), &result_);
  if (status == 1) {
    stopped_ = true;
    return false;
  }
  return true;
}

double double_to_double_lambda::evaluate(const double& x) {
  if (stopped()) return 0.0;
  scalar_val z{};
  if (!call(x) || !result_number(z)) return 0.0;
  return z.rp;
}

bool double_to_double_lambda::failed() {
  if (stopped()) return true;
  if (result() == nullptr) return false;
  scalar_val z{};
  return !result_number(z) || z.ip != 0;
}

DCOMPLEX double_to_cplx_lambda::evaluate(const double& x) {
  scalar_val z{};
  if (!call(x) || !result_number(z)) return {0.0, 0.0};
  return {z.rp, z.ip};
}

bool integrand_failed(const double_to_cplx_lambda& f) {
  scalar_val z{};
  return f.stopped() || (f.result() != nullptr && !f.result_number(z));
}

}  // namespace integration
