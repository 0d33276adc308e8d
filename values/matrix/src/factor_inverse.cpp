#include "factor_inverse.h"

#include <algorithm>
#include <memory>
#include <new>
#include <numeric>

#include "tile_update.h"

namespace matrixlib_detail {
namespace {

// Blocks of at most this many rows or columns are solved element by element; splits fall on
// multiples of it, which the product's register tiles divide.
constexpr int64_t kLeaf = 16;

int64_t half_of(int64_t size) { return (size / 2 + kLeaf - 1) / kLeaf * kLeaf; }

struct Planes {
  const double* lu;
  double* x;
  int64_t n;
  const double* a(int64_t i, int64_t j) const { return lu + i + j * n; }
  double* at(int64_t i, int64_t j) const { return x + i + j * n; }
};

// x[r0:r1, c0:c1] -= L[r0:r1, c0:c1] x[c0:c1, c0:c1], where column c of the last factor starts
// at row c: each element takes the products j = c, ..., c1 - 1 in turn.
void subtract_lower_product(const Planes& p, int64_t r0, int64_t r1, int64_t c0, int64_t c1) {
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
  subtract_product(p.at(r0, c0), p.n, p.a(r0, q), p.n, p.at(q, c0), p.n, r1 - r0, q - c0, c1 - q);
  subtract_lower_product(p, r0, r1, q, c1);
}

// Rows [i0, i1) of the inverse of L, columns [0, i1), once those rows hold the identity less
// the products j < i0.
void forward(const Planes& p, int64_t i0, int64_t i1) {
  if (i1 - i0 <= kLeaf) {
    for (int64_t c = 0; c < i1; ++c)
      for (int64_t j = std::max(i0, c); j < i1; ++j) {
        const double s = *p.at(j, c);
        double* target = p.at(0, c);
        const double* l = p.a(0, j);
        for (int64_t i = j + 1; i < i1; ++i) target[i] -= l[i] * s;
      }
    return;
  }
  const int64_t mid = i1 - half_of(i1 - i0);
  forward(p, i0, mid);
  subtract_product(p.at(mid, 0), p.n, p.a(mid, i0), p.n, p.at(i0, 0), p.n, i1 - mid, i0, mid - i0);
  subtract_lower_product(p, mid, i1, i0, mid);
  forward(p, mid, i1);
}

// Rows [i0, i1) of U^-1 x, every column, once those rows hold x less the products j >= i1.
void backward(const Planes& p, int64_t i0, int64_t i1) {
  if (i1 - i0 <= kLeaf) {
    for (int64_t c = 0; c < p.n; ++c) {
      double* column = p.at(0, c);
      for (int64_t i = i1 - 1; i >= i0; --i) {
        column[i] /= *p.a(i, i);
        const double s = column[i];
        const double* u = p.a(0, i);
        for (int64_t r = i0; r < i; ++r) column[r] -= u[r] * s;
      }
    }
    return;
  }
  const int64_t mid = i0 + half_of(i1 - i0);
  backward(p, mid, i1);
  subtract_product(p.at(i0, 0), p.n, p.a(i0, mid), p.n, p.at(mid, 0), p.n, mid - i0, p.n, i1 - mid);
  backward(p, i0, mid);
}

}  // namespace

void invert_unit_lower(const double* lu, int64_t n, double* y) {
  std::fill(y, y + n * n, 0.0);
  for (int64_t c = 0; c < n; ++c) y[c + c * n] = 1.0;
  if (n > 0) forward(Planes{lu, y, n}, 0, n);
}

void solve_upper(const double* lu, int64_t n, double* x) {
  if (n > 0) backward(Planes{lu, x, n}, 0, n);
}

bool invert_factors(const double* lu, int64_t n, const double* pivots, double* x) {
  // The exchanges move unit vector k to row rows[k]; column k of the inverse is column
  // rows[k] of U^-1 L^-1.
  std::unique_ptr<int64_t[]> label(new (std::nothrow) int64_t[static_cast<size_t>(n)]);
  std::unique_ptr<double[]> spare(new (std::nothrow) double[static_cast<size_t>(n)]);
  if (!label || !spare) return false;
  std::iota(label.get(), label.get() + n, int64_t{0});
  for (int64_t k = 0; k < n; ++k) std::swap(label[k], label[static_cast<int64_t>(pivots[k])]);
  invert_unit_lower(lu, n, x);
  solve_upper(lu, n, x);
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
