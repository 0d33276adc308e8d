// "-Solve": checks a solve block's arguments, chooses and runs a solver, and answers the
// solution with ERR.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frontline_solver.h"
#include "levmar_solver.h"
#include "solver/solver_entries.h"
#include "values/engine_callback.h"
#include "value_conversions.h"
#include "valuehelpers/builtin_entry.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "values/solve_state.h"

namespace {


constexpr int kArgumentCount = 15;
constexpr double kTolImaginary = 1e-13;
// Relative excess of the error sum over the best one that still counts as the minimum.
constexpr double kFlatMinimum = 1e-9;

// A tolerance argument: a number with a negligible imaginary part, from 0 to 1.
double tolerance_of(const Anyval* v, const char* key) {
  if (!is_kind(v, Num)) throw key;
  const scalar_val z = as<sComplex>(v)->data;
  if (std::fabs(z.ip) > kTolImaginary || !(z.rp >= 0 && z.rp <= 1)) throw key;
  return z.rp;
}

// The value of a lambda of no arguments; null when there is none.
Anyval* call0(XfnCallContext* ctx, const Anyval* f) {
  if (!is_kind(f, Lam)) return nullptr;
  sAnyval* out = nullptr;
  if (FAILED(ctx->callback->EvalLambda(const_cast<sLambda*>(as<sLambda>(f)), nullptr, &out)))
    return nullptr;
  return static_cast<Anyval*>(out);
}

// A string among the guesses (inside lists, pairs and let forms; matrices are not searched).
bool holds_string(const sAnyval* v, int depth) {
  return any_part(v, depth, [](const sAnyval* part, int) { return part->type == Str; });
}

// The report a solver writes, given to the solve state at the end or freed on failure.
struct ReportText {
  char* text = nullptr;
  ~ReportText() { std::free(text); }
  char* release() {
    char* t = text;
    text = nullptr;
    return t;
  }
};

struct Block {
  XfnCallContext* ctx;
  CEvaluator* evaluator;
  char* kinds;
  const char* types;
  const SolverSettings* settings;
  uint32_t* options;
  char** report;
  double* start;
  double* solution;
};

void set_method(Block& b, int method) {
  *b.options = with_option_field(*b.options, kMethodLo, kMethodHi, static_cast<uint32_t>(method));
}

std::unique_ptr<CSolver> make_solver(Block& b, int method) {
  switch (method) {
    case CONJ_GRAD:
    case QUASI_NEWTON:
      return std::make_unique<CFrontNLPSolver>(b.kinds, b.types, b.evaluator, b.settings, method);
    case LINEAR:
      return std::make_unique<CFrontlineLinearSolver>(b.kinds, b.types, b.evaluator, b.settings);
    case QUADRATIC:
      return std::make_unique<CFrontlineQuadraticSolver>(b.kinds, b.types, b.evaluator,
                                                         b.settings, b.ctx);
    default:
      return std::make_unique<CLevMarSolver>(b.kinds, b.types, b.evaluator, b.settings);
  }
}

int run_fixed(Block& b, int method) {
  if (method == LEV_MAR && b.evaluator->has_objective()) {
    method = CONJ_GRAD;  // least squares has no objective
    set_method(b, method);
  }
  return make_solver(b, method)->Solve(b.start, b.solution, b.report);
}

int run_automatic(Block& b, CFrontNLPSolver& probe) {
  if (!probe.FitsLimits()) {
    int status = make_solver(b, LINEAR)->Solve(b.start, b.solution, b.report);
    if (status == 1) {
      set_method(b, LINEAR);
      return status;
    }
    status = make_solver(b, QUADRATIC)->Solve(b.start, b.solution, b.report);
    if (status == 1) {
      set_method(b, QUADRATIC);
      return status;
    }
    return -10;
  }
  if (probe.IsLinear(b.start)) {
    set_method(b, LINEAR);
    return make_solver(b, LINEAR)->Solve(b.start, b.solution, b.report);
  }
  int status = 0;
  {
    CFrontlineQuadraticSolver quadratic(b.kinds, b.types, b.evaluator, b.settings, b.ctx);
    if (quadratic.IsQuadratic()) {
      status = quadratic.Solve(b.start, b.solution, b.report);
      if (status == 1 && probe.ConstraintsHold(b.solution)) {
        set_method(b, QUADRATIC);
        return status;
      }
    }
  }
  status = probe.Solve(b.start, b.solution, b.report);
  if (probe.ConstraintsHold(b.solution)) {
    set_method(b, CONJ_GRAD);
    return status;
  }
  if (!b.evaluator->has_objective()) {
    status = make_solver(b, LEV_MAR)->Solve(b.start, b.solution, b.report);
    if (probe.ConstraintsHold(b.solution)) {
      set_method(b, LEV_MAR);
      return status;
    }
  }
  set_method(b, QUASI_NEWTON);
  return make_solver(b, QUASI_NEWTON)->Solve(b.start, b.solution, b.report);
}

// A MinErr block whose automatic choice found no solution answers the least-squares point:
// the methods tried before may not minimise the residuals (the linear method stops at its
// model's points, the last nonlinear one at its own), so Levenberg-Marquardt goes on from the
// best point of all the runs. Blocks with an objective keep the point of their runs.
int polish_least_squares(Block& b, int status) {
  if (b.evaluator->has_objective() || !b.evaluator->has_overall_best()) return status;
  std::vector<double> from = b.evaluator->overall_best_x();
  set_method(b, LEV_MAR);
  const int lm = make_solver(b, LEV_MAR)->Solve(from.data(), b.solution, b.report);
  if (lm == 1) return lm;
  // Near the minimum the error sum is flat to rounding over a range of about sqrt(eps): the
  // converged point answers when no point seen was clearly better.
  std::vector<double> c(static_cast<size_t>(b.evaluator->m()));
  double sum = 0;
  b.evaluator->Evaluate(b.solution, c.data(), &sum);
  return sum <= b.evaluator->overall_best_sum() * (1 + kFlatMinimum) ? 1 : lm;
}

// The answer values as one value: the value itself, or an n x 1 matrix of them.
Anyval* answer_of(ItsAllocator* gc, Cons* values) {
  const int count = list_length(values);
  if (count == 1) return values->hd();
  if (count == 0) return reinterpret_cast<Anyval*>(aList::mk(gc, nullptr, 0));
  aMatrix* m = aMatrix::mk(gc, count, 1, nullptr, nullptr);
  int i = 0;
  for (Cons* c = values; c; c = c->tl(), ++i) {
    Anyval* v = c->hd();
    if (is_kind(v, Num)) {
      const scalar_val z = as<sComplex>(v)->data;
      m->data.rvp[i] = canonical_outside_double(z.rp);
      if (z.ip != 0) {
        if (!m->data.ivp) m->data.ivp = aMatrix::mkDbl(gc, count);
        m->data.ivp[i] = z.ip;
      }
    } else {
      m->data.rvp[i] = make_embedded(v);
      m->_flags |= MATRIX_HAS_EMBEDDED;
      if (is_kind(v, Mat) || is_kind(v, UMat)) {
        ++as<sMatrix>(v)->_copy_on_write_info;
        as<sMatrix>(v)->_flags |= MATRIX_SHARED;
      }
    }
  }
  return reinterpret_cast<Anyval*>(m);
}

// [answer; ERR]: the answer embedded, ERR as a number.
Anyval* answer_with_err(ItsAllocator* gc, Anyval* answer, double err) {
  aMatrix* m = aMatrix::mk(gc, 2, 1, nullptr, nullptr);
  m->_flags |= MATRIX_HAS_EMBEDDED;
  m->data.rvp[0] = make_embedded(answer);
  if (is_kind(answer, Mat) || is_kind(answer, UMat)) {
    ++as<sMatrix>(answer)->_copy_on_write_info;
    as<sMatrix>(answer)->_flags |= MATRIX_SHARED;
  }
  m->data.rvp[1] = err;
  return reinterpret_cast<Anyval*>(m);
}

sGlobal* definition_global(const Anyval* v) {
  if (!is_kind(v, GlobList)) return nullptr;
  return reinterpret_cast<const sGlobalList*>(v)->_global;
}

Anyval* solve(XfnCallContext* ctx, int32_t count, Anyval** args) {
  auto arg = [&](int k) -> Anyval* { return k <= count && args ? args[k - 1] : nullptr; };

  SolveState fresh{0, nullptr};
  SolveState* state = solve_state_lookup(solver_integer(arg(1)));
  if (state == nullptr) state = &fresh;
  std::free(state->report);
  state->report = nullptr;
  const uint32_t options_in = state->options;

  const double tol = tolerance_of(arg(2), keys::SLV_INVAL_TOL);
  const double ctol = tolerance_of(arg(3), keys::SLV_INVAL_C_TOL);
  const SolverSettings settings = settings_from_options(options_in, tol, ctol);
  const bool minerr = solver_integer(arg(4)) != 0;

  sLambda* objective = nullptr;
  if (is_kind(arg(5), Lam))
    objective = as<sLambda>(arg(5));
  else if (!is_kind(arg(5), Str) || std::string(as<sString>(arg(5))->data.val) != keys::NO_OBJECTIVE)
    throw keys::SLV_NEED_OBJ_FUNC;

  Cons* constraints = is_kind(arg(6), List) ? static_cast<Cons*>(as<sList>(arg(6))->_list) : nullptr;
  if (constraints == nullptr && objective == nullptr) throw keys::SLV_NO_CONSTRAINTS;
  Cons* relations = is_kind(arg(7), List) ? static_cast<Cons*>(as<sList>(arg(7))->_list) : nullptr;
  Anyval* answer_list = arg(10);
  if (!is_kind(answer_list, List) || as<sList>(answer_list)->_list == nullptr ||
      !is_kind(as<sList>(answer_list)->_list->_hd, Lam))
    throw keys::UNKNOWN_ERROR;
  auto* answer_lambda = as<sLambda>(as<sList>(answer_list)->_list->_hd);
  const char* type_text = is_kind(arg(14), Str) ? as<sString>(arg(14))->data.val : nullptr;
  if (count < kArgumentCount || !is_kind(arg(15), Lam)) throw keys::UNKNOWN_ERROR;

  Anyval* form_value = unwrap(call0(ctx, arg(15)));
  const int unknowns = solver_integer(arg(8));

  const int method = static_cast<int>(option_field(options_in, kMethodLo, kMethodHi));
  const bool fixed = option_field(options_in, kMethodFixedBit, kMethodFixedBit + 1) != 0;
  Anyval* guesses = nullptr;
  if (method == LINEAR || method == QUADRATIC || !fixed) {
    guesses = call0(ctx, arg(9));
    if (!is_kind(guesses, List)) throw keys::SLV_NEED_GUESS_VALUES;
  } else {
    if (!is_kind(arg(9), Lam)) throw keys::UNKNOWN_ERROR_TITLE;
    guesses = call0(ctx, arg(9));
    if (guesses == nullptr) throw keys::UNKNOWN_ERROR_TITLE;
    if (guesses->type == Err) {
      const sString* text = as<sError>(guesses)->description;
      throw static_cast<const char*>(text && text->data.val ? text->data.val : keys::UNKNOWN_ERROR);
    }
    if (!is_kind(guesses, List)) throw keys::SLV_NEED_GUESS_VALUES;
  }
  if (holds_string(guesses, 0)) throw keys::BAD_SOLVE_BLOCK;
  const bool maximize = solver_integer(arg(12)) != 0;

  CEvaluator evaluator(ctx, static_cast<Cons*>(as<sList>(guesses)->_list), answer_lambda,
                       objective, constraints, maximize);
  const int n = evaluator.n(), m = evaluator.m();

  std::string kinds(static_cast<size_t>(std::max(m, 1)), 'E');
  {
    size_t at = 0;
    const sCons* r = relations;
    for (int count_i : evaluator.element_counts()) {
      if (r == nullptr) break;
      const char kind = is_kind(r->_hd, Str) && as<sString>(r->_hd)->data.val[0] != '\0'
                            ? as<sString>(r->_hd)->data.val[0]
                            : 'E';
      for (int k = 0; k < count_i && at < static_cast<size_t>(m); ++k) kinds[at++] = kind;
      r = r->_tl;
    }
  }

  std::string types;
  if (type_text) {
    const int length = static_cast<int>(std::string(type_text).size());
    if (length < unknowns) throw keys::SLV_MIP_TOO_SHORT;
    if (length > unknowns) throw keys::SLV_MIP_TOO_LONG;
    size_t guess = 0;
    for (int slots : evaluator.guess_slots()) {
      if (guess >= static_cast<size_t>(length)) throw keys::SLV_MIP_TOO_SHORT;
      types.append(static_cast<size_t>(slots), type_text[guess++]);
    }
  }
  const char* types_ptr = type_text && n > 0 ? types.c_str() : nullptr;
  evaluator.SetKinds(kinds.data());

  std::vector<double> start(static_cast<size_t>(n)), solution(static_cast<size_t>(n));
  evaluator.Flatten(start.data());
  std::copy(start.begin(), start.end(), solution.begin());

  ReportText report;
  uint32_t options = options_in;
  Block block{ctx, &evaluator, kinds.data(), types_ptr, &settings, &options, &report.text,
              start.data(), solution.data()};
  CFrontNLPSolver probe(kinds.data(), types_ptr, &evaluator, &settings, CONJ_GRAD);
  const bool automatic = !fixed || method > LEV_MAR;
  int status = 0;
  try {
    status = automatic ? run_automatic(block, probe) : run_fixed(block, method);
    if (minerr && status != 1 && automatic && types_ptr == nullptr)
      status = polish_least_squares(block, status);
  } catch (...) {
    state->options = options;
    throw;
  }
  state->options = options;

  sGlobal* definition = definition_global(arg(11));
  if (solver_integer(form_value) == 0 && definition) definition->m_stupid_err_value = 0;

  const bool mip = types_ptr != nullptr;
  bool use_best = false;
  if (status != 1 && (!minerr || mip)) {
    if (status == -10) throw keys::SLV_PROB_TOO_LARGE;
    if (status == 3) throw keys::SLV_OBJ_UNBOUNDED;
    throw keys::SLV_NO_SOLN;
  }
  if (status != 1) {
    if (!evaluator.has_overall_best()) throw keys::SLV_NO_SOLN;
    solution = evaluator.overall_best_x();
    use_best = true;
  }
  if (!minerr && !probe.ConstraintsHold(solution.data())) throw keys::SLV_NO_SOLN;
  // A block without a state record has nobody to read the report: it goes with `report`.
  if (state != &fresh) state->report = report.release();

  double err2 = 0;
  if (!use_best) {
    std::vector<double> c(static_cast<size_t>(m));
    evaluator.Evaluate(solution.data(), c.data(), &err2);
  } else {
    err2 = evaluator.overall_best_sum();
  }

  Anyval* answer = answer_of(ctx->gc, evaluator.AnswerValues(solution.data(), true));
  if (solver_integer(form_value) < 1) {
    if (definition) definition->m_stupid_err_value = err2;
    return answer;
  }
  return answer_with_err(ctx->gc, answer, std::sqrt(err2));
}

}  // namespace

uint32_t solve_method_of(uint32_t options) { return option_field(options, kMethodLo, kMethodHi); }

Anyval* Solve(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return guarded_entry(ctx, [&] { return solve(ctx, count, args); });
}
