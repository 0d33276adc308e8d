#include "ode_system.h"

#include "ode_values.h"
#include "values/engine_callback.h"
#include "values/message_keys.h"
#include "valuehelpers/engine_values.h"

namespace odesolvers {

sAnyval* call_user_function2(XfnCallContext* ctx, sAnyval* f, sAnyval* a, sAnyval* b) {
  sCons second{b, nullptr};
  sCons first{a, &second};
  sAnyval* result = nullptr;
  ctx->callback->EvalLambda(reinterpret_cast<sLambda*>(f), &first, &result);
  return result;
}

sComplex stack_number(double x) { return sComplex{Num, {x, 0.0}}; }

sAnyval* gc_number(XfnCallContext* ctx, double x) {
  sComplex* z = make_number(ctx->gc, x, 0);
  return reinterpret_cast<sAnyval*>(z);
}

sAnyval* gc_column(XfnCallContext* ctx, const double* data, int n) {
  aMatrix* m = new_real_matrix(ctx, n, 1);
  for (int i = 0; i < n; ++i) m->data.rvp[i] = data[i];
  return reinterpret_cast<sAnyval*>(m);
}

void copy_initial_values(const sAnyval* init, int n, double* y) {
  if (is_kind(init, Num)) {
    y[1] = number_of(init).rp;
    return;
  }
  const auto* m = reinterpret_cast<const sMatrix*>(init);
  for (int i = 1; i <= n; ++i) y[i] = real_element(m, i - 1, 0);
}

OdeSystem::OdeSystem(XfnCallContext* ctx, Anyval* derivative, Anyval* jacobian)
    : ctx_(ctx), derivative_(ctx->gc, derivative), jacobian_(ctx->gc, jacobian) {}

sAnyval* OdeSystem::call(const collector::ValueRoot& f, double x, const double* y) {
  sAnyval* result = call_user_function2(ctx_, f.value(), gc_number(ctx_, x), gc_column(ctx_, y + 1, n));
  fp_poll();
  return result;
}

void OdeSystem::derivatives(double x, const double* y, double* dydx) {
  ++evaluations;
  sAnyval* r = call(derivative_, x, y);
  if (!take_reals(ctx_, r, n, dydx)) fail(ctx_, keys::ARGUMENT_FUNCTION_ERROR);
  ctx_->callback->DeleteIfNeeded(&r);
}

void OdeSystem::jacobian(double x, const double* y, double* dfdx, Square& dfdy) {
  sAnyval* r = call(jacobian_, x, y);
  if (is_kind(r, Err)) throw reinterpret_cast<aError*>(r);
  if (is_kind(r, Num)) fail(ctx_, keys::ARRAY_SIZE_MISSMATCH, 5);
  if (!is_kind(r, Mat)) fail(ctx_, keys::ARGUMENT_FUNCTION_ERROR, 6);
  const auto* m = reinterpret_cast<const sMatrix*>(r);
  if (m->data.dims[0] != n || m->data.dims[1] != n + 1) fail(ctx_, keys::ARRAY_SIZE_MISMATCH);
  for (int i = 1; i <= n; ++i) {
    dfdx[i] = real_element(m, i - 1, 0);
    for (int j = 1; j <= n; ++j) dfdy(i, j) = real_element(m, i - 1, j);
  }
  ctx_->callback->DeleteIfNeeded(&r);
}

void OdeSystem::probe(const double* y, double x1, double x2, int count) {
  if (count <= 0) return;
  scratch_.assign(n + 1, 0.0);
  const double step = (x2 - x1) / count;
  double x = x1;
  for (int k = 0; k < count; ++k) {
    if ((k & 255) == 255) poll_interrupt(ctx_);
    naming_argument(ctx_, 5, [&] { derivatives(x, y, scratch_.data()); });
    x += step;
  }
}

}  // namespace odesolvers
