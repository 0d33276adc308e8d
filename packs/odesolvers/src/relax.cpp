// relax: a five-point difference equation on a square grid by successive over-relaxation
// with Chebyshev acceleration; the boundary of the initial guess stays as given.
#include <cmath>

#include "grids.h"
#include "ivp_common.h"
#include "odesolvers/entries.h"
#include "values/message_keys.h"

using namespace odesolvers;

namespace {

constexpr int MAXITS = 1000;
constexpr double EPS = 1e-5;

// The coefficient grids of a u(j+1,l) + b u(j-1,l) + c u(j,l+1) + d u(j,l-1) + e u(j,l) = f.
struct Coefficients {
  Grid a, b, c, d, e, f;
};

double point_residual(const Coefficients& k, const Grid& u, int j, int l) {
  return k.a(j, l) * u(j + 1, l) + k.b(j, l) * u(j - 1, l) + k.c(j, l) * u(j, l + 1) +
         k.d(j, l) * u(j, l - 1) + k.e(j, l) * u(j, l) - k.f(j, l);
}

void over_relax(XfnCallContext* ctx, const Coefficients& k, Grid& u, double rjac) {
  const int n = u.size();
  double r0 = 0.0;
  for (int j = 2; j < n; ++j)
    for (int l = 2; l < n; ++l) r0 += std::fabs(point_residual(k, u, j, l));
  double omega = 1.0;
  for (int it = 1; it <= MAXITS; ++it) {
    poll_interrupt(ctx);
    double r = 0.0;
    // The points of even index sum first, then the odd ones.
    for (int ipass = 1, jsw = 1; ipass <= 2; ++ipass, jsw = 3 - jsw) {
      for (int j = 2, lsw = jsw; j < n; ++j, lsw = 3 - lsw) {
        for (int l = lsw + 1; l < n; l += 2) {
          const double resid = point_residual(k, u, j, l);
          r += std::fabs(resid);
          u(j, l) -= omega * resid / k.e(j, l);
        }
      }
      omega = it == 1 && ipass == 1 ? 1.0 / (1.0 - 0.5 * rjac * rjac)
                                    : 1.0 / (1.0 - 0.25 * rjac * rjac * omega);
    }
    fp_poll();
    if (r < EPS * r0) return;
  }
  fail(ctx, keys::TOO_MANY_ITERATIONS);
}

}  // namespace

Anyval* relax(XfnCallContext* ctx, Anyval* a, Anyval* b, Anyval* c, Anyval* d, Anyval* e,
              Anyval* f, Anyval* u, Anyval* rjac) {
  return ode_entry(ctx, [&]() -> Anyval* {
    Anyval* grids[7] = {a, b, c, d, e, f, u};
    for (int k = 0; k < 7; ++k)
      if (!is_kind(grids[k], Mat)) fail(ctx, keys::MUST_BE_ARRAY, k + 1);
    check_number_kind(ctx, rjac, 8);
    auto m = [&](int k) { return reinterpret_cast<const sMatrix*>(grids[k]); };
    for (int k = 0; k < 7; ++k)
      if (m(k)->data.ivp != nullptr) fail(ctx, keys::MUST_BE_REAL, k + 1);
    const double radius = require_real(ctx, rjac, 8);
    if (!(radius > 0)) fail(ctx, keys::MUST_BE_POSITIVE, 8);
    const int n = m(0)->data.dims[0];
    auto rows = [&](int k) { return m(k)->data.dims[0]; };
    auto cols = [&](int k) { return m(k)->data.dims[1]; };
    if (cols(0) != n) fail(ctx, keys::MUST_BE_SQUARE, 1);
    // b and f are tested against their own shape first; c, d and e against a's.
    for (int k : {1, 2, 3, 4, 5}) {
      const bool own = k == 1 || k == 5;
      if (own ? cols(k) != rows(k) : cols(k) != n) fail(ctx, keys::ARRAY_SIZE_MISMATCH, k + 1);
      if (rows(k) != n) fail(ctx, keys::MUST_BE_SQUARE, k + 1);
    }
    if (rows(6) != n || cols(6) != n) fail(ctx, keys::ARRAY_SIZE_MISMATCH, 7);
    Coefficients k{grid_of(m(0)), grid_of(m(1)), grid_of(m(2)), grid_of(m(3)), grid_of(m(4)),
                   grid_of(m(5))};
    Grid grid = grid_of(m(6));
    over_relax(ctx, k, grid, radius);
    return matrix_of(ctx, grid);
  });
}
