// multigrid: Poisson's equation u_xx + u_yy = rho on the unit square with u = 0 on the
// boundary, by the full multigrid method (one red-black Gauss-Seidel sweep before and after
// each coarse-grid correction, half-weighting restriction, bilinear interpolation).
#include <cmath>
#include <vector>

#include "grids.h"
#include "ivp_common.h"
#include "odesolvers/entries.h"
#include "values/embedded.h"
#include "values/message_keys.h"

namespace odesolvers {

Grid grid_of(const sMatrix* m) {
  const int n = m->data.dims[0];
  Grid g(n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) g(i, j) = real_element(m, i - 1, j - 1);
  return g;
}

Anyval* matrix_of(XfnCallContext* ctx, const Grid& g) {
  const int n = g.size();
  aMatrix* m = new_real_matrix(ctx, n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) element(m->data.rvp, m->_anr, i - 1, j - 1) = g(i, j);
  return value_of(m);
}

namespace {

constexpr int MAX_LEVELS = 15;

// Half weighting from the fine grid onto the coarse one (nc points a side).
void restrict_grid(Grid& uc, const Grid& uf, int nc) {
  const int ncc = 2 * nc - 1;
  for (int jf = 3, jc = 2; jc < nc; ++jc, jf += 2)
    for (int iff = 3, ic = 2; ic < nc; ++ic, iff += 2)
      uc(ic, jc) = 0.5 * uf(iff, jf) +
                   0.125 * (uf(iff + 1, jf) + uf(iff - 1, jf) + uf(iff, jf + 1) + uf(iff, jf - 1));
  for (int jc = 1, ic = 1; ic <= nc; ++ic, jc += 2) {
    uc(ic, 1) = uf(jc, 1);
    uc(ic, nc) = uf(jc, ncc);
  }
  for (int jc = 1, ic = 1; ic <= nc; ++ic, jc += 2) {
    uc(1, ic) = uf(1, jc);
    uc(nc, ic) = uf(ncc, jc);
  }
}

// Bilinear interpolation from the coarse grid onto the fine one (nf points a side).
void interpolate(Grid& uf, const Grid& uc, int nf) {
  const int nc = nf / 2 + 1;
  for (int jc = 1, jf = 1; jc <= nc; ++jc, jf += 2)
    for (int ic = 1; ic <= nc; ++ic) uf(2 * ic - 1, jf) = uc(ic, jc);
  for (int jf = 1; jf <= nf; jf += 2)
    for (int iff = 2; iff < nf; iff += 2) uf(iff, jf) = 0.5 * (uf(iff + 1, jf) + uf(iff - 1, jf));
  for (int jf = 2; jf < nf; jf += 2)
    for (int iff = 1; iff <= nf; ++iff) uf(iff, jf) = 0.5 * (uf(iff, jf + 1) + uf(iff, jf - 1));
}

// The exact solution on the 3 x 3 grid.
void solve_smallest(Grid& u, const Grid& rhs) {
  u.fill(0.0);
  const double h = 0.5;
  u(2, 2) = -h * h * rhs(2, 2) / 4.0;
}

// One red-black Gauss-Seidel sweep: the points of even index sum first.
void smooth(Grid& u, const Grid& rhs, int n) {
  const double h = 1.0 / (n - 1);
  const double h2 = h * h;
  for (int ipass = 1, jsw = 1; ipass <= 2; ++ipass, jsw = 3 - jsw)
    for (int j = 2, isw = jsw; j < n; ++j, isw = 3 - isw)
      for (int i = isw + 1; i < n; i += 2)
        u(i, j) = 0.25 * (u(i + 1, j) + u(i - 1, j) + u(i, j + 1) + u(i, j - 1) - h2 * rhs(i, j));
}

void residual(Grid& res, const Grid& u, const Grid& rhs, int n) {
  const double h = 1.0 / (n - 1);
  const double h2i = 1.0 / (h * h);
  for (int j = 2; j < n; ++j)
    for (int i = 2; i < n; ++i)
      res(i, j) = -h2i * (u(i + 1, j) + u(i - 1, j) + u(i, j + 1) + u(i, j - 1) - 4.0 * u(i, j)) +
                  rhs(i, j);
  for (int i = 1; i <= n; ++i) res(i, 1) = res(i, n) = res(1, i) = res(n, i) = 0.0;
}

Grid full_multigrid(XfnCallContext* ctx, const Grid& rho, int ncycle) {
  const int n = rho.size();
  int ng = 0;
  for (int nn = n; nn >>= 1;) ++ng;
  if (n != 1 + (1 << ng)) fail(ctx, keys::NOT_POWER_OF_TWO);
  if (ng > MAX_LEVELS) fail(ctx, keys::MATRIX_TOO_BIG);
  // The source on every level below the finest, restricted down to 3 x 3.
  std::vector<Grid> irho(ng + 1), iu(ng + 1), irhs(ng + 1), ires(ng + 1);
  int nn = n / 2 + 1;
  int ngrid = ng - 1;
  irho[ngrid] = Grid(nn);
  restrict_grid(irho[ngrid], rho, nn);
  while (nn > 3) {
    nn = nn / 2 + 1;
    --ngrid;
    irho[ngrid] = Grid(nn);
    restrict_grid(irho[ngrid], irho[ngrid + 1], nn);
  }
  nn = 3;
  iu[1] = Grid(nn);
  irhs[1] = Grid(nn);
  solve_smallest(iu[1], irho[1]);
  for (int j = 2; j <= ng; ++j) {
    poll_interrupt(ctx);
    nn = 2 * nn - 1;
    iu[j] = Grid(nn);
    irhs[j] = j != ng ? irho[j] : rho;
    ires[j] = Grid(nn);
    interpolate(iu[j], iu[j - 1], nn);
    for (int jcycle = 1; jcycle <= ncycle; ++jcycle) {
      int nf = nn;
      for (int jj = j; jj >= 2; --jj) {
        smooth(iu[jj], irhs[jj], nf);
        residual(ires[jj], iu[jj], irhs[jj], nf);
        nf = nf / 2 + 1;
        restrict_grid(irhs[jj - 1], ires[jj], nf);
        iu[jj - 1].fill(0.0);
      }
      solve_smallest(iu[1], irhs[1]);
      nf = 3;
      for (int jj = 2; jj <= j; ++jj) {
        nf = 2 * nf - 1;
        interpolate(ires[jj], iu[jj - 1], nf);
        for (int jy = 1; jy <= nf; ++jy)
          for (int ix = 1; ix <= nf; ++ix) iu[jj](ix, jy) += ires[jj](ix, jy);
        smooth(iu[jj], irhs[jj], nf);
      }
      if ((jcycle & 15) == 0) poll_interrupt(ctx);
    }
  }
  return std::move(iu[ng]);
}

}  // namespace

}  // namespace odesolvers

