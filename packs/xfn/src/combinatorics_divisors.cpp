// Greatest common divisor and least common multiple of numbers and arrays, and the fold of
// an array's elements with a two-operand kernel.
#include <algorithm>
#include <cmath>

#include "valueops/numeric_entry.h"
#include "statistics_pool.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "xfn/combinatorics.h"

namespace {

using xfn_stats::fail_on;

constexpr double WHOLE_NUDGE = 0.1;
constexpr double LCM_LIMIT = 1e16;  // beyond, not every whole number is a double

using Combine = double (*)(double, double);

// Euclid's algorithm on two positive whole reals.
double G(double a, double b) {
  if (!(a > 0)) throw keys::MUST_BE_POSITIVE_ARG[1];
  if (!(b > 0)) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (a == 1 || b == 1) return 1;
  if (b > a) std::swap(a, b);
  while (b > 0) {
    const double r = std::fmod(a, b);
    a = b;
    b = r;
  }
  return a;
}

double L(double a, double b) {
  const double g = G(a, b);
  const double r = std::max(a, b) * (std::min(a, b) / g);
  if (r > LCM_LIMIT) throw keys::SIGNIFICANCE_LOST;
  return r;
}

double whole(double x) { return std::floor(x + WHOLE_NUDGE); }

void check_whole_operands(const scalar_val& a, const scalar_val& b) {
  if (a.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  if (b.ip != 0) throw keys::MUST_BE_REAL_ARG[2];
  if (!isBigInteger(a.rp)) throw keys::MUST_BE_INTEGER_ARG[1];
  if (!isBigInteger(b.rp)) throw keys::MUST_BE_INTEGER_ARG[2];
}

// A single number or 1 x 1 array: real, whole and above 0, all on argument 1.
void check_single(XfnCallContext* ctx, const scalar_val& z) {
  if (z.ip != 0) fail_on(ctx, keys::MUST_BE_REAL, 1);
  // Past the 32-bit range nonint tells nothing of wholeness: a fraction there is refused too.
  const int kind = nonint(z.rp);
  if (kind == 1 || (kind != 0 && !isBigInteger(z.rp))) fail_on(ctx, keys::MUST_BE_INTEGER, 1);
  if (!(z.rp > 0)) fail_on(ctx, keys::MUST_BE_GREATER_THAN_ZERO, 1);
}

Anyval* one_argument(XfnCallContext* ctx, Anyval* arg, tsKernel2 kernel) {
  if (arg->type == Num) {
    check_single(ctx, as<sComplex>(arg)->data);
    return arg;
  }
  aMatrix* m = as<aMatrix>(arg);
  if (xfn_stats::element_count(m) == 0) fail_on(ctx, keys::EMPTY_MATRIX, 1);
  if (xfn_stats::element_count(m) == 1) {
    // A lone element is checked as a lone number would be, not passed through unchecked.
    const double re = *column_major_elem(m->data.rvp, m->_anr, 0, 0);
    if (is_embedded(re)) fail_on(ctx, keys::MAY_NOT_BE_NESTED, 1);
    const scalar_val z{plain_number(re), *column_major_elem(m->data.ivp, m->_anr, 0, 0)};
    check_single(ctx, z);
    return value_of(mkComplex(ctx, z.rp, 0));
  }
  return value_of(Reduce(ctx, kernel, m));
}

Anyval* several_arguments(XfnCallContext* ctx, int32_t count, Anyval** args, Combine combine) {
  for (int32_t k = 0; k < count; ++k)
    if (args[k]->type == Mat && xfn_stats::element_count(as<sMatrix>(args[k])) == 0)
      fail_on(ctx, keys::EMPTY_MATRIX, k + 1);
  double acc = args[0]->type == Num
                   ? as<sComplex>(args[0])->data.rp
                   : plain_number(*column_major_elem(as<sMatrix>(args[0])->data.rvp,
                                                     as<sMatrix>(args[0])->_anr, 0, 0));
  for (int32_t k = 0; k < count; ++k) {
    const int argno = k + 1;
    auto take = [&](double x) {
      if (!isBigInteger(acc) || !isBigInteger(x)) fail_on(ctx, keys::MUST_BE_INTEGER, argno);
      acc = combine(whole(acc), whole(x));
    };
    if (args[k]->type == Num) {
      const scalar_val& z = as<sComplex>(args[k])->data;
      if (z.ip != 0) fail_on(ctx, keys::MUST_BE_REAL, argno);
      take(z.rp);
    } else {
      const sMatrix* m = as<sMatrix>(args[k]);
      if (xfn_stats::holds_nested(m)) fail_on(ctx, keys::MAY_NOT_BE_NESTED, argno);
      xfn_stats::for_each_element(m, [&](double re, double) { take(plain_number(re)); });
    }
  }
  return value_of(mkComplex(ctx, acc, 0));
}

Anyval* divisor_entry(XfnCallContext* ctx, int32_t count, Anyval** args, Combine combine,
                      tsKernel2 kernel) {
  using namespace xfn_detail;
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (count < 1) return error_value(ctx, keys::TOO_FEW_ARGUMENTS);
    for (int32_t k = 0; k < count; ++k) {
      const Operand kind = classify(args[k]);
      if (kind != Operand::Number && !is_array(kind))
        return error_value(ctx, keys::XFN_MUST_BE_SCALAR_OR_ARRAY, k + 1);
    }
    if (count == 1) return one_argument(ctx, args[0], kernel);
    return several_arguments(ctx, count, args, combine);
  });
}

}  // namespace

void gcd_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  check_whole_operands(a, b);
  out = {G(whole(a.rp), whole(b.rp)), 0};
}

void lcm_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  check_whole_operands(a, b);
  out = {L(whole(a.rp), whole(b.rp)), 0};
}

aComplex* Reduce(XfnCallContext* ctx, tsKernel2 f, aMatrix* m, tsKernel1 g) {
  const int64_t rows = m->rows();
  const int64_t cols = m->cols();
  if (rows <= 0 || cols <= 0) throw keys::EMPTY_MATRIX;
  auto element = [&](int64_t i, int64_t j) {
    const double re = *column_major_elem(m->data.rvp, m->_anr, i, j);
    if (is_embedded(re)) throw keys::MAY_NOT_BE_NESTED;
    scalar_val z{plain_number(re), *column_major_elem(m->data.ivp, m->_anr, i, j)};
    if (g != nullptr) {
      scalar_val mapped{};
      g(mapped, z);
      z = mapped;
    }
    return z;
  };
  scalar_val acc = element(0, 0);
  for (int64_t j = 0; j < cols; ++j) {
    for (int64_t i = j == 0 ? 1 : 0; i < rows; ++i) {
      scalar_val next{};
      f(next, acc, element(i, j));
      acc = next;
    }
  }
  return mkComplex(ctx, acc);
}

aComplex* gcd(XfnCallContext* ctx, aMatrix* m) { return Reduce(ctx, gcd_kernel, m); }
aComplex* lcm(XfnCallContext* ctx, aMatrix* m) { return Reduce(ctx, lcm_kernel, m); }

Anyval* gcd(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return divisor_entry(ctx, count, args, G, gcd_kernel);
}

Anyval* lcm(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return divisor_entry(ctx, count, args, L, lcm_kernel);
}
