// The value entries of functions that a scalar kernel computes element by element: a number
// gives a new number, a one-column matrix a new matrix through tsVectorize (or tsNcVectorize
// where a real element may give a complex result). Each entry is guarded: a failure comes back
// as an error value naming the argument.
#pragma once

#include <type_traits>

#include "valueops/numeric_entry.h"
#include "values/vectorize.h"

namespace xfn_detail {

// What a real vector keeps of the kernel's results: their real parts, or complex results.
enum class RealVector : bool { real_parts, complex_results };

// The kernel on numbers gives a new number; with a vector among the operands, element by
// element.
template <class Kernel, class... Operands>
auto elementwise(XfnCallContext* ctx, Kernel kernel, Operands*... operands) {
  if constexpr ((std::is_same_v<Operands, aComplex> && ...))
    return number_result(ctx, kernel, operands...);
  else
    return tsVectorize(ctx, kernel, operands...);
}

// One operand, a number or a one-column matrix: "illegal context" / "XfnMustBeScalarOrVector"
// on argument 1 for anything else.
template <tsKernel1 Kernel, RealVector Keep = RealVector::real_parts>
Anyval* elementwise_entry(XfnCallContext* ctx, Anyval* a) {
  return number_or_vector_entry(ctx, a, [](XfnCallContext* c, auto* operand) {
    if constexpr (Keep == RealVector::complex_results &&
                  std::is_same_v<decltype(operand), aVector*>)
      return tsNcVectorize(c, Kernel, operand);
    else
      return elementwise(c, Kernel, operand);
  });
}

// Two operands, numbers and one-column matrices in any pairing (matrices of equal lengths);
// the first is tested first.
template <tsKernel2 Kernel>
Anyval* pairwise_entry(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return two_numbers_or_vectors_entry(
      ctx, a, b, [](XfnCallContext* c, auto* x, auto* y) { return elementwise(c, Kernel, x, y); });
}

}  // namespace xfn_detail
