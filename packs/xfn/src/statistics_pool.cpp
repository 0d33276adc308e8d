// Pooling of number and array arguments for the statistics and divisor families.
#include "statistics_pool.h"

#include "valuehelpers/nan_operands.h"
#include "valueops/arithmetic_dispatch.h"
#include "values/message_keys.h"

namespace xfn_stats {

bool holds_nested(const sMatrix* m) {
  if (m->data.rvp == nullptr) return false;
  bool nested = false;
  for_each_element(m, [&](double re, double) { nested = nested || is_embedded(re); });
  return nested;
}

void fail_on(XfnCallContext* ctx, const char* key, int argno) { throw mkError(ctx, key, argno, 0); }

std::vector<scalar_val> pool_values(XfnCallContext* ctx, int32_t count, Anyval** args,
                                    PoolRule rule) {
  using xfn_detail::Operand;
  const bool positive_real = rule == PoolRule::PositiveReal;
  std::vector<scalar_val> values;
  for (int32_t k = 0; k < count; ++k) {
    const int argno = k + 1;
    const Operand kind = xfn_detail::classify(args[k]);
    auto take = [&](double re, double im) {
      if (positive_real && !(re > 0)) fail_on(ctx, keys::MUST_BE_POSITIVE, argno);
      refuse_nan(scalar_val{re, im});
      values.push_back({re, im});
    };
    if (kind == Operand::Number) {
      const scalar_val& z = as<sComplex>(args[k])->data;
      if (positive_real && z.ip != 0) fail_on(ctx, keys::MUST_BE_REAL, argno);
      take(z.rp, z.ip);
    } else if (xfn_detail::is_array(kind)) {
      const sMatrix* m = as<sMatrix>(args[k]);
      if (positive_real && m->data.ivp != nullptr) fail_on(ctx, keys::MUST_BE_REAL, argno);
      if (holds_nested(m)) fail_on(ctx, keys::MAY_NOT_BE_NESTED, argno);
      values.reserve(values.size() + static_cast<size_t>(element_count(m)));
      for_each_element(m, [&](double re, double im) { take(plain_number(re), im); });
    } else {
      fail_on(ctx, keys::XFN_MUST_BE_SCALAR_OR_ARRAY, argno);
    }
  }
  return values;
}

}  // namespace xfn_stats
