// Linear and mixed-integer problems through GLPK, with sensitivity ranges.
//
// GLPK ends the process on misuse, so everything it is given is checked first: at least one
// row and one column, bounds with lower <= upper, finite coefficients. Its output is off.
#include <glpk.h>

#include <cmath>
#include <memory>
#include <vector>

#include "problem.h"

namespace {

// Simplex iterations between two questions to the progress callback.
constexpr int kSimplexRound = 500;

struct GlpDeleter {
  void operator()(glp_prob* p) const { glp_delete_prob(p); }
};
using GlpProblem = std::unique_ptr<glp_prob, GlpDeleter>;

void set_column_bounds(glp_prob* lp, int col, double lo, double hi) {
  const bool no_lo = frontmip::infinite_bound(lo) && lo < 0;
  const bool no_hi = frontmip::infinite_bound(hi) && hi > 0;
  if (no_lo && no_hi) glp_set_col_bnds(lp, col, GLP_FR, 0, 0);
  else if (no_lo) glp_set_col_bnds(lp, col, GLP_UP, 0, hi);
  else if (no_hi) glp_set_col_bnds(lp, col, GLP_LO, lo, 0);
  else if (lo == hi) glp_set_col_bnds(lp, col, GLP_FX, lo, hi);
  else glp_set_col_bnds(lp, col, GLP_DB, lo, hi);
}

// False when the data cannot be given to GLPK (NaN or infinite values, crossed bounds).
bool acceptable(const fm_problem& p) {
  for (double c : p.objective) if (!std::isfinite(c)) return false;
  for (double c : p.rhs) if (!std::isfinite(c)) return false;
  for (double c : p.matrix) if (!std::isfinite(c)) return false;
  for (int32_t j = 0; j < p.n; ++j) {
    if (std::isnan(p.lower[j]) || std::isnan(p.upper[j])) return false;
    if (!frontmip::infinite_bound(p.lower[j]) && !frontmip::infinite_bound(p.upper[j]) &&
        p.lower[j] > p.upper[j])
      return false;
    if (p.lower[j] >= FM_INFINITE_BOUND || p.upper[j] <= -FM_INFINITE_BOUND) return false;
  }
  return true;
}

GlpProblem build(const fm_problem& p, bool integer) {
  GlpProblem lp(glp_create_prob());
  glp_set_obj_dir(lp.get(), GLP_MIN);
  // GLPK wants at least one row: an empty problem gets 0 = 0.
  const int rows = p.m > 0 ? p.m : 1;
  glp_add_rows(lp.get(), rows);
  glp_add_cols(lp.get(), p.n);
  for (int32_t i = 0; i < p.m; ++i) {
    const int type = p.kinds[i] == 'E' ? GLP_FX : p.kinds[i] == 'L' ? GLP_UP : GLP_LO;
    glp_set_row_bnds(lp.get(), i + 1, type, p.rhs[i], p.rhs[i]);
  }
  if (p.m == 0) glp_set_row_bnds(lp.get(), 1, GLP_FX, 0, 0);
  std::vector<int> ia(1), ja(1);
  std::vector<double> ar(1);
  for (int32_t j = 0; j < p.n; ++j) {
    glp_set_obj_coef(lp.get(), j + 1, p.objective[j]);
    set_column_bounds(lp.get(), j + 1, p.lower[j], p.upper[j]);
    if (integer) {
      const char t = p.types[j];
      if (t == 'I' || t == 'i') glp_set_col_kind(lp.get(), j + 1, GLP_IV);
      if (t == 'B' || t == 'b') glp_set_col_kind(lp.get(), j + 1, GLP_BV);
    }
    for (int32_t i = 0; i < p.m; ++i) {
      const double a = p.matrix[static_cast<size_t>(j) * p.m + i];
      if (a == 0) continue;
      ia.push_back(i + 1);
      ja.push_back(j + 1);
      ar.push_back(a);
    }
  }
  if (ia.size() > 1) glp_load_matrix(lp.get(), static_cast<int>(ia.size() - 1), ia.data(), ja.data(), ar.data());
  return lp;
}

// Runs the simplex method in rounds, asking the progress callback between rounds. The
// answer is FM_STOPPED, FM_ITERATION_LIMIT or 0 (GLPK finished; read its status).
int run_simplex(fm_problem& p, glp_prob* lp) {
  glp_smcp parm;
  glp_init_smcp(&parm);
  parm.msg_lev = GLP_MSG_OFF;
  parm.it_lim = kSimplexRound;
  // Each round goes on from the basis the previous one left; the cap bounds the whole run.
  const long max_rounds = 1000 + 20L * (p.n + p.m);
  for (long round = 0; round < max_rounds; ++round) {
    if (frontmip::progress_says_stop(p, 0)) return FM_STOPPED;
    const int rc = glp_simplex(lp, &parm);
    if (rc == GLP_EITLIM) continue;
    if (rc != 0) {
      // A singular or ill-conditioned basis: start once more from the standard basis.
      glp_std_basis(lp);
      if (glp_simplex(lp, &parm) != 0) return FM_ITERATION_LIMIT;
    }
    return 0;
  }
  return FM_ITERATION_LIMIT;
}

void mip_callback(glp_tree* tree, void* info) {
  auto* p = static_cast<fm_problem*>(info);
  if (frontmip::progress_says_stop(*p, glp_ios_reason(tree))) glp_ios_terminate(tree);
}

// Objective-coefficient ranges: basic columns by GLPK's analysis, non-basic ones from their
// reduced cost (the coefficient may move by it towards keeping the column at its bound).
void objective_ranges(fm_problem& p, glp_prob* lp) {
  const int rows = glp_get_num_rows(lp);
  for (int32_t j = 0; j < p.n; ++j) {
    const double c = p.objective[j];
    const int stat = glp_get_col_stat(lp, j + 1);
    double lo = -FM_INFINITE_BOUND, hi = FM_INFINITE_BOUND;
    if (stat == GLP_BS) {
      double coef1, value1, coef2, value2;
      int var1, var2;
      glp_analyze_coef(lp, rows + j + 1, &coef1, &var1, &value1, &coef2, &var2, &value2);
      lo = coef1;
      hi = coef2;
    } else {
      const double d = glp_get_col_dual(lp, j + 1);
      if (stat == GLP_NL) lo = c - d;
      else if (stat == GLP_NU) hi = c - d;
      else if (stat == GLP_NF) lo = hi = c;
    }
    p.objective_lower[j] = std::max(lo, -FM_INFINITE_BOUND);
    p.objective_upper[j] = std::min(hi, FM_INFINITE_BOUND);
  }
}

// Right-side ranges: a binding row by GLPK's bound analysis; a slack row may move up to its
// activity on one side and without limit on the other.
void rhs_ranges(fm_problem& p, glp_prob* lp) {
  for (int32_t i = 0; i < p.m; ++i) {
    const double b = p.rhs[i];
    double lo = -FM_INFINITE_BOUND, hi = FM_INFINITE_BOUND;
    if (glp_get_row_stat(lp, i + 1) != GLP_BS) {
      double value1, value2;
      int var1, var2;
      glp_analyze_bound(lp, i + 1, &value1, &var1, &value2, &var2);
      lo = value1;
      hi = value2;
    } else {
      const double r = glp_get_row_prim(lp, i + 1);
      if (p.kinds[i] == 'L') lo = r;
      else if (p.kinds[i] == 'G') hi = r;
      else lo = hi = b;
    }
    p.rhs_lower[i] = std::max(lo, -FM_INFINITE_BOUND);
    p.rhs_upper[i] = std::min(hi, FM_INFINITE_BOUND);
  }
}

void read_basic_solution(fm_problem& p, glp_prob* lp) {
  p.objective_value = glp_get_obj_val(lp);
  for (int32_t j = 0; j < p.n; ++j) {
    p.x[j] = glp_get_col_prim(lp, j + 1);
    p.reduced_costs[j] = glp_get_col_dual(lp, j + 1);
  }
  for (int32_t i = 0; i < p.m; ++i) {
    p.shadow_prices[i] = glp_get_row_dual(lp, i + 1);
    p.slacks[i] = glp_get_row_prim(lp, i + 1) - p.rhs[i];
  }
}

void read_mip_solution(fm_problem& p, glp_prob* lp) {
  p.objective_value = glp_mip_obj_val(lp);
  for (int32_t j = 0; j < p.n; ++j) p.x[j] = glp_mip_col_val(lp, j + 1);
  for (int32_t i = 0; i < p.m; ++i) p.slacks[i] = glp_mip_row_val(lp, i + 1) - p.rhs[i];
}

}  // namespace

