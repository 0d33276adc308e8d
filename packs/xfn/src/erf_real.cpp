// erf and erfc of real arguments in double arithmetic, each result the sum of an exact product
// and a small correction rounded once: one element, and loops over arrays.
#include "erf_real.h"

#include "erf_real_core.h"

using erf_core::erf_one;
using erf_core::erfc_one;

namespace xfn_detail {

double erf_real(double x) { return erf_one(x); }

double erfc_real(double x) { return erfc_one(x); }

void erf_real_loop(double* out, const double* in, int64_t n) {
  for (int64_t i = 0; i < n; ++i) out[i] = erf_one(in[i]);
}

void erfc_real_loop(double* out, const double* in, int64_t n, LoopWidth width) {
  int64_t i = 0;
  if (width == LoopWidth::Four) i = erfc_four_at_a_time(out, in, n);
  for (; i < n; ++i) out[i] = erfc_one(in[i]);
}

LoopWidth widest_loop() {
  static const LoopWidth widest =
      __builtin_cpu_supports("avx2") ? LoopWidth::Four : LoopWidth::One;
  return widest;
}

void erfc_real_loop(double* out, const double* in, int64_t n) {
  erfc_real_loop(out, in, n, widest_loop());
}

}  // namespace xfn_detail