using namespace odesolvers;

Anyval* multigrid(XfnCallContext* ctx, Anyval* rho, Anyval* ncycle) {
  return ode_entry(ctx, [&]() -> Anyval* {
    if (!is_kind(rho, Mat)) fail(ctx, keys::MUST_BE_ARRAY, 1);
    check_number_kind(ctx, ncycle, 2);
    const auto* m = reinterpret_cast<const sMatrix*>(rho);
    const int n = m->data.dims[0];
    if (m->data.ivp != nullptr) fail(ctx, keys::MUST_BE_REAL, 1);
    if (m->data.dims[1] != n) fail(ctx, keys::MUST_BE_SQUARE, 1);
    if ((m->_flags & MATRIX_HAS_EMBEDDED) != 0 && m->data.rvp != nullptr)
      for (int64_t k = 0; k < int64_t{n} * n; ++k)
        if (is_embedded(m->data.rvp[(k % n) + m->_anr * (k / n)]))
          fail(ctx, keys::MAY_NOT_BE_NESTED, 1);
    const scalar_val& c = number_of(ncycle);
    if (c.ip != 0) fail(ctx, keys::MUST_BE_REAL, 2);
    if (n <= 3) fail(ctx, keys::DIMENSIONS_TOO_SMALL, 1);
    const unsigned intervals = static_cast<unsigned>(n - 1);
    if ((intervals & (intervals - 1)) != 0) fail(ctx, keys::NOT_POWER_OF_TWO, 1);
    if (!(std::fabs(c.rp - std::floor(c.rp + 0.1)) <= 1e-10)) fail(ctx, keys::MUST_BE_INTEGER, 2);
    if (c.rp > 2147483647.0) fail(ctx, keys::INTEGER_TOO_LARGE, 2);
    if (c.rp < -2147483648.0) fail(ctx, keys::INTEGER_TOO_SMALL, 2);
    if (!(c.rp > 0)) fail(ctx, keys::MUST_BE_POSITIVE, 2);
    const Grid u = full_multigrid(ctx, grid_of(m), static_cast<int>(std::floor(c.rp)));
    return matrix_of(ctx, u);
  });
}
