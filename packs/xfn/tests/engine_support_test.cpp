// The engine-support built-ins: preallocation, resizing, apply, error values made by a
// program and the 32-bit range tests.
#include "valueops/engine_support.h"

#include <cfenv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "comparisons_fixture.h"
#include "gcext/gc_containers.h"
#include "testsupport/gc_stress.h"

namespace {

using cmp_test::any;
using cmp_test::EngineTest;

class EngineSupport : public EngineTest {
 protected:
  Anyval* range_of(Anyval* a, Anyval* b, Anyval* c) { return any(aRange::mk(gc(), a, b, c)); }
  // A body that answers a list of its arguments.
  Anyval* collect() {
    return fn([this](const ts::gc_vector<Anyval*>& args) {
      Cons* chain = nullptr;
      for (auto it = args.rbegin(); it != args.rend(); ++it) chain = Cons::mk(gc(), *it, chain);
      return any(aList::mk(gc(), chain, 0));
    });
  }
  static const sMatrix* mat(const Anyval* v) { return reinterpret_cast<const sMatrix*>(v); }
  static std::string description(const Anyval* v) {
    const std::string key = xfn_test::key_of(v);
    const auto* e = reinterpret_cast<const sError*>(v);
    if (key == "(not an error)") return key;
    return key + "|loc " + std::to_string(e->_error) + "|arg " + std::to_string(e->param_no);
  }
};

TEST_F(EngineSupport, ZeroedVectorHasRoomForTheRange) {
  struct Case {
    double a;
    double b;
    double c;
    int room;
  };
  const ts::gc_vector<Case> cases = {
      {1, 2, 10, 10},
      {1, 1, 10, 2},  // next equal to initial: a count of 1
      {5, 6, 5, 2},   // initial equal to final: a count of 1
      {10, 9, 1, 10},
      {0, 0.5, 2, 5},
      {0, 0.3, 1, 4},  // 3.33 + 1, truncated
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b) + " .. " + std::to_string(c.c));
    Anyval* r = CreateZeroedVectorSizeofRange(ectx(), range(c.a, c.b, c.c));
    ASSERT_EQ(failure(r), "(not an error)");
    EXPECT_EQ(mat(r)->data.dims[0], 1);
    EXPECT_EQ(mat(r)->data.dims[1], 1);
    EXPECT_EQ(mat(r)->data.allocSize, 8u * c.room);
    EXPECT_EQ(mat(r)->_anr, c.room);
    EXPECT_EQ(mat(r)->data.ivp, nullptr);
    ASSERT_NE(mat(r)->data.rvp, nullptr);
    for (int k = 0; k < c.room; ++k) EXPECT_EQ(mat(r)->data.rvp[k], 0.0);
  }
}

