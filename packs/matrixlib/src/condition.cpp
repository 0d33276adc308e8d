// The condition numbers "cond1", "cond2", "conde" and "condi": one family that differs in the
// norm, in whether the argument is copied first and in whether the overload is guarded.
#include "matrixlib/condition.h"

#include <cmath>
#include <cstdint>

#include "matrixkernels/inverse.h"
#include "matrixlib/svd.h"
#include "matrixkernels/matrix_values.h"
#include "norms_support.h"
#include "svd_scaled.h"
#include "valuehelpers/builtin_entry.h"
#include "values/matrix_helpers.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

namespace {

struct ConditionFamily {
  NormKernel real;
  NormKernel complex;
  bool spectral;            // the 2-norm: works on a copy; a real M by its singular values
  bool guarded;             // the overload runs under the floating-point guard
  bool square_at_location;  // "must be square" at location 1 rather than argument 1
};

constexpr ConditionFamily COND1{norm1_real, norm1_complex, false, false, true};
constexpr ConditionFamily COND2{norm2_real, norm2_complex, true, true, false};
constexpr ConditionFamily CONDE{norme_real, norme_complex, false, true, false};
constexpr ConditionFamily CONDI{normi_real, normi_complex, false, true, false};

// norm(inverse) x norm(M) for an inverse already made.
const char* product_of_norms(XfnCallContext* ctx, aMatrix* m, aMatrix* inverse, NormKernel norm,
                             double* out) {
  double of_m = 0.0;
  double of_inverse = 0.0;
  if (const char* key = norm(ctx, m, of_m)) return key;
  if (const char* key = norm(ctx, inverse, of_inverse)) return key;
  *out = of_inverse * of_m;
  return nullptr;
}

Anyval* condition(XfnCallContext* ctx, aMatrix* m, const ConditionFamily& family) {
  auto body = [&]() -> Anyval* {
    if (m->rows() != m->cols()) {
      return family.square_at_location ? error_value(ctx, keys::MUST_BE_SQUARE, 0, 1)
                                       : error_value(ctx, keys::MUST_BE_SQUARE, 1);
    }
    if (matrixlib_detail::is_nested(m)) return error_value(ctx, keys::MAY_NOT_BE_NESTED, 1);
    if (matrixlib_detail::holds_nan(m)) return matrixlib_detail::nan_error(ctx->gc);
    // The condition number of M is that of M scaled: a power of two brings its largest
    // element near 1, so that the inverse, the norms and the singular values stay inside the
    // double range (the scaling is exact).
    const int scale = matrixlib_detail::power_of_two_scale(m->data.rvp, m->data.ivp, m->rows(),
                                                           m->cols(), m->_anr);
    aMatrix* target = m;
    if (family.spectral || scale != 0) {
      if (const char* key = matrix_copy(ctx, m, target)) return error_value(ctx, key);
      for (double* plane : {target->data.rvp, target->data.ivp})
        matrixlib_detail::scale_plane(plane, target->rows(), target->cols(), target->_anr, scale);
    }
    double value = 0.0;
    const char* key = nullptr;
    if (m->data.ivp) {
      key = condition_complex(ctx, target, family.complex, &value);
    } else if (family.spectral) {
      key = condition_spectral_real(ctx, target, &value);
    } else {
      key = condition_real(ctx, target, family.real, &value);
    }
    if (key) return error_value(ctx, key);
    return norms_support::real_number(ctx, value);
  };
  return family.guarded ? guarded_entry(ctx, body) : body();
}

Anyval* condition_entry(XfnCallContext* ctx, Anyval* m, const ConditionFamily& family) {
  if (!norms_support::is_matrix(m)) return error_value(ctx, keys::MUST_BE_ARRAY);
  return condition(ctx, as<aMatrix>(m), family);
}

}  // namespace

const char* condition_real(XfnCallContext* ctx, aMatrix* m, NormKernel norm, double* out) {
  aMatrix* inverse = nullptr;
  if (const char* key = inv(ctx, m, &inverse, true)) return key;
  return product_of_norms(ctx, m, inverse, norm, out);
}

const char* condition_complex(XfnCallContext* ctx, aMatrix* m, NormKernel norm, double* out) {
  aMatrix* inverse = nullptr;
  if (const char* key = cinv(ctx, m, &inverse, true)) return key;
  return product_of_norms(ctx, m, inverse, norm, out);
}

const char* condition_spectral_real(XfnCallContext*, aMatrix* m, double* out) {
  // The ratio needs no unscaling: it exists also where the values leave the double range.
  int scale = 0;
  if (const char* key = svd_values_scaled(m, scale)) return key;
  const double* plane = m->data.rvp;
  const int last = m->cols() - 1;
  const double smallest = plane ? plane[last + static_cast<int64_t>(last) * m->_anr] : 0.0;
  if (smallest == 0.0) return keys::SINGULAR_MATRIX;
  *out = std::fabs(plane[0] / smallest);
  return nullptr;
}

Anyval* cond1(XfnCallContext* ctx, aMatrix* m) { return condition(ctx, m, COND1); }
Anyval* cond2(XfnCallContext* ctx, aMatrix* m) { return condition(ctx, m, COND2); }
Anyval* conde(XfnCallContext* ctx, aMatrix* m) { return condition(ctx, m, CONDE); }
Anyval* condi(XfnCallContext* ctx, aMatrix* m) { return condition(ctx, m, CONDI); }

Anyval* cond1(XfnCallContext* ctx, Anyval* m) { return condition_entry(ctx, m, COND1); }
Anyval* cond2(XfnCallContext* ctx, Anyval* m) { return condition_entry(ctx, m, COND2); }
Anyval* conde(XfnCallContext* ctx, Anyval* m) { return condition_entry(ctx, m, CONDE); }
Anyval* condi(XfnCallContext* ctx, Anyval* m) { return condition_entry(ctx, m, CONDI); }
