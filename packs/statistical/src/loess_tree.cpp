// Building, splitting, searching and rebuilding the k-d tree of loess.
#include <algorithm>
#include <cmath>
#include <utility>

#include "loess_tree.h"
#include "statistical_values.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

constexpr int MAX_DIMENSIONS = 8;
constexpr int MAX_PENDING = 20;
constexpr int MAX_LEAVES = 256;

bool bit_set(int corner, int k) { return ((corner - 1) >> (k - 1)) & 1; }

}  // namespace

void LoessTree::allocate(int dims, int vertex_capacity, int cell_capacity, int observations) {
  d = dims;
  vc = 1 << dims;
  nvmax = vertex_capacity;
  ncmax = cell_capacity;
  v.assign(static_cast<size_t>(nvmax) * d, 0.0);
  vval.assign(static_cast<size_t>(nvmax) * (d + 1), 0.0);
  a.assign(ncmax + 1, 0);
  xi.assign(ncmax + 1, 0.0);
  lo.assign(ncmax + 1, 0);
  hi.assign(ncmax + 1, 0);
  c.assign(static_cast<size_t>(ncmax) * vc, 0);
  pi.assign(observations + 1, 0);
  for (int i = 1; i <= observations; ++i) pi[i] = i;
}

LoessStatus select_kth(XfnCallContext* ctx, int l, int u, int k, const double* keys, int* pi) {
  auto key = [&](int position) { return keys[pi[position]]; };
  while (l < u) {
    const double t = key(k);
    std::swap(pi[l], pi[k]);
    if (stop_requested(ctx)) return keys::INTERRUPTED;
    if (t < key(u)) std::swap(pi[l], pi[u]);
    int i = l, j = u;
    while (i < j) {
      if (stop_requested(ctx)) return keys::INTERRUPTED;
      std::swap(pi[i], pi[j]);
      ++i;
      --j;
      while (key(i) < t) ++i;
      while (t < key(j)) --j;
    }
    if (key(l) == t) {
      std::swap(pi[l], pi[j]);
    } else {
      ++j;
      std::swap(pi[u], pi[j]);
    }
    if (j <= k) l = j + 1;
    if (k <= j) u = j - 1;
  }
  return nullptr;
}

LoessStatus kd_bounding_box(XfnCallContext* ctx, const Observations& obs, LoessTree& t) {
  for (int k = 1; k <= obs.d; ++k) {
    if (stop_requested(ctx)) return keys::INTERRUPTED;
    double alpha = obs.X(1, k), beta = alpha;
    for (int i = 2; i <= obs.n; ++i) {
      alpha = std::min(alpha, obs.X(i, k));
      beta = std::max(beta, obs.X(i, k));
    }
    const double margin =
        0.005 * std::max(beta - alpha, 1e-10 * std::max(std::fabs(alpha), std::fabs(beta)) + 1e-30);
    t.V(1, k) = alpha - margin;
    t.V(t.vc, k) = beta + margin;
  }
  for (int i = 2; i <= t.vc - 1; ++i) {
    if (stop_requested(ctx)) return keys::INTERRUPTED;
    for (int k = 1; k <= t.d; ++k) t.V(i, k) = bit_set(i, k) ? t.V(t.vc, k) : t.V(1, k);
  }
  return nullptr;
}

LoessStatus kd_split_vertices(XfnCallContext* ctx, LoessTree& t, int p, int k, double value,
                              int lower, int upper) {
  const int r = 1 << (k - 1);
  const int s = 1 << (t.d - k);
  const int existing = t.nv;
  int added = 0;
  // f(i, b, j) = c(i + r b + 2 r (j - 1), cell)
  auto index = [r](int i, int b, int j) { return i + r * b + 2 * r * (j - 1); };
  std::vector<double> candidate(t.d + 1);
  for (int i = 1; i <= r; ++i) {
    if (stop_requested(ctx)) return keys::INTERRUPTED;
    for (int j = 1; j <= s; ++j) {
      const int below = t.C(index(i, 0, j), p);
      for (int q = 1; q <= t.d; ++q) candidate[q] = t.V(below, q);
      candidate[k] = value;
      int m = 0;
      for (int w = 1; w <= existing && m == 0; ++w) {
        bool same = true;
        for (int q = 1; q <= t.d && same; ++q) same = t.V(w, q) == candidate[q];
        if (same) m = w;
      }
      if (m == 0) {
        m = existing + ++added;
        if (m > t.nvmax) return keys::NOT_CONVERGING;
        for (int q = 1; q <= t.d; ++q) t.V(m, q) = candidate[q];
      }
      t.C(index(i, 0, j), lower) = below;
      t.C(index(i, 1, j), lower) = m;
      t.C(index(i, 0, j), upper) = m;
      t.C(index(i, 1, j), upper) = t.C(index(i, 1, j), p);
    }
  }
  t.nv = existing + added;
  return nullptr;
}

