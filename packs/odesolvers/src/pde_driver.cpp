// "-pdesolve": a system of partial differential and algebraic equations solved by the method of
// lines, the solver's requests answered with the user's functions; and "-pdeinterp", bilinear
// interpolation in one equation's solution matrix.
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "collector/value_root.h"
#include "ivp_common.h"
#include "odesolvers/entries.h"
#include "pde_solver.h"
#include "values/engine_callback.h"
#include "values/message_keys.h"
#include "valuehelpers/engine_values.h"

namespace odesolvers {

namespace {

constexpr double SAME_TIME = 1e-14;

// A real argument: the number, or the number a text starts with; 0 for anything else.
double real_or_zero(const sAnyval* v) {
  double x = 0;
  return read_real(v, x) ? x : 0.0;
}
int whole_or_zero(const sAnyval* v) {
  int n = 0;
  return read_whole(v, n) ? n : 0;
}
int whole_or_zero(double x) {
  sComplex z = stack_number(x);
  return whole_or_zero(any(&z));
}

// A value read as a real matrix of rows x cols (-1: any): its real plane column by column.
// A number is a 1 x 1 matrix when numbers_allowed.
std::vector<double> real_matrix_of(const sAnyval* v, int rows, int cols, bool numbers_allowed) {
  if (is_kind(v, Num) && numbers_allowed && (rows == -1 || rows == 1) && (cols == -1 || cols == 1))
    return {number_of(v).rp};
  if (!is_kind(v, Mat)) throw keys::PDE_REAL_MATRIX_EXPECTED;
  const auto* m = reinterpret_cast<const sMatrix*>(v);
  const int r = m->data.dims[0], c = m->data.dims[1];
  if (m->data.ivp != nullptr || (rows != -1 && r != rows) || (cols != -1 && c != cols))
    throw keys::PDE_REAL_MATRIX_EXPECTED;
  std::vector<double> out;
  out.reserve(static_cast<size_t>(r) * c);
  for (int j = 0; j < c; ++j)
    for (int i = 0; i < r; ++i) out.push_back(real_element(m, i, j));
  return out;
}

// The user's functions and the engine calls of one -pdesolve.
class PdeCall {
 public:
  explicit PdeCall(XfnCallContext* ctx) : ctx_(ctx) {}

  Anyval* number(double x) {
    sComplex* z = make_number(ctx_->gc, x, 0.0);
    return value_of(z);
  }
  // A column matrix of the values; the number 0 for none.
  Anyval* column(const double* values, int count) {
    if (count <= 0) return number(0.0);
    double* plane = aMatrix::mkDbl(ctx_->gc, count);
    for (int i = 0; i < count; ++i) plane[i] = values[i];
    return value_of(aMatrix::mk(ctx_->gc, count, 1, plane, nullptr));
  }
  // f applied to the arguments; an error value it answers ends the call.
  sAnyval* apply(const collector::ValueRoot& f, std::initializer_list<Anyval*> args) {
    Cons* list = nullptr;
    for (auto it = std::rbegin(args); it != std::rend(args); ++it) list = Cons::mk(ctx_->gc, *it, list);
    sAnyval* r = nullptr;
    ctx_->callback->EvalLambda(reinterpret_cast<sLambda*>(f.value()), list, &r);
    fp_poll();
    if (is_kind(r, Err)) throw reinterpret_cast<aError*>(r);
    return r;
  }

 private:
  XfnCallContext* ctx_;
};

const char* solver_message(int code) {
  switch (code) {
    case 1001: return keys::PDE_NEGATIVE_NUMBER_OF_PDAE;
    case 2001: return keys::PDE_NEGATIVE_NUMBER_OF_PAE;
    case 46005: return keys::PDE_REPEATEDLY_SINGULAR_PROBLEMS;
    default: return keys::PDE_UNKNOWN_ERROR;
  }
}

}  // namespace

}  // namespace odesolvers

using namespace odesolvers;

