// hist and histogram: counts of data elements in bins, given either as a number of equal bins
// spanning the data or as a vector of increasing edges (bins [e_k, e_k+1)).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "statistical/descriptive.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/element_access.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

Anyval* error(XfnCallContext* ctx, const char* key, int argno = 0) {
  return value_of(mkError(ctx, key, argno, 0));
}

std::vector<double> elements_of(const aMatrix* m) {
  std::vector<double> v;
  v.reserve(static_cast<size_t>(m->rows()) * m->cols());
  for (int c = 0; c < m->cols(); ++c)
    for (int r = 0; r < m->rows(); ++r) v.push_back(real_at(m, r, c));
  return v;
}

// n x 1 counts, or n x 2 midpoints beside the counts.
Anyval* result(XfnCallContext* ctx, const std::vector<double>& counts,
               const std::vector<double>& mids, bool with_midpoints) {
  const int n = static_cast<int>(counts.size());
  aMatrix* m = new_real_matrix(ctx, n, with_midpoints ? 2 : 1);
  double* counts_column = m->data.rvp + (with_midpoints ? m->_anr : 0);
  for (int i = 0; i < n; ++i) {
    if (with_midpoints) m->data.rvp[i] = mids[i];
    counts_column[i] = counts[i];
  }
  return value_of(m);
}

Anyval* equal_bins(XfnCallContext* ctx, const aComplex* count, const aMatrix* data, bool mids) {
  if (count->data.ip != 0) return error(ctx, keys::MUST_BE_REAL, 1);
  if (!is_real_matrix(data)) return error(ctx, keys::MUST_BE_REAL, 2);
  if (holds_nested(data)) return error(ctx, keys::MAY_NOT_BE_NESTED, 2);
  switch (nonint(count->data.rp)) {
    case 1: return error(ctx, keys::MUST_BE_INTEGER, 1);
    case 2: return error(ctx, keys::INTEGER_TOO_LARGE, 1);
    case 3: return error(ctx, keys::INTEGER_TOO_SMALL, 1);
    default: break;
  }
  const double bins = std::trunc(count->data.rp);
  if (!(bins > 0)) return error(ctx, keys::MUST_BE_POSITIVE_INTEGER, 1);
  const int n = static_cast<int>(bins);
  // The result holds two columns of n doubles: refuse what no matrix can hold before counting.
  if (n > INT32_MAX / 16) throw keys::SIZE_TOO_LARGE;
  const std::vector<double> v = elements_of(data);
  if (v.empty()) return result(ctx, std::vector<double>(n, 0.0), std::vector<double>(n, 0.0), mids);
  const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  const double L = nonint(*lo) != 1 ? *lo : std::floor(*lo);
  const double U = nonint(*hi) == 1 ? std::ceil(*hi) : *hi + 1;
  const double w = (U - L) / n;
  std::vector<double> counts(n, 0.0), midpoints(n);
  for (double x : v) {
    const double d = (x - L) / w;
    double index = nonint(d) == 1 ? std::floor(d) : std::trunc(d);
    if (d == n) index -= 1;
    // Rounding at the top edge never leaves the bins.
    index = std::isnan(index) ? 0.0 : std::clamp(index, 0.0, static_cast<double>(n - 1));
    counts[static_cast<size_t>(index)] += 1;
  }
  for (int i = 0; i < n; ++i) midpoints[i] = L + (i + 0.5) * w;
  return result(ctx, counts, midpoints, mids);
}

Anyval* edge_bins(XfnCallContext* ctx, const aMatrix* edges, const aMatrix* data, bool mids) {
  if (!is_real_matrix(edges)) return error(ctx, keys::MUST_BE_REAL, 1);
  if (!is_real_matrix(data)) return error(ctx, keys::MUST_BE_REAL, 2);
  if (holds_nested(edges)) return error(ctx, keys::MAY_NOT_BE_NESTED, 1);
  if (holds_nested(data)) return error(ctx, keys::MAY_NOT_BE_NESTED, 2);
  const std::vector<double> e = elements_of(edges);
  if (e.size() < 2) return error(ctx, keys::FIRST_VECTOR_LONGER_THAN_1, 1);
  for (size_t i = 1; i < e.size(); ++i)
    if (!(e[i - 1] < e[i])) return error(ctx, keys::MUST_BE_INCREASING, 1);
  const size_t n = e.size() - 1;
  std::vector<double> counts(n, 0.0), midpoints(n);
  for (double x : elements_of(data)) {
    if (!(x >= e.front() && x < e.back())) continue;
    const size_t bin = static_cast<size_t>(std::upper_bound(e.begin(), e.end(), x) - e.begin()) - 1;
    counts[bin] += 1;
  }
  for (size_t k = 0; k < n; ++k) midpoints[k] = (e[k] + e[k + 1]) / 2;
  return result(ctx, counts, midpoints, mids);
}

Anyval* histogram_entry(XfnCallContext* ctx, Anyval* bins, Anyval* data, bool mids) {
  return entry(ctx, [&]() -> Anyval* {
    const bool vector = kind_of(bins) == Mat && as<aMatrix>(bins)->cols() == 1;
    if (kind_of(bins) != Num && !vector) return error(ctx, keys::XFN_MUST_BE_SCALAR_OR_VECTOR, 1);
    if (kind_of(data) != Mat) return error(ctx, keys::MUST_BE_ARRAY, 2);
    if (vector) return edge_bins(ctx, as<aMatrix>(bins), as<aMatrix>(data), mids);
    return equal_bins(ctx, as<aComplex>(bins), as<aMatrix>(data), mids);
  });
}

}  // namespace
}  // namespace statistical

Anyval* hist(XfnCallContext* ctx, Anyval* bins, Anyval* data) {
  return statistical::histogram_entry(ctx, bins, data, false);
}

Anyval* histogram(XfnCallContext* ctx, Anyval* bins, Anyval* data) {
  return statistical::histogram_entry(ctx, bins, data, true);
}
