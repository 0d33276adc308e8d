// The ordering comparisons: kernels under both tie modes, strings, the element-wise forms,
// the dispatch errors and the tie mode that the table operators set from the engine.
#include "valueops/comparisons.h"

#include <cmath>
#include <string>
#include <vector>

#include "comparisons_fixture.h"
#include "gcext/gc_containers.h"
#include "valueops/equality.h"

namespace {

using cmp_test::any;
using cmp_test::EngineTest;

class Comparisons : public EngineTest {
 protected:
  void SetUp() override { reset_ordering_tie_mode(); }
  void TearDown() override {
    reset_ordering_tie_mode();
    EngineTest::TearDown();
  }

  using Entry = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*);
  static constexpr Entry EX[4] = {&Exgthan, &Exgthaneq, &Exlthan, &Exlthaneq};
  static constexpr Entry OPS[4] = {&gthan, &gthaneq, &lthan, &lthaneq};

  // The four results (>, >=, <, <=) as texts: "1", "0" or "key@argno".
  std::vector<std::string> four(Anyval* a, Anyval* b, const Entry (&entries)[4] = EX) {
    std::vector<std::string> out;
    for (Entry e : entries) {
      Anyval* r = e(ectx(), a, b);
      out.push_back(r != nullptr && r->type == Num ? std::to_string(static_cast<int>(re(r)))
                                                   : failure(r));
    }
    return out;
  }
};

using V = std::vector<std::string>;

struct NumberCase {
  scalar_val a;
  scalar_val b;
  int32_t tie_mode;
  V expected;  // >, >=, <, <=
};

TEST_F(Comparisons, NumberKernelsUnderBothTieModes) {
  const double near_one = 1 + 1e-13;
  const std::vector<NumberCase> cases = {
      {{1, 0}, {near_one, 0}, 2, {"0", "1", "0", "1"}},  // a tie under approximate mode
      {{1, 0}, {near_one, 0}, 1, {"0", "0", "1", "1"}},
      {{near_one, 0}, {1, 0}, 1, {"1", "1", "0", "0"}},
      {{3, 0}, {2, 0}, 2, {"1", "1", "0", "0"}},
      {{-1, 0}, {-1, 0}, 1, {"0", "1", "0", "1"}},
      {{0, 0}, {0, 0}, 2, {"0", "1", "0", "1"}},
      {{0, 2}, {0, 1}, 2, {"1", "1", "0", "0"}},  // purely imaginary: imaginary parts
      {{0, 0}, {0, 1}, 2, {"0", "0", "1", "1"}},  // 0 against 1i: 0 against 1
      {{0, -1}, {0, 0}, 2, {"0", "0", "1", "1"}},
      {{2, 0}, {0, 1}, 2, V(4, "invalid arguments@0")},
      {{0, 1}, {2, 0}, 2, V(4, "invalid arguments@0")},
      {{1, 1}, {0, 0}, 2, V(4, "invalid arguments@1")},
      {{0, 0}, {1, 1}, 2, V(4, "invalid arguments@2")},
      {{1, 1}, {1, 1}, 2, V(4, "invalid arguments@1")},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.a.rp) + "+" + std::to_string(c.a.ip) + "i vs " +
                 std::to_string(c.b.rp) + "+" + std::to_string(c.b.ip) + "i, mode " +
                 std::to_string(c.tie_mode));
    set_ordering_tie_mode(c.tie_mode);
    EXPECT_EQ(four(number(c.a.rp, c.a.ip), number(c.b.rp, c.b.ip)), c.expected);
    EXPECT_EQ(ordering_tie_mode(), c.tie_mode);  // the Ex forms leave the mode alone
  }
}

TEST_F(Comparisons, NaNGivesAnErrorNotAnAnswer) {
  for (Entry e : EX) {
    EXPECT_EQ(failure(e(ectx(), number(NAN), number(1))), "floating point error@0");
    EXPECT_EQ(failure(e(ectx(), number(1), number(NAN))), "floating point error@0");
  }
}

TEST_F(Comparisons, StringsCompareByteByByteUnsigned) {
  struct Case {
    const char* a;
    const char* b;
    V expected;
  };
  const ts::gc_vector<Case> cases = {
      {"b", "a", {"1", "1", "0", "0"}},
      {"a", "ab", {"0", "0", "1", "1"}},
      {"abc", "abc", {"0", "1", "0", "1"}},
      {"", "", {"0", "1", "0", "1"}},
      {"B", "a", {"0", "0", "1", "1"}},
      {"\xe9", "z", {"1", "1", "0", "0"}},  // bytes above 127 compare as unsigned
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(four(text(c.a), text(c.b)), c.expected);
  }
}

