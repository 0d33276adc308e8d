// genfit, the checked nonlinear fit and its driver (rounds of Levenberg-Marquardt steps, the
// iteration cap and the convergence test), with the dense kernels the step uses.
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "collector/garbage_collector.h"
#include "statistical/fitting.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/element_access.h"
#include "values/engine_callback.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

constexpr double SENTINEL = 1e308;
constexpr int STEPS_PER_ROUND = 16;
constexpr int STEP_LIMIT = 2000;

// Keeps a value alive in a collector handle for the length of a scope (when the allocator
// offers handles).
class HandleScope {
 public:
  HandleScope(ItsAllocator* gc, Anyval* value) {
    void* object = nullptr;
    if (gc != nullptr && SUCCEEDED(gc->QueryInterface(IGarbageCollector::iid, &object)) &&
        object != nullptr) {
      collector_ = static_cast<IGarbageCollector*>(object);
      if (SUCCEEDED(collector_->AllocHandle(&cell_)) && cell_ != nullptr) *cell_ = value;
    }
  }
  ~HandleScope() {
    if (collector_ == nullptr) return;
    if (cell_ != nullptr) collector_->RemoveHandle(cell_);
    collector_->Release();
  }
  HandleScope(const HandleScope&) = delete;
  HandleScope& operator=(const HandleScope&) = delete;

 private:
  IGarbageCollector* collector_ = nullptr;
  sAnyval** cell_ = nullptr;
};

// The elements of a one-column real vector, 1-based.
std::vector<double> elements_from_1(const aMatrix* m, int n) {
  std::vector<double> v(n + 1, 0.0);
  for (int i = 0; i < n; ++i) v[i + 1] = real_at(m, i);
  return v;
}

bool is_interruption(const aError* e) {
  return e->description != nullptr && std::strcmp(e->description->data.val, keys::INTERRUPTED) == 0;
}

}  // namespace

Anyval* apply_lambda_1(XfnCallContext* ctx, Anyval* f, Anyval* a) {
  Cons* args = Cons::mk(ctx->gc, a, nullptr);
  sAnyval* out = nullptr;
  ctx->callback->EvalLambda(as<sLambda>(f), args, &out);
  return value_of(out);
}

Anyval* apply_lambda_2(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b) {
  Cons* args = Cons::mk(ctx->gc, a, Cons::mk(ctx->gc, b, nullptr));
  sAnyval* out = nullptr;
  ctx->callback->EvalLambda(as<sLambda>(f), args, &out);
  return value_of(out);
}

const char* gauss_jordan_solve(XfnCallContext* ctx, double** a, int n, double** b, int m) {
  std::vector<int> indxc(n + 1, 0), indxr(n + 1, 0), ipiv(n + 1, 0);
  int irow = 0, icol = 0;
  for (int i = 1; i <= n; ++i) {
    if (stop_requested(ctx)) return keys::INTERRUPTED;
    double big = 0;
    for (int j = 1; j <= n; ++j) {
      if (ipiv[j] == 1) continue;
      for (int k = 1; k <= n; ++k) {
        if (ipiv[k] == 0) {
          if (std::fabs(a[j][k]) >= big) {
            big = std::fabs(a[j][k]);
            irow = j;
            icol = k;
          }
        } else if (ipiv[k] > 1) {
          return keys::NOT_CONVERGING;
        }
      }
    }
    if (icol == 0) return keys::NOT_CONVERGING;  // nothing left to pivot on (NaN entries)
    ++ipiv[icol];
    if (irow != icol) {
      for (int l = 1; l <= n; ++l) std::swap(a[irow][l], a[icol][l]);
      for (int l = 1; l <= m; ++l) std::swap(b[irow][l], b[icol][l]);
    }
    indxr[i] = irow;
    indxc[i] = icol;
    if (a[icol][icol] == 0) return keys::NOT_CONVERGING;
    const double pivinv = 1 / a[icol][icol];
    a[icol][icol] = 1;
    for (int l = 1; l <= n; ++l) a[icol][l] *= pivinv;
    for (int l = 1; l <= m; ++l) b[icol][l] *= pivinv;
    for (int ll = 1; ll <= n; ++ll) {
      if (ll == icol) continue;
      const double dum = a[ll][icol];
      a[ll][icol] = 0;
      for (int l = 1; l <= n; ++l) a[ll][l] -= a[icol][l] * dum;
      for (int l = 1; l <= m; ++l) b[ll][l] -= b[icol][l] * dum;
    }
  }
  for (int l = n; l >= 1; --l) {
    if (indxr[l] == indxc[l]) continue;
    for (int k = 1; k <= n; ++k) std::swap(a[k][indxr[l]], a[k][indxc[l]]);
  }
  return nullptr;
}

void sort_covariance(double** covar, int ma, const int* fitted, int mfit) {
  for (int i = mfit + 1; i <= ma; ++i)
    for (int j = 1; j <= i; ++j) covar[i][j] = covar[j][i] = 0;
  int k = mfit;
  for (int j = ma; j >= 1; --j) {
    if (!fitted[j]) continue;
    for (int i = 1; i <= ma; ++i) std::swap(covar[i][k], covar[i][j]);
    for (int i = 1; i <= ma; ++i) std::swap(covar[k][i], covar[j][i]);
    --k;
  }
}

