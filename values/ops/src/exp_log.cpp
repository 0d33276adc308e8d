// The exponential and the logarithms: kernels in extended precision, typed overloads and value
// entries.
#include "valueops/exp_log.h"

#include <cmath>

#include "valueops/numeric_entry.h"
#include "valuehelpers/nan_operands.h"
#include "valuehelpers/value_casts.h"
#include "values/complex_helpers.h"
#include "values/message_keys.h"
#include "values/vectorize.h"

namespace {

using xfn_detail::number_result;

constexpr long double PI = 3.141592653589793238462643383279502884197L;
constexpr long double HALF_PI = 1.570796326794896619231321691639751442099L;
constexpr long double LN_10 = 2.302585092994045684017991454684364207601L;

constexpr double EXP_LARGEST_REAL_PART = 1e12;
constexpr double EXP_LARGEST_IMAGINARY_PART = 1e12;
constexpr double SMALLEST_BASE = 1e-15;
constexpr double LN0_OF_ZERO = -1e307;

bool is_zero(const scalar_val& z) { return z.rp == 0 && z.ip == 0; }

// The argument of z: +-pi/2 on the imaginary axis, 0 or pi on the real one.
long double argument(const scalar_val& z) {
  if (z.rp == 0) return z.ip > 0 ? HALF_PI : -HALF_PI;
  if (z.ip != 0) return std::atan2(static_cast<long double>(z.ip), static_cast<long double>(z.rp));
  return z.rp > 0 ? 0 : PI;
}

// ln |z| for z != 0, with its digits also where |z| is near 1; no double-range limit.
long double log_magnitude(const scalar_val& z) {
  if (z.ip == 0) return std::log(std::fabs(static_cast<long double>(z.rp)));
  if (z.rp == 0) return std::log(std::fabs(static_cast<long double>(z.ip)));
  return log_modulus(z.rp, z.ip);
}

// (ln |z| + i arg z) / divisor, for z != 0.
void log_over(scalar_val& out, const scalar_val& z, long double divisor) {
  out = {static_cast<double>(log_magnitude(z) / divisor),
         static_cast<double>(argument(z) / divisor)};
}

}  // namespace

void exp_kernel(scalar_val& out, const scalar_val& z) {
  refuse_nan(z);
  if (z.rp > EXP_LARGEST_REAL_PART) throw keys::OVERFLOW;
  const long double e = std::exp(static_cast<long double>(z.rp));
  if (std::isinf(e)) throw keys::OVERFLOW;  // beyond the extended range as well
  if (z.ip == 0) {
    out = {static_cast<double>(e), 0};
    return;
  }
  if (std::fabs(z.ip) > EXP_LARGEST_IMAGINARY_PART) throw keys::SIGNIFICANCE_LOST;
  const long double y = z.ip;
  out = {static_cast<double>(e * std::cos(y)), static_cast<double>(e * std::sin(y))};
}

void log_kernel(scalar_val& out, const scalar_val& z) {
  refuse_nan(z);
  if (is_zero(z)) throw keys::DOMAIN_ERROR_ARG[1];
  log_over(out, z, 1);
}

void ln0_kernel(scalar_val& out, const scalar_val& z) {
  refuse_nan(z);
  if (is_zero(z)) {
    out = {LN0_OF_ZERO, 0};
    return;
  }
  log_over(out, z, 1);
}

void log2_kernel(scalar_val& out, const scalar_val& z) {
  refuse_nan(z);
  if (is_zero(z)) throw keys::DOMAIN_ERROR_ARG[1];
  log_over(out, z, LN_10);
}

void log_base_kernel(scalar_val& out, const scalar_val& z, const scalar_val& b) {
  refuse_nan(z);
  refuse_nan(b);
  if (is_zero(z)) throw keys::DOMAIN_ERROR_ARG[1];
  if (b.ip != 0 || !(b.rp >= SMALLEST_BASE) || b.rp == 1) throw keys::INVALID_BASE_ARG[2];
  log_over(out, z, std::log(static_cast<long double>(b.rp)));
}

aComplex* exp(XfnCallContext* ctx, aComplex* z) { return number_result(ctx, exp_kernel, z); }
aVector* exp(XfnCallContext* ctx, aVector* v) { return tsVectorize(ctx, exp_kernel, v); }

#define XFN_LOG_DEFINE(name)                         \
  aComplex* name(XfnCallContext* ctx, aComplex* z) { \
    return number_result(ctx, name##_kernel, z);     \
  }                                                  \
  aVector* name(XfnCallContext* ctx, aVector* v) { return tsNcVectorize(ctx, name##_kernel, v); }
XFN_LOG_DEFINE(log)
XFN_LOG_DEFINE(ln0)
XFN_LOG_DEFINE(log2)
#undef XFN_LOG_DEFINE

aComplex* log(XfnCallContext* ctx, aComplex* z, aComplex* base) {
  return number_result(ctx, log_base_kernel, z, base);
}

aVector* log(XfnCallContext* ctx, aVector* v, aComplex* base) {
  return tsNcVectorize(ctx, log_base_kernel, v, base);
}

#define XFN_EXP_LOG_ENTRY(name)                                                     \
  Anyval* name(XfnCallContext* ctx, Anyval* a) {                                    \
    return xfn_detail::number_or_vector_entry(                                      \
        ctx, a, [](XfnCallContext* c, auto* operand) { return name(c, operand); }); \
  }
XFN_EXP_LOG_ENTRY(exp)
XFN_EXP_LOG_ENTRY(log)
XFN_EXP_LOG_ENTRY(ln0)
XFN_EXP_LOG_ENTRY(log2)
#undef XFN_EXP_LOG_ENTRY

Anyval* log(XfnCallContext* ctx, Anyval* z, Anyval* base) {
  return xfn_detail::value_with_number_entry(
      ctx, z, base, [](XfnCallContext* c, auto* x, aComplex* b) { return log(c, x, b); });
}

Anyval* log2(XfnCallContext* ctx, int32_t count, Anyval** args) {
  if (count == 1) return log2(ctx, args[0]);
  if (count == 2) return log(ctx, args[0], args[1]);
  return value_of(mkError(ctx, keys::TOO_MANY_ARGUMENTS, 0, 0));
}
