// "polyroots": all roots of a polynomial, by Laguerre's method with deflation and polishing
// or as the eigenvalues of the companion matrix.
#include <cmath>
#include <vector>

#include "matrixkernels/eigen.h"
#include "roots_internal.h"
#include "valuehelpers/builtin_entry.h"
#include "values/embedded.h"
#include "values/engine_callback.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valueops/list_access.h"

namespace {

using roots::cplx;

constexpr int kMaxCoefficients = 100;
constexpr int kLaguerreSteps = 80;
constexpr double kFractions[9] = {0.0, 0.5, 0.25, 0.75, 0.13, 0.38, 0.62, 0.88, 1.0};

// A root of a[0..m] by Laguerre's method from x, the roots `found` divided out implicitly
// (their terms taken from p'/p and its derivative). Stops once p(x) is within the rounding
// error of its evaluation; a message key when interrupted.
const char* laguerre_root(XfnCallContext* ctx, const std::vector<cplx>& a,
                          const std::vector<cplx>& found, cplx& x) {
  const int m = static_cast<int>(a.size()) - 1;
  const double n = static_cast<double>(m) - static_cast<double>(found.size());
  constexpr double kEpsilon = 0x1p-52;
  for (int iteration = 1; iteration <= kLaguerreSteps; ++iteration) {
    if (ctx->callback && ctx->callback->ContinuingAction(1) == 1) return keys::INTERRUPTED;
    cplx b = a[m], d = 0, f = 0;
    double err = roots::magnitude(b);
    const double abx = roots::magnitude(x);
    for (int j = m - 1; j >= 0; --j) {
      f = x * f + d;
      d = x * d + b;
      b = x * b + a[j];
      err = roots::magnitude(b) + abx * err;
    }
    if (roots::magnitude(b) <= kEpsilon * err) return nullptr;
    cplx g = roots::quotient(d, b);
    cplx h = g * g - 2.0 * roots::quotient(f, b);
    bool on_found_root = false;
    for (const cplx& r : found) {
      if (x == r) {
        on_found_root = true;
        break;
      }
      const cplx inverse = roots::quotient(cplx(1, 0), x - r);
      g -= inverse;
      h -= inverse * inverse;
    }
    if (on_found_root) {  // a multiple root found once: move off it
      x += (kEpsilon * 64 * (1 + abx)) * cplx(std::cos(iteration), std::sin(iteration));
      continue;
    }
    const cplx g2 = g * g;
    const cplx sq = std::sqrt((n - 1) * (n * h - g2));
    const cplx plus = g + sq, minus = g - sq;
    const double ap = roots::magnitude(plus), am = roots::magnitude(minus);
    const cplx den = ap >= am ? plus : minus;
    const cplx step = std::max(ap, am) > 0
                          ? roots::quotient(cplx(n, 0), den)
                          : (1 + abx) * cplx(std::cos(iteration), std::sin(iteration));
    const cplx next = x - step;
    if (next == x) return nullptr;
    x = iteration % 10 != 0 ? next : x - kFractions[iteration / 10] * step;
  }
  return nullptr;
}

// |p(x)| over the rounding bound of its evaluation: at most about 1 at a computed root.
double scaled_residual(const std::vector<cplx>& a, cplx x) {
  const int m = static_cast<int>(a.size()) - 1;
  cplx b = a[m];
  double err = roots::magnitude(b);
  const double abx = roots::magnitude(x);
  for (int j = m - 1; j >= 0; --j) {
    b = x * b + a[j];
    err = roots::magnitude(b) + abx * err;
  }
  return err > 0 ? roots::magnitude(b) / err : 0;
}

// The d roots of a[0..d], sorted by increasing real part; a message key on failure. Each
// root is found on the deflated polynomial (forward deflation from the smallest roots, which
// is stable), then polished on the polynomial itself with the roots found so far divided out
// implicitly; the polished value is kept when its residual is no larger and it stays nearer
// its estimate than any root found before.
const char* roots_by_laguerre(XfnCallContext* ctx, const std::vector<cplx>& a,
                              std::vector<cplx>& out) {
  const int d = static_cast<int>(a.size()) - 1;
  std::vector<cplx> work(a);
  const std::vector<cplx> none;
  out.clear();
  out.reserve(static_cast<size_t>(d));
  for (int j = d; j >= 1; --j) {
    work.resize(static_cast<size_t>(j) + 1);
    cplx x = 0;
    if (const char* key = laguerre_root(ctx, work, none, x)) return key;
    cplx polished = x;
    if (const char* key = laguerre_root(ctx, a, out, polished)) return key;
    bool keep = scaled_residual(a, polished) <= scaled_residual(a, x);
    for (const cplx& r : out) keep = keep && std::abs(polished - x) < std::abs(polished - r);
    cplx root = keep ? polished : x;
    if (std::fabs(root.imag()) <= 4e-6 * std::fabs(root.real())) root = cplx(root.real(), 0);
    out.push_back(root);
    // Divide out x, the root of the deflated polynomial, so that the remainder stays small.
    cplx b = work[j];
    for (int i = j - 1; i >= 0; --i) {
      const cplx c = work[i];
      work[i] = b;
      b = x * b + c;
    }
  }
  for (size_t i = 1; i < out.size(); ++i) {
    const cplx v = out[i];
    size_t k = i;
    for (; k > 0 && out[k - 1].real() > v.real(); --k) out[k] = out[k - 1];
    out[k] = v;
  }
  return nullptr;
}

Anyval* roots_by_companion_matrix(XfnCallContext* ctx, const std::vector<cplx>& a, bool complex) {
  const int d = static_cast<int>(a.size()) - 1;
  aMatrix* m = aMatrix::mk(ctx->gc, d, d, nullptr, nullptr);
  if (complex) m->data.ivp = aMatrix::mkDbl(ctx->gc, d * d);
  for (int j = 0; j < d; ++j) {
    const cplx v = -roots::quotient(a[d - 1 - j], a[d]);
    m->data.rvp[static_cast<int64_t>(j) * m->_anr] = v.real();
    if (complex) m->data.ivp[static_cast<int64_t>(j) * m->_anr] = v.imag();
  }
  for (int j = 1; j < d; ++j) m->data.rvp[j + static_cast<int64_t>(j - 1) * m->_anr] = 1;
  aMatrix* values = nullptr;
  const char* key = complex ? comeval(ctx, m, &values, 1e-7)
                            : eval(ctx, static_cast<aRealMatrix*>(m), &values);
  if (key) return roots::error(ctx, key, 0);
  return sort(ctx, reinterpret_cast<Anyval*>(values));
}

Anyval* column_of(XfnCallContext* ctx, const std::vector<cplx>& roots) {
  bool real = true;
  for (const cplx& r : roots) real = real && r.imag() == 0;
  const int n = static_cast<int>(roots.size());
  aMatrix* m = aMatrix::mk(ctx->gc, n, 1, nullptr, nullptr);
  if (!real) m->data.ivp = aMatrix::mkDbl(ctx->gc, n);
  for (int i = 0; i < n; ++i) {
    m->data.rvp[i] = roots[i].real();
    if (!real) m->data.ivp[i] = roots[i].imag();
  }
  return reinterpret_cast<Anyval*>(m);
}

Anyval* polyroots_core(XfnCallContext* ctx, aMatrix* v, Anyval* method) {
  const int r = v->rows();
  for (int i = 0; i < r; ++i)
    if (v->data.rvp && is_embedded(v->data.rvp[i])) return roots::error(ctx, keys::MAY_NOT_BE_NESTED, 1);
  if (r > kMaxCoefficients || r < 2)
    return roots::error(ctx, keys::POLYNOMIAL_DEGREE_RANGE, 1);
  std::vector<cplx> a(static_cast<size_t>(r));
  for (int i = 0; i < r; ++i)
    a[i] = {v->data.rvp ? plain_number(v->data.rvp[i]) : 0, v->data.ivp ? v->data.ivp[i] : 0};
  int d = r - 1;
  while (d > 0 && a[d] == cplx(0, 0)) --d;
  if (d == 0) return roots::error(ctx, keys::ROOT_FINDER_FAILED, 0);
  a.resize(static_cast<size_t>(d + 1));
  const double number = method && method->type == Num ? as<sComplex>(method)->data.rp : 1;
  if (std::trunc(number) == 2) {
    Anyval* result = roots_by_companion_matrix(ctx, a, v->data.ivp != nullptr);
    if (result->type == Mat && as<sMatrix>(result)->data.dims[0] == 1) {
      const auto* m = as<sMatrix>(result);
      return roots::new_number(ctx->gc, {m->data.rvp[0], m->data.ivp ? m->data.ivp[0] : 0});
    }
    return result;
  }
  std::vector<cplx> found;
  if (const char* key = roots_by_laguerre(ctx, a, found)) return roots::error(ctx, key, 0);
  if (d == 1) return roots::new_number(ctx->gc, found[0]);
  return column_of(ctx, found);
}

}  // namespace

Anyval* polyroots_entry(XfnCallContext* ctx, Anyval* coefficients, Anyval* method) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (coefficients == nullptr || coefficients->type != Mat || as<sMatrix>(coefficients)->data.dims[1] != 1)
      return roots::error(ctx, keys::MUST_BE_VECTOR, 1);
    return polyroots_core(ctx, as<aMatrix>(coefficients), method);
  });
}
