// Division: value entry, typed overloads and the executor forms on the allocator.
#include "arithmetic_dispatch.h"
#include "matrixkernels/inverse.h"
#include "valuehelpers/builtin_entry.h"
#include "values/vectorize.h"
#include "xfn/arithmetic.h"
#include "xfn/constructors.h"
#include "xfn/executors.h"

using xfn_detail::classify;
using xfn_detail::fail;
using xfn_detail::is_array;
using xfn_detail::Operand;
using xfn_detail::to_any;

namespace {

constexpr const char* SCALAR_OR_ARRAY = "XfnMustBeScalarOrArray";

Anyval* divide(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  const Operand ka = classify(a);
  if (ka == Operand::Callable) return fail(ctx, "illegal context", 1);
  const Operand kb = classify(b);
  if (kb == Operand::Callable) return fail(ctx, "illegal context", 2);
  switch (kb) {
    case Operand::Number: {
      auto* y = as<aComplex>(b);
      if (ka == Operand::Number) return to_any(div(ctx, as<aComplex>(a), y));
      if (ka == Operand::Vector) return to_any(tsVectorize(ctx, tsdiv, as<aVector>(a), y));
      if (ka == Operand::Matrix) return to_any(div(ctx, as<aMatrix>(a), y));
      return fail(ctx, SCALAR_OR_ARRAY, 1);
    }
    case Operand::Vector:
      if (ka != Operand::Number) return fail(ctx, "non-scalar value", 1);
      return to_any(div(ctx, as<aComplex>(a), as<aVector>(b)));
    case Operand::Matrix: {
      // a times the inverse of b.
      Anyval* inverse = inv(ctx, as<aMatrix>(b));
      if (inverse->type == Err) return inverse;
      return xfn_detail::product_of_values(ctx, a, inverse);
    }
    default:
      return fail(ctx, SCALAR_OR_ARRAY, 2);
  }
}

}  // namespace

Anyval* div(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return guarded_entry(ctx, [&] { return divide(ctx, a, b); });
}

aComplex* div(XfnCallContext* ctx, aComplex* a, aComplex* b) {
  scalar_val r{};
  tsdiv(r, a->data, b->data);
  return mkComplex(ctx, r);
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
