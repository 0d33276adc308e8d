// Multiplication: scalar, element-wise, inner and matrix products.
#include "valueops/arithmetic_dispatch.h"
#include "arithmetic_product.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "valueops/numeric_entry.h"
#include "values/message_keys.h"
#include "values/vectorize.h"
#include "valueops/arithmetic.h"
#include "valueops/constructors.h"

using xfn_detail::classify;
using xfn_detail::holds_embedded;
using xfn_detail::Operand;

namespace {

// A product operand must be a number or an array without embedded values; the keys carry no
// argument number.
Operand product_operand(const Anyval* v) {
  const Operand k = classify(v);
  if (k == Operand::Number) return k;
  if (xfn_detail::is_array(k)) {
    if (holds_embedded(as<sMatrix>(v))) throw keys::MAY_NOT_BE_NESTED;
    return k;
  }
  throw keys::XFN_MUST_BE_SCALAR_OR_ARRAY;
}

// Sum of a(j) conj(b(j)) over two columns of equal length; the four real sums in extended
// precision over the planes that exist.
aComplex* inner_product(XfnCallContext* ctx, const aMatrix* a, const aMatrix* b) {
  const double* ar = a->data.rvp;
  const double* ai = a->data.ivp;
  const double* br = b->data.rvp;
  const double* bi = b->data.ivp;
  const int n = a->rows();
  long double rr = 0;  // ar br
  long double ii = 0;  // ai bi
  long double ir = 0;  // ai br
  long double ri = 0;  // ar bi
  if (ar && br)
    for (int j = 0; j < n; ++j) rr += static_cast<long double>(ar[j]) * br[j];
  if (ai && bi)
    for (int j = 0; j < n; ++j) ii += static_cast<long double>(ai[j]) * bi[j];
  if (ai && br)
    for (int j = 0; j < n; ++j) ir += static_cast<long double>(ai[j]) * br[j];
  if (ar && bi)
    for (int j = 0; j < n; ++j) ri += static_cast<long double>(ar[j]) * bi[j];
  return mkComplex(ctx, static_cast<double>(rr + ii), static_cast<double>(ir - ri));
}

}  // namespace

Anyval* xfn_detail::product_of_values(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  if (classify(a) == Operand::Callable) return error_value(ctx, keys::ILLEGAL_CONTEXT, 1);
  if (classify(b) == Operand::Callable) return error_value(ctx, keys::ILLEGAL_CONTEXT, 2);
  const Operand ka = product_operand(a);
  const Operand kb = product_operand(b);
  if (ka == Operand::Number) {
    auto* x = as<aComplex>(a);
    if (kb == Operand::Number) return value_of(mult(ctx, x, as<aComplex>(b)));
    if (kb == Operand::Vector) return value_of(mult(ctx, x, as<aVector>(b)));
    return value_of(mult(ctx, x, as<aMatrix>(b)));
  }
  if (kb == Operand::Number) {
    auto* y = as<aComplex>(b);
    if (ka == Operand::Vector) return value_of(mult(ctx, as<aVector>(a), y));
    return value_of(mult(ctx, as<aMatrix>(a), y));
  }
  return mult(ctx, as<aMatrix>(a), as<aMatrix>(b));
}

Anyval* mult(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return guarded_entry(ctx, [&] { return xfn_detail::product_of_values(ctx, a, b); });
}

Anyval* opholder_mult(XfnCallContext* ctx, Anyval* a, Anyval* b) { return mult(ctx, a, b); }

aComplex* mult(XfnCallContext* ctx, aComplex* a, aComplex* b) {
  return xfn_detail::number_result(ctx, tsmult, a, b);
}

aVector* mult(XfnCallContext* ctx, aComplex* a, aVector* b) {
  return tsVectorize(ctx, tsmult, a, b);
}
aVector* mult(XfnCallContext* ctx, aVector* a, aComplex* b) {
  return tsVectorize(ctx, tsmult, a, b);
}
aMatrix* mult(XfnCallContext* ctx, aComplex* a, aMatrix* b) {
  return tsVectorize(ctx, tsmult, a, b);
}
aMatrix* mult(XfnCallContext* ctx, aMatrix* a, aComplex* b) {
  return tsVectorize(ctx, tsmult, a, b);
}

Anyval* mult(XfnCallContext* ctx, aMatrix* a, aMatrix* b) {
  if (holds_embedded(a) || holds_embedded(b)) throw keys::MAY_NOT_BE_NESTED;
  if (a->cols() != b->rows()) {
    if (a->cols() == 1 && b->cols() == 1 && a->rows() == b->rows())
      return value_of(inner_product(ctx, a, b));
    throw keys::ARRAY_SIZE_MISMATCH;
  }
  Anyval* product = xfn_detail::matrix_product(ctx, a, b);
  if (a->rows() != 1 || b->cols() != 1 || product->type == Err) return product;
  // A row times a column: the number.
  const sMatrix* p = as<sMatrix>(product);
  return value_of(
      mkComplex(ctx, p->data.rvp ? p->data.rvp[0] : 0.0, p->data.ivp ? p->data.ivp[0] : 0.0));
}