TEST_F(Comparisons, ElementWiseForms) {
  aMatrix* v = column({1, 2, 3});
  EXPECT_EQ(reals(Exgthan(ectx(), any(v), number(2))), (std::vector<double>{0, 0, 1}));
  EXPECT_EQ(reals(Exgthaneq(ectx(), number(2), any(v))), (std::vector<double>{1, 1, 0}));
  EXPECT_EQ(reals(Exlthan(ectx(), any(v), any(column({3, 2, 1})))),
            (std::vector<double>{1, 0, 0}));

  // Vectors of strings against a string, and mixed rows of two vectors.
  aMatrix* words = column({0, 0});
  embed(words, 0, 0, text("apple"));
  embed(words, 1, 0, text("pear"));
  EXPECT_EQ(reals(Exlthan(ectx(), any(words), text("orange"))), (std::vector<double>{1, 0}));
  EXPECT_EQ(reals(Exlthan(ectx(), text("orange"), any(words))), (std::vector<double>{0, 1}));
  aMatrix* mixed = column({0, 5});
  embed(mixed, 0, 0, text("b"));
  aMatrix* other = column({0, 4});
  embed(other, 0, 0, text("a"));
  EXPECT_EQ(reals(Exgthan(ectx(), any(mixed), any(other))), (std::vector<double>{1, 1}));

  // Element failures come back as error values of the entry.
  EXPECT_EQ(failure(Exgthan(ectx(), any(words), number(1))), "may not be nested@1");
  EXPECT_EQ(failure(Exgthan(ectx(), any(v), text("a"))), "must be string@1");
  EXPECT_EQ(failure(Exgthan(ectx(), any(v), any(column({1, 2})))), "array size mismatch@0");
  EXPECT_EQ(failure(Exgthan(ectx(), any(matrix({{1}}, {{1}})), number(0))),
            "invalid arguments@1");
}

TEST_F(Comparisons, DispatchErrorsNameTheArgument) {
  struct Case {
    Anyval* a;
    Anyval* b;
    std::string expected;
  };
  Anyval* row = any(matrix({{1, 2}}));
  Anyval* vec = any(column({1}));
  const ts::gc_vector<Case> cases = {
      {number(1), text("a"), "XfnMustBeScalarOrVector@2"},
      {number(1), row, "XfnMustBeScalarOrVector@2"},
      {number(1), lambda(), "illegal context@2"},
      {number(1), function(), "illegal context@2"},
      {number(1), range(1, 2, 3), "illegal context@2"},
      {text("a"), number(1), "XfnMustBeStringOrVector@2"},
      {text("a"), lambda(), "illegal context@2"},
      {vec, any(list({})), "XfnMustBeStringScalarOrVector@2"},
      {vec, row, "XfnMustBeStringScalarOrVector@2"},
      {vec, range(1, 2, 3), "illegal context@2"},
      {lambda(), number(1), "illegal context@1"},
      {range(1, 2, 3), text("a"), "illegal context@1"},
      {row, number(1), "XfnMustBeStringScalarOrVector@1"},
      {any(metre()), number(1), "XfnMustBeStringScalarOrVector@1"},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(four(cases[k].a, cases[k].b), V(4, cases[k].expected));
  }
}

TEST_F(Comparisons, OperatorsTakeTheTieModeFromTheEngine) {
  Anyval* one = number(1);
  Anyval* near_one = number(1 + 1e-13);
  engine_.exact_equality = 1;
  EXPECT_EQ(four(one, near_one, OPS), (V{"0", "0", "1", "1"}));
  EXPECT_EQ(ordering_tie_mode(), ValueComparer::EXACT);
  // The Ex forms keep what the last operator set.
  EXPECT_EQ(four(one, near_one), (V{"0", "0", "1", "1"}));

  engine_.exact_equality = 0;
  EXPECT_EQ(four(one, near_one, OPS), (V{"0", "1", "0", "1"}));
  EXPECT_EQ(ordering_tie_mode(), ValueComparer::APPROXIMATE);

  // A failing answer and a missing engine both count as "off".
  set_ordering_tie_mode(ValueComparer::EXACT);
  engine_.exact_equality = 1;
  engine_.exact_answer = E_FAIL;
  EXPECT_EQ(re(gthaneq(ectx(), one, near_one)), 1);
  set_ordering_tie_mode(ValueComparer::EXACT);
  EXPECT_EQ(re(gthaneq(ctx(), one, near_one)), 1);

  set_ordering_tie_mode(ValueComparer::EXACT);
  reset_ordering_tie_mode();
  EXPECT_EQ(ordering_tie_mode(), ValueComparer::APPROXIMATE);
}

TEST_F(Comparisons, ResultsAreFreshNumbers) {
  Anyval* r = Exgthan(ectx(), number(2), number(1));
  EXPECT_NE(r, any(sComplexOne));
  EXPECT_EQ(num(r).rp, 1);
  EXPECT_EQ(num(r).ip, 0);
}

TEST_F(Comparisons, TableRecordsRunTheOperators) {
  engine_.exact_equality = 1;
  EXPECT_EQ(re(invoke("-gthan", {number(3), number(2)})), 1);
  EXPECT_EQ(re(invoke("-GTEQ", {number(1), number(1 + 1e-13)})), 0);
  EXPECT_EQ(re(invoke("-lthan", {text("a"), text("b")})), 1);
  EXPECT_EQ(re(invoke("-LTEQ", {number(2), number(1)})), 0);
  EXPECT_EQ(ordering_tie_mode(), ValueComparer::EXACT);
}

}  // namespace