Anyval* pdesolve(XfnCallContext* ctx, Anyval* x0v, Anyval* x1v, Anyval* xpts, Anyval* t0v,
                 Anyval* t1v, Anyval* tpts, Anyval* npde, Anyval* npae, Anyval* second,
                 Anyval* rhs, Anyval* initial, Anyval* nextra_d, Anyval* nextra_a,
                 Anyval* points_d, Anyval* points_a, Anyval* extra_rhs, Anyval* extra_initial,
                 Anyval* kinds, Anyval* left_dirichlet, Anyval* right_dirichlet,
                 Anyval* left_neumann, Anyval* right_neumann) {
  return ode_entry(ctx, [&]() -> Anyval* {
    const double x0 = real_or_zero(x0v), x1 = real_or_zero(x1v);
    int grid_points = 0;
    if (!read_whole(xpts, grid_points)) throw keys::MUST_BE_INTEGER_ARG[3];
    const double t0 = real_or_zero(t0v), t1 = real_or_zero(t1v);
    int times = 0;
    if (!read_whole(tpts, times)) throw keys::MUST_BE_INTEGER_ARG[6];
    if (times < 2) throw keys::MUST_BE_GREATER_THAN_ONE_ARG[6];
    const int pdes = whole_or_zero(npde), paes = whole_or_zero(npae);

    PdeSolver solver;
    solver.set_second_derivatives(whole_or_zero(second) != 0);
    solver.set_x_start(x0);
    solver.set_region_count(1);
    solver.set_region_length(0, x1 - x0);
    solver.set_region_points(0, grid_points);
    // The time axis runs from t0 to t1.
    solver.set_start_time(t0);
    if (solver.set_end_time(t1) != 0) fail(ctx, keys::PDE_TIME_ORDER, 5);
    solver.set_output_step(std::fabs(t1 - t0) / (times - 1));
    const int equations = pdes + paes;
    if (solver.set_equation_count(equations) != 0) fail(ctx, keys::PDE_NEGATIVE_NUMBER_OF_PDAE);
    if (solver.set_algebraic_count(paes) != 0) fail(ctx, keys::PDE_NEGATIVE_NUMBER_OF_PAE);
    const int extra_d = whole_or_zero(nextra_d), extra_a = whole_or_zero(nextra_a);
    solver.set_extra_differential_count(extra_d);
    solver.set_extra_algebraic_count(extra_a);
    if (extra_d + extra_a > 0) {
      if (extra_d > 0) {
        const std::vector<double> at = real_matrix_of(points_d, -1, 1, true);
        for (size_t i = 0; i < at.size(); ++i)
          solver.attach_differential(static_cast<int>(i), whole_or_zero(at[i]));
      }
      const std::vector<double> at = real_matrix_of(points_a, -1, 1, true);
      for (size_t i = 0; i < at.size(); ++i) {
        // A negative point counts from the end (-1 is the last).
        int p = whole_or_zero(at[i]);
        if (p < 0) p += grid_points;
        solver.attach_algebraic(static_cast<int>(i), p);
      }
    }
    if (!is_kind(kinds, Mat) || reinterpret_cast<const sMatrix*>(kinds)->data.dims[1] != 2)
      throw keys::EXPECTED_N_BY_2_MATRIX;
    const auto* km = reinterpret_cast<const sMatrix*>(kinds);
    for (int i = 0; i < km->data.dims[0]; ++i)
      solver.set_boundary_kinds(0, i, whole_or_zero(real_element(km, i, 0)),
                                whole_or_zero(real_element(km, i, 1)));
    solver.set_scheme(3);

    collector::ValueRoot rhs_root(ctx->gc, rhs), initial_root(ctx->gc, initial),
        extra_root(ctx->gc, extra_rhs), ld_root(ctx->gc, left_dirichlet),
        rd_root(ctx->gc, right_dirichlet), ln_root(ctx->gc, left_neumann),
        rn_root(ctx->gc, right_neumann), extra_initial_root(ctx->gc, extra_initial);
    PdeCall call(ctx);
    std::vector<std::vector<double>> output(equations);
    double last_output = t0 - 1.0;
    int columns = 0;
    for (int pass = 0;; ++pass) {
      if (solver.advance() != 0) fail(ctx, solver_message(solver.last_error()));
      const int e = solver.equations();
      const int v = solver.extras();
      auto uxx = [&] { return solver.second_derivatives() ? call.column(solver.uxx(), e) : call.number(0); };
      switch (solver.phase()) {
        case PdeSolver::NOTHING:
        case PdeSolver::FINISHED: break;
        case PdeSolver::INITIAL_VALUES: {
          sAnyval* r = call.apply(initial_root, {call.number(solver.x())});
          solver.store_initial(real_matrix_of(r, e, 1, true).data());
          break;
        }
        case PdeSolver::INITIAL_EXTRA:
          solver.store_initial_extra(real_matrix_of(extra_initial_root.value(), v, 1, false).data());
          break;
        case PdeSolver::RHS: {
          sAnyval* r = call.apply(rhs_root, {call.number(solver.x()), call.number(solver.time()),
                                             call.column(solver.u(), e), call.column(solver.ux(), e),
                                             uxx(), call.column(solver.v(), v)});
          const std::vector<double> f = real_matrix_of(r, -1, 1, true);
          if (static_cast<int>(f.size()) < e) throw keys::PDE_REAL_MATRIX_EXPECTED;
          solver.store_f(f.data());
          break;
        }
        case PdeSolver::DIRICHLET:
        case PdeSolver::NEUMANN: {
          const bool dirichlet = solver.phase() == PdeSolver::DIRICHLET;
          const collector::ValueRoot& f = dirichlet ? (solver.at_left_end() ? ld_root : rd_root)
                                                    : (solver.at_left_end() ? ln_root : rn_root);
          sAnyval* r = call.apply(f, {call.number(solver.time()), call.column(solver.v(), v)});
          const std::vector<double> values = real_matrix_of(r, -1, 1, true);
          if (static_cast<int>(values.size()) < solver.boundary_count())
            throw keys::PDE_REAL_MATRIX_EXPECTED;
          if (dirichlet)
            solver.store_dirichlet(values.data());
          else
            solver.store_neumann(values.data());
          break;
        }
        case PdeSolver::EXTRA_RHS: {
          sAnyval* r = call.apply(extra_root, {call.number(solver.time()), call.column(solver.u(), e),
                                               call.column(solver.ux(), e), uxx(),
                                               call.column(solver.v(), v)});
          const std::vector<double> f = real_matrix_of(r, -1, 1, true);
          if (solver.extra_index() >= static_cast<int>(f.size())) throw keys::PDE_REAL_MATRIX_EXPECTED;
          solver.store_fv(f[solver.extra_index()]);
          break;
        }
        case PdeSolver::REPORT: {
          const double t = solver.report_time();
          if (std::fabs(t - last_output) < SAME_TIME) break;
          const int p = solver.points();
          for (int k = 0; k < equations; ++k) {
            check_doubles(static_cast<int64_t>(columns + 1) * p);
            for (int i = 0; i < p; ++i)
              output[k].push_back(solver.values()[static_cast<size_t>(i) * e + k]);
          }
          last_output = t;
          ++columns;
          break;
        }
        default: fail(ctx, keys::PDE_UNEXPECTED_CODE_FROM_SOLVER);
      }
      if (solver.phase() == PdeSolver::FINISHED) break;
      if (pass % 257 == 256) poll_interrupt(ctx);
    }
    // One matrix per equation: a row per grid point, a column per output time.
    const int rows = columns > 0 ? solver.points() : 1;
    const int cols = columns > 0 ? columns : 1;
    Cons* list = nullptr;
    for (int k = equations - 1; k >= 0; --k) {
      aMatrix* m = new_real_matrix(ctx, rows, cols);
      for (int c = 0; c < columns; ++c)
        for (int i = 0; i < rows; ++i)
          element(m->data.rvp, m->_anr, i, c) = output[k][static_cast<size_t>(c) * rows + i];
      list = Cons::mk(ctx->gc, value_of(m), list);
    }
    return value_of(aList::mk(ctx->gc, list, 0));
  });
}