LoessStatus kd_build(XfnCallContext* ctx, const Observations& obs, LoessTree& t) {
  if (obs.d > MAX_DIMENSIONS) return keys::NOT_CONVERGING;
  for (int i = 1; i <= t.vc; ++i) t.C(i, 1) = i;
  t.nv = t.vc;
  t.nc = 1;
  t.lo[1] = 1;
  t.hi[1] = obs.n;
  for (int p = 1; p <= t.nc; ++p) {
    const int l = t.lo[p], u = t.hi[p];
    double diam = 0;
    for (int k = 1; k <= t.d; ++k) {
      const double side = t.V(t.C(t.vc, p), k) - t.V(t.C(1, p), k);
      diam += side * side;
    }
    diam = std::sqrt(diam);
    bool leaf = u - l + 1 <= t.fc || diam == 0 || t.ncmax < t.nc + 2 ||
                t.nv + t.vc / 2 > t.nvmax;
    int m = 0, k = 0;
    double split = 0;
    if (!leaf) {
      double widest = -1;
      for (int q = 1; q <= t.d; ++q) {
        double alpha = obs.X(t.pi[l], q), beta = alpha;
        for (int i = l + 1; i <= u; ++i) {
          alpha = std::min(alpha, obs.X(t.pi[i], q));
          beta = std::max(beta, obs.X(t.pi[i], q));
        }
        if (beta - alpha > widest) {
          widest = beta - alpha;
          k = q;
        }
      }
      const double* keys = obs.x + static_cast<size_t>(k - 1) * obs.n - 1;
      m = (l + u) / 2;
      if (LoessStatus e = select_kth(ctx, l, u, m, keys, t.pi.data())) return e;
      while (m > 1 && keys[t.pi[m - 1]] == keys[t.pi[m]]) {
        if (stop_requested(ctx)) return keys::INTERRUPTED;
        --m;
      }
      split = keys[t.pi[m]];
      leaf = split == t.V(t.C(1, p), k) || split == t.V(t.C(t.vc, p), k);
    }
    if (leaf) {
      t.a[p] = 0;
    } else {
      t.a[p] = k;
      t.xi[p] = split;
      const int lower = t.nc + 1, upper = t.nc + 2;
      t.lo[lower] = l;
      t.hi[lower] = m;
      t.lo[upper] = m + 1;
      t.hi[upper] = u;
      t.lo[p] = lower;
      t.hi[p] = upper;
      t.nc += 2;
      if (LoessStatus e = kd_split_vertices(ctx, t, p, k, split, lower, upper)) return e;
    }
    if (stop_requested(ctx)) return keys::INTERRUPTED;
  }
  return nullptr;
}

LoessStatus kd_leaves_at(XfnCallContext* ctx, const LoessTree& t, const double* z,
                         std::vector<int>& leaves) {
  leaves.clear();
  std::vector<int> pending;
  int j = 1;
  for (;;) {
    if (stop_requested(ctx)) return keys::INTERRUPTED;
    if (t.a[j] == 0) {
      if (static_cast<int>(leaves.size()) >= MAX_LEAVES) return keys::NOT_CONVERGING;
      leaves.push_back(j);
      if (pending.empty()) return nullptr;
      j = pending.back();
      pending.pop_back();
      continue;
    }
    const double zk = z[t.a[j] - 1];
    if (zk == t.xi[j]) {
      if (static_cast<int>(pending.size()) >= MAX_PENDING) return keys::NOT_CONVERGING;
      pending.push_back(t.hi[j]);
      j = t.lo[j];
    } else {
      j = zk < t.xi[j] ? t.lo[j] : t.hi[j];
    }
  }
}

LoessStatus kd_rebuild(XfnCallContext* ctx, LoessTree& t, int d, int nc, int nv,
                       const double* lower_left, const double* upper_right, const double* a,
                       const double* xi) {
  t.allocate(d, nv, nc, 0);
  if (nv < t.vc) return keys::NOT_CONVERGING;
  for (int k = 1; k <= d; ++k) {
    t.V(1, k) = lower_left[k - 1];
    t.V(t.vc, k) = upper_right[k - 1];
  }
  for (int i = 2; i <= t.vc - 1; ++i) {
    if (stop_requested(ctx)) return keys::INTERRUPTED;
    for (int k = 1; k <= d; ++k) t.V(i, k) = bit_set(i, k) ? t.V(t.vc, k) : t.V(1, k);
  }
  for (int i = 1; i <= t.vc; ++i) t.C(i, 1) = i;
  int cells = 1;
  t.nv = t.vc;
  for (int p = 1; p <= nc; ++p) {
    if (stop_requested(ctx)) return keys::INTERRUPTED;
    const double split_dimension = a[p - 1];
    // Truncated where that is defined; anything else (NaN, out of range) is no dimension.
    t.a[p] = split_dimension > -1.0 && split_dimension < d + 1.0
                 ? static_cast<int>(split_dimension)
                 : -1;
    t.xi[p] = xi[p - 1];
    if (t.a[p] == 0) continue;
    // A split of a cell that was never made, into more cells than stored, or along a
    // dimension the data do not have: not a tree this evaluation can hold.
    if (t.a[p] != split_dimension || t.a[p] < 1 || t.a[p] > d || p > cells || cells + 2 > nc)
      return keys::NOT_CONVERGING;
    t.lo[p] = cells + 1;
    t.hi[p] = cells + 2;
    cells += 2;
    if (LoessStatus e = kd_split_vertices(ctx, t, p, t.a[p], t.xi[p], cells - 1, cells)) return e;
  }
  if (cells != nc || t.nv != nv) return keys::NOT_CONVERGING;
  t.nc = nc;
  return nullptr;
}

}  // namespace statistical