Anyval* nonlinear_fit(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* vg, Anyval* model,
                      Anyval* tol) {
  aMatrix* mx = as<aMatrix>(vx);
  aMatrix* my = as<aMatrix>(vy);
  if (!is_real_matrix(as<sMatrix>(vx))) return value_of(mkError(ctx, keys::MUST_BE_REAL, 1, 0));
  if (holds_nested(mx)) return value_of(mkError(ctx, keys::MAY_NOT_BE_NESTED, 1, 0));
  if (!is_real_matrix(as<sMatrix>(vy))) return value_of(mkError(ctx, keys::MUST_BE_REAL, 2, 0));
  if (holds_nested(my)) return value_of(mkError(ctx, keys::MAY_NOT_BE_NESTED, 2, 0));
  int p = 0;
  bool scalar_parameter = false;
  std::vector<double> a;
  if (kind_of(vg) == Num) {
    if (as<aComplex>(vg)->data.ip != 0) return value_of(mkError(ctx, keys::MUST_BE_REAL, 3, 0));
    p = 1;
    scalar_parameter = true;
    a = {0, as<aComplex>(vg)->data.rp};
  } else if (kind_of(vg) == Mat) {
    aMatrix* g = as<aMatrix>(vg);
    if (!is_real_matrix(as<sMatrix>(vg))) return value_of(mkError(ctx, keys::MUST_BE_REAL, 3, 0));
    if (g->cols() > 1) return value_of(mkError(ctx, keys::MUST_BE_VECTOR, 3, 0));
    if (holds_nested(g)) return value_of(mkError(ctx, keys::MAY_NOT_BE_NESTED, 3, 0));
    p = g->rows();
    if (p < 1) return value_of(mkError(ctx, keys::INVALID_ARGUMENTS, 3, 0));
    a = elements_from_1(g, p);
  } else {
    return value_of(mkError(ctx, keys::INVALID_ARGUMENTS, 3, 0));
  }
  if (kind_of(tol) != Num) return value_of(mkError(ctx, keys::ILLEGAL_TOL, 0, 0));
  const scalar_val& t = as<aComplex>(tol)->data;
  if (t.ip != 0 || !(t.rp >= 0 && t.rp <= 1)) return value_of(mkError(ctx, keys::ILLEGAL_TOL, 0, 0));
  const int n = mx->rows();
  if (my->rows() != n) return value_of(mkError(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS, 0, 0));
  if (p >= n) return value_of(mkError(ctx, keys::MORE_POINTS_THAN_PARAMETERS, 0, 0));
  bool all_same = true;
  for (int i = 1; i < n && all_same; ++i) all_same = real_at(mx, i) == real_at(mx, 0);
  if (all_same) return value_of(mkError(ctx, keys::ALL_THE_SAME, 0, 0));

  const std::vector<double> x = elements_from_1(mx, n);
  const std::vector<double> y = elements_from_1(my, n);
  const std::vector<double> sig(n + 1, 1.0);
  const std::vector<int> fitted(p + 1, 1);
  Matrix1 covar(p, p), alpha(p, p);
  HandleScope keep_model(ctx->gc, model);
  LmState state;
  state.scalar_parameter = scalar_parameter;
  double c = 0, damping = -1;
  auto step = [&] {
    return lm_step(ctx, state, model, x.data(), y.data(), sig.data(), n, a.data(),
                   fitted.data(), p, covar.rows(), alpha.rows(), &c, &damping);
  };
  if (aError* e = step()) return value_of(e);
  for (int total = 0;;) {
    const double o = c;
    for (int i = 0; i < STEPS_PER_ROUND; ++i) {
      if (aError* e = step()) {
        // An interruption ends the fit; other failures only fail the step.
        if (is_interruption(e)) return value_of(e);
        c = SENTINEL;
      }
      ++total;
      if (c < o) break;
    }
    if (!(c >= 0)) return value_of(mkError(ctx, keys::NOT_CONVERGING, 0, 0));
    if (total >= STEP_LIMIT) {
      const double change = std::fabs(o - c);
      if (o < 1e301 && c <= o && (change < 0.01 || change < 0.001 * o)) break;
      return value_of(mkError(ctx, keys::NOT_CONVERGING, 0, 0));
    }
    if (o < 1e6 && c == o) break;
  }
  damping = 0;
  if (aError* e = step()) return value_of(e);
  if (p == 1) return value_of(new_number(ctx, a[1]));
  aMatrix* result = new_real_matrix(ctx, p);
  for (int i = 0; i < p; ++i) result->data.rvp[i] = a[i + 1];
  return value_of(result);
}

}  // namespace statistical

using namespace statistical;

Anyval* genfit(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* vg, Anyval* F, Anyval* tol) {
  return entry(ctx, [&]() -> Anyval* {
    if (kind_of(vx) != Mat) return value_of(patch_error(ctx, keys::MUST_BE_VECTOR, vx, 1));
    if (kind_of(vy) != Mat) return value_of(patch_error(ctx, keys::MUST_BE_VECTOR, vy, 2));
    if (kind_of(F) != Lam) return value_of(patch_error(ctx, keys::MUST_BE_FUNCTION, F, 4));
    if (kind_of(tol) != Num) return value_of(mkError(ctx, keys::ILLEGAL_TOL, 0, 0));
    return nonlinear_fit(ctx, vx, vy, vg, F, tol);
  });
}
