// Cubic Hermite interpolation from the vertices of the k-d tree (with the edge blending used
// in two dimensions), and the fixed curve of the delta approximations.
#include <array>
#include <cmath>
#include <vector>

#include "loess_tree.h"
#include "statistical_values.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

constexpr int MAX_PATH = 19;

struct Hermite {
  double phi0, phi1, psi0, psi1;
  explicit Hermite(double h)
      : phi0((1 - h) * (1 - h) * (1 + 2 * h)),
        phi1(h * h * (3 - 2 * h)),
        psi0(h * (1 - h) * (1 - h)),
        psi1(h * h * (h - 1)) {}
};

const double* values_of(const std::vector<double>& table, int d, int vertex) {
  return table.data() + static_cast<size_t>(vertex - 1) * (d + 1);
}

// Descends from cell j to the leaf holding z; false when the path grows too long.
LoessStatus descend(XfnCallContext* ctx, const LoessTree& t, const double* z, int j, int* leaf,
                    std::vector<int>* path) {
  for (;;) {
    if (path != nullptr) {
      if (static_cast<int>(path->size()) >= MAX_PATH) return keys::NOT_CONVERGING;
      path->push_back(j);
    }
    if (t.a[j] == 0) break;
    if (ctx != nullptr && stop_requested(ctx)) return keys::INTERRUPTED;
    j = z[t.a[j] - 1] < t.xi[j] ? t.lo[j] : t.hi[j];
  }
  *leaf = j;
  return nullptr;
}

// One edge of a two-dimensional cell: the Hermite interpolant along the edge in dimension
// `along`, between the cell's corners or, when a neighbour across the edge was split more
// finely, its nearer vertices. Gives the value and the cross derivative on the edge.
struct EdgeSpec {
  int split_dim;      // the dimension the edge is a side of (2: north/south, 1: east/west)
  bool upper;         // the upper side of split_dim
  int corner0, corner1;      // this cell's corners at the edge's two ends
  int neighbour0, neighbour1;  // the neighbour's corners that may replace them
};

LoessStatus edge(XfnCallContext* ctx, const LoessTree& t, const double* z,
                 const std::vector<double>& values, int leaf, const std::vector<int>& path,
                 const EdgeSpec& spec, double* g, double* gp) {
  const int along = spec.split_dim == 2 ? 1 : 2;
  const int ll = t.C(1, leaf), ur = t.C(t.vc, leaf);
  double b0 = t.V(ll, along), b1 = t.V(ur, along);
  const double* e0 = values_of(values, t.d, t.C(spec.corner0, leaf));
  const double* e1 = values_of(values, t.d, t.C(spec.corner1, leaf));
  const double coordinate = spec.upper ? t.V(ur, spec.split_dim) : t.V(ll, spec.split_dim);
  for (int step = static_cast<int>(path.size()) - 2; step >= 0; --step) {
    if (stop_requested(ctx)) return keys::INTERRUPTED;
    const int ancestor = path[step];
    if (t.a[ancestor] != spec.split_dim || t.xi[ancestor] != coordinate) continue;
    int q = 0;
    if (LoessStatus e = descend(ctx, t, z, spec.upper ? t.hi[ancestor] : t.lo[ancestor], &q, nullptr))
      return e;
    const int n0 = t.C(spec.neighbour0, q), n1 = t.C(spec.neighbour1, q);
    if (b0 < t.V(n0, along)) {
      b0 = t.V(n0, along);
      e0 = values_of(values, t.d, n0);
    }
    if (t.V(n1, along) < b1) {
      b1 = t.V(n1, along);
      e1 = values_of(values, t.d, n1);
    }
    break;
  }
  const Hermite H((z[along - 1] - b0) / (b1 - b0));
  *g = H.phi0 * e0[0] + H.phi1 * e1[0] + (H.psi0 * e0[along] + H.psi1 * e1[along]) * (b1 - b0);
  *gp = H.phi0 * e0[spec.split_dim] + H.phi1 * e1[spec.split_dim];
  return nullptr;
}

}  // namespace

