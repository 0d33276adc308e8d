// The entry points: loading problems, parameters, reading solutions, size limits.
#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "platform/fp_guard.h"
#include "problem.h"

namespace {

struct Limits {
  int32_t variables, constraints, integers;
};
// Dense problems: n*m coefficients are held by the solvers as well as here.
constexpr Limits kDefaultLinear{2000, 2000, 2000};
constexpr Limits kDefaultQuadratic{1000, 1000, 1000};
constexpr Limits kDefaultNonlinear{1000, 1000, 1000};

std::array<Limits, 3> g_limits{kDefaultLinear, kDefaultQuadratic, kDefaultNonlinear};

Limits* limits_of(int32_t kind) {
  switch (kind) {
    case FM_KIND_LINEAR: return &g_limits[0];
    case FM_KIND_QUADRATIC: return &g_limits[1];
    case FM_KIND_NONLINEAR: return &g_limits[2];
    default: return nullptr;
  }
}

bool valid_kinds(const char* kinds, int32_t m) {
  for (int32_t i = 0; i < m; ++i)
    if (kinds[i] != 'E' && kinds[i] != 'L' && kinds[i] != 'G') return false;
  return true;
}

// Runs an entry's work under a floating-point guard; a failed allocation answers `failed`.
template <class R, class F>
R guarded(R failed, F&& work) {
  ts::FpGuard guard;
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return failed;
  }
}

// The common part of fm_load_lp and fm_load_nlp.
fm_handle load(int32_t kind, int32_t n, int32_t m, const double* objective, const double* rhs,
               const char* kinds, const double* matrix, const double* start,
               const double* lower, const double* upper) {
  if (n < 1 || m < 0 || !objective || (m > 0 && (!rhs || !kinds)) || !lower || !upper)
    return nullptr;
  if (kind == FM_KIND_LINEAR && m > 0 && !matrix) return nullptr;
  if (!valid_kinds(kinds, m)) return nullptr;
  if (static_cast<int64_t>(n) * m > INT32_MAX / 8) return nullptr;
  const Limits* limit = limits_of(kind);
  if (n > limit->variables || m > limit->constraints) return nullptr;
  auto* p = new fm_problem;
  p->kind = kind;
  p->n = n;
  p->m = m;
  p->objective.assign(objective, objective + n);
  if (m > 0) {
    p->rhs.assign(rhs, rhs + m);
    p->kinds.assign(kinds, kinds + m);
  }
  if (matrix) p->matrix.assign(matrix, matrix + static_cast<size_t>(n) * m);
  p->lower.assign(lower, lower + n);
  p->upper.assign(upper, upper + n);
  if (start)
    p->start.assign(start, start + n);
  else
    p->start.assign(n, 0.0);
  return p;
}

}  // namespace

void fm_problem::clear_solution() {
  status = FM_NOT_SOLVED;
  objective_value = 0;
  x.assign(n, 0.0);
  shadow_prices.assign(m, 0.0);
  slacks.assign(m, 0.0);
  reduced_costs.assign(n, 0.0);
  objective_lower.assign(n, -FM_INFINITE_BOUND);
  objective_upper.assign(n, FM_INFINITE_BOUND);
  rhs_lower.assign(m, -FM_INFINITE_BOUND);
  rhs_upper.assign(m, FM_INFINITE_BOUND);
}

double fm_problem::activity(int32_t i, const double* point) const {
  long double sum = 0;
  for (int32_t j = 0; j < n; ++j) sum += matrix[static_cast<size_t>(j) * m + i] * point[j];
  return static_cast<double>(sum);
}

namespace frontmip {

bool progress_says_stop(fm_problem& p, int32_t where) {
  return p.progress != nullptr && p.progress(&p, where) == FM_STOP;
}

}  // namespace frontmip

