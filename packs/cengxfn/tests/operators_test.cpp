// Arithmetic entries that refuse functions, the matrix-power shortcut, AND, chained
// comparisons and the conditional value.
#include <cmath>
#include <vector>

#include "cengxfn/operators.h"
#include "cengxfn_fixture.h"
#include "entries.h"
#include "values/constants.h"

namespace cengxfn_test {
namespace {

using Operators = CengxfnTest;

TEST_F(Operators, AndOfNumbers) {
  struct Case {
    double ar, ai, br, bi;
    double result;  // NaN: "invalid arguments"
  };
  const double invalid = std::nan("");
  const Case cases[] = {
      {1, 0, 1, 0, 1},       {2, 0, 1, 0, 0},       {0, 0, 1, 0, 0},         {0, 1, 0, 1, 1},
      {0, 1, 0, 2, 0},       {1, 0, 0, 1, invalid}, {1, 1, 1, 0, invalid},   {1, 0, 1, -1, invalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ar << "+" << c.ai << "i and " << c.br << "+" << c.bi << "i");
    Anyval* r = AND(ctx(), number(c.ar, c.ai), number(c.br, c.bi));
    if (std::isnan(c.result)) {
      EXPECT_EQ(key_of(r), "invalid arguments");
    } else {
      EXPECT_EQ(real_of(r), c.result);
    }
  }
}

TEST_F(Operators, AndOfArraysHasTheOperandRulesOfAddition) {
  Anyval* v = value(ts::testing::make_column(gc(), {1, 0, 1}));
  Anyval* r = AND(ctx(), number(1), v);
  ASSERT_TRUE(ts::testing::is_kind(r, Mat));
  EXPECT_EQ(ts::testing::column_of(as<sMatrix>(r), 0), (std::vector<double>{1, 0, 1}));
  Anyval* mismatch = AND(ctx(), v, value(ts::testing::make_matrix(gc(), 1, 2, {1, 1})));
  EXPECT_EQ(key_of(mismatch), "array size mismatch");
  Anyval* refused = AND(ctx(), text("a"), number(1));
  EXPECT_EQ(key_of(refused), "XfnMustBeScalarOrArray");
  EXPECT_EQ(argno_of(refused), 1);
}

// (-EvalBoolSequence (ops...) v1 ... vk): the operator list names the last pair first.
Anyval* chain(XfnCallContext* ctx, const char* ops, std::initializer_list<Anyval*> values) {
  ts::gc_vector<Anyval*> args{parseAnyval(ctx->gc, ops)};
  args.insert(args.end(), values.begin(), values.end());
  return cengxfn::eval_bool_sequence(ctx, static_cast<int32_t>(args.size()), args.data());
}

TEST_F(Operators, ChainedComparisons) {
  struct Case {
    const char* ops;
    double a, b, c;
    double result;
  };
  // a op2 b op1 c
  const Case cases[] = {
      {"(-LTEQ -lthan)", 1, 2, 2, 1},    {"(-LTEQ -lthan)", 1, 3, 2, 0},
      {"(-lthan -lthan)", 1, 2, 3, 1},   {"(-gthan -GTEQ)", 3, 3, 2, 1},
      {"(-EQUALS -NOTEQUALS)", 1, 2, 2, 1}, {"(-EQUALS -EQUALS)", 2, 2, 3, 0},
      {"(-lthan unknown)", 1, 2, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ops);
    EXPECT_EQ(real_of(chain(ctx(), c.ops, {number(c.a), number(c.b), number(c.c)})), c.result);
  }
  EXPECT_EQ(real_of(chain(ctx(), "(-lthan 5)", {number(1), number(2), number(3)})), 0.0);
  Anyval* too_few[] = {read("(-lthan)"), number(1)};
  EXPECT_EQ(real_of(cengxfn::eval_bool_sequence(ctx(), 2, too_few)), 0.0);
  Anyval* not_list[] = {number(1), number(1), number(2)};
  EXPECT_EQ(real_of(cengxfn::eval_bool_sequence(ctx(), 3, not_list)), 0.0);
}

TEST_F(Operators, ChainedComparisonsStopAtTheFirstFalseOrError) {
  // "a" < 3 fails first (the last pair is compared first): its error is the answer.
  Anyval* e = chain(ctx(), "(-lthan -lthan)", {number(5), text("a"), number(3)});
  EXPECT_TRUE(ts::testing::is_kind(e, Err));
  // Vectors: the chain goes on while some element is true.
  Anyval* v = value(ts::testing::make_column(gc(), {1, 5}));
  Anyval* r = chain(ctx(), "(-lthan -lthan)", {number(0), v, number(3)});
  ASSERT_TRUE(ts::testing::is_kind(r, Mat));
  EXPECT_EQ(ts::testing::column_of(as<sMatrix>(r), 0), (std::vector<double>{1, 0}));
  Anyval* none = chain(ctx(), "(-lthan -lthan)", {number(0), v, number(0)});
  ASSERT_TRUE(ts::testing::is_kind(none, Mat));
  EXPECT_EQ(ts::testing::column_of(as<sMatrix>(none), 0), (std::vector<double>{0, 0}));
}

TEST_F(Operators, FunctionOperandsAreRefused) {
  Anyval* f = run("(-lambda (x) x)");
  Anyval* m = cengxfn::mult_entry(ctx(), f, number(2));
  EXPECT_EQ(key_of(m), "illegal context");
  EXPECT_EQ(argno_of(m), 0);
  EXPECT_EQ(key_of(cengxfn::opholder_mult_entry(ctx(), number(2), f)), "illegal context");
  // One function operand of a sum is the addition's to report, with its position.
  Anyval* p = cengxfn::plus_entry(ctx(), f, number(2));
  EXPECT_EQ(key_of(p), "illegal context");
  EXPECT_EQ(argno_of(p), 1);
  Anyval* both = cengxfn::sub_entry(ctx(), f, f);
  EXPECT_EQ(key_of(both), "illegal context");
  EXPECT_EQ(argno_of(both), 0);
  // A built-in counts as a function once wrapped.
  Anyval* sin = run("sin");
  ASSERT_TRUE(ts::testing::is_kind(sin, Fun));
  EXPECT_EQ(key_of(cengxfn::mult_entry(ctx(), number(2), sin)), "illegal context");
  EXPECT_EQ(real_of(cengxfn::plus_entry(ctx(), number(2), number(3))), 5.0);
  EXPECT_EQ(real_of(cengxfn::mult_entry(ctx(), number(2), number(3))), 6.0);
  EXPECT_EQ(key_of(cengxfn::power_entry(ctx(), f, number(2))), "illegal context");
  EXPECT_EQ(real_of(cengxfn::power_entry(ctx(), number(2), number(3))), 8.0);
}

TEST_F(Operators, MatrixPowerShortcut) {
  Anyval* m = value(ts::testing::real_matrix(gc(), {{1, 1}, {0, 1}}));
  Anyval* cube = cengxfn::better_power_entry(ctx(), m, number(3));
  ASSERT_TRUE(ts::testing::is_kind(cube, Mat));
  EXPECT_EQ(ts::testing::real_at(as<sMatrix>(cube), 0, 1), 3.0);
  for (Anyval* e : {number(2.95), number(2, 1), number(16000001)}) {
    Anyval* r = cengxfn::better_power_entry(ctx(), m, e);
    EXPECT_EQ(key_of(r), "must be integer");
    EXPECT_EQ(argno_of(r), 2);
  }
  // Not square: the power entry's own rules.
  Anyval* wide = value(ts::testing::real_matrix(gc(), {{1, 2, 3}, {4, 5, 6}}));
  Anyval* r = cengxfn::better_power_entry(ctx(), wide, number(2));
  EXPECT_TRUE(ts::testing::is_kind(r, Err));
  EXPECT_EQ(real_of(cengxfn::better_power_entry(ctx(), number(3), number(2))), 9.0);
}

TEST_F(Operators, ConditionalValue) {
  Anyval* a = text("a");
  Anyval* b = text("b");
  EXPECT_EQ(cengxfn::ts_if(ctx(), number(1), a, b), a);
  EXPECT_EQ(cengxfn::ts_if(ctx(), number(0, 1), a, b), a);
  EXPECT_EQ(cengxfn::ts_if(ctx(), number(0), a, b), b);
  Anyval* united = value(aUnitedValue::mk(gc(), value(sUnitZero), number(0)));
  EXPECT_EQ(cengxfn::ts_if(ctx(), united, a, b), b);
  Anyval* e = cengxfn::ts_if(ctx(), text("x"), a, b);
  EXPECT_EQ(key_of(e), "must be scalar");
  EXPECT_EQ(argno_of(e), 1);
}

}  // namespace
}  // namespace cengxfn_test
