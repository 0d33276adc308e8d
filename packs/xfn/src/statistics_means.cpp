// Geometric and harmonic means.
#include <cmath>

#include "valueops/numeric_entry.h"
#include "statistics_pool.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "xfn/statistics.h"

namespace {

using real = long double;

template <class Mean>
Anyval* mean_entry(XfnCallContext* ctx, int32_t count, Anyval** args, Mean mean) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const auto values = xfn_stats::pool_values(ctx, count, args, xfn_stats::PoolRule::PositiveReal);
    if (values.empty()) return error_value(ctx, keys::EMPTY_MATRIX);
    return value_of(mkComplex(ctx, static_cast<double>(mean(values)), 0));
  });
}

}  // namespace

Anyval* gmean(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return mean_entry(ctx, count, args, [](const std::vector<scalar_val>& values) {
    real logs = 0;
    for (const scalar_val& x : values) logs += std::log(real{x.rp});
    return std::exp(logs / static_cast<real>(values.size()));
  });
}

Anyval* hmean(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return mean_entry(ctx, count, args, [](const std::vector<scalar_val>& values) {
    real reciprocals = 0;
    for (const scalar_val& x : values) reciprocals += 1 / real{x.rp};
    return static_cast<real>(values.size()) / reciprocals;
  });
}
