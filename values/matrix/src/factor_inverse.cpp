#include "factor_inverse.h"

#include <algorithm>
#include <memory>
#include <new>
#include <numeric>

#include "simd_level.h"
#include "tile_update.h"

namespace matrixlib_detail {
namespace {

// Blocks of at most this many rows or columns are solved element by element; splits fall on
// multiples of it, which the product's register tiles divide.
constexpr int64_t kLeaf = 16;

int64_t half_of(int64_t size) { return (size / 2 + kLeaf - 1) / kLeaf * kLeaf; }

struct Triangles;
using Leaf = void (*)(const Triangles&, int64_t, int64_t);

struct Triangles {
  const double* lu;
  double* x;
  int64_t n;
  Leaf forward_leaf;
  Leaf backward_leaf;
  double* work;  // packing room for every product, or null
  const double* a(int64_t i, int64_t j) const { return lu + i + j * n; }
  double* at(int64_t i, int64_t j) const { return x + i + j * n; }
};

#define TS_INLINE inline __attribute__((always_inline))

// Leaves work on groups of this many columns gathered row by row, so that each step is one
// vector operation across the group.
constexpr int64_t kGroup = 8;

// Rows [i0, i0 + h) of columns [c0, c0 + kGroup) to or from t (row r at t + r * kGroup).
template <bool Gather>
TS_INLINE void move_group(const Triangles& p, int64_t i0, int64_t h, int64_t c0, double* t) {
  for (int64_t v = 0; v < kGroup; ++v) {
    double* column = p.at(i0, c0 + v);
    for (int64_t r = 0; r < h; ++r) {
      if (Gather)
        t[r * kGroup + v] = column[r];
      else
        column[r] = t[r * kGroup + v];
    }
  }
}

// row -= l * source, kGroup wide.
TS_INLINE void subtract_scaled(double* row, double l, const double* source) {
  for (int64_t v = 0; v < kGroup; ++v) row[v] -= l * source[v];
}

// The leaf of forward(): each column c takes the steps j = max(i0, c), ..., i1 - 1 in turn.
// Columns left of i0 go in gathered groups; those of the diagonal block one by one, from
// their diagonal row.
TS_INLINE void forward_leaf_loops(const Triangles& p, int64_t i0, int64_t i1) {
  const int64_t h = i1 - i0;
  double t[kLeaf * kGroup];
  int64_t c = 0;
  for (; c + kGroup <= i0; c += kGroup) {
    move_group<true>(p, i0, h, c, t);
    for (int64_t j = 0; j < h; ++j)
      for (int64_t i = j + 1; i < h; ++i) subtract_scaled(t + i * kGroup, *p.a(i0 + i, i0 + j), t + j * kGroup);
    move_group<false>(p, i0, h, c, t);
  }
  for (; c < i1; ++c)
    for (int64_t j = std::max(i0, c); j < i1; ++j) {
      const double s = *p.at(j, c);
      double* target = p.at(0, c);
      const double* l = p.a(0, j);
      for (int64_t i = j + 1; i < i1; ++i) target[i] -= l[i] * s;
    }
}

// The leaf of backward(): every column takes, for i = i1 - 1 down to i0, its division by
// u(i, i), then that row's products subtracted from the rows above.
TS_INLINE void backward_leaf_loops(const Triangles& p, int64_t i0, int64_t i1) {
  const int64_t h = i1 - i0;
  double t[kLeaf * kGroup];
  int64_t c = 0;
  for (; c + kGroup <= p.n; c += kGroup) {
    move_group<true>(p, i0, h, c, t);
    for (int64_t i = h - 1; i >= 0; --i) {
      double* row = t + i * kGroup;
      const double d = *p.a(i0 + i, i0 + i);
      for (int64_t v = 0; v < kGroup; ++v) row[v] /= d;
      for (int64_t r = 0; r < i; ++r) subtract_scaled(t + r * kGroup, *p.a(i0 + r, i0 + i), row);
    }
    move_group<false>(p, i0, h, c, t);
  }
  for (; c < p.n; ++c) {
    double* column = p.at(0, c);
    for (int64_t i = i1 - 1; i >= i0; --i) {
      column[i] /= *p.a(i, i);
      const double s = column[i];
      const double* u = p.a(0, i);
      for (int64_t r = i0; r < i; ++r) column[r] -= u[r] * s;
    }
  }
}

__attribute__((target("avx512f"))) void forward_leaf_avx512(const Triangles& p, int64_t i0, int64_t i1) {
  forward_leaf_loops(p, i0, i1);
}
__attribute__((target("avx2"))) void forward_leaf_avx2(const Triangles& p, int64_t i0, int64_t i1) {
  forward_leaf_loops(p, i0, i1);
}
void forward_leaf_baseline(const Triangles& p, int64_t i0, int64_t i1) { forward_leaf_loops(p, i0, i1); }

__attribute__((target("avx512f"))) void backward_leaf_avx512(const Triangles& p, int64_t i0, int64_t i1) {
  backward_leaf_loops(p, i0, i1);
}
__attribute__((target("avx2"))) void backward_leaf_avx2(const Triangles& p, int64_t i0, int64_t i1) {
  backward_leaf_loops(p, i0, i1);
}
void backward_leaf_baseline(const Triangles& p, int64_t i0, int64_t i1) { backward_leaf_loops(p, i0, i1); }

Triangles triangles_for(const double* lu, double* x, int64_t n, double* work) {
  switch (simd_level()) {
    case SimdLevel::Avx512: return {lu, x, n, forward_leaf_avx512, backward_leaf_avx512, work};
    case SimdLevel::Avx2: return {lu, x, n, forward_leaf_avx2, backward_leaf_avx2, work};
    default: return {lu, x, n, forward_leaf_baseline, backward_leaf_baseline, work};
  }
}

// Packing room for every product of an order-n solve, or null (each product then has its own).
std::unique_ptr<double[]> product_room(int64_t n) {
  return std::unique_ptr<double[]>(new (std::nothrow) double[static_cast<size_t>(product_work(n, n))]);
}

// x[r0:r1, c0:c1] -= L[r0:r1, c0:c1] x[c0:c1, c0:c1], where column c of the last factor starts
// at row c: each element takes the products j = c, ..., c1 - 1 in turn.
void subtract_lower_product(const Triangles& p, int64_t r0, int64_t r1, int64_t c0, int64_t c1) {
  if (c1 - c0 <= kLeaf) {
    for (int64_t c = c0; c < c1; ++c)
      for (int64_t j = c; j < c1; ++j) {
        const double s = *p.at(j, c);
        double* target = p.at(r0, c);
        const double* l = p.a(r0, j);
        for (int64_t i = 0; i < r1 - r0; ++i) target[i] -= l[i] * s;
      }
    return;
  }
  const int64_t q = c0 + half_of(c1 - c0);
  subtract_lower_product(p, r0, r1, c0, q);
  subtract_product(p.at(r0, c0), p.n, p.a(r0, q), p.n, p.at(q, c0), p.n, r1 - r0, q - c0, c1 - q,
                   p.work);
  subtract_lower_product(p, r0, r1, q, c1);
}

// Rows [i0, i1) of the inverse of L, columns [0, i1), once those rows hold the identity less
// the products j < i0.
void forward(const Triangles& p, int64_t i0, int64_t i1) {
  if (i1 - i0 <= kLeaf) return p.forward_leaf(p, i0, i1);
  const int64_t mid = i1 - half_of(i1 - i0);
  forward(p, i0, mid);
  subtract_product(p.at(mid, 0), p.n, p.a(mid, i0), p.n, p.at(i0, 0), p.n, i1 - mid, i0, mid - i0,
                   p.work);
  subtract_lower_product(p, mid, i1, i0, mid);
  forward(p, mid, i1);
}

// Rows [i0, i1) of U^-1 x, every column, once those rows hold x less the products j >= i1.
void backward(const Triangles& p, int64_t i0, int64_t i1) {
  if (i1 - i0 <= kLeaf) return p.backward_leaf(p, i0, i1);
  const int64_t mid = i0 + half_of(i1 - i0);
  backward(p, mid, i1);
  subtract_product(p.at(i0, 0), p.n, p.a(i0, mid), p.n, p.at(mid, 0), p.n, mid - i0, p.n, i1 - mid,
                   p.work);
  backward(p, i0, mid);
}

}  // namespace

void invert_unit_lower(const double* lu, int64_t n, double* y, double* room) {
  std::fill(y, y + n * n, 0.0);
  for (int64_t c = 0; c < n; ++c) y[c + c * n] = 1.0;
  if (n == 0) return;
  std::unique_ptr<double[]> own;
  if (room == nullptr) own = product_room(n);
  forward(triangles_for(lu, y, n, room != nullptr ? room : own.get()), 0, n);
}

void solve_upper(const double* lu, int64_t n, double* x, double* room) {
  if (n == 0) return;
  std::unique_ptr<double[]> own;
  if (room == nullptr) own = product_room(n);
  backward(triangles_for(lu, x, n, room != nullptr ? room : own.get()), 0, n);
}

bool invert_factors(const double* lu, int64_t n, const double* pivots, double* x) {
  // The exchanges move unit vector k to row rows[k]; column k of the inverse is column
  // rows[k] of U^-1 L^-1.
  std::unique_ptr<int64_t[]> label(new (std::nothrow) int64_t[static_cast<size_t>(n)]);
  std::unique_ptr<double[]> spare(new (std::nothrow) double[static_cast<size_t>(n)]);
  if (!label || !spare) return false;
  std::iota(label.get(), label.get() + n, int64_t{0});
  for (int64_t k = 0; k < n; ++k) std::swap(label[k], label[static_cast<int64_t>(pivots[k])]);
  const std::unique_ptr<double[]> room = product_room(n);
  invert_unit_lower(lu, n, x, room.get());
  solve_upper(lu, n, x, room.get());
  // Column i goes to column label[i], cycle by cycle; a placed column is marked by -1.
  for (int64_t start = 0; start < n; ++start) {
    if (label[start] < 0 || label[start] == start) continue;
    std::copy(x + start * n, x + start * n + n, spare.get());
    int64_t from = start;
    while (label[from] != start) {
      const int64_t to = label[from];
      std::swap_ranges(spare.get(), spare.get() + n, x + to * n);
      label[from] = -1;
      from = to;
    }
    std::copy(spare.get(), spare.get() + n, x + start * n);
    label[from] = -1;
  }
  return true;
}

}  // namespace matrixlib_detail
