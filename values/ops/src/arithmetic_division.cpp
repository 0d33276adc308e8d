// Division: value entry, typed overloads and the executor forms on the allocator.
#include "valueops/arithmetic_dispatch.h"
#include "matrixkernels/inverse.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "valueops/numeric_entry.h"
#include "values/message_keys.h"
#include "values/vectorize.h"
#include "valueops/arithmetic.h"
#include "valueops/constructors.h"
#include "valueops/executors.h"

using xfn_detail::classify;
using xfn_detail::is_array;
using xfn_detail::Operand;

namespace {


Anyval* divide(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  const Operand ka = classify(a);
  if (ka == Operand::Callable) return error_value(ctx, keys::ILLEGAL_CONTEXT, 1);
  const Operand kb = classify(b);
  if (kb == Operand::Callable) return error_value(ctx, keys::ILLEGAL_CONTEXT, 2);
  switch (kb) {
    case Operand::Number: {
      auto* y = as<aComplex>(b);
      if (ka == Operand::Number) return value_of(div(ctx, as<aComplex>(a), y));
      if (ka == Operand::Vector) return value_of(tsVectorize(ctx, tsdiv, as<aVector>(a), y));
      if (ka == Operand::Matrix) return value_of(div(ctx, as<aMatrix>(a), y));
      return error_value(ctx, keys::XFN_MUST_BE_SCALAR_OR_ARRAY, 1);
    }
    case Operand::Vector:
      if (ka != Operand::Number) return error_value(ctx, keys::NON_SCALAR_VALUE, 1);
      return value_of(div(ctx, as<aComplex>(a), as<aVector>(b)));
    case Operand::Matrix: {
      // a times the inverse of b.
      Anyval* inverse = inv(ctx, as<aMatrix>(b));
      if (inverse->type == Err) return inverse;
      return xfn_detail::product_of_values(ctx, a, inverse);
    }
    default:
      return error_value(ctx, keys::XFN_MUST_BE_SCALAR_OR_ARRAY, 2);
  }
}

}  // namespace

Anyval* div(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return guarded_entry(ctx, [&] { return divide(ctx, a, b); });
}

aComplex* div(XfnCallContext* ctx, aComplex* a, aComplex* b) {
  return xfn_detail::number_result(ctx, tsdiv, a, b);
}

aMatrix* div(XfnCallContext* ctx, aMatrix* a, aComplex* b) { return tsVectorize(ctx, tsdiv, a, b); }
aVector* div(XfnCallContext* ctx, aComplex* a, aVector* b) { return tsVectorize(ctx, tsdiv, a, b); }

aComplex* div(ItsAllocator* gc, aComplex* a, aComplex* b) {
  return ExecuteBinaryOp(gc, tsdiv, a, b);
}

aMatrix* div(ItsAllocator* gc, aMatrix* a, aComplex* b) { return ExecuteBinaryOp(gc, tsdiv, a, b); }

aMatrix* divRecursive(ItsAllocator* gc, aMatrix* a, aComplex* b) {
  return ExecuteRecursiveBinaryOp(gc, tsdiv, a, b);
}
