// Range loops through the interpreting engine: targets prepared to the size their subscripts
// reach, the body run for every combination of range values, the candidate selection of
// "-BogusArraySelect" that ends a loop, and "-ExtendMatrix".
#include <cmath>
#include <functional>
#include <vector>

#include "cengxfn_fixture.h"
#include "entries.h"
#include "values/constants.h"

namespace cengxfn_test {
namespace {

class RangeLoops : public CengxfnTest {
 protected:
  void SetUp() override {
    CengxfnTest::SetUp();
    // (put target r [c] x): element (r, c) of the target's matrix becomes x; the target. (In
  // the value text, i and j read as imaginary units: the bodies name their indexes k, r, c.)
    engine().stand_in("put", [this](XfnCallContext*, InterpreterEngine::Args& args) -> Anyval* {
      Anyval* target = args[0];
      auto* m = as<sMatrix>(as<sPair>(target)->_first);
      const int i = static_cast<int>(real_of(args[1]) - engine().origin);
      const int j = args.size() == 4 ? static_cast<int>(real_of(args[2]) - engine().origin) : 0;
      m->data.rvp[i + static_cast<int64_t>(m->_anr) * j] = real_of(args.back());
      ++steps;
      return target;
    });
    // (whole x): the whole-range form's answer for the column x of range values, as `whole_form`
    // makes it.
    engine().stand_in("whole", [this](XfnCallContext*, InterpreterEngine::Args& args) -> Anyval* {
      ++whole_calls;
      return whole_form(ts::testing::column_of(as<sMatrix>(args[0]), 0));
    });
  }
  int steps = 0;
  int whole_calls = 0;
  std::function<Anyval*(const std::vector<double>&)> whole_form;
  Anyval* range(double a, double b, double c) {
    return value(aRange::mk(gc(), number(a), number(b), number(c)));
  }
  Anyval* list(std::initializer_list<Anyval*> items) { return ts::testing::list(gc(), items); }
  // The loop over one target subscripted by the ranges.
  Anyval* loop(Anyval* x, std::initializer_list<Anyval*> ranges, const char* body, double origin = 0,
               const char* whole = nullptr) {
    engine().origin = origin;
    Anyval* subscripts = list(ranges);
    Anyval* targets = list({list({x, subscripts})});
    return cengxfn::range_loop(ctx(), targets, list({}), list(ranges), run(body), number(origin),
                              whole != nullptr ? run(whole) : number(0));
  }
  // The matrix of the one target in a loop's result.
  static const sMatrix* filled(const sAnyval* result) {
    const sAnyval* target = as<sList>(result)->_list->_hd;
    return as<sMatrix>(as<sPair>(target)->_first);
  }
};

TEST_F(RangeLoops, FillsAVectorElementByElement) {
  for (double origin : {0.0, 1.0}) {
    SCOPED_TRACE(origin);
    Anyval* r = loop(number(0), {range(origin, origin + 1, origin + 9)},
                     "(-lambda (v w k) (-mkList (put v k (-mult k k))))", origin);
    ASSERT_TRUE(ts::testing::is_kind(r, List)) << show(r);
    const sMatrix* m = filled(r);
    ASSERT_EQ(m->data.dims[0], 10);
    ASSERT_EQ(m->data.dims[1], 1);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(ts::testing::real_at(m, k, 0), (k + origin) * (k + origin));
  }
  EXPECT_EQ(cengxfn::range_loop_state().index, -1);
}

// A whole-range form fills the column after the first two steps; the steps' own elements and
// the form's must agree to the bit for it to be used.
TEST_F(RangeLoops, AWholeRangeFormFillsTheColumnAfterTwoSteps) {
  const char* body = "(-lambda (v w k) (-mkList (put v k (-mult k k))))";
  whole_form = [&](const std::vector<double>& x) {
    std::vector<double> y;
    for (double e : x) y.push_back(e * e);
    return value(ts::testing::make_column(gc(), y));
  };
  for (double origin : {0.0, 1.0}) {
    SCOPED_TRACE(origin);
    steps = whole_calls = 0;
    Anyval* r = loop(number(0), {range(origin + 1, origin + 2, origin + 999)}, body, origin,
                     "(-lambda (k) (whole k))");
    ASSERT_TRUE(ts::testing::is_kind(r, List)) << show(r);
    const sMatrix* m = filled(r);
    ASSERT_EQ(m->data.dims[0], 1000);
    EXPECT_EQ(ts::testing::real_at(m, 0, 0), 0.0);
    for (int k = 1; k < 1000; ++k) ASSERT_EQ(ts::testing::real_at(m, k, 0), (k + origin) * (k + origin)) << k;
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(whole_calls, 1);
  }
  EXPECT_EQ(cengxfn::range_loop_state().index, -1);
}

// Whatever the form answers that is not a real column of finite values agreeing with the steps,
// or a range that is not one of whole indexes, leaves every element to the steps.
TEST_F(RangeLoops, TheStepsRunWhereTheWholeRangeFormCannotStandForThem) {
  const char* body = "(-lambda (v w k) (-mkList (put v k (-mult k k))))";
  auto squares = [](const std::vector<double>& x, double last) {
    std::vector<double> y;
    for (double e : x) y.push_back(e * e);
    y.back() = last;
    return y;
  };
  struct Case {
    const char* name;
    std::function<Anyval*(const std::vector<double>&)> form;
    double step;
  };
  const Case cases[] = {
      {"a different element", [&](const std::vector<double>& x) {
         std::vector<double> y = squares(x, 0);
         y[1] += 1e-12;
         return value(ts::testing::make_column(gc(), y));
       }, 1},
      {"an element that is not finite",
       [&](const std::vector<double>& x) { return value(ts::testing::make_column(gc(), squares(x, NAN))); }, 1},
      {"an error", [&](const std::vector<double>&) { return value(aError::mk(gc(), "stop", 0, 0, nullptr, nullptr)); }, 1},
      {"a number", [&](const std::vector<double>&) { return number(4); }, 1},
      {"a shorter column", [&](const std::vector<double>&) { return value(ts::testing::make_column(gc(), {0, 1})); }, 1},
      {"indexes that are not whole", [&](const std::vector<double>& x) {
         return value(ts::testing::make_column(gc(), squares(x, x.back() * x.back())));
       }, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    steps = whole_calls = 0;
    whole_form = c.form;
    Anyval* r = loop(number(0), {range(0, c.step, 9)}, body, 0, "(-lambda (k) (whole k))");
    ASSERT_TRUE(ts::testing::is_kind(r, List)) << show(r);
    const int n = static_cast<int>(9 / c.step) + 1;
    EXPECT_EQ(steps, n);
    EXPECT_LE(whole_calls, 1);
    std::vector<double> expected(10, 0.0);  // what the steps write, in their order
    for (int k = 0; k < n; ++k) expected[static_cast<size_t>(k * c.step)] = k * c.step * k * c.step;
    EXPECT_EQ(ts::testing::column_of(filled(r), 0), expected);
  }
}

TEST_F(RangeLoops, NestedRangesFillAMatrix) {
  Anyval* r = loop(number(0), {range(0, 1, 2), range(0, 1, 1)},
                   "(-lambda (v w r c) (-mkList (put v r c (-plus (-mult 10 r) c))))");
  ASSERT_TRUE(ts::testing::is_kind(r, List)) << show(r);
  const sMatrix* m = filled(r);
  ASSERT_EQ(m->data.dims[0], 3);
  ASSERT_EQ(m->data.dims[1], 2);
  EXPECT_EQ(ts::testing::real_at(m, 2, 1), 21.0);
  EXPECT_EQ(ts::testing::real_at(m, 1, 0), 10.0);
}

TEST_F(RangeLoops, AMatrixTargetKeepsItsUnitAndIsGrownOnACopy) {
  UnitPowers p{};
  p.dims[0] = 1;
  Anyval* unit = value(aUnit::mk(gc(), p));
  Anyval* small = value(ts::testing::make_column(gc(), {7, 8}));
  Anyval* target = value(aUnitedValue::mk(gc(), unit, small));
  Anyval* r = loop(target, {range(0, 1, 3)}, "(-lambda (v w k) (-mkList (put v k k)))");
  ASSERT_TRUE(ts::testing::is_kind(r, List)) << show(r);
  EXPECT_EQ(as<sPair>(as<sList>(r)->_list->_hd)->_second, unit);
  EXPECT_EQ(filled(r)->data.dims[0], 4);
  EXPECT_EQ(ts::testing::real_at(filled(r), 3, 0), 3.0);
  EXPECT_EQ(ts::testing::column_of(as<sMatrix>(small), 0), (std::vector<double>{7, 8}));
  EXPECT_NE(as<sMatrix>(small)->_flags & MATRIX_SHARED, 0);
}

TEST_F(RangeLoops, ARangeWhoseNextEqualsItsStartRunsOnce) {
  Anyval* r = loop(number(0), {range(2, 2, 5)}, "(-lambda (v w k) (-mkList (put v k 1)))");
  ASSERT_TRUE(ts::testing::is_kind(r, List)) << show(r);
  EXPECT_EQ(ts::testing::real_at(filled(r), 2, 0), 1.0);
  EXPECT_EQ(engine().evaluations > 0, true);
}

TEST_F(RangeLoops, SelectionPastTheCandidatesEndsTheLoopWithTheLastStep) {
  Anyval* r = loop(number(0), {range(0, 1, 9)},
                   "(-lambda (v w k) (-mkList (put v k (-BogusArraySelect 10 20 30))))");
  ASSERT_TRUE(ts::testing::is_kind(r, List)) << show(r);
  const sMatrix* m = filled(r);
  EXPECT_EQ(ts::testing::column_of(m, 0), (std::vector<double>{10, 20, 30, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(cengxfn::range_loop_state().index, -1);
}

TEST_F(RangeLoops, BogusArraySelectPicksTheCurrentStep) {
  cengxfn::range_loop_state().index = 2;
  Anyval* values[] = {number(1), number(2), number(3)};
  EXPECT_EQ(BogusArraySelect(ctx(), 3, values), values[2]);
  cengxfn::range_loop_state().index = 3;
  EXPECT_THROW(BogusArraySelect(ctx(), 3, values), Anyval*);
  EXPECT_TRUE(cengxfn::range_loop_state().finished);
}

TEST_F(RangeLoops, RefusedLoops) {
  const char* body = "(-lambda (v w k) (-mkList v))";
  struct Case {
    Anyval* targets;
    Anyval* origin;
    const char* key;
  };
  Anyval* r09 = range(0, 1, 9);
  const Case cases[] = {
      {number(1), number(0), "badRangeLoop"},
      {list({list({number(0), list({r09})})}), number(0, 1), "illegal ORIGIN"},
      {list({list({number(0), list({r09})})}), text("0"), "illegal ORIGIN"},
      {list({number(0)}), number(0), "range_loop error"},
      {list({list({number(0), list({r09, r09, r09})})}), number(0), "range_loop error"},
      {list({list({number(0), list({number(16000000)})})}), number(0), "index out of bounds"},
  };
  for (const Case& c : cases) {
    Anyval* r = cengxfn::range_loop(ctx(), c.targets, list({}), list({r09}), run(body), c.origin, number(0));
    EXPECT_EQ(key_of(r), c.key) << show(c.targets);
  }
  Anyval* targets = list({list({number(0), list({r09})})});
  EXPECT_EQ(key_of(cengxfn::range_loop(ctx(), targets, list({}), number(1), run(body), number(0), number(0))),
            "badRangeLoop");
  EXPECT_EQ(key_of(loop(number(0), {r09}, "(-lambda (v w k) (-mkList v v))")), "range_loop error");
  engine().stand_in("fail_step", [](XfnCallContext* c, InterpreterEngine::Args&) -> Anyval* {
    return value(aError::mk(c->gc, "stop", 0, 0, nullptr, nullptr));
  });
  EXPECT_EQ(key_of(loop(number(0), {r09}, "(-lambda (v w k) (fail_step))")), "stop");
}

TEST_F(RangeLoops, FixedInputsStandInForNonMatrixTargets) {
  // The body sees (targets, inputs, range values): inputs are the targets' own values unless
  // they are matrices.
  Anyval* seen = nullptr;
  engine().stand_in("spy_input", [&seen](XfnCallContext*, InterpreterEngine::Args& args) -> Anyval* {
    seen = args[0];
    return args[1];
  });
  Anyval* r = loop(text("s"), {range(0, 1, 1)}, "(-lambda (v w k) (-mkList (spy_input w v)))");
  ASSERT_TRUE(ts::testing::is_kind(r, List)) << show(r);
  EXPECT_STREQ(as<sString>(seen)->data.val, "s");
}

TEST_F(RangeLoops, ExtendMatrixGrowsToTheIndex) {
  Anyval* m = value(ts::testing::make_column(gc(), {1, 2}));
  Anyval* args[] = {m, number(4.7)};
  EXPECT_EQ(cengxfn::extend_matrix(ctx(), 2, args), m);
  EXPECT_EQ(as<sMatrix>(m)->data.dims[0], 5);
  EXPECT_EQ(ts::testing::real_at(as<sMatrix>(m), 1, 0), 2.0);
  Anyval* inside[] = {m, number(1)};
  EXPECT_EQ(cengxfn::extend_matrix(ctx(), 2, inside), m);
  EXPECT_EQ(as<sMatrix>(m)->data.dims[0], 5);
  Anyval* huge[] = {m, number(1e12)};
  Anyval* e = cengxfn::extend_matrix(ctx(), 2, huge);
  EXPECT_EQ(key_of(e), "Couldn't allocate space for matrix");
  EXPECT_EQ(argno_of(e), 1);
}

}  // namespace
}  // namespace cengxfn_test
