#include "ivp_common.h"

#include "values/engine_callback.h"
#include "values/errors.h"
#include "values/element_access.h"
#include "values/message_keys.h"

namespace odesolvers {

int equations_of(const sAnyval* init) {
  return is_kind(init, Mat) ? reinterpret_cast<const sMatrix*>(init)->data.dims[0] : 1;
}

namespace {

[[noreturn]] void fail_patched(XfnCallContext* ctx, const char* key, const sAnyval* v, int argno) {
  throw patch_error(ctx, key, static_cast<Anyval*>(any(v)), argno);
}

}  // namespace

void check_init_kind(XfnCallContext* ctx, const sAnyval* init, bool one_column, bool patched) {
  if (is_kind(init, Num)) return;
  if (is_kind(init, Mat) && (!one_column || reinterpret_cast<const sMatrix*>(init)->data.dims[1] == 1))
    return;
  if (patched) fail_patched(ctx, keys::XFN_MUST_BE_SCALAR_OR_VECTOR, init, 1);
  fail(ctx, keys::XFN_MUST_BE_SCALAR_OR_VECTOR, 1);
}

void check_number_kind(XfnCallContext* ctx, const sAnyval* v, int argno, bool patched) {
  if (is_kind(v, Num)) return;
  if (patched) fail_patched(ctx, keys::NON_SCALAR_VALUE, v, argno);
  fail(ctx, keys::NON_SCALAR_VALUE, argno);
}

void check_function(XfnCallContext* ctx, const sAnyval* f, int argno, bool builtin_ok) {
  if (is_kind(f, Lam) || (builtin_ok && is_kind(f, Fun))) return;
  fail(ctx, keys::MUST_BE_FUNCTION, argno);
}

void check_kinds(XfnCallContext* ctx, int first, std::initializer_list<ExpectedKind> args,
                 bool patched) {
  int argno = first;
  for (const ExpectedKind& arg : args) {
    if (arg.kind == Kind::number)
      check_number_kind(ctx, arg.value, argno, patched);
    else
      check_function(ctx, arg.value, argno, arg.kind == Kind::function_or_builtin);
    ++argno;
  }
}

void check_real_init(XfnCallContext* ctx, const sAnyval* init, bool zero_plane_is_real) {
  if (is_kind(init, Num)) {
    if (number_of(init).ip != 0) fail(ctx, keys::MUST_BE_REAL, 1);
    return;
  }
  const auto* m = reinterpret_cast<const sMatrix*>(init);
  if (m->data.ivp == nullptr) return;
  if (zero_plane_is_real && is_real_matrix(m)) return;
  fail(ctx, keys::MUST_BE_REAL, 1);
}

double require_real(XfnCallContext* ctx, const sAnyval* number, int argno) {
  if (number_of(number).ip != 0) fail(ctx, keys::MUST_BE_REAL, argno);
  return number_of(number).rp;
}

Anyval* integrate_fixed_output(OdeSystem& sys, double* y, double x1, double h, int npoints,
                                double eps, Stepper& stepper, ErrorScale scale) {
  const int n = sys.n;
  aMatrix* result = new_real_matrix(sys.ctx(), int64_t{npoints} + 1, int64_t{n} + 1);
  double* plane = result->data.rvp;
  const int64_t stride = result->_anr;
  auto store = [&](int k, double x) {
    element(plane, stride, k, 0) = x;
    for (int i = 1; i <= n; ++i) element(plane, stride, k, i) = y[i];
  };
  store(0, x1);
  double x = x1;
  try {
    for (int k = 1; k <= npoints; ++k) {
      const double next = x + h;
      drive(sys, y, x, next, eps, h / 2, 0.0, stepper, nullptr, scale);
      store(k, next);
      x = next;
    }
  } catch (aError*) {
    // The abandoned result goes back to the engine.
    sAnyval* abandoned = reinterpret_cast<sAnyval*>(result);
    sys.ctx()->callback->DeleteIfNeeded(&abandoned);
    throw;
  }
  return value_of(result);
}

Anyval* integrate_saved_path(OdeSystem& sys, double* y, double x1, double x2, double eps,
                              int kmax, double s, Stepper& stepper, ErrorScale scale) {
  SavedPath path;
  path.allocate(kmax, sys.n);
  path.dxsav = s;
  drive(sys, y, x1, x2, eps, 0.01 * (x2 - x1), 0.0, stepper, &path, scale);
  return value_of(path.to_matrix(sys.ctx(), sys.n));
}

}  // namespace odesolvers
