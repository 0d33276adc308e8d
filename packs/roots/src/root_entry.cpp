// "root" and "root_bracketed": the common entry point and the search with a lambda.
#include "roots_internal.h"
#include "valuehelpers/builtin_entry.h"
#include "values/engine_callback.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valuehelpers/engine_values.h"

namespace {

// The function of the running search; saved and put back around each search, so that a
// root search inside the function of another leaves the outer one intact.
sLambda* g_function = nullptr;

class StoredFunction {
 public:
  explicit StoredFunction(sLambda* f) : saved_(g_function) { g_function = f; }
  ~StoredFunction() { g_function = saved_; }
  StoredFunction(const StoredFunction&) = delete;
  StoredFunction& operator=(const StoredFunction&) = delete;

 private:
  sLambda* saved_;
};

bool is_kind(const sAnyval* v, BaseType kind) {
  return v != nullptr && !is_pseudo_pointer(v) && v->type == kind;
}

scalar_val eval_lambda_at_complex(XfnCallContext* ctx, scalar_val z, Anyval** error) {
  sComplex* arg = make_number(ctx->gc, z.rp, z.ip);
  Cons* args = Cons::mk(ctx->gc, reinterpret_cast<Anyval*>(arg), nullptr);
  sAnyval* out = nullptr;
  if (FAILED(ctx->callback->EvalLambda(g_function, args, &out)) || out == nullptr) {
    *error = reinterpret_cast<Anyval*>(mkError(ctx->gc, keys::ARGUMENT_FUNCTION_ERROR, 1, 0));
    return z;
  }
  if (out->type == Num) {
    *error = nullptr;
    return as<sComplex>(out)->data;
  }
  *error = static_cast<Anyval*>(out);
  return z;
}

Anyval* root_with_lambda(XfnCallContext* ctx, sLambda* f, Anyval* guess, Anyval* tol) {
  StoredFunction stored(f);
  return root_secant(ctx, eval_lambda_at_complex, guess, tol);
}

}  // namespace

Anyval* root_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (count < 3 || args == nullptr) return roots::error(ctx, keys::TOO_FEW_ARGUMENTS, 0);
    if (!is_kind(args[0], Lam)) return roots::error(ctx, keys::MUST_BE_FUNCTION, 1);
    for (int k = 1; k < count - 1; ++k)
      if (!is_kind(args[k], Num)) return roots::error(ctx, keys::NON_SCALAR_VALUE, k + 1);
    if (!is_kind(args[count - 1], Num)) return roots::error(ctx, keys::ILLEGAL_TOL, 0);
    auto* f = as<sLambda>(args[0]);
    if (count == 3) return root_with_lambda(ctx, f, args[1], args[2]);
    return roots::root_in_bracket(ctx, f, args[2], args[3], args[4]);
  });
}
