// Value entries and typed overloads of rounding, truncation, modulus, the signs and the
// imaginary part.
#include <algorithm>

#include "elementwise_entries.h"
#include "valueops/numeric_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "values/vectorize.h"
#include "xfn/rounding.h"

using xfn_detail::classify;
using xfn_detail::kind_error;
using xfn_detail::number_result;
using xfn_detail::Operand;

XFN_ROUNDING_ONE_OPERAND(XFN_DEFINE_ELEMENTWISE)

#define XFN_ROUNDING_DEFINE_TWO(name, kernel)                                          \
  aComplex* name(XfnCallContext* ctx, aComplex* z, aComplex* b) {                      \
    return number_result(ctx, kernel, z, b);                                           \
  }                                                                                    \
  aVector* name(XfnCallContext* ctx, aVector* v, aComplex* b) {                        \
    return tsVectorize(ctx, kernel, v, b);                                             \
  }                                                                                    \
  Anyval* name(XfnCallContext* ctx, Anyval* a, Anyval* b) {                            \
    return xfn_detail::value_with_number_entry(                                        \
        ctx, a, b, [](XfnCallContext* c, auto* x, aComplex* y) { return name(c, x, y); }); \
  }
XFN_ROUNDING_DEFINE_TWO(Ceil, Ceil_kernel)
XFN_ROUNDING_DEFINE_TWO(Floor, Floor_kernel)
XFN_ROUNDING_DEFINE_TWO(Round, Round_kernel)
XFN_ROUNDING_DEFINE_TWO(Trunc, Trunc_kernel)
XFN_ROUNDING_DEFINE_TWO(Mod, Mod_kernel)
XFN_ROUNDING_DEFINE_TWO(round, round_multiple_kernel)
#undef XFN_ROUNDING_DEFINE_TWO

Anyval* round(XfnCallContext* ctx, int32_t count, Anyval** args) {
  if (count == 1) return round(ctx, args[0]);
  if (count == 2) return round(ctx, args[0], args[1]);
  return value_of(mkError(ctx, keys::TOO_MANY_ARGUMENTS, 0, 0));
}

aComplex* floor2(XfnCallContext* ctx, aComplex* z, aComplex* step) {
  return number_result(ctx, floor2_kernel, z, step);
}

aVector* floor2(XfnCallContext* ctx, aVector* v, aComplex* step) {
  return tsVectorize(ctx, floor2_kernel, v, step);
}

aVector* floor2(XfnCallContext* ctx, aComplex* z, aVector* steps) {
  return tsVectorize(ctx, floor2_kernel, z, steps);
}

Anyval* floor2(XfnCallContext* ctx, Anyval* z, Anyval* step) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const Operand kz = classify(z);
    const Operand ks = classify(step);
    if (kz == Operand::Number) {
      if (ks == Operand::Number) return value_of(floor2(ctx, as<aComplex>(z), as<aComplex>(step)));
      if (ks == Operand::Vector) return value_of(floor2(ctx, as<aComplex>(z), as<aVector>(step)));
      return kind_error(ctx, ks, 2, keys::XFN_MUST_BE_SCALAR_OR_VECTOR);
    }
    if (kz == Operand::Vector) {
      if (ks == Operand::Number) return value_of(floor2(ctx, as<aVector>(z), as<aComplex>(step)));
      return kind_error(ctx, ks, 2, keys::NON_SCALAR_VALUE);
    }
    return kind_error(ctx, kz, 1, keys::XFN_MUST_BE_SCALAR_OR_VECTOR);
  });
}

aComplex* Im(XfnCallContext* ctx, aComplex* z) { return mkComplex(ctx, z->data.ip, 0); }

aMatrix* Im(XfnCallContext* ctx, aMatrix* m) {
  if (xfn_detail::holds_embedded(m)) throw keys::MAY_NOT_BE_NESTED_ARG[1];
  const int stride = m->_anr;
  const int64_t n = int64_t{stride} * m->cols();
  double* plane = nullptr;
  if (m->data.ivp != nullptr && n > 0) {
    plane = aMatrix::mkDbl(ctx->gc, static_cast<int>(n));
    std::copy(m->data.ivp, m->data.ivp + n, plane);
  }
  return aMatrix::mk(ctx->gc, m->rows(), m->cols(), stride, plane, nullptr,
                     static_cast<unsigned>(n * 8));
}

Anyval* Im(XfnCallContext* ctx, Anyval* z) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const Operand k = classify(z);
    if (k == Operand::Number) return value_of(Im(ctx, as<aComplex>(z)));
    if (k == Operand::Vector || k == Operand::Matrix) return value_of(Im(ctx, as<aMatrix>(z)));
    return kind_error(ctx, k, 1, keys::XFN_MUST_BE_SCALAR_OR_ARRAY);
  });
}
