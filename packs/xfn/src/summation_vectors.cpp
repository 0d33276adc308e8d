// The sum of a vector's elements, the cross product and the unit check of the range sum.
#include <complex>

#include "valuehelpers/nan_operands.h"
#include "valueops/engine_support_values.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/message_keys.h"
#include "valueops/constructors.h"
#include "xfn/summation.h"

using xfn_support::element;
using xfn_support::is_callable;
using xfn_support::is_kind;

namespace {

using cplx = std::complex<double>;

// Element k (0-based) of a 3 x 1 matrix, "N.may not be nested" for an embedded element.
cplx component(const sMatrix* m, int k, const char* nested_key) {
  const scalar_val z = element(m, k, 0);
  if (is_embedded(z.rp)) throw nested_key;
  return {plain_number(z.rp), z.ip};
}

// The kind test of a crossprod argument.
Anyval* cross_kind_error(XfnCallContext* ctx, const sAnyval* v, int argno) {
  if (is_callable(v)) return error_value(ctx, keys::ILLEGAL_CONTEXT, argno);
  if (!is_kind(v, Mat)) return error_value(ctx, keys::MUST_BE_ARRAY, argno);
  return nullptr;
}

// The shape test of a crossprod argument: exactly 3 x 1.
Anyval* cross_shape_error(XfnCallContext* ctx, const sAnyval* v, int argno) {
  const auto* m = reinterpret_cast<const sMatrix*>(v);
  if (m->data.dims[0] != 3 || m->data.dims[1] != 1) return error_value(ctx, keys::MUST_BE_3_VECTOR, argno);
  return nullptr;
}

Anyval* cross(XfnCallContext* ctx, const sMatrix* a, const sMatrix* b) {
  cplx x[3];
  cplx y[3];
  for (int k = 0; k < 3; ++k) {
    x[k] = component(a, k, keys::MAY_NOT_BE_NESTED_ARG[1]);
    y[k] = component(b, k, keys::MAY_NOT_BE_NESTED_ARG[2]);
  }
  // Plain complex products (no conjugation).
  const cplx c[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2],
                     x[0] * y[1] - x[1] * y[0]};
  bool any_imag = false;
  bool any_real = false;
  for (const cplx& z : c) {
    any_imag = any_imag || z.imag() != 0;
    any_real = any_real || z.real() != 0;
  }
  // The imaginary plane goes when all imaginary parts are 0, else the real plane when all
  // real parts are.
  const bool keep_real = !any_imag || any_real;
  const bool keep_imag = any_imag;
  double* re = nullptr;
  double* im = nullptr;
  if (keep_real && (FAILED(ctx->gc->mkDblVec(&re, 3)) || re == nullptr))
    return value_of(sError_OutOfMemory);
  if (keep_imag && (FAILED(ctx->gc->mkDblVec(&im, 3)) || im == nullptr))
    return value_of(sError_OutOfMemory);
  for (int k = 0; k < 3; ++k) {
    if (re != nullptr) re[k] = c[k].real();
    if (im != nullptr) im[k] = c[k].imag();
  }
  sMatrix* out = nullptr;
  if (FAILED(ctx->gc->mkMatrix(&out, re, im, 3, 1, 3 * 8)) || out == nullptr)
    return value_of(sError_OutOfMemory);
  return value_of(out);
}

Anyval* sum_elements(XfnCallContext* ctx, const sMatrix* m) {
  const int rows = m->data.dims[0];
  const int cols = m->data.dims[1];
  if (rows != 1 && cols != 1) return error_value(ctx, keys::MUST_BE_VECTOR, 2);
  const int n = cols == 1 ? rows : cols;
  long double re = 0;
  long double im = 0;
  for (int k = 0; k < n; ++k) {
    const scalar_val z = cols == 1 ? element(m, k, 0) : element(m, 0, k);
    if (is_embedded(z.rp)) return error_value(ctx, keys::MAY_NOT_BE_NESTED, 2);
    refuse_nan(z);
    re += plain_number(z.rp);
    im += z.ip;
  }
  return value_of(mkComplex(ctx, static_cast<double>(re), static_cast<double>(im)));
}

}  // namespace

Anyval* sigmasum(XfnCallContext* ctx, Anyval* v) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (is_callable(v)) return error_value(ctx, keys::ILLEGAL_CONTEXT, 1);
    if (!is_kind(v, Mat)) return error_value(ctx, keys::MUST_BE_VECTOR, 1);
    return sum_elements(ctx, as<sMatrix>(v));
  });
}

Anyval* crossprod(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (Anyval* e = cross_kind_error(ctx, a, 1)) return e;
    if (Anyval* e = cross_kind_error(ctx, b, 2)) return e;
    if (Anyval* e = cross_shape_error(ctx, a, 1)) return e;
    if (Anyval* e = cross_shape_error(ctx, b, 2)) return e;
    return cross(ctx, as<sMatrix>(a), as<sMatrix>(b));
  });
}

Anyval* sum_op_dimcheck(XfnCallContext* ctx, Anyval* u1, Anyval* u2) {
  if (is_kind(u2, Unit))
    for (double e : as<sUnit>(u2)->_powers.dims)
      if (e != 0) return error_value(ctx, keys::MUST_BE_DIMENSIONLESS, 2);
  return u1;
}
