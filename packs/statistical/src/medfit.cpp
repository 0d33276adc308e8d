// medfit: the resistant line through the medians of three groups of points along x.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "statistical/descriptive.h"
#include "statistical/fitting.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/element_access.h"
#include "values/message_keys.h"

namespace statistical {

void sort_points_by_x(const double* x, const double* y, int n, double* xs, double* ys,
                      int* distinct) {
  std::vector<int> index(n);
  std::iota(index.begin(), index.end(), 0);
  std::stable_sort(index.begin(), index.end(), [x](int a, int b) { return x[a] < x[b]; });
  for (int i = 0; i < n; ++i) {
    xs[i] = x[index[i]];
    ys[i] = y[index[i]];
  }
  *distinct = n > 0 ? 1 : 0;
  for (int i = 1; i < n; ++i) *distinct += xs[i] != xs[i - 1] ? 1 : 0;
}

namespace {

struct Medians {
  double x, y;
};

// The medians of positions [from, to) of the sorted copies.
Medians run_medians(std::vector<double>& xs, std::vector<double>& ys, int from, int to) {
  return {median_sorted(xs.data() + from, to - from), median_sorted(ys.data() + from, to - from)};
}

// The position after the first `count` distinct abscissas starting at `from`.
int after_distinct(const std::vector<double>& xs, int from, int count) {
  int i = from;
  for (int seen = 0; i < static_cast<int>(xs.size()); ++i) {
    if (i == from || xs[i] != xs[i - 1]) {
      if (seen == count) break;
      ++seen;
    }
  }
  return i;
}

Anyval* medfit_kernel(XfnCallContext* ctx, aMatrix* vx, aMatrix* vy) {
  if (!is_real_matrix(vx)) return value_of(mkError(ctx, keys::MUST_BE_REAL, 1, 0));
  if (!is_real_matrix(vy)) return value_of(mkError(ctx, keys::MUST_BE_REAL, 2, 0));
  if (holds_nested(vx)) return value_of(mkError(ctx, keys::MAY_NOT_BE_NESTED, 1, 0));
  if (holds_nested(vy)) return value_of(mkError(ctx, keys::MAY_NOT_BE_NESTED, 2, 0));
  const int n = vx->rows();
  if (vy->rows() != n) return value_of(mkError(ctx, keys::INCOMPATIBLE_DIMENSION, 0, 2));
  if (n == 1) return value_of(mkError(ctx, keys::NOT_ENOUGH_POINTS, 1, 0));
  std::vector<double> x(n), y(n), xs(n), ys(n);
  for (int i = 0; i < n; ++i) {
    x[i] = real_at(vx, i);
    y[i] = real_at(vy, i);
  }
  int D = 0;
  sort_points_by_x(x.data(), y.data(), n, xs.data(), ys.data(), &D);
  if (D == 1) return value_of(mkError(ctx, keys::CANNOT_COMPUTE_A_VERTICAL_LINE, 0, 0));
  double slope_value, intercept_value;
  if (n == 2) {
    const double x1 = xs[0], x2 = xs[1], y1 = ys[0], y2 = ys[1];
    slope_value = (y2 - y1) / (x2 - x1);
    intercept_value = (x2 * y1 - y2 * x1) / (x2 - x1);
  } else if (D == 2) {
    const int split = after_distinct(xs, 0, 1);
    const Medians L = run_medians(xs, ys, 0, split);
    const Medians R = run_medians(xs, ys, split, n);
    slope_value = (R.y - L.y) / (R.x - L.x);
    intercept_value = (R.x * L.y - R.y * L.x) / (R.x - L.x);
  } else {
    const int k = D % 3 == 0 ? D / 3 : static_cast<int>(std::ceil(D * 0.3333333333333333));
    const int e = D - k == 2 ? 1 : k;
    const int left_end = after_distinct(xs, 0, k);
    const int right_start = after_distinct(xs, 0, D - e);
    const Medians L = run_medians(xs, ys, 0, left_end);
    const Medians M = run_medians(xs, ys, left_end, right_start);
    const Medians R = run_medians(xs, ys, right_start, n);
    slope_value = (R.y - L.y) / (R.x - L.x);
    intercept_value = (L.y + M.y + R.y) * 0.3333333333333333 -
                      slope_value * (L.x + M.x + R.x) * 0.3333333333333333;
  }
  aMatrix* result = new_real_matrix(ctx, 2);
  result->data.rvp[0] = intercept_value;
  result->data.rvp[1] = slope_value;
  return value_of(result);
}

}  // namespace
}  // namespace statistical

using namespace statistical;

Anyval* medfit(XfnCallContext* ctx, Anyval* vx, Anyval* vy) {
  return entry(ctx, [&]() -> Anyval* {
    for (auto [v, pos] : {std::pair{vx, 1}, std::pair{vy, 2}}) {
      if (kind_of(v) == Mat && as<aMatrix>(v)->cols() == 1) continue;
      const bool context = kind_of(v) == Fun || kind_of(v) == Rng;
      return value_of(mkError(ctx, context ? keys::ILLEGAL_CONTEXT : keys::MUST_BE_VECTOR, pos, 0));
    }
    return medfit_kernel(ctx, as<aMatrix>(vx), as<aMatrix>(vy));
  });
}
