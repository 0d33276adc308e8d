// The entries "fhyper" and "mhyper".
#include "entry_support.h"
#include "specialfns/entries.h"
#include "valuehelpers/nan_operands.h"
#include "valuehelpers/value_casts.h"
#include "values/constants.h"
#include "values/message_keys.h"
#include "values/vectorize.h"

using namespace specialfns;

namespace {

void fhyper_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b, const scalar_val& c,
                   const scalar_val& x) {
  const scalar_val* args[] = {&a, &b, &c, &x};
  for (int i = 0; i < 4; ++i)
    if (args[i]->ip != 0) throw keys::MUST_BE_REAL_ARG[i + 1];
  // The parameters' whole-number tests would convert a NaN to an integer.
  for (const scalar_val* arg : args) refuse_nan(arg->rp);
  ld v = 0;
  out = {to_double(checked(gaussHyperKernel(a.rp, b.rp, c.rp, x.rp, x.ip, &v), v)), 0};
}

double kummer(double a, double b, double x) {
  for (double arg : {a, b, x}) refuse_nan(arg);
  ld v = 0;
  return to_double(checked(kummerFunction(a, b, x, &v), v));
}

}  // namespace

aComplex* fhyper(XfnCallContext* ctx, aComplex* a, aComplex* b, aComplex* c, aComplex* x) {
  return allocation_safe_entry(ctx, [&] {
    scalar_val r{};
    fhyper_kernel(r, a->data, b->data, c->data, x->data);
    return mkComplex(ctx, r);
  });
}

aVector* fhyper(XfnCallContext* ctx, aComplex* a, aComplex* b, aComplex* c, aVector* x) {
  return allocation_safe_entry(ctx, [&] { return tsVectorize(ctx, fhyper_kernel, a, b, c, x); });
}

Anyval* fhyper(XfnCallContext* ctx, Anyval* a, Anyval* b, Anyval* c, Anyval* x) {
  return allocation_safe_entry(ctx, [&]() -> Anyval* {
    Anyval* parameters[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
      const Arg k = arg_kind(parameters[i]);
      if (k != Arg::Number) return kind_error(ctx, k, keys::NON_SCALAR_VALUE, i + 1);
    }
    const Arg k = arg_kind(x);
    if (k == Arg::Number)
      return value_of(fhyper(ctx, as<aComplex>(a), as<aComplex>(b), as<aComplex>(c), as<aComplex>(x)));
    if (k == Arg::Vector)
      return value_of(fhyper(ctx, as<aComplex>(a), as<aComplex>(b), as<aComplex>(c), as<aVector>(x)));
    return kind_error(ctx, k, keys::XFN_MUST_BE_SCALAR_OR_VECTOR, 4);
  });
}

Anyval* mhyper(XfnCallContext* ctx, Anyval* a, Anyval* b, Anyval* x) {
  // a and b are checked before the guard is set.
  for (int i = 0; i < 2; ++i)
    if (arg_kind(i == 0 ? a : b) != Arg::Number)
      return allocation_safe(
          [&] { return value_of(aError::mk(ctx->gc, keys::NON_SCALAR_VALUE, 0, i + 1, nullptr, nullptr)); });
  return allocation_safe_entry(ctx, [&]() -> Anyval* {
    const scalar_val& av = as<aComplex>(a)->data;
    const scalar_val& bv = as<aComplex>(b)->data;
    const Arg k = arg_kind(x);
    if (k != Arg::Number && k != Arg::Vector) return error_value(ctx, keys::MUST_BE_SCALAR_OR_VECTOR, 3);
    if (av.ip != 0) return error_value(ctx, keys::MUST_BE_REAL, 1);
    if (bv.ip != 0) return error_value(ctx, keys::MUST_BE_REAL, 2);
    if (k == Arg::Number) {
      const scalar_val& xv = as<aComplex>(x)->data;
      if (xv.ip != 0) return error_value(ctx, keys::MUST_BE_REAL, 3);
      return value_of(mkComplex(ctx, kummer(av.rp, bv.rp, xv.rp), 0));
    }
    const sMatrix* v = as<sMatrix>(x);
    if (v->_flags & MATRIX_HAS_EMBEDDED) return error_value(ctx, keys::MAY_NOT_BE_NESTED, 3);
    const int n = v->data.dims[0];
    const double* re = v->data.rvp;
    const double* im = v->data.ivp;
    if (im != nullptr)
      for (int i = 0; i < n; ++i)
        if (im[i] != 0) return error_value(ctx, keys::MUST_BE_REAL, 3);
    double* out = aMatrix::mkDbl(ctx->gc, n > 0 ? n : 1);
    for (int i = 0; i < n; ++i) out[i] = kummer(av.rp, bv.rp, re != nullptr ? re[i] : 0.0);
    return value_of(aMatrix::mk(ctx->gc, n, 1, out, nullptr, static_cast<unsigned>(n) * 8));
  });
}
