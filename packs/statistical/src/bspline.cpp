// bspline: the interpolating B-spline of degree 1 to 3 on given knots, as a coefficient
// vector [4, C, I] of polynomials in powers of x over the knot intervals.
//
// The basis is the normalised B-splines of order k = degree + 1 on the knots extended by
// k - 1 knots at each end (at the spacing of the end intervals); the data are interpolated
// by solving the banded collocation system without row interchanges.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "statistical/interpolation.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/element_access.h"
#include "values/embedded.h"
#include "values/message_keys.h"
#include "values/records.h"

namespace statistical {
namespace {

Anyval* error(XfnCallContext* ctx, const char* key, int argno = 0) {
  return value_of(mkError(ctx, key, argno, 0));
}

bool is_vector(Anyval* v) { return kind_of(v) == Mat && as<aMatrix>(v)->cols() == 1; }

std::vector<double> values_of(const aMatrix* m) {
  std::vector<double> v(m->rows());
  for (int i = 0; i < m->rows(); ++i) v[i] = real_at(m, i);
  return v;
}

bool increasing(const std::vector<double>& v) {
  for (size_t i = 1; i < v.size(); ++i)
    if (!(v[i - 1] < v[i])) return false;
  return true;
}

double horner(const double* p, int k, double x) {
  double v = 0;
  for (int r = k - 1; r >= 0; --r) v = v * x + p[r];
  return v;
}

}  // namespace

BsplinePieces bspline_basis_pieces(const std::vector<double>& u, int k) {
  const int m = static_cast<int>(u.size());
  BsplinePieces pieces;
  pieces.k = k;
  pieces.intervals = m - 1;
  // Extended knots t[0 .. m + 2k - 3]: t[q] = u[q - (k - 1)] inside.
  const double hl = u[1] - u[0], hr = u[m - 1] - u[m - 2];
  std::vector<double> t(static_cast<size_t>(m) + 2 * (k - 1));
  for (int q = 0; q < static_cast<int>(t.size()); ++q) {
    const int i = q - (k - 1);
    t[q] = i < 0 ? u[0] + i * hl : i >= m ? u[m - 1] + (i - m + 1) * hr : u[i];
  }
  pieces.poly.assign(static_cast<size_t>(m - 1) * k * k, 0.0);
  // On interval i (t-interval q = i + k - 1) the bases i .. i + k - 1 are non-zero. The
  // Cox-de Boor recursion on polynomials: B[j] holds basis (q - r + 1 + j) of order r.
  std::vector<double> B(static_cast<size_t>(k) * k), next(static_cast<size_t>(k) * k);
  for (int i = 0; i + 1 < m; ++i) {
    const int q = i + k - 1;
    std::fill(B.begin(), B.end(), 0.0);
    B[0] = 1;  // order 1: basis q is 1 on its interval
    for (int r = 2; r <= k; ++r) {
      std::fill(next.begin(), next.end(), 0.0);
      // Bases j = q - r + 1 .. q of order r from those of order r - 1 (j = q - r + 2 .. q).
      for (int a = 0; a < r; ++a) {
        const int j = q - r + 1 + a;
        double* out = &next[static_cast<size_t>(a) * k];
        // (x - t_j) / (t_{j+r-1} - t_j) * B_{j, r-1}: index a - 1 in the previous order.
        if (a >= 1) {
          const double* b = &B[static_cast<size_t>(a - 1) * k];
          const double d = t[j + r - 1] - t[j];
          for (int c = 0; c + 1 < k; ++c) {
            out[c + 1] += b[c] / d;
            out[c] -= t[j] * b[c] / d;
          }
        }
        // (t_{j+r} - x) / (t_{j+r} - t_{j+1}) * B_{j+1, r-1}: index a in the previous order.
        if (a <= r - 2) {
          const double* b = &B[static_cast<size_t>(a) * k];
          const double d = t[j + r] - t[j + 1];
          for (int c = 0; c + 1 < k; ++c) {
            out[c] += t[j + r] * b[c] / d;
            out[c + 1] -= b[c] / d;
          }
        }
      }
      B.swap(next);
    }
    for (int a = 0; a < k; ++a)
      for (int c = 0; c < k; ++c) pieces.poly[(static_cast<size_t>(i) * k + a) * k + c] = B[static_cast<size_t>(a) * k + c];
  }
  return pieces;
}

const char* bspline_coefficients(XfnCallContext* ctx, const std::vector<double>& x,
                                 const std::vector<double>& y, const std::vector<double>& u,
                                 int k, std::vector<double>& c) {
  (void)ctx;
  const int N = static_cast<int>(x.size());
  const int m = static_cast<int>(u.size());
  const BsplinePieces pieces = bspline_basis_pieces(u, k);
  const int width = 2 * k - 1;
  // band[i * width + (j - i + k - 1)] = A(i, j) for |i - j| <= k - 1.
  std::vector<double> band(static_cast<size_t>(N) * width, 0.0);
  auto at = [&](int i, int j) -> double& { return band[static_cast<size_t>(i) * width + (j - i + k - 1)]; };
  for (int i = 0; i < N; ++i) {
    for (int j = std::max(0, i - k + 1); j <= std::min(N - 1, i + k - 1); ++j) {
      // The first interval of basis j (intervals j - k + 1 .. j) whose closed span holds x(i).
      for (int s = std::max(0, j - k + 1); s <= std::min(m - 2, j); ++s) {
        if (u[s] <= x[i] && x[i] <= u[s + 1]) {
          at(i, j) = horner(pieces.piece(s, j - s), k, x[i]);
          break;
        }
      }
    }
  }
  for (int i = 0; i < N; ++i)
    if (at(i, i) == 0) return keys::INVALID_INTERPOLATION_POINTS;
  c = y;
  for (int i = 0; i + 1 < N; ++i) {
    const int last = std::min(N - 1, i + k - 1);
    if (at(i, i) == 0) return keys::SINGULARITY;
    for (int r = i + 1; r <= last; ++r) {
      const double f = at(r, i) / at(i, i);
      at(r, i) = f;
      for (int col = i + 1; col <= last; ++col) at(r, col) -= f * at(i, col);
      c[r] -= f * c[i];
    }
  }
  for (int i = N - 1; i >= 0; --i) {
    double s = c[i];
    for (int col = i + 1; col <= std::min(N - 1, i + k - 1); ++col) s -= at(i, col) * c[col];
    c[i] = s / at(i, i);
  }
  return nullptr;
}

}  // namespace statistical

