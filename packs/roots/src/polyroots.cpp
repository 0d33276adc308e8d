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

// One root of a[0..m] by Laguerre's method from x; a message key when interrupted.
const char* laguerre_root(XfnCallContext* ctx, const std::vector<cplx>& a, int m, cplx& x) {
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
    if (roots::magnitude(b) <= 1e-7 * err) return nullptr;
    const cplx g = roots::quotient(d, b);
    const cplx g2 = g * g;
    const cplx h = g2 - 2.0 * roots::quotient(f, b);
    const cplx sq = std::sqrt(static_cast<double>(m - 1) * (static_cast<double>(m) * h - g2));
    const cplx plus = g + sq, minus = g - sq;
    const double ap = roots::magnitude(plus), am = roots::magnitude(minus);
    const cplx den = ap >= am ? plus : minus;
    const cplx step = std::max(ap, am) > 0
                          ? roots::quotient(cplx(m, 0), den)
                          : (1 + abx) * cplx(std::cos(iteration), std::sin(iteration));
    const cplx next = x - step;
    if (next == x) return nullptr;
    x = iteration % 10 != 0 ? next : x - kFractions[iteration / 10] * step;
  }
  return nullptr;
}

// The d roots of a[0..d], sorted by increasing real part; a message key on failure.
const char* roots_by_laguerre(XfnCallContext* ctx, const std::vector<cplx>& a,
                              std::vector<cplx>& out) {
  const int d = static_cast<int>(a.size()) - 1;
  std::vector<cplx> work(a);
  out.assign(static_cast<size_t>(d), cplx(0, 0));
  for (int j = d; j >= 1; --j) {
    cplx x = 0;
    if (const char* key = laguerre_root(ctx, work, j, x)) return key;
    if (std::fabs(x.imag()) <= 4e-6 * std::fabs(x.real())) x = cplx(x.real(), 0);
    out[static_cast<size_t>(j - 1)] = x;
    cplx b = work[j];
    for (int i = j - 1; i >= 0; --i) {
      const cplx c = work[i];
      work[i] = b;
      b = x * b + c;
    }
  }
  for (cplx& root : out)
    if (const char* key = laguerre_root(ctx, a, d, root)) return key;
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