Anyval* pdeinterp(XfnCallContext* ctx, Anyval* x0v, Anyval* x1v, Anyval* t0v, Anyval* t1v,
                  Anyval* mv, Anyval* xv, Anyval* tv) {
  return ode_entry(ctx, [&]() -> Anyval* {
    Anyval* scalars[6] = {x0v, x1v, t0v, t1v, xv, tv};
    const int argnos[6] = {1, 2, 3, 4, 6, 7};
    double s[6];
    for (int k = 0; k < 6; ++k) {
      check_number_kind(ctx, scalars[k], argnos[k]);
      s[k] = number_of(scalars[k]).rp;
    }
    if (!is_kind(mv, Mat)) fail(ctx, keys::MUST_BE_ARRAY, 5);
    const auto* m = reinterpret_cast<const sMatrix*>(mv);
    const int n = m->data.dims[0], cols = m->data.dims[1];
    // Interpolation needs a cell: two grid points and two times.
    if (n < 2 || cols < 2) fail(ctx, keys::ARRAY_SIZE_MISMATCH, 5);
    const double x0 = s[0], x1 = s[1], t0 = s[2], t1 = s[3], x = s[4], t = s[5];
    const double p = (x - x0) / ((x1 - x0) / (n - 1));
    const double q = (t - t0) / ((t1 - t0) / (cols - 1));
    auto cell = [](double r, int last) {
      const double c = std::trunc(r);
      if (!(c >= 0)) return 0;
      return c > last ? last : static_cast<int>(c);
    };
    const int i = cell(p, n - 2), j = cell(q, cols - 2);
    const double a = p - i, b = q - j;
    const double value = (1 - a) * (1 - b) * real_element(m, i, j) + a * (1 - b) * real_element(m, i + 1, j) +
                         (1 - a) * b * real_element(m, i, j + 1) + a * b * real_element(m, i + 1, j + 1);
    sComplex* z = make_number(ctx->gc, value, 0.0);
    return value_of(z);
  });
}