extern "C" {

fm_handle fm_load_lp(int32_t n, int32_t m, int32_t sense, const double* objective,
                     const double* rhs, const char* kinds, const void*, const void*, const void*,
                     const double* matrix, const double* lower, const double* upper, const void*,
                     const void*, const void*, const void*) {
  if (sense != 1) return nullptr;
  return guarded<fm_handle>(nullptr, [&] {
    return load(FM_KIND_LINEAR, n, m, objective, rhs, kinds, matrix, nullptr, lower, upper);
  });
}

int32_t fm_load_quadratic(fm_handle p, const void*, const void*, const void*, const double* q,
                          int32_t count, const double* start) {
  if (!p || !q || p->kind != FM_KIND_LINEAR || count != p->n * p->n) return 1;
  return guarded<int32_t>(1, [&] {
    p->q.assign(q, q + count);
    if (start) p->start.assign(start, start + p->n);
    p->kind = FM_KIND_QUADRATIC;
    return 0;
  });
}

int32_t fm_load_ctype(fm_handle p, const char* types) {
  if (!p || !types || p->kind == FM_KIND_NONLINEAR) return 1;
  for (int32_t j = 0; j < p->n; ++j)
    if (!std::strchr("CcIiBb", types[j]) || types[j] == '\0') return 1;
  return guarded<int32_t>(1, [&] {
    p->types.assign(types, types + p->n);
    return 0;
  });
}

fm_handle fm_load_nlp(int32_t n, int32_t m, int32_t sense, const double* objective,
                      const double* rhs, const char* kinds, const void*, const void*, const void*,
                      double*, const double* start, const double* lower, const double* upper,
                      const void*, int32_t, fm_eval_callback evaluate, const void*) {
  if (sense != 1 || !evaluate) return nullptr;
  return guarded<fm_handle>(nullptr, [&] {
    fm_handle p =
        load(FM_KIND_NONLINEAR, n, m, objective, rhs, kinds, nullptr, start, lower, upper);
    if (p) p->evaluate = evaluate;
    return p;
  });
}

int32_t fm_set_iteration_hook(fm_handle p, fm_progress_callback hook, const void*) {
  if (!p) return 1;
  p->iteration_hook = hook;
  return 0;
}

int32_t fm_test_problem_type(fm_handle p, int32_t count, const double* points, int32_t* status,
                             const void*, const void*) {
  if (!p || !points || !status || count < 1) return 1;
  return guarded<int32_t>(1, [&] {
    *status = frontmip::test_linearity(*p, count, points);
    return 0;
  });
}

int32_t fm_optimize(fm_handle p) {
  if (!p) return 1;
  return guarded<int32_t>(1, [&] {
    switch (p->kind) {
      case FM_KIND_LINEAR: frontmip::solve_linear(*p, false); break;
      case FM_KIND_QUADRATIC: frontmip::solve_quadratic(*p); break;
      default: frontmip::solve_nonlinear(*p); break;
    }
    return 0;
  });
}

int32_t fm_mip_optimize(fm_handle p) {
  if (!p) return 1;
  if (p->kind != FM_KIND_LINEAR || p->types.empty()) return fm_optimize(p);
  return guarded<int32_t>(1, [&] {
    frontmip::solve_linear(*p, true);
    return 0;
  });
}

int32_t fm_solution(fm_handle p, int32_t* status, double* objective, double* x,
                    double* shadow_prices, double* slacks, double* reduced_costs) {
  if (!p) return 1;
  if (p->x.size() != static_cast<size_t>(p->n)) p->clear_solution();
  if (status) *status = p->status;
  if (objective) *objective = p->objective_value;
  if (x) std::copy(p->x.begin(), p->x.end(), x);
  if (shadow_prices) std::copy(p->shadow_prices.begin(), p->shadow_prices.end(), shadow_prices);
  if (slacks) std::copy(p->slacks.begin(), p->slacks.end(), slacks);
  if (reduced_costs) std::copy(p->reduced_costs.begin(), p->reduced_costs.end(), reduced_costs);
  return 0;
}

static int32_t copy_range(const std::vector<double>& lo, const std::vector<double>& hi,
                          int32_t size, int32_t first, int32_t last, double* lower,
                          double* upper) {
  if (last < first) return 0;  // an empty range (no constraints, for example)
  if (first < 0 || last >= size || !lower || !upper) return 1;
  for (int32_t k = first; k <= last; ++k) {
    lower[k - first] = k < static_cast<int32_t>(lo.size()) ? lo[k] : -FM_INFINITE_BOUND;
    upper[k - first] = k < static_cast<int32_t>(hi.size()) ? hi[k] : FM_INFINITE_BOUND;
  }
  return 0;
}

int32_t fm_objective_ranges(fm_handle p, int32_t first, int32_t last, double* lower,
                            double* upper) {
  if (!p) return 1;
  return copy_range(p->objective_lower, p->objective_upper, p->n, first, last, lower, upper);
}

int32_t fm_rhs_ranges(fm_handle p, int32_t first, int32_t last, double* lower, double* upper) {
  if (!p) return 1;
  return copy_range(p->rhs_lower, p->rhs_upper, p->m, first, last, lower, upper);
}

int32_t fm_free_problem(fm_handle* p) {
  if (!p) return 1;
  delete *p;
  *p = nullptr;
  return 0;
}

int32_t fm_problem_limits(int32_t, int32_t kind, int32_t* max_variables,
                          int32_t* max_constraints, int32_t* max_integers) {
  const Limits* l = limits_of(kind);
  if (!l) return 1;
  if (max_variables) *max_variables = l->variables;
  if (max_constraints) *max_constraints = l->constraints;
  if (max_integers) *max_integers = l->integers;
  return 0;
}

int32_t fm_set_int_param(fm_handle p, int32_t id, int32_t value) {
  if (!p) return 1;
  switch (id) {
    case FM_TYPE_TEST: p->type_test = value != 0; return 0;
    case FM_FORWARD_DIFFERENCES: p->forward_differences = value != 0; return 0;
    case FM_QUADRATIC_ESTIMATES: p->quadratic_estimates = value; return 0;
    case FM_SEARCH_METHOD: p->sqp_search = value != 0; return 0;
    case FM_AUTO_SCALE: p->auto_scale = value != 0; return 0;
    case FM_ITERATION_HOOK: p->call_iteration_hook = value != 0; return 0;
    default: return 1;
  }
}

int32_t fm_set_double_param(fm_handle p, int32_t id, double value) {
  if (!p || !(value >= 0 && value <= 1)) return 1;
  switch (id) {
    case FM_CONSTRAINT_TOLERANCE: p->constraint_tolerance = value; return 0;
    case FM_CONVERGENCE: p->convergence = value; return 0;
    default: return 1;
  }
}

int32_t fm_set_progress_callback(fm_handle p, fm_progress_callback callback) {
  if (!p) return 1;
  p->progress = callback;
  return 0;
}

void fm_set_limits(int32_t kind, int32_t max_variables, int32_t max_constraints,
                   int32_t max_integers) {
  if (Limits* l = limits_of(kind)) *l = {max_variables, max_constraints, max_integers};
}

void fm_reset_limits() { g_limits = {kDefaultLinear, kDefaultQuadratic, kDefaultNonlinear}; }

}  // extern "C"
