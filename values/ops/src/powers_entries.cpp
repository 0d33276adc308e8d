// The power operator: value entry and typed overloads.
#include <cmath>

#include "valueops/arithmetic_dispatch.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "valueops/numeric_entry.h"
#include "values/matrix_helpers.h"
#include "values/message_keys.h"
#include "values/vectorize.h"
#include "valueops/constructors.h"
#include "valueops/powers.h"

using xfn_detail::classify;
using xfn_detail::kind_error;
using xfn_detail::Operand;

namespace {

// Element-wise powers keep the imaginary parts the kernel gives ((-8)^(1/3) is complex
// whether alone or in a vector) and drop an imaginary plane that came out all zero.
template <class R>
R* real_where_possible(R* result) {
  if (result->type == Mat) pure_real(result);
  return result;
}

// The exponent of a matrix power: a whole real number within +-16000000.
int matrix_exponent(const scalar_val& w) {
  constexpr double LIMIT = 16000000.0;
  if (w.ip != 0) throw keys::MUST_BE_INTEGER_ARG[2];
  const double d = std::floor(w.rp + 0.1);
  if (!(std::fabs(w.rp - d) <= 1e-10) || d > LIMIT || d < -LIMIT) throw keys::MUST_BE_INTEGER_ARG[2];
  return static_cast<int>(d);
}

Anyval* power(XfnCallContext* ctx, Anyval* base, Anyval* exponent) {
  const Operand kb = classify(base);
  if (kb == Operand::Callable) return error_value(ctx, keys::ILLEGAL_CONTEXT, 1);
  if (kb == Operand::Other) return error_value(ctx, keys::XFN_MUST_BE_SCALAR_OR_ARRAY, 1);
  const Operand ke = classify(exponent);
  if (ke == Operand::Callable) return error_value(ctx, keys::ILLEGAL_CONTEXT, 2);
  if (kb == Operand::Number) {
    auto* z = as<aComplex>(base);
    switch (ke) {
      case Operand::Number:
        return value_of(pwr(ctx, z, as<aComplex>(exponent)));
      case Operand::Vector:
        return value_of(pwr(ctx, z, as<aVector>(exponent)));
      case Operand::Matrix:
        return error_value(ctx, keys::XFN_MUST_BE_SCALAR_OR_VECTOR_ARG[2]);
      default:
        return error_value(ctx, keys::XFN_MUST_BE_SCALAR_OR_ARRAY, 2);
    }
  }
  if (ke != Operand::Number) return error_value(ctx, keys::NON_SCALAR_VALUE, 2);
  auto* w = as<aComplex>(exponent);
  if (kb == Operand::Vector) return value_of(pwr(ctx, as<aVector>(base), w));
  return pwr(ctx, as<aMatrix>(base), w);
}

}  // namespace

Anyval* pwr(XfnCallContext* ctx, Anyval* base, Anyval* exponent) {
  return guarded_entry(ctx, [&] { return power(ctx, base, exponent); });
}

aComplex* pwr(XfnCallContext* ctx, aComplex* base, aComplex* exponent) {
  return xfn_detail::number_result(ctx, tspwr, base, exponent);
}

aVector* pwr(XfnCallContext* ctx, aVector* base, aComplex* exponent) {
  return real_where_possible(tsNcVectorize(ctx, tspwr, base, exponent));
}

aVector* pwr(XfnCallContext* ctx, aComplex* base, aVector* exponent) {
  return real_where_possible(tsNcVectorize(ctx, tspwr, base, exponent));
}

aMatrix* pwr(XfnCallContext* ctx, aComplex* base, aMatrix* exponent) {
  return real_where_possible(tsNcVectorize(ctx, tspwr, base, exponent));
}

Anyval* pwr(XfnCallContext* ctx, aMatrix* base, aComplex* exponent) {
  const int n = matrix_exponent(exponent->data);
  if (base->rows() != base->cols()) throw keys::MUST_BE_SQUARE_ARG[1];
  return mx_power(ctx, base, n, false);
}
