// Differential-equation solve blocks: grouping of the conditions, the initial-value and the
// boundary-value road through the real solvers of the differential-equation pack (called by
// name through the engine), and the interpolating function of the solution table. The fits
// "cspline" and "interp" answer through a natural cubic spline of the test until the
// statistics pack offers them.
#include <cmath>
#include <numbers>
#include <vector>

#include "cengxfn_fixture.h"
#include "entries.h"
#include "ode_conditions.h"
#include "values/embedded.h"

namespace cengxfn_test {
namespace {

using Vector = std::vector<double>;

Vector column(const sAnyval* m) { return ts::testing::column_of(as<sMatrix>(m), 0); }

// Second derivatives of the natural cubic spline through (x, y).
Vector spline_moments(const Vector& x, const Vector& y) {
  const size_t n = x.size();
  Vector m(n, 0.0), c(n, 0.0), d(n, 0.0);
  for (size_t i = 1; i + 1 < n; ++i) {
    const double h0 = x[i] - x[i - 1], h1 = x[i + 1] - x[i];
    const double rhs = 6 * ((y[i + 1] - y[i]) / h1 - (y[i] - y[i - 1]) / h0);
    const double diag = 2 * (h0 + h1) - h0 * c[i - 1];
    c[i] = h1 / diag;
    d[i] = (rhs - h0 * d[i - 1]) / diag;
  }
  for (size_t i = n - 1; i-- > 1;) m[i] = d[i] - c[i] * m[i + 1];
  return m;
}

double spline_at(const Vector& x, const Vector& y, const Vector& m, double t) {
  size_t i = 0;
  while (i + 2 < x.size() && t > x[i + 1]) ++i;
  const double h = x[i + 1] - x[i], a = (x[i + 1] - t) / h, b = (t - x[i]) / h;
  return a * y[i] + b * y[i + 1] + ((a * a * a - a) * m[i] + (b * b * b - b) * m[i + 1]) * h * h / 6;
}

class OdeBlocks : public CengxfnTest {
 protected:
  void SetUp() override {
    CengxfnTest::SetUp();
    engine().stand_in("cspline", [](XfnCallContext* c, InterpreterEngine::Args& args) -> Anyval* {
      const Vector m = spline_moments(column(args[0]), column(args[1]));
      return value(ts::testing::make_column(c->gc, m));
    });
    engine().stand_in("interp", [](XfnCallContext* c, InterpreterEngine::Args& args) -> Anyval* {
      if (ts::testing::is_kind(args[3], Err)) return args[3];
      return ts::testing::num(c->gc, spline_at(column(args[1]), column(args[2]), column(args[0]),
                                               ts::testing::number_of(args[3]).rp));
    });
  }
  // The value of the interpolating function at t.
  sAnyval* at(Anyval* f, Anyval* t) {
    sAnyval* out = nullptr;
    engine().EvalLambda1(as<sLambda>(f), t, &out);
    return out;
  }
  Anyval* solve(const char* conditions, double end, Anyval* count, const char* d, int method) {
    return cengxfn::de_solve(ctx(), read(conditions), number(end), count, run(d), number(method));
  }
};

TEST_F(OdeBlocks, ConditionsGroupByPointAndOrder) {
  const cengxfn::OdeGroups groups = cengxfn::group_conditions(read("((1 0 0) (0 2 5) (0 0 1) (1 0 7))"));
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(real_of(groups[0].point), 0.0);
  ASSERT_EQ(groups[0].pairs.size(), 3u);
  EXPECT_EQ(real_of(groups[0].pairs[0].value), 1.0);
  EXPECT_EQ(real_of(groups[0].pairs[1].value), 7.0);  // the repeated order: the newer first
  EXPECT_EQ(real_of(groups[0].pairs[2].value), 0.0);
  EXPECT_EQ(real_of(groups[1].point), 2.0);

  const cengxfn::OdeGroups one = cengxfn::group_conditions(read("((1 0 0) (0 0 1))"));
  const auto y0 = cengxfn::initial_values(one[0]);
  ASSERT_EQ(y0.size(), 2u);
  EXPECT_EQ(real_of(y0[0]), 1.0);
  EXPECT_EQ(real_of(y0[1]), 0.0);

  const cengxfn::OdeGroups gap = cengxfn::group_conditions(read("((0 0 1) (2 0 5))"));
  EXPECT_THROW(cengxfn::initial_values(gap[0]), const char*);
  EXPECT_THROW(cengxfn::group_conditions(read("((0 0))")), const char*);
  EXPECT_THROW(cengxfn::group_conditions(read("((0 a 1))")), const char*);
}

TEST_F(OdeBlocks, MalformedBlocksAreRefused) {
  const char* d = "(-lambda (x y) y)";
  struct Case {
    const char* conditions;
    const char* key;
  };
  for (const Case& c : {Case{"((0 0 1) (0 1 1) (0 2 1))", "ODETooManyPoints"},
                        Case{"()", "ODENoPoints"},
                        Case{"((0 0 1) x)", "ODEBadBlock"},
                        Case{"((0 0 1) (2 0 5))", "ODEInconsistentInitCond"}}) {
    Anyval* r = solve(c.conditions, 1, number(10), d, 0);
    EXPECT_EQ(key_of(r), c.key) << c.conditions;
    EXPECT_EQ(argno_of(r), 0);
  }
  EXPECT_EQ(key_of(solve("((0 0 1))", 1, number(10), d, 7)), "ODEBadBlock");
  EXPECT_EQ(engine().compilations, 0);
}

TEST_F(OdeBlocks, ExponentialDecayThroughEachSolver) {
  engine().tol = 1e-10;
  const char* decay = "(-lambda (x y) (-mult -1 y))";
  for (int method : {0, 1, 2}) {
    SCOPED_TRACE(method);
    Anyval* table = solve("((0 0 1))", 1, number(20), decay, method);
    ASSERT_TRUE(ts::testing::is_kind(table, Mat)) << show(table);
    EXPECT_EQ(as<sMatrix>(table)->data.dims[0], 21);
    Anyval* y = cengxfn::de_interp(ctx(), table, number(0));
    ASSERT_TRUE(ts::testing::is_kind(y, Lam)) << show(y);
    EXPECT_NEAR(real_of(at(y, number(1))), std::exp(-1.0), 1e-6);
    EXPECT_NEAR(real_of(at(y, number(0.555))), std::exp(-0.555), 1e-6);
    EXPECT_EQ(key_of(at(y, number(1.01))), "ODECannotExtrapolate");
    EXPECT_EQ(key_of(at(y, number(-0.5))), "ODECannotExtrapolate");
  }
  EXPECT_NE(engine().compiled_sources[0].find("rkfixed"), std::string::npos)
      << engine().compiled_sources[0];
}

TEST_F(OdeBlocks, TheSolveBlockRequestAsTheFrontEndWritesIt) {
  // y' = -y, y(0) = 1 on [0, 1]: the nested call of the two operators, compiled and run.
  Anyval* y = run(
      "(-de_interp (-de_solve (-COMPILE_LITERAL ((0 0 1))) 1 20 (-lambda (x y) (-mult -1 y)) 0) 0)");
  ASSERT_TRUE(ts::testing::is_kind(y, Lam)) << show(y);
  EXPECT_NEAR(real_of(at(y, number(1))), std::exp(-1.0), 1e-6);
  EXPECT_NEAR(real_of(at(y, number(0.333))), std::exp(-0.333), 1e-6);
}

TEST_F(OdeBlocks, PointCountFromTheIntervalWhenNotGiven) {
  const char* decay = "(-lambda (x y) (-mult -1 y))";
  for (Anyval* count : {number(0), number(2.5), text("n")}) {
    Anyval* table = solve("((0 0 1))", 2, count, decay, 0);
    ASSERT_TRUE(ts::testing::is_kind(table, Mat)) << show(table);
    EXPECT_EQ(as<sMatrix>(table)->data.dims[0], 21);  // trunc(10 |2 - 0|) steps
  }
}

TEST_F(OdeBlocks, BoundaryValuesBySbvalShooting) {
  // y'' = -y, y(0) = 0, y(pi/2) = 1: y = sin x, whose missing y'(0) is 1. The shooting
  // evaluates D very often: it is a native lambda here.
  engine().stand_in("oscillator", [](XfnCallContext* c, InterpreterEngine::Args& args) -> Anyval* {
    const Vector y = column(args[1]);
    return value(ts::testing::make_column(c->gc, {y[1], -y[0]}));
  });
  Anyval* table = cengxfn::de_solve(ctx(), read("((0 0 0) (0 1.5707963267948966 1))"),
                                    number(std::numbers::pi / 2), number(40),
                                    engine().native_lambda("oscillator", 2), number(0));
  ASSERT_TRUE(ts::testing::is_kind(table, Mat)) << show(table);
  const sMatrix* m = as<sMatrix>(table);
  EXPECT_NEAR(ts::testing::real_at(m, 0, 2), 1.0, 1e-6);  // y'(0) found by shooting
  EXPECT_NEAR(ts::testing::real_at(m, 40, 1), 1.0, 1e-6);
  EXPECT_NEAR(ts::testing::real_at(m, 20, 1), std::sin(std::numbers::pi / 4), 1e-6);
  ASSERT_FALSE(engine().compiled_sources.empty());
  EXPECT_EQ(engine().compiled_sources[0].rfind("(sbval ", 0), 0u) << engine().compiled_sources[0];
}

TEST_F(OdeBlocks, DownwardTablesInterpolateOverTheReversedColumns) {
  Anyval* table = value(ts::testing::make_matrix(gc(), 4, 2, {3, 9, 2, 4, 1, 1, 0, 0}));
  Anyval* f = cengxfn::de_interp(ctx(), table, number(0));
  ASSERT_TRUE(ts::testing::is_kind(f, Lam)) << show(f);
  EXPECT_EQ(real_of(at(f, number(2))), 4.0);
  EXPECT_EQ(real_of(at(f, number(3))), 9.0);
  EXPECT_EQ(key_of(at(f, number(3.1))), "ODECannotExtrapolate");
}

TEST_F(OdeBlocks, TablesThatCannotBeInterpolated) {
  Anyval* narrow = value(ts::testing::make_column(gc(), {0, 1}));
  EXPECT_EQ(key_of(cengxfn::de_interp(ctx(), narrow, number(0))), "ODEMatWrongSize");
  aMatrix* texts = ts::testing::make_matrix(gc(), 2, 2, {0, 0, 1, 1});
  texts->data.rvp[0] = make_embedded(reinterpret_cast<sAnyval*>(aString::mk(gc(), "a")));
  texts->_flags |= MATRIX_HAS_EMBEDDED;
  EXPECT_EQ(key_of(cengxfn::de_interp(ctx(), value(texts), number(0))), "ODECouldNotInterpolate");
  Anyval* table = value(ts::testing::make_matrix(gc(), 2, 2, {0, 0, 1, 1}));
  engine().stand_in("cspline", [](XfnCallContext* c, InterpreterEngine::Args&) -> Anyval* {
    return ts::testing::num(c->gc, 0);
  });
  EXPECT_EQ(key_of(cengxfn::de_interp(ctx(), table, number(0))), "ODECouldNotInterpolate");
  EXPECT_EQ(key_of(cengxfn::de_interp(ctx(), table, number(9))), "ODEBadBlock");
}

}  // namespace
}  // namespace cengxfn_test
