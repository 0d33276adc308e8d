// The power operator: value entry and typed overloads.
#include <cmath>

#include "arithmetic_dispatch.h"
#include "valuehelpers/builtin_entry.h"
#include "values/matrix_helpers.h"
#include "values/vectorize.h"
#include "xfn/constructors.h"
#include "xfn/powers.h"

using xfn_detail::classify;
using xfn_detail::fail;
using xfn_detail::kind_error;
using xfn_detail::Operand;
using xfn_detail::to_any;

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
  if (w.ip != 0) throw "2.must be integer";
  const double d = std::floor(w.rp + 0.1);
  if (!(std::fabs(w.rp - d) <= 1e-10) || d > LIMIT || d < -LIMIT) throw "2.must be integer";
  return static_cast<int>(d);
}

Anyval* power(XfnCallContext* ctx, Anyval* base, Anyval* exponent) {
  const Operand kb = classify(base);
  if (kb == Operand::Callable) return fail(ctx, "illegal context", 1);
  if (kb == Operand::Other) return fail(ctx, "XfnMustBeScalarOrArray", 1);
  const Operand ke = classify(exponent);
  if (ke == Operand::Callable) return fail(ctx, "illegal context", 2);
  if (kb == Operand::Number) {
    auto* z = as<aComplex>(base);
    switch (ke) {
      case Operand::Number:
        return to_any(pwr(ctx, z, as<aComplex>(exponent)));
      case Operand::Vector:
        return to_any(pwr(ctx, z, as<aVector>(exponent)));
      case Operand::Matrix:
        return fail(ctx, "2.XfnMustBeScalarOrVector");
      default:
        return fail(ctx, "XfnMustBeScalarOrArray", 2);
    }
  }
  if (ke != Operand::Number) return fail(ctx, "non-scalar value", 2);
  auto* w = as<aComplex>(exponent);
  if (kb == Operand::Vector) return to_any(pwr(ctx, as<aVector>(base), w));
  return pwr(ctx, as<aMatrix>(base), w);
}

}  // namespace

Anyval* pwr(XfnCallContext* ctx, Anyval* base, Anyval* exponent) {
  return guarded_entry(ctx, [&] { return power(ctx, base, exponent); });
}

aComplex* pwr(XfnCallContext* ctx, aComplex* base, aComplex* exponent) {
  scalar_val r{};
  tspwr(r, base->data, exponent->data);
  return mkComplex(ctx, r);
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
  if (base->rows() != base->cols()) throw "1.must be square";
  return mx_power(ctx, base, n, false);
}
