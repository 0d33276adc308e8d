// The value of a loess model vector at a point: the tree is rebuilt from the vector's
// compact form and interpolated.
#include <cmath>
#include <vector>

#include "loess_tree.h"
#include "statistical/loess.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"

namespace statistical {

Anyval* loess_evaluate(XfnCallContext* ctx, Anyval* s, Anyval* vx, Anyval* vy, Anyval* x) {
  const aMatrix* S = as<aMatrix>(s);
  const aMatrix* X = as<aMatrix>(vx);
  const aMatrix* Y = as<aMatrix>(vy);
  const int d = X->cols(), n = X->rows();
  if (d > 4) return value_of(mkError(ctx, keys::TOO_MANY_FACTORS, 2, 0));
  if (Y->rows() != n) return value_of(mkError(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS, 1, 0));
  std::vector<double> point;
  if (kind_of(x) == Num) {
    point = {as<aComplex>(x)->data.rp};
  } else {
    const aMatrix* P = as<aMatrix>(x);
    for (int i = 0; i < P->rows(); ++i) point.push_back(real_at(P, i));
  }
  if (static_cast<int>(point.size()) != d) return value_of(mkError(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS, 4, 0));
  if (Y->cols() > 1) return value_of(mkError(ctx, keys::MUST_BE_VECTOR, 3, 0));
  for (int k = 0; k < d; ++k) {
    double lo = real_at(X, 0, k), hi = lo;
    for (int i = 1; i < n; ++i) {
      lo = std::min(lo, real_at(X, i, k));
      hi = std::max(hi, real_at(X, i, k));
    }
    if (!(lo <= point[k] && point[k] <= hi)) return value_of(mkError(ctx, keys::LOESS_CANNOT_EXTRAPOLATE, 4, 0));
  }
  // The layout: length, tag and the stored tree parameters.
  const int64_t length = S->rows();
  auto invalid = [&] { return value_of(mkError(ctx, keys::INVALID_FORMAT, 4, 0)); };
  if (length < 2 * static_cast<int64_t>(n) + 9 || real_at(S, 0) != 1.0) return invalid();
  const double* v = S->data.rvp;
  if (v == nullptr) return invalid();
  const int64_t base = 2 * static_cast<int64_t>(n) + 2;
  const double ds = v[base], ncs = v[base + 3], nvs = v[base + 4], vcs = v[base + 2];
  const double nc_r = std::floor(ncs + 0.5), d_r = std::floor(ds + 0.5);
  const double expected = 3.0 * n + d + (d_r + 1) * nvs + 2 * (nc_r + d_r) + 13;
  if (static_cast<double>(length) != expected) return invalid();
  // The stored shape must be the data's, and the counts whole and consistent.
  if (d_r != d || v[base + 1] != n || vcs != (1 << d) || nc_r != ncs || nc_r < 1 ||
      nvs != std::floor(nvs) || nvs < vcs || nc_r > length || nvs > length)
    return invalid();
  const int nc = static_cast<int>(nc_r), nv = static_cast<int>(nvs);
  const int64_t a_at = base + 7, xi_at = a_at + nc, box_at = xi_at + nc;
  const int64_t vval_at = box_at + 2 * d;
  const int64_t divisor_at = vval_at + static_cast<int64_t>(d + 1) * nv + n;
  LoessTree t;
  if (LoessStatus e = kd_rebuild(ctx, t, d, nc, nv, v + box_at, v + box_at + d, v + a_at, v + xi_at))
    return value_of(mkError(ctx, e, 0, 0));
  for (int64_t i = 0; i < static_cast<int64_t>(d + 1) * nv; ++i) t.vval[i] = v[vval_at + i];
  std::vector<double> z(d);
  for (int k = 0; k < d; ++k) z[k] = point[k] / v[divisor_at + k];
  double value = 0;
  if (LoessStatus e = kd_evaluate(ctx, t, z.data(), 1, &value)) return value_of(mkError(ctx, e, 0, 0));
  return value_of(new_number(ctx, value));
}

}  // namespace statistical
