// The limit operators, which only the symbolic engine computes, and cpMatrix.
#include "fourier/fourier.h"
#include "fourier_values.h"

using namespace fourier;

namespace {

Anyval* limit(XfnCallContext* ctx, Anyval* f, Anyval* x) {
  if (!is_value(x, Num)) return error_value(ctx, keys::NON_SCALAR_VALUE, 1);
  if (is_value(f, Lam)) return error_value(ctx, keys::SYMBOLIC_OPERATOR_ONLY, 0);
  return error_value(ctx, keys::MUST_BE_FUNCTION, 2);
}

aComplex* symbolic_only(XfnCallContext* ctx) {
  return reinterpret_cast<aComplex*>(error_value(ctx, keys::SYMBOLIC_OPERATOR_ONLY, 0));
}

}  // namespace

Anyval* cLimit(XfnCallContext* ctx, Anyval* f, Anyval* x) { return limit(ctx, f, x); }
Anyval* cLimitMin(XfnCallContext* ctx, Anyval* f, Anyval* x) { return limit(ctx, f, x); }
Anyval* cLimitPlus(XfnCallContext* ctx, Anyval* f, Anyval* x) { return limit(ctx, f, x); }
aComplex* cLimit(XfnCallContext* ctx, aLambda*, aComplex*) { return symbolic_only(ctx); }
aComplex* cLimitMin(XfnCallContext* ctx, aLambda*, aComplex*) { return symbolic_only(ctx); }
aComplex* cLimitPlus(XfnCallContext* ctx, aLambda*, aComplex*) { return symbolic_only(ctx); }

Anyval* cpMatrix_entry(XfnCallContext* ctx, Anyval* v) {
  if (is_value(v, Mat)) return reinterpret_cast<Anyval*>(aMatrix::cp(ctx->gc, as<aMatrix>(v), false));
  return v;
}
