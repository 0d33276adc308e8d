// mean, median, var and stdev over pooled scalar and array arguments.
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "statistical/descriptive.h"
#include "statistical_values.h"
#include "valuehelpers/nan_operands.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

using real = long double;

// A NaN element is an invalid operand, answered as the elementary functions answer it.
aError* nan_error(XfnCallContext* ctx) { return mkError(ctx->gc, keys::FLOATING_POINT_ERROR, 0, 0); }

bool holds_nan(const aMatrix* m) {
  return plane_holds_nan(m->data.rvp, m->rows(), m->cols(), m->_anr) ||
         plane_holds_nan(m->data.ivp, m->rows(), m->cols(), m->_anr);
}

// Calls visit(re, im) for every element, matrices row by row; an error value for the first
// argument that cannot be pooled.
template <class Visit>
aError* visit_elements(XfnCallContext* ctx, int n, Anyval** args, Visit visit) {
  for (int i = 0; i < n; ++i) {
    Anyval* v = args[i];
    if (kind_of(v) == Num) {
      const scalar_val& z = as<aComplex>(v)->data;
      if (std::isnan(z.rp) || std::isnan(z.ip)) return nan_error(ctx);
      visit(z.rp, z.ip);
    } else if (kind_of(v) == Mat) {
      const aMatrix* m = as<aMatrix>(v);
      if (holds_nested(m)) return mkError(ctx->gc, keys::MAY_NOT_BE_NESTED, i + 1, 0);
      if (holds_nan(m)) return nan_error(ctx);
      for (int r = 0; r < m->rows(); ++r)
        for (int c = 0; c < m->cols(); ++c) visit(real_at(m, r, c), imag_at(m, r, c));
    } else {
      return mkError(ctx->gc, keys::XFN_MUST_BE_SCALAR_OR_ARRAY, i + 1, 0);
    }
  }
  return nullptr;
}

}  // namespace

Anyval* mean_core(XfnCallContext* ctx, int n, Anyval** args) {
  real sr = 0, si = 0, k = 0;
  if (aError* e = visit_elements(ctx, n, args, [&](double re, double im) {
        sr += re;
        si += im;
        k += 1;
      }))
    return value_of(e);
  return value_of(new_number(ctx, static_cast<double>(sr / k), static_cast<double>(si / k)));
}

Anyval* variance_core(XfnCallContext* ctx, int n, Anyval** args) {
  Anyval* M = mean_core(ctx, n, args);
  if (kind_of(M) != Num) return M;
  const double mr = as<aComplex>(M)->data.rp, mi = as<aComplex>(M)->data.ip;
  real s = 0, k = 0;
  visit_elements(ctx, n, args, [&](double re, double im) {
    const real dr = re - mr, di = im - mi;
    s += dr * dr + di * di;
    k += 1;
  });
  return value_of(new_number(ctx, static_cast<double>(static_cast<double>(s) / k)));
}

double median_sorted(double* values, int count) {
  if (count == 1) return values[0];
  // Ascending; a NaN (which has no place in the order) goes last.
  std::sort(values, values + count, [](double a, double b) {
    return a < b || (!std::isnan(a) && std::isnan(b));
  });
  return (values[(count + 2) / 2 - 1] + values[(count + 1) / 2 - 1]) * 0.5;
}

}  // namespace statistical

using namespace statistical;

Anyval* mean(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return entry(ctx, [&] { return mean_core(ctx, count, args); });
}

Anyval* var(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return entry(ctx, [&] { return variance_core(ctx, count, args); });
}

Anyval* stdev(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return entry(ctx, [&]() -> Anyval* {
    Anyval* v = variance_core(ctx, count, args);
    if (kind_of(v) != Num) return v;
    return value_of(new_number(ctx, std::sqrt(as<aComplex>(v)->data.rp)));
  });
}

Anyval* median(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return entry(ctx, [&]() -> Anyval* {
    int64_t values = 0;
    for (int i = 0; i < count; ++i) {
      Anyval* v = args[i];
      if (kind_of(v) == Num) {
        if (as<aComplex>(v)->data.ip != 0) return value_of(mkError(ctx->gc, keys::MUST_BE_REAL, i + 1, 0));
        if (std::isnan(as<aComplex>(v)->data.rp)) return value_of(nan_error(ctx));
        values += 1;
      } else if (kind_of(v) == Mat) {
        const aMatrix* m = as<aMatrix>(v);
        if (holds_nested(m)) return value_of(mkError(ctx->gc, keys::MAY_NOT_BE_NESTED, i + 1, 0));
        if (m->data.ivp != nullptr) return value_of(mkError(ctx->gc, keys::MUST_BE_REAL, i + 1, 0));
        if (holds_nan(m)) return value_of(nan_error(ctx));
        values += static_cast<int64_t>(m->rows()) * m->cols();
      } else {
        return value_of(mkError(ctx->gc, keys::XFN_MUST_BE_SCALAR_OR_ARRAY, i + 1, 0));
      }
    }
    // No value at all has no median.
    if (values == 0) return value_of(mkError(ctx->gc, keys::XFN_MUST_BE_SCALAR_OR_ARRAY, 1, 0));
    if (values > INT32_MAX) return value_of(sError_OutOfMemory);
    std::unique_ptr<double[]> scratch(new (std::nothrow) double[values]());
    if (!scratch) return value_of(sError_OutOfMemory);
    int64_t at = 0;
    for (int i = 0; i < count; ++i) {
      Anyval* v = args[i];
      if (kind_of(v) == Num) {
        scratch[at++] = as<aComplex>(v)->data.rp;
        continue;
      }
      const aMatrix* m = as<aMatrix>(v);
      for (int r = 0; r < m->rows(); ++r)
        for (int c = 0; c < m->cols(); ++c) scratch[at++] = real_at(m, r, c);
    }
    return value_of(new_number(ctx, median_sorted(scratch.get(), static_cast<int>(values))));
  });
}
