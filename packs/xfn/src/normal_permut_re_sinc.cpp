// Permutations, the real part and sinc.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "elementwise_entries.h"
#include "valueops/numeric_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/complex_division.h"
#include "values/message_keys.h"
#include "values/vectorize.h"
#include "valueops/constructors.h"
#include "xfn/normal.h"
#include "xfn/trig.h"

using xfn_detail::classify;
using xfn_detail::kind_error;
using xfn_detail::Operand;

namespace {

constexpr double LARGEST_EXACT_N = 9e15;
constexpr double LARGEST_N = 1e153;
constexpr double LARGEST_K = 170;
constexpr long double LARGEST_PERMUTATION = 1e307L;
constexpr double SINC_ONE_WITHIN = 1e-12;

}  // namespace

void permut_kernel(scalar_val& out, const scalar_val& n, const scalar_val& k) {
  if (n.ip != 0) throw keys::MUST_BE_INTEGER_ARG[1];
  if (k.ip != 0) throw keys::MUST_BE_INTEGER_ARG[2];
  if (n.rp > LARGEST_EXACT_N) throw n.rp > LARGEST_N ? keys::OVERFLOW : keys::SIGNIFICANCE_LOST;
  if (!isBigInteger(n.rp)) throw keys::MUST_BE_INTEGER_ARG[1];
  if (k.rp > LARGEST_EXACT_N) throw keys::DOMAIN_ERROR;
  if (!isBigInteger(k.rp)) throw keys::MUST_BE_INTEGER_ARG[2];
  const double whole_n = std::floor(n.rp + 0.1);
  const double whole_k = std::floor(k.rp + 0.1);
  if (whole_n < 0) throw keys::MUST_BE_POSITIVE_ARG[1];
  if (whole_k < 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (whole_k > whole_n) throw keys::DOMAIN_ERROR;
  if (whole_k > LARGEST_K) throw keys::OVERFLOW;
  long double product = 1;
  for (int i = 0; i < static_cast<int>(whole_k); ++i) {
    product *= whole_n - i;
    if (product > LARGEST_PERMUTATION) throw keys::OVERFLOW;
  }
  out = {static_cast<double>(product), 0};
}

void sinc_kernel(scalar_val& out, const scalar_val& z) {
  if (std::fabs(z.rp) < SINC_ONE_WITHIN && std::fabs(z.ip) < SINC_ONE_WITHIN) {
    out = {1, 0};
    return;
  }
  scalar_val s{};
  sin_kernel(s, z);
  // sin(z) / z, divided as the reciprocal divides: the ratio in extended precision.
  const auto q = ts::operator_quotient<long double>(s.rp, s.ip, z.rp, z.ip);
  out = {static_cast<double>(q.re), static_cast<double>(q.im)};
}

aComplex* permut(XfnCallContext* ctx, aComplex* n, aComplex* k) {
  return xfn_detail::number_result(ctx, permut_kernel, n, k);
}

Anyval* sinc(XfnCallContext* ctx, Anyval* z) {
  return xfn_detail::elementwise_entry<sinc_kernel>(ctx, z);
}

aComplex* Re(XfnCallContext* ctx, aComplex* z) { return mkComplex(ctx, z->data.rp, 0); }

aMatrix* Re(XfnCallContext* ctx, aMatrix* m) {
  if (xfn_detail::holds_embedded(m)) throw keys::MAY_NOT_BE_NESTED_ARG[1];
  const int stride = m->_anr;
  const int64_t n = int64_t{stride} * m->cols();
  double* plane = nullptr;  // absent: the new matrix's plane is made as zeros
  if (m->data.rvp != nullptr && n > 0) {
    plane = aMatrix::mkDbl(ctx->gc, static_cast<int>(n));
    std::copy(m->data.rvp, m->data.rvp + n, plane);
  }
  return aMatrix::mk(ctx->gc, m->rows(), m->cols(), stride, plane, nullptr,
                     static_cast<unsigned>(n * 8));
}

Anyval* permut(XfnCallContext* ctx, Anyval* n, Anyval* k) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const Operand kn = classify(n);
    if (kn != Operand::Number) return kind_error(ctx, kn, 1, keys::NON_SCALAR_VALUE);
    const Operand kk = classify(k);
    if (kk != Operand::Number) return kind_error(ctx, kk, 2, keys::NON_SCALAR_VALUE);
    return value_of(permut(ctx, as<aComplex>(n), as<aComplex>(k)));
  });
}

Anyval* Re(XfnCallContext* ctx, Anyval* z) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const Operand k = classify(z);
    if (k == Operand::Number) return value_of(Re(ctx, as<aComplex>(z)));
    if (k == Operand::Vector || k == Operand::Matrix) return value_of(Re(ctx, as<aMatrix>(z)));
    return kind_error(ctx, k, 1, keys::XFN_MUST_BE_SCALAR_OR_ARRAY);
  });
}