LoessStatus kd_interpolate(XfnCallContext* ctx, const LoessTree& t, const double* z,
                           const std::vector<double>& values, double* result) {
  const int d = t.d;
  std::vector<int> path;
  int leaf = 0;
  if (LoessStatus e = descend(ctx, t, z, 1, &leaf, &path)) return e;
  // G(i, corner) = values of the leaf's corners, (d + 1) per corner.
  std::vector<double> G(static_cast<size_t>(d + 1) * t.vc);
  for (int corner = 1; corner <= t.vc; ++corner) {
    if (stop_requested(ctx)) return keys::INTERRUPTED;
    const double* src = values_of(values, d, t.C(corner, leaf));
    for (int i = 0; i <= d; ++i) G[i + static_cast<size_t>(corner - 1) * (d + 1)] = src[i];
  }
  auto g = [&](int i, int corner) -> double& {
    return G[i + static_cast<size_t>(corner - 1) * (d + 1)];
  };
  const int ll = t.C(1, leaf), ur = t.C(t.vc, leaf);
  int entries = t.vc;
  for (int i = d; i >= 1; --i) {
    const double width = t.V(ur, i) - t.V(ll, i);
    const double h = (z[i - 1] - t.V(ll, i)) / width;
    if (h < -0.001 || h > 1.001) return keys::NOT_CONVERGING;
    const Hermite H(h);
    const int half = entries / 2;
    for (int k = 1; k <= half; ++k) {
      g(0, k) = H.phi0 * g(0, k) + H.phi1 * g(0, k + half) +
                (H.psi0 * g(i, k) + H.psi1 * g(i, k + half)) * width;
      for (int ii = 1; ii <= i - 1; ++ii) g(ii, k) = H.phi0 * g(ii, k) + H.phi1 * g(ii, k + half);
    }
    entries = half;
  }
  const double s = g(0, 1);
  if (d != 2) {
    *result = s;
    return nullptr;
  }
  double gn, gpn, gs, gps, ge, gpe, gw, gpw;
  const EdgeSpec north{2, true, 3, 4, 1, 2}, south{2, false, 1, 2, 3, 4};
  const EdgeSpec east{1, true, 2, 4, 1, 3}, west{1, false, 1, 3, 2, 4};
  if (LoessStatus e = edge(ctx, t, z, values, leaf, path, north, &gn, &gpn)) return e;
  if (LoessStatus e = edge(ctx, t, z, values, leaf, path, south, &gs, &gps)) return e;
  if (LoessStatus e = edge(ctx, t, z, values, leaf, path, east, &ge, &gpe)) return e;
  if (LoessStatus e = edge(ctx, t, z, values, leaf, path, west, &gw, &gpw)) return e;
  const double h2 = t.V(ur, 2) - t.V(ll, 2), h1 = t.V(ur, 1) - t.V(ll, 1);
  const Hermite NS((z[1] - t.V(ll, 2)) / h2), EW((z[0] - t.V(ll, 1)) / h1);
  const double sns = NS.phi0 * gs + NS.phi1 * gn + (NS.psi0 * gps + NS.psi1 * gpn) * h2;
  const double sew = EW.phi0 * gw + EW.phi1 * ge + (EW.psi0 * gpw + EW.psi1 * gpe) * h1;
  *result = sns + sew - s;
  return nullptr;
}

LoessStatus kd_evaluate(XfnCallContext* ctx, const LoessTree& t, const double* points, int m,
                        double* results) {
  std::vector<double> z(t.d);
  for (int p = 0; p < m; ++p) {
    if (stop_requested(ctx)) return keys::INTERRUPTED;
    for (int k = 0; k < t.d; ++k) z[k] = points[p + static_cast<size_t>(k) * m];
    if (LoessStatus e = kd_interpolate(ctx, t, z.data(), t.vval, &results[p])) return e;
  }
  return nullptr;
}

double delta_curve(double z) {
  static constexpr std::array<double, 10> KNOT = {-0.005, 0.1204, 0.2017, 0.2815, 0.3705,
                                                  0.4536, 0.5591, 0.7132, 0.8751, 1.005};
  static constexpr std::array<double, 10> VALUE = {-0.090572, 0.095807, 0.026152, -0.031926,
                                                   -0.053718, -0.06417, -0.058387, -0.020636,
                                                   0.040172, -0.010856};
  static constexpr std::array<double, 10> SLOPE = {4.4844, -0.7978, -0.7286, -0.4457, -0.3495,
                                                   0.032813, 0.1611, 0.335, -0.041032, -0.7736};
  // The interval as the tree descends: a point on a knot belongs to the interval above it.
  size_t j = 0;
  while (j + 2 < KNOT.size() && !(z < KNOT[j + 1])) ++j;
  const double width = KNOT[j + 1] - KNOT[j];
  const Hermite H((z - KNOT[j]) / width);
  return H.phi0 * VALUE[j] + H.phi1 * VALUE[j + 1] +
         (H.psi0 * SLOPE[j] + H.psi1 * SLOPE[j + 1]) * width;
}

}  // namespace statistical
