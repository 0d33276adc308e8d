// The table's entries and the scalar and vector forms over the kernels of order_tests.h.
#include <utility>

#include "order_tests.h"
#include "polynomials/polynomials.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/entry_args.h"
#include "valuehelpers/value_casts.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "values/vectorize.h"
#include "valueops/constructors.h"

using namespace polynomials;

namespace {

using Arg = ArgKind;

template <class F>
Anyval* poly_entry(XfnCallContext* ctx, F&& body) {
  return allocation_safe_entry(ctx, std::forward<F>(body));
}

// Null for a number; else the error of a fixed operand at argno.
Anyval* operand_error(XfnCallContext* ctx, Anyval* v, int argno) {
  const Arg k = arg_kind(v);
  if (k == Arg::Number) return nullptr;
  return kind_error(ctx, k, keys::NON_SCALAR_VALUE, argno);
}

// The error of a point that is neither a number nor a vector.
Anyval* point_error(XfnCallContext* ctx, Arg k, int argno) {
  return kind_error(ctx, k, keys::XFN_MUST_BE_SCALAR_OR_VECTOR, argno);
}

aComplex* scalar_form(XfnCallContext* ctx, tsKernel2 kernel, aComplex* n, aComplex* x) {
  scalar_val r{};
  kernel(r, n->data, x->data);
  return mkComplex(ctx, r);
}

template <tsKernel2 kernel>
Anyval* order_point_entry(XfnCallContext* ctx, Anyval* n, Anyval* x) {
  return poly_entry(ctx, [&]() -> Anyval* {
    if (Anyval* e = operand_error(ctx, n, 1)) return e;
    const Arg k = arg_kind(x);
    if (k == Arg::Number) return value_of(scalar_form(ctx, kernel, as<aComplex>(n), as<aComplex>(x)));
    if (k == Arg::Vector) return value_of(tsVectorize(ctx, kernel, as<aComplex>(n), as<aVector>(x)));
    return point_error(ctx, k, 2);
  });
}

}  // namespace

Anyval* Tcheb(XfnCallContext* ctx, Anyval* n, Anyval* x) { return order_point_entry<tcheb_kernel>(ctx, n, x); }
Anyval* Ucheb(XfnCallContext* ctx, Anyval* n, Anyval* x) { return order_point_entry<ucheb_kernel>(ctx, n, x); }
Anyval* Lag(XfnCallContext* ctx, Anyval* n, Anyval* x) { return order_point_entry<lag_kernel>(ctx, n, x); }
Anyval* Leg(XfnCallContext* ctx, Anyval* n, Anyval* x) { return order_point_entry<leg_kernel>(ctx, n, x); }

// Her: every non-number order is "non-scalar value", every other point "XfnMustBeScalarOrVector".
// Its vector form runs the scalar form's tests on every element.
Anyval* Her_entry(XfnCallContext* ctx, Anyval* n, Anyval* x) {
  return poly_entry(ctx, [&]() -> Anyval* {
    if (arg_kind(n) != Arg::Number) return error_value(ctx, keys::NON_SCALAR_VALUE, 1);
    const Arg k = arg_kind(x);
    if (k == Arg::Number) return value_of(scalar_form(ctx, her_kernel, as<aComplex>(n), as<aComplex>(x)));
    if (k == Arg::Vector) return value_of(tsVectorize(ctx, her_kernel, as<aComplex>(n), as<aVector>(x)));
    return error_value(ctx, keys::XFN_MUST_BE_SCALAR_OR_VECTOR, 2);
  });
}

Anyval* Jac(XfnCallContext* ctx, Anyval* n, Anyval* alpha, Anyval* beta, Anyval* x) {
  return poly_entry(ctx, [&]() -> Anyval* {
    int argno = 1;
    for (Anyval* v : {n, alpha, beta}) {
      if (Anyval* e = operand_error(ctx, v, argno)) return e;
      ++argno;
    }
    const Arg k = arg_kind(x);
    if (k == Arg::Number)
      return value_of(Jac(ctx, as<aComplex>(n), as<aComplex>(alpha), as<aComplex>(beta), as<aComplex>(x)));
    if (k == Arg::Vector)
      return value_of(Jac(ctx, as<aComplex>(n), as<aComplex>(alpha), as<aComplex>(beta), as<aVector>(x)));
    return point_error(ctx, k, 4);
  });
}

aComplex* Tcheb(XfnCallContext* ctx, aComplex* n, aComplex* x) { return scalar_form(ctx, tcheb_kernel, n, x); }
aComplex* Ucheb(XfnCallContext* ctx, aComplex* n, aComplex* x) { return scalar_form(ctx, ucheb_kernel, n, x); }
aComplex* Lag(XfnCallContext* ctx, aComplex* n, aComplex* x) { return scalar_form(ctx, lag_kernel, n, x); }
aComplex* Leg(XfnCallContext* ctx, aComplex* n, aComplex* x) { return scalar_form(ctx, leg_kernel, n, x); }
aComplex* Jac(XfnCallContext* ctx, aComplex* n, aComplex* alpha, aComplex* beta, aComplex* x) {
  scalar_val r{};
  jac_kernel(r, n->data, alpha->data, beta->data, x->data);
  return mkComplex(ctx, r);
}

aVector* Tcheb(XfnCallContext* ctx, aComplex* n, aVector* x) { return tsVectorize(ctx, tcheb_kernel, n, x); }
aVector* Ucheb(XfnCallContext* ctx, aComplex* n, aVector* x) { return tsVectorize(ctx, ucheb_kernel, n, x); }
aVector* Lag(XfnCallContext* ctx, aComplex* n, aVector* x) { return tsVectorize(ctx, lag_kernel, n, x); }
aVector* Leg(XfnCallContext* ctx, aComplex* n, aVector* x) { return tsVectorize(ctx, leg_kernel, n, x); }
aVector* Jac(XfnCallContext* ctx, aComplex* n, aComplex* alpha, aComplex* beta, aVector* x) {
  return tsVectorize(ctx, jac_kernel, n, alpha, beta, x);
}
