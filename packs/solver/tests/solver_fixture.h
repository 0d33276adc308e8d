// Solve blocks for the solver pack's tests: the real collector, an engine whose lambdas are
// C++ functions, and a builder of the 15 arguments of "-Solve".
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontline_solver.h"
#include "gcext/gc_containers.h"
#include "solver/solver_entries.h"
#include "platform/registry.h"
#include "testsupport/lambda_engine.h"
#include "testsupport/scoped_home.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_makers.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/solve_state.h"

namespace solver_test {

using ts::testing::list;
using ts::testing::num;
using ts::testing::str;
using Body = ts::testing::LambdaEngine::Body;
using Args = std::span<Anyval* const>;

inline double re(const sAnyval* v) { return ts::testing::number_of(v).rp; }
inline double im(const sAnyval* v) { return ts::testing::number_of(v).ip; }

inline std::string error_key(const sAnyval* v) {
  if (v == nullptr || v->type != Err) return "(not an error)";
  return as<sError>(v)->description->data.val;
}

// Option words.
inline uint32_t fixed_method(int method) { return (1u << 12) | static_cast<uint32_t>(method); }
inline constexpr uint32_t kAutomatic = 0;

// One solve block. Guesses are numbers (or values made by `guess_values`).
struct BlockSpec {
  std::vector<double> guesses;
  std::vector<Body> constraints;
  std::string relations;  // one of E, L, G per constraint
  Body objective;         // empty: "no objective"
  bool minerr = false;
  bool maximize = false;
  const char* types = nullptr;
  int form = 1;
  uint32_t options = kAutomatic;
  double tol = 1e-3, ctol = 1e-3;
  Body guess_values;  // overrides `guesses` when set (a function of no arguments)
};

class SolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::feclearexcept(FE_ALL_EXCEPT);
    solve_state_reset();
    reset_solver_report_limit();
    fm_reset_limits();
    ASSERT_NE(gc, nullptr);
  }
  void TearDown() override {
    std::free(state.report);
    state.report = nullptr;
    solve_state_reset();
    fm_reset_limits();
  }

  // The 15 arguments of a block; the state record and the definition cell are the fixture's.
  ts::gc_vector<Anyval*> arguments(const BlockSpec& b) {
    const int handle = solve_state_register(&state);
    state.options = b.options;
    ts::gc_vector<Anyval*> a;
    a.push_back(num(gc, handle));
    a.push_back(num(gc, b.tol));
    a.push_back(num(gc, b.ctol));
    a.push_back(num(gc, b.minerr ? 1 : 0));
    a.push_back(b.objective ? reinterpret_cast<Anyval*>(engine.lambda(static_cast<int>(b.guesses.size()), b.objective))
                            : str(gc, "no objective"));
    Cons* constraints = nullptr;
    Cons* relations = nullptr;
    for (size_t i = b.constraints.size(); i-- > 0;) {
      constraints = Cons::mk(gc, reinterpret_cast<Anyval*>(engine.lambda(2, b.constraints[i])), constraints);
      const char kind[2] = {b.relations[i], '\0'};
      relations = Cons::mk(gc, str(gc, kind), relations);
    }
    a.push_back(reinterpret_cast<Anyval*>(aList::mk(gc, constraints, 0)));
    a.push_back(reinterpret_cast<Anyval*>(aList::mk(gc, relations, 0)));
    a.push_back(num(gc, static_cast<double>(b.guesses.size())));
    std::vector<double> g = b.guesses;
    Body guess = b.guess_values ? b.guess_values : Body([g](ItsAllocator* gc, Args) {
      Cons* cells = nullptr;
      for (size_t i = g.size(); i-- > 0;) cells = Cons::mk(gc, num(gc, g[i]), cells);
      return reinterpret_cast<Anyval*>(aList::mk(gc, cells, 0));
    });
    a.push_back(reinterpret_cast<Anyval*>(engine.lambda(0, guess)));
    // The answer lambda gives its arguments back as a list.
    Body answer = [](ItsAllocator* gc, Args args) {
      Cons* cells = nullptr;
      for (size_t i = args.size(); i-- > 0;) cells = Cons::mk(gc, args[i], cells);
      return reinterpret_cast<Anyval*>(aList::mk(gc, cells, 0));
    };
    a.push_back(list(gc, {reinterpret_cast<Anyval*>(engine.lambda(2, answer))}));
    a.push_back(reinterpret_cast<Anyval*>(definition));
    a.push_back(num(gc, b.maximize ? 1 : 0));
    a.push_back(num(gc, 0));
    a.push_back(b.types ? str(gc, b.types) : num(gc, 0));
    const int form = b.form;
    a.push_back(reinterpret_cast<Anyval*>(engine.lambda(0, [form](ItsAllocator* gc, Args) { return num(gc, form); })));
    return a;
  }

  Anyval* solve(const BlockSpec& b) {
    ts::gc_vector<Anyval*> a = arguments(b);
    return Solve(&ctx, static_cast<int32_t>(a.size()), a.data());
  }

  // The unknowns of an answer [answer; ERR] (form 1) or of a plain answer.
  std::vector<double> unknowns(const Anyval* answer, double* err = nullptr) {
    const sAnyval* v = answer;
    if (v && v->type == Mat && as<sMatrix>(v)->data.dims[0] == 2 &&
        (as<sMatrix>(v)->_flags & MATRIX_HAS_EMBEDDED) && embedded_value(as<sMatrix>(v)->data.rvp[0])) {
      if (err) *err = as<sMatrix>(v)->data.rvp[1];
      v = embedded_value(as<sMatrix>(v)->data.rvp[0]);
    }
    std::vector<double> x;
    if (v && v->type == Num) x.push_back(re(v));
    if (v && v->type == Mat)
      for (int i = 0; i < as<sMatrix>(v)->data.dims[0]; ++i) x.push_back(as<sMatrix>(v)->data.rvp[i]);
    return x;
  }

  int method() const { return static_cast<int>(solve_method_of(state.options)); }
  std::string report() const { return state.report ? state.report : ""; }

  ItsAllocator* gc = ts::testing::test_collector();
  ts::testing::LambdaEngine engine{gc};
  XfnCallContext ctx{gc, &engine};
  SolveState state{0, nullptr};
  // The definition cell that receives ERR's square; kept alive by the traced vector (the
  // fixture itself lives in memory the collector does not scan).
  ts::gc_vector<void*> keep{Global::mk(gc)};
  sGlobal* global = static_cast<sGlobal*>(keep[0]);
  GlobalList* definition = keep_cell(GlobalList::mk(gc, nullptr, static_cast<Global*>(global), nullptr));
  GlobalList* keep_cell(GlobalList* c) {
    keep.push_back(c);
    return c;
  }
};

// Scalar arguments of a constraint or objective.
inline double arg(Args a, size_t i) { return re(a[i]); }

}  // namespace solver_test
