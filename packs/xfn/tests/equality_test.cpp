// Equality: the comparer's three modes, the equality operators, the fixed-mode tests,
// deep structural equality and the truth test.
#include "valueops/equality.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "comparisons_fixture.h"
#include "gcext/gc_containers.h"

namespace {

using cmp_test::any;
using cmp_test::EngineTest;

constexpr double INF = std::numeric_limits<double>::infinity();

class Equality : public EngineTest {
 protected:
  // An identifier value of the name.
  Anyval* identifier(const char* name) { return any(aIdentifier::mk(gc(), name)); }
  Anyval* big(const char* re_text, const char* im_text) {
    return any(aBigComplex::mk(gc(), aString::mk(gc(), re_text),
                               im_text != nullptr ? aString::mk(gc(), im_text) : nullptr));
  }
  Anyval* symbolic(const char* text) { return any(aSymbolicExpression::mk(gc(), text, 0)); }
  // "1", "0" for the shared numbers, "key@argno" for errors, "?" for anything else.
  static std::string shared(const Anyval* v) {
    if (v == any(sComplexOne)) return "1";
    if (v == any(sComplexZero)) return "0";
    const std::string f = failure(v);
    return f == "(not an error)" ? "?" : f;
  }
};

TEST_F(Equality, ScalarsEqualInEachMode) {
  struct Case {
    double a;
    double b;
    int exact;
    int approximate;
    int fuzzy;
  };
  const ts::gc_vector<Case> cases = {
      {1, 1, 1, 1, 1},
      {1, 1 + 1e-13, 0, 1, 1},
      {1, 1 + 1e-11, 0, 0, 1},
      {1, 1.00000000005, 0, 0, 1},           // fuzzy: absolute difference below 1e-10
      {1000, 1000.00000001, 0, 0, 1},        // fuzzy: relative to the sum
      {-1000, -1000.00000001, 0, 0, 0},      // fuzzy: the relative test needs a positive sum
      {0, 5e-11, 0, 0, 1},
      {0, 2e-10, 0, 0, 0},
      {1e-308, -1e-308, 0, 1, 1},            // approximate: both below 1e-307
      {1e300, 1e300 * (1 + 1e-13), 0, 1, 1},
      {INF, INF, 1, 1, 1},                   // equal infinities, no invalid difference
      {-INF, INF, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
    EXPECT_EQ(ValueComparer(ValueComparer::EXACT).ScalarsEqual(c.a, c.b), c.exact);
    EXPECT_EQ(ValueComparer(ValueComparer::APPROXIMATE).ScalarsEqual(c.a, c.b), c.approximate);
    EXPECT_EQ(ValueComparer(ValueComparer::FUZZY).ScalarsEqual(c.a, c.b), c.fuzzy);
  }
}

TEST_F(Equality, FixedModeTestsOfTheDesignExamples) {
  EXPECT_EQ(shared(Fuzzy60Equals(ectx(), number(1), number(1.00000000005))), "1");
  EXPECT_EQ(shared(Fuzzy60Equals(ectx(), number(1000), number(1000.00000001))), "1");
  EXPECT_EQ(shared(Fuzzy60Equals(ectx(), number(-1000), number(-1000.00000001))), "0");
  EXPECT_EQ(shared(StrictEquals(ectx(), any(column({1, 2})), any(matrix({{1, 2}})))), "0");
  EXPECT_EQ(shared(StrictEquals(ectx(), number(1), any(column({1})))), "0");
  EXPECT_EQ(shared(StrictEquals(ectx(), number(1), number(1 + 1e-15))), "0");
  EXPECT_EQ(shared(StrictEquals(ectx(), any(column({1, 2})), any(column({1, 2})))), "1");

  // Typed forms.
  auto* a = as<aComplex>(number(2, 1));
  auto* b = as<aComplex>(number(2, 1 + 1e-13));
  EXPECT_EQ(shared(any(StrictEquals(ectx(), a, b))), "0");
  EXPECT_EQ(shared(any(Equals(ectx(), a, b))), "1");
  EXPECT_EQ(shared(any(Fuzzy60Equals(ectx(), a, b))), "1");
  EXPECT_EQ(shared(any(Fuzzy60Equals(ectx(), metre(), unit({1 + 1e-11})))), "1");
  EXPECT_EQ(shared(any(StrictEquals(ectx(), metre(), unit({1 + 1e-11})))), "0");
  EXPECT_EQ(shared(any(Equals(ectx(), as<aString>(text("x")), as<aString>(text("x"))))), "1");
  EXPECT_EQ(shared(any(Fuzzy60Equals(ectx(), as<aString>(text("x")), as<aString>(text("X"))))),
            "0");
  EXPECT_EQ(shared(Equals(ectx(), column({1, 2}), column({1, 2 + 1e-13}))), "1");
}

TEST_F(Equality, NaNInAComparisonGivesAnError) {
  EXPECT_EQ(shared(Equals(ectx(), number(NAN), number(1))), "floating point error@0");
  EXPECT_EQ(shared(Fuzzy60Equals(ectx(), number(NAN), number(NAN))), "floating point error@0");
  // Exact mode compares quietly: NaN is simply unequal.
  EXPECT_EQ(shared(StrictEquals(ectx(), number(NAN), number(NAN))), "0");
}

TEST_F(Equality, CompareByKind) {
  const ValueComparer cmp(ValueComparer::APPROXIMATE);
  aMatrix* nested = column({0, 1});
  embed(nested, 0, 0, text("s"));
  aMatrix* same_nested = column({0, 1});
  embed(same_nested, 0, 0, text("s"));
  aMatrix* other_nested = column({0, 1});
  embed(other_nested, 0, 0, text("t"));
  aMatrix* with_lambda = column({0});
  embed(with_lambda, 0, 0, lambda());
  aMatrix* with_lambda2 = column({0});
  embed(with_lambda2, 0, 0, lambda());
  aMatrix* empty_a = matrix({});
  aMatrix* empty_b = matrix({});
  struct Case {
    Anyval* a;
    Anyval* b;
    std::string expected;
  };
  const ts::gc_vector<Case> cases = {
      {number(1, 2), number(1, 2 + 1e-14), "1"},
      {number(1, 2), number(1, 3), "0"},
      {text("ab"), text("ab"), "1"},
      {text("ab"), text("abc"), "0"},
      {any(metre()), any(metre()), "1"},
      {any(metre()), any(second()), "0"},
      {any(matrix({{1, 2}, {3, 4}})), any(matrix({{1, 2}, {3, 4 + 1e-13}})), "1"},
      {any(matrix({{1, 2}, {3, 4}})), any(matrix({{1, 2}, {3, 5}})), "0"},
      {any(matrix({{1, 2}}, {{0, 1}})), any(matrix({{1, 2}})), "0"},  // imaginary parts
      {any(column({1, 2})), any(matrix({{1, 2}})), "0"},
      {any(empty_a), any(empty_b), "1"},
      {any(nested), any(same_nested), "1"},
      {any(nested), any(other_nested), "0"},
      {any(nested), any(column({0, 1})), "0"},  // embedded against a number
      {any(with_lambda), any(with_lambda2), "illegal context@1"},
      {number(1), any(column({1})), "0"},
      {number(1), text("1"), "0"},
      {any(list({})), any(list({})), "0"},  // kinds the comparer does not compare
      {lambda(), number(1), "illegal context@1"},
      {number(1), range(1, 2, 3), "illegal context@2"},
      {function(), lambda(), "illegal context@1"},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(shared(cmp.Compare(ectx(), cases[k].a, cases[k].b)), cases[k].expected);
  }
}

TEST_F(Equality, EqualsFollowsTheEngineOption) {
  Anyval* one = number(1);
  Anyval* near_one = number(1 + 1e-13);
  EXPECT_EQ(shared(Equals(ectx(), one, near_one)), "1");
  engine_.exact_equality = 1;
  EXPECT_EQ(shared(Equals(ectx(), one, near_one)), "0");
  EXPECT_EQ(ValueComparer(ectx()).mode(), ValueComparer::EXACT);
  engine_.exact_answer = E_FAIL;  // a failed question counts as "off"
  EXPECT_EQ(ValueComparer(ectx()).mode(), ValueComparer::APPROXIMATE);
  EXPECT_EQ(ValueComparer(ctx()).mode(), ValueComparer::APPROXIMATE);  // no engine
  // The typed forms keep the approximate mode whatever the engine says.
  engine_.exact_answer = S_OK;
  EXPECT_EQ(shared(any(Equals(ectx(), as<aComplex>(one), as<aComplex>(near_one)))), "1");
}

TEST_F(Equality, NotEquals) {
  Anyval* r = NotEquals(ectx(), number(2), number(2));
  EXPECT_EQ(re(r), 0);
  EXPECT_NE(r, any(sComplexZero));  // a new number
  EXPECT_EQ(re(NotEquals(ectx(), number(2), number(3))), 1);
  EXPECT_EQ(re(NotEquals(ectx(), text("a"), number(3))), 1);
  EXPECT_EQ(failure(NotEquals(ectx(), number(1), lambda())), "illegal context@2");
  EXPECT_EQ(failure(NotEquals(ectx(), function(), lambda())), "illegal context@1");
  EXPECT_EQ(failure(NotEquals(ectx(), range(1, 2, 3), number(1))), "illegal context@1");
  // An error of the comparer passes through.
  aMatrix* a = column({0});
  embed(a, 0, 0, lambda());
  aMatrix* b = column({0});
  embed(b, 0, 0, lambda());
  EXPECT_EQ(failure(NotEquals(ectx(), any(a), any(b))), "illegal context@1");
}

TEST_F(Equality, DeepEquals) {
  Anyval* f = function();
  aMatrix* nested = column({0, 2});
  embed(nested, 0, 0, any(list({number(1), text("x")})));
  aMatrix* same_nested = column({0, 2});
  embed(same_nested, 0, 0, any(list({number(1), text("x")})));
  aMatrix* other_nested = column({0, 2});
  embed(other_nested, 0, 0, any(list({number(1), text("y")})));
  struct Case {
    const Anyval* a;
    const Anyval* b;
    bool expected;
  };
  const ts::gc_vector<Case> cases = {
      {f, f, true},
      {function(), function(), true},  // same other kind
      {lambda(), lambda(), true},
      {function(), lambda(), false},
      {number(1), text("1"), false},
      {number(1), number(1 + 1e-13), true},
      {number(1), number(1 + 1e-11), false},
      {number(1, 1e-320), number(1, -1e-320), true},
      {any(unit({1})), any(unit({1 + 1e-15})), false},
      {any(unit({1, 0, -2})), any(unit({1, 0, -2})), true},
      {number(4), big("4", nullptr), true},
      {big("4", nullptr), number(4.5), false},
      {big("4", nullptr), big("4", nullptr), true},
      {big("4", nullptr), big("4.0", nullptr), false},  // texts, not values
      {big("4", "1"), big("4", nullptr), false},
      {big("4", "1"), big("4", "1"), true},
      {any(list({number(1), any(list({text("a")}))})), any(list({number(1), any(list({text("a")}))})),
       true},
      {any(list({number(1), any(list({text("a")}))})), any(list({number(1), any(list({text("b")}))})),
       false},
      {any(list({number(1)})), any(list({number(1), number(2)})), false},
      {any(list({})), any(list({})), true},
      {identifier("x"), identifier("x"), true},
      {identifier("x"), identifier("y"), false},
      {identifier("x"), text("x"), false},
      {any(aPair::mk(gc(), number(1), text("a"))), any(aPair::mk(gc(), number(1), text("a"))), true},
      {any(aPair::mk(gc(), number(1), text("a"))), any(aPair::mk(gc(), number(2), text("a"))),
       false},
      {any(column({1, 2})), any(column({1, 2})), true},
      {any(column({1, 2})), any(column({1, 2 + 1e-15})), false},  // array numbers exactly
      {any(column({1, 2})), any(matrix({{1, 2}})), false},
      {any(nested), any(same_nested), true},
      {any(nested), any(other_nested), false},
      {any(nested), any(column({0, 2})), false},
      {number(1), nullptr, false},
      {nullptr, nullptr, true},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(DeepEquals(cases[k].a, cases[k].b), cases[k].expected);
    EXPECT_EQ(DeepEquals(cases[k].b, cases[k].a), cases[k].expected);  // symmetric
  }
  // The "-AnyEquals" operator answers the shared numbers.
  EXPECT_EQ(shared(AnyEquals(ectx(), number(4), big("4", nullptr))), "1");
  EXPECT_EQ(shared(AnyEquals(ectx(), lambda(), number(1))), "0");
}

TEST_F(Equality, ValuesThatHoldThemselvesEndTheWalk) {
  aMatrix* a = column({0, 1});
  embed(a, 0, 0, any(a));
  aMatrix* b = column({0, 1});
  embed(b, 0, 0, any(b));
  EXPECT_TRUE(DeepEquals(any(a), any(a)));
  EXPECT_FALSE(DeepEquals(any(a), any(b)));
  EXPECT_EQ(shared(Equals(ectx(), any(a), any(b))), "stack overflow@0");
  EXPECT_EQ(shared(StrictEquals(ectx(), any(a), any(a))), "stack overflow@0");

  // Ordinary nesting, a few levels deep, compares element by element.
  Anyval* x = number(1);
  Anyval* y = number(1);
  for (int level = 0; level < 20; ++level) {
    aMatrix* mx = column({0});
    embed(mx, 0, 0, x);
    aMatrix* my = column({0});
    embed(my, 0, 0, y);
    x = any(mx);
    y = any(my);
  }
  EXPECT_TRUE(DeepEquals(x, y));
  EXPECT_EQ(shared(Equals(ectx(), x, y)), "1");
}

TEST_F(Equality, Truth) {
  struct Case {
    const Anyval* v;
    bool is_false;
  };
  const ts::gc_vector<Case> cases = {
      {number(0), true},
      {number(0, 0), true},
      {number(-0.0, -0.0), true},
      {number(0, 1), false},
      {number(1e-300), false},
      {number(NAN), false},
      {symbolic("FALSE"), true},
      {symbolic("false"), true},
      {symbolic("False"), true},
      {symbolic("false "), false},
      {symbolic("true"), false},
      {text("false"), false},  // a string is not the symbolic text
      {any(column({0})), false},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(IsFalse(cases[k].v), cases[k].is_false);
    EXPECT_EQ(IsTrue(cases[k].v), !cases[k].is_false);
  }
}

TEST_F(Equality, TableRecordsRunTheOperators) {
  EXPECT_EQ(shared(invoke("-EQUALS", {number(1), number(1 + 1e-13)})), "1");
  EXPECT_EQ(re(invoke("-NOTEQUALS", {text("a"), text("b")})), 1);
  EXPECT_EQ(shared(invoke("-AnyEquals", {any(list({})), any(list({}))})), "1");
}

}  // namespace