namespace frontmip {

void solve_linear(fm_problem& p, bool integer) {
  p.clear_solution();
  if (!acceptable(p)) {
    p.status = FM_INFEASIBLE;
    return;
  }
  glp_term_out(GLP_OFF);
  GlpProblem lp = build(p, integer);
  const int stopped = run_simplex(p, lp.get());
  if (stopped != 0) {
    p.status = stopped;
    return;
  }
  const int st = glp_get_status(lp.get());
  if (st == GLP_UNBND) {
    p.status = FM_UNBOUNDED;
    return;
  }
  if (st == GLP_NOFEAS || st == GLP_INFEAS) {
    p.status = FM_INFEASIBLE;
    return;
  }
  if (st != GLP_OPT) {
    p.status = FM_NOT_SOLVED;
    return;
  }
  read_basic_solution(p, lp.get());
  if (!integer) {
    if (glp_bf_exists(lp.get())) {
      objective_ranges(p, lp.get());
      rhs_ranges(p, lp.get());
    }
    p.status = FM_OPTIMAL;
    return;
  }
  // Branch and bound from the optimal relaxation.
  glp_iocp parm;
  glp_init_iocp(&parm);
  parm.msg_lev = GLP_MSG_OFF;
  parm.cb_func = mip_callback;
  parm.cb_info = &p;
  const int rc = glp_intopt(lp.get(), &parm);
  if (rc == GLP_ESTOP) {
    p.status = FM_STOPPED;
    return;
  }
  const int mst = glp_mip_status(lp.get());
  if (rc == 0 && mst == GLP_OPT) {
    read_mip_solution(p, lp.get());
    p.status = FM_INTEGER_OPTIMAL;
  } else if (mst == GLP_NOFEAS) {
    p.status = FM_INTEGER_INFEASIBLE;
  } else {
    p.status = FM_NOT_SOLVED;
  }
}

}  // namespace frontmip