using namespace statistical;

Anyval* bspline(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* u, Anyval* n) {
  if (!is_vector(vx)) return error(ctx, keys::MUST_BE_VECTOR, 1);
  if (!is_vector(vy)) return error(ctx, keys::MUST_BE_VECTOR, 2);
  if (!is_vector(u)) return error(ctx, keys::MUST_BE_VECTOR, 3);
  if (kind_of(n) != Num) return error(ctx, keys::NON_SCALAR_VALUE, 4);
  return entry(ctx, [&]() -> Anyval* {
    for (auto [v, pos] : {std::pair{vx, 1}, std::pair{vy, 2}, std::pair{u, 3}})
      if (!is_real_matrix(as<sMatrix>(v))) return error(ctx, keys::MUST_BE_REAL, pos);
    const scalar_val& degree = as<aComplex>(n)->data;
    if (degree.ip != 0) return error(ctx, keys::MUST_BE_REAL, 4);
    const aMatrix* X = as<aMatrix>(vx);
    const aMatrix* Y = as<aMatrix>(vy);
    const aMatrix* U = as<aMatrix>(u);
    if (holds_nested(X) || holds_nested(Y)) return error(ctx, keys::MAY_NOT_BE_NESTED, holds_nested(X) ? 1 : 2);
    const std::vector<double> x = values_of(X), y = values_of(Y), knots = values_of(U);
    if (x.empty()) return error(ctx, keys::INVALID_DIMENSION, 1);
    if (!increasing(x)) return error(ctx, keys::MUST_BE_INCREASING, 1);
    if (y.size() != x.size()) return error(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS, 2);
    if (knots.empty()) return error(ctx, keys::INVALID_DIMENSION, 3);
    if (holds_nested(U)) return error(ctx, keys::MAY_NOT_BE_NESTED, 3);
    if (knots.size() < 2) return error(ctx, keys::INVALID_NUMBER_OF_KNOTS, 3);
    if (!increasing(knots)) return error(ctx, keys::MUST_BE_INCREASING, 3);
    if (nonint(degree.rp) == 1) return error(ctx, keys::MUST_BE_INTEGER, 4);
    const double d = std::trunc(degree.rp);
    if (!(d >= 1 && d <= 3)) return error(ctx, keys::MUST_BE_1_2_OR_3, 4);
    const int k = static_cast<int>(d) + 1;
    const int m = static_cast<int>(knots.size());
    if (static_cast<int64_t>(d) + m != static_cast<int64_t>(x.size()) + 1)
      return error(ctx, keys::INCORRECT_NUMBER_OF_INTERPOLATING_POINTS, 3);
    if (!(knots[0] <= x.front() && x.back() <= knots[m - 1]))
      return error(ctx, keys::INVALID_INTERPOLATION_POINTS, 3);
    std::vector<double> c;
    if (const char* key = bspline_coefficients(ctx, x, y, knots, k, c)) return error(ctx, key);
    const BsplinePieces pieces = bspline_basis_pieces(knots, k);
    aMatrix* C = new_real_matrix(ctx, k, m - 1);
    aMatrix* I = new_real_matrix(ctx, 2, m - 1);
    for (int j = 0; j + 1 < m; ++j) {
      I->data.rvp[static_cast<int64_t>(j) * I->_anr] = knots[j];
      I->data.rvp[static_cast<int64_t>(j) * I->_anr + 1] = knots[j + 1];
      double* column = C->data.rvp + static_cast<int64_t>(j) * C->_anr;
      for (int a = 0; a < k; ++a) {
        const double* p = pieces.piece(j, a);
        for (int r = 0; r < k; ++r) column[r] += c[j + a] * p[r];
      }
    }
    aMatrix* result = new_real_matrix(ctx, 3);
    result->data.rvp[0] = 4;
    for (auto [slot, inner] : {std::pair{1, C}, std::pair{2, I}}) {
      inner->_flags |= MATRIX_SHARED;
      ++inner->_copy_on_write_info;
      result->data.rvp[slot] = make_embedded(reinterpret_cast<sAnyval*>(inner));
    }
    result->_flags |= MATRIX_HAS_EMBEDDED;
    return value_of(result);
  });
}