TEST_F(EngineSupport, ZeroedMatrixSizedByTwoRanges) {
  Anyval* r = CreateZeroedMatrixSizeofRange(ectx(), range(0, 1, 3), range(0, 1, 1));
  EXPECT_EQ(reals(r), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(mat(r)->data.dims[1], 1);
  r = CreateZeroedMatrixSizeofRange(ectx(), range(1, 2, 3), range(0, 2, 7));
  EXPECT_EQ(mat(r)->data.dims[0], 2);
  EXPECT_EQ(mat(r)->data.dims[1], 3);  // 3.5 truncated
  EXPECT_EQ(reals(r), std::vector<double>(6, 0.0));
}

TEST_F(EngineSupport, PreallocationErrors) {
  Anyval* good = range(0, 1, 2);
  struct Case {
    Anyval* rows;
    Anyval* cols;  // null: the vector form
    std::string expected;
  };
  const ts::gc_vector<Case> cases = {
      {range_of(number(1), text("2"), number(3)), nullptr, "non-scalar value@1"},
      {number(3), nullptr, "non-scalar value@1"},
      {good, range_of(number(1), number(2), lambda()), "non-scalar value@2"},
      {range_of(text("1"), number(2), number(3)), good, "non-scalar value@1"},
      // A range stepping away from its end has no count.
      {range(1, 2, -5), nullptr, "illegal range@1"},
      {good, range(1, 2, -5), "illegal range@2"},
      {range(0, 1, NAN), nullptr, "illegal range@1"},
      {range(0, 1, std::numeric_limits<double>::infinity()), good, "illegal range@1"},
      {range(0, 1e-300, 1), nullptr, "size too large@0"},
      {range(0, 1, 1e5), range(0, 1, 1e5), "size too large@0"},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    const Case& c = cases[k];
    Anyval* r = c.cols == nullptr ? CreateZeroedVectorSizeofRange(ectx(), c.rows)
                                  : CreateZeroedMatrixSizeofRange(ectx(), c.rows, c.cols);
    EXPECT_EQ(failure(r), c.expected);
  }
}

TEST_F(EngineSupport, ResizeMatrix) {
  aMatrix* m = column({7});
  ASSERT_TRUE(ResizeMatrix(gc(), m, 3, 0));
  EXPECT_EQ(reals(any(m)), (std::vector<double>{7, 0, 0, 0}));

  aMatrix* copy = nullptr;
  aMatrix* original = matrix({{1, 2}});
  ASSERT_TRUE(ResizeMatrix(gc(), original, 1, 2, true, true, &copy));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  EXPECT_EQ(reals(any(copy)), (std::vector<double>{1, 2, 0, 0, 0, 0}));
  EXPECT_NE(copy->data.ivp, nullptr);
  EXPECT_EQ(reals(any(original)), (std::vector<double>{1, 2}));  // left unchanged

  // Storage that cannot be had answers false.
  EXPECT_FALSE(ResizeMatrix(gc(), column({1}), 200000000, 200000000));
}

TEST_F(EngineSupport, ApplyPutsTheSequenceAfterTheValues) {
  Anyval* f = collect();
  ts::gc_vector<Anyval*> args = {f, number(1), number(2), any(list({number(3), number(4)}))};
  Anyval* r = apply(ectx(), 4, args.data());
  EXPECT_EQ(engine_.calls, (std::vector<std::vector<double>>{{1, 2, 3, 4}}));
  EXPECT_EQ(list_length(as<sList>(r)->_list), 4);

  // A row and a column give their elements; an embedded value is passed itself.
  engine_.calls.clear();
  Anyval* s = text("s");
  aMatrix* column_with_text = column({0, 5});
  embed(column_with_text, 0, 0, s);
  args = {f, any(column_with_text)};
  r = apply(ectx(), 2, args.data());
  ASSERT_EQ(list_length(as<sList>(r)->_list), 2);
  EXPECT_EQ(as<sList>(r)->_list->_hd, reinterpret_cast<sAnyval*>(s));
  args = {f, any(matrix({{1, 2, 3}}, {{0, 0, 1}}))};
  r = apply(ectx(), 2, args.data());
  EXPECT_EQ(engine_.calls.back(), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(num(as<sList>(r)->_list->_tl->_tl->_hd).ip, 1);
  // An empty list calls f with the values alone.
  args = {f, number(9), any(list({}))};
  apply(ectx(), 3, args.data());
  EXPECT_EQ(engine_.calls.back(), (std::vector<double>{9}));
  // A built-in function value is accepted.
  args = {builtin([this](const auto& a) { return number(static_cast<double>(a.size())); }),
          any(list({number(1), number(1)}))};
  EXPECT_EQ(re(apply(ectx(), 2, args.data())), 2);
}

// Each element of a large matrix becomes a number of its own before the call: collections
// while they are made must not reclaim the earlier ones.
TEST_F(EngineSupport, ApplyOnAHundredThousandElements) {
  ts::testing::ScopedGcStress stress(ts::testing::stress_at_most(1000));  // many values
  constexpr int N = 100000;
  std::vector<double> values(N);
  for (int k = 0; k < N; ++k) values[k] = k + 0.5;
  ts::gc_vector<Anyval*> args = {collect(), any(column(values))};
  Anyval* r = apply(ectx(), 2, args.data());
  ASSERT_EQ(engine_.calls.size(), 1u);
  EXPECT_EQ(engine_.calls[0], values);
  EXPECT_EQ(list_length(as<sList>(r)->_list), N);
}

TEST_F(EngineSupport, ApplyErrors) {
  Anyval* f = collect();
  Anyval* error = any(mkError(ectx(), "inner", 0, 0));
  struct Case {
    ts::gc_vector<Anyval*> args;
    std::string expected;
  };
  const ts::gc_vector<Case> cases = {
      {{f}, "too few arguments@0"},
      {{}, "too few arguments@0"},
      {{number(1), any(list({}))}, "must be function@1"},
      {{text("f"), any(list({}))}, "must be function@1"},
      {{f, any(matrix({{1, 2}, {3, 4}}))}, "must be vector@0"},
      {{f, number(5)}, "must be sequence@2"},
      {{f, number(1), text("s")}, "must be sequence@3"},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    ts::gc_vector<Anyval*> args = cases[k].args;
    EXPECT_EQ(failure(apply(ectx(), static_cast<int32_t>(args.size()), args.data())),
              cases[k].expected);
  }
  EXPECT_TRUE(engine_.calls.empty());
  // The function's error value passes through; a failed call is an error of its own.
  ts::gc_vector<Anyval*> args = {constant(error), any(list({}))};
  EXPECT_EQ(apply(ectx(), 2, args.data()), error);
  engine_.eval_answer = E_FAIL;
  EXPECT_EQ(failure(apply(ectx(), 2, args.data())), "apply: function call failed@0");
}

TEST_F(EngineSupport, ErrorValuesMadeByAProgram) {
  EXPECT_EQ(description(any(tsError(ectx(), as<aString>(text("my failure"))))),
            "my failure|loc 0|arg 0");
  // The text is the message as it stands: no argument prefix is read from it.
  EXPECT_EQ(description(tsError(ectx(), text("2.bad"))), "2.bad|loc 0|arg 0");
  EXPECT_EQ(description(tsError(ectx(), number(1))), "must be string|loc 0|arg 0");
}

TEST_F(EngineSupport, MkError2ReadsWholeNumbers) {
  Anyval* message = text("oops");
  EXPECT_EQ(description(mkError2(ectx(), message, number(3), number(2.5))), "oops|loc 3|arg 0");
  EXPECT_EQ(description(mkError2(ectx(), any(aIdentifier::mk(gc(), "x_undefined")), number(0),
                                 number(2))),
            "x_undefined|loc 0|arg 2");
  EXPECT_EQ(description(mkError2(ectx(), number(1), number(1), number(1))),
            "unknown error|loc 1|arg 1");

  struct Case {
    Anyval* v;
    int32_t expected;
  };
  auto symbolic = [this](const char* t) { return any(aSymbolicExpression::mk(gc(), t, 0)); };
  auto big = [this](const char* re_text, const char* im_text) {
    return any(aBigComplex::mk(gc(), aString::mk(gc(), re_text),
                               im_text != nullptr ? aString::mk(gc(), im_text) : nullptr));
  };
  const ts::gc_vector<Case> cases = {
      {number(7), 7},
      {number(-7), -7},
      {number(1 + 1e-11), 1},
      {number(2 - 1e-11), 2},
      {number(2.5), 0},
      {number(3, 1e-11), 3},
      {number(3, 1e-9), 0},
      {number(2147483647), 2147483647},
      {number(-2147483647), -2147483647},
      {number(2147483648.0), 0},
      {number(-2147483648.0), 0},
      {number(NAN), 0},
      {symbolic(" -12"), -12},
      {symbolic("4.0"), 4},
      {symbolic("12abc"), 0},
      {symbolic("1e3"), 0},  // only digits, blanks, "-" and "."
      {symbolic(""), 0},
      {symbolic("--"), 0},
      {big("42", nullptr), 42},
      {big("+42", nullptr), 42},
      {big("42", "0"), 0},  // an imaginary text present
      {big("4.5", nullptr), 0},
      {text("5"), 0},
      {any(list({})), 0},
  };
  std::feclearexcept(FE_ALL_EXCEPT);
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(whole_number_of(cases[k].v), cases[k].expected);
  }
  // Unguarded: no floating-point flag may be left for the caller's guard.
  EXPECT_FALSE(std::fetestexcept(FE_INVALID | FE_OVERFLOW | FE_DIVBYZERO));
}

TEST_F(EngineSupport, IntegerRangeTests) {
  std::feclearexcept(FE_ALL_EXCEPT);
  struct Case {
    double x;
    int too_large;
    int too_small;
  };
  const ts::gc_vector<Case> cases = {
      {2147483648.0, 1, 0},
      {2147483647.0, 0, 0},
      {2147483647.5, 1, 0},
      {-2147483648.0, 0, 0},
      {-2147483649.0, 0, 1},
      {0, 0, 0},
      {NAN, 0, 0},
      {std::numeric_limits<double>::infinity(), 1, 0},
      {-std::numeric_limits<double>::infinity(), 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(IntTooLarge(c.x), c.too_large);
    EXPECT_EQ(IntTooSmall(c.x), c.too_small);
    EXPECT_EQ(re(IntTooLarge(ectx(), number(c.x))), c.too_large);
    EXPECT_EQ(re(IntTooSmall(ectx(), number(c.x))), c.too_small);
  }
  EXPECT_FALSE(std::fetestexcept(FE_INVALID));
  EXPECT_EQ(failure(IntTooLarge(ectx(), text("1"))), "non-scalar value@1");
  EXPECT_EQ(failure(IntTooSmall(ectx(), lambda())), "non-scalar value@1");
}

TEST_F(EngineSupport, TableRecordsRunTheBuiltIns) {
  Anyval* r = invoke("-CreateZeroedColVectorSizeofRange", {range(1, 2, 10)});
  EXPECT_EQ(mat(r)->data.allocSize, 80u);
  EXPECT_EQ(reals(invoke("-CreateZeroedMatrixSizeofRange", {range(0, 1, 3), range(0, 1, 1)})),
            (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(re(invoke("apply", {identity(), any(list({number(5)}))})), 5);
  EXPECT_EQ(description(invoke("error", {text("custom")})), "custom|loc 0|arg 0");
  EXPECT_EQ(description(invoke("-mkError2", {text("m"), number(3), number(2.5)})),
            "m|loc 3|arg 0");
  EXPECT_EQ(re(invoke("-IntTooLarge", {number(3e9)})), 1);
  EXPECT_EQ(re(invoke("-IntTooSmall", {number(-3e9)})), 1);
}

}  // namespace
