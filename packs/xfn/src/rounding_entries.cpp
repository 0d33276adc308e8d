// Value entries of rounding, truncation, modulus, the signs and the
// imaginary part.
#include <algorithm>

#include "elementwise_entries.h"
#include "valueops/numeric_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "values/vectorize.h"
#include "xfn/rounding.h"

using xfn_detail::classify;
using xfn_detail::elementwise;
using xfn_detail::elementwise_entry;
using xfn_detail::kind_error;
using xfn_detail::number_result;
using xfn_detail::Operand;

namespace {

// A number or a one-column matrix with a number, element by element.
template <tsKernel2 Kernel>
Anyval* with_number_entry(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return xfn_detail::value_with_number_entry(
      ctx, a, b,
      [](XfnCallContext* c, auto* x, aComplex* y) { return elementwise(c, Kernel, x, y); });
}

}  // namespace

Anyval* ceil(XfnCallContext* ctx, Anyval* z) { return elementwise_entry<ceil_kernel>(ctx, z); }
Anyval* floor(XfnCallContext* ctx, Anyval* z) { return elementwise_entry<floor_kernel>(ctx, z); }
Anyval* csign(XfnCallContext* ctx, Anyval* z) { return elementwise_entry<csign_kernel>(ctx, z); }
Anyval* round(XfnCallContext* ctx, Anyval* z) { return elementwise_entry<round_kernel>(ctx, z); }
Anyval* trunc(XfnCallContext* ctx, Anyval* z) { return elementwise_entry<trunc_kernel>(ctx, z); }
Anyval* sign(XfnCallContext* ctx, Anyval* z) { return elementwise_entry<sign_kernel>(ctx, z); }
Anyval* signum(XfnCallContext* ctx, Anyval* z) { return elementwise_entry<signum_kernel>(ctx, z); }

Anyval* Ceil(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return with_number_entry<Ceil_kernel>(ctx, a, b);
}
Anyval* Floor(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return with_number_entry<Floor_kernel>(ctx, a, b);
}
Anyval* Round(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return with_number_entry<Round_kernel>(ctx, a, b);
}
Anyval* Trunc(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return with_number_entry<Trunc_kernel>(ctx, a, b);
}
Anyval* Mod(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return with_number_entry<Mod_kernel>(ctx, a, b);
}
Anyval* round(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return with_number_entry<round_multiple_kernel>(ctx, a, b);
}

Anyval* round(XfnCallContext* ctx, int32_t count, Anyval** args) {
  if (count == 1) return round(ctx, args[0]);
  if (count == 2) return round(ctx, args[0], args[1]);
  return value_of(mkError(ctx, keys::TOO_MANY_ARGUMENTS, 0, 0));
}

Anyval* floor2(XfnCallContext* ctx, Anyval* z, Anyval* step) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const Operand kz = classify(z);
    const Operand ks = classify(step);
    if (kz == Operand::Number) {
      if (ks == Operand::Number)
        return value_of(elementwise(ctx, floor2_kernel, as<aComplex>(z), as<aComplex>(step)));
      if (ks == Operand::Vector)
        return value_of(elementwise(ctx, floor2_kernel, as<aComplex>(z), as<aVector>(step)));
      return kind_error(ctx, ks, 2, keys::XFN_MUST_BE_SCALAR_OR_VECTOR);
    }
    if (kz == Operand::Vector) {
      if (ks == Operand::Number)
        return value_of(elementwise(ctx, floor2_kernel, as<aVector>(z), as<aComplex>(step)));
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
