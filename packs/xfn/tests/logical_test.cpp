// The Boolean operators (short-circuit forms through a fake engine) and the kind tests.
#include "xfn/logical.h"

#include <string>
#include <vector>

#include "comparisons_fixture.h"
#include "gcext/gc_containers.h"

namespace {

using cmp_test::any;
using cmp_test::EngineTest;

class Logical : public EngineTest {
 protected:
  // "1", "0" for numbers 1 and 0 (imaginary part 0), "key@argno" for errors.
  static std::string truth(const Anyval* v) {
    const scalar_val z = num(v);
    if (z.ip == 0 && (z.rp == 0 || z.rp == 1)) return z.rp == 1 ? "1" : "0";
    return failure(v);
  }
};

TEST_F(Logical, ShortCircuitSkipsTheRightOperand) {
  Anyval* f = constant(number(1));
  EXPECT_EQ(truth(and_(ectx(), number(0), f)), "0");
  EXPECT_EQ(truth(and_(ectx(), number(0, 0), f)), "0");
  EXPECT_EQ(truth(or_(ectx(), number(2), f)), "1");
  EXPECT_EQ(truth(or_(ectx(), number(0, -1), f)), "1");
  EXPECT_TRUE(engine_.calls.empty());
}

TEST_F(Logical, RightOperandDecidesOtherwise) {
  struct Case {
    bool is_and;
    double a;
    Anyval* right;
    std::string expected;
  };
  Anyval* error = any(mkError(ectx(), "oops", 0, 0));
  const ts::gc_vector<Case> cases = {
      {true, 1, number(0), "0"},
      {true, 1, number(5), "1"},
      {true, -3, number(0, 2), "1"},
      {false, 0, number(0), "0"},
      {false, 0, number(0, 3), "1"},
      {true, 1, text("yes"), "invalid arguments@2"},
      {false, 0, any(column({1})), "invalid arguments@2"},
      {true, 1, lambda(), "invalid arguments@2"},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    engine_.calls.clear();
    Anyval* f = constant(cases[k].right);
    Anyval* r = cases[k].is_and ? and_(ectx(), number(cases[k].a), f)
                                : or_(ectx(), number(cases[k].a), f);
    EXPECT_EQ(truth(r), cases[k].expected);
    // Evaluated once, with the placeholder argument 0.
    EXPECT_EQ(engine_.calls, (std::vector<std::vector<double>>{{0.0}}));
  }
  // An error value of the right operand is the result itself.
  EXPECT_EQ(and_(ectx(), number(1), constant(error)), error);
  EXPECT_EQ(or_(ectx(), number(0), constant(error)), error);
}

TEST_F(Logical, ShortCircuitArgumentErrors) {
  Anyval* f = constant(number(1));
  EXPECT_EQ(truth(and_(ectx(), text("1"), f)), "invalid arguments@1");
  EXPECT_EQ(truth(or_(ectx(), any(column({1})), f)), "invalid arguments@1");
  EXPECT_EQ(truth(and_(ectx(), number(1), number(1))), "illegal context@2");
  // A built-in function value is not a lambda.
  EXPECT_EQ(truth(or_(ectx(), number(0), builtin([this](const auto&) { return number(1); }))),
            "illegal context@2");
  EXPECT_TRUE(engine_.calls.empty());
  // A call that fails in the engine gives an error, never a guess.
  engine_.eval_answer = E_FAIL;
  EXPECT_EQ(truth(and_(ectx(), number(1), f)), "and: function call failed@0");
  EXPECT_EQ(truth(or_(ectx(), number(0), f)), "or: function call failed@0");
  EXPECT_EQ(truth(and_(ctx(), number(1), f)), "and: function call failed@0");  // no engine
}

TEST_F(Logical, BinaryOperatorsAndNot) {
  struct Case {
    scalar_val a;
    scalar_val b;
    const char* and_f;
    const char* or_f;
    const char* xor_f;
    const char* not_a;
  };
  const ts::gc_vector<Case> cases = {
      {{0, 0}, {0, 0}, "0", "0", "0", "1"},
      {{1, 0}, {0, 0}, "0", "1", "1", "0"},
      {{0, 0}, {2, 0}, "0", "1", "1", "1"},
      {{1, 0}, {0, 1}, "1", "1", "0", "0"},  // xor(1, i) is 0: both true
      {{0, 0}, {-0.0, 0}, "0", "0", "0", "1"},
      {{0, 0}, {0, 0}, "0", "0", "0", "1"},
      {{-0.0, -0.0}, {0, 1e-300}, "0", "1", "1", "1"},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    const Case& c = cases[k];
    EXPECT_EQ(truth(and_function(ectx(), number(c.a.rp, c.a.ip), number(c.b.rp, c.b.ip))),
              c.and_f);
    EXPECT_EQ(truth(or_function(ectx(), number(c.a.rp, c.a.ip), number(c.b.rp, c.b.ip))),
              c.or_f);
    EXPECT_EQ(truth(xor_(ectx(), number(c.a.rp, c.a.ip), number(c.b.rp, c.b.ip))), c.xor_f);
    EXPECT_EQ(truth(not_(ectx(), number(c.a.rp, c.a.ip))), c.not_a);
  }
}

TEST_F(Logical, BinaryOperatorErrors) {
  using Binary = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*);
  for (Binary op : {static_cast<Binary>(&and_function), static_cast<Binary>(&or_function),
                    static_cast<Binary>(&xor_)}) {
    EXPECT_EQ(truth(op(ectx(), text("a"), number(1))), "invalid arguments@1");
    EXPECT_EQ(truth(op(ectx(), text("a"), text("b"))), "invalid arguments@1");
    EXPECT_EQ(truth(op(ectx(), number(1), any(column({1})))), "invalid arguments@2");
    EXPECT_EQ(truth(op(ectx(), number(1), lambda())), "invalid arguments@2");
  }
  EXPECT_EQ(truth(not_(ectx(), any(list({})))), "invalid arguments@1");
}

TEST_F(Logical, KindTests) {
  Anyval* one_by_one = any(matrix({{1}}));
  struct Case {
    Anyval* v;
    const char* scalar;
    const char* array;
    const char* string;
    const char* lambda_;
  };
  const ts::gc_vector<Case> cases = {
      {number(1, 2), "1", "0", "0", "0"},
      {one_by_one, "0", "1", "0", "0"},
      {any(matrix({{1, 2}, {3, 4}})), "0", "1", "0", "0"},
      {text(""), "0", "0", "1", "0"},
      {lambda(), "0", "0", "0", "1"},
      {function(), "0", "0", "0", "0"},
      {any(list({})), "0", "0", "0", "0"},
      {any(metre()), "0", "0", "0", "0"},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(truth(IsScalar(ectx(), cases[k].v)), cases[k].scalar);
    EXPECT_EQ(truth(IsArray(ectx(), cases[k].v)), cases[k].array);
    EXPECT_EQ(truth(IsString(ectx(), cases[k].v)), cases[k].string);
    EXPECT_EQ(truth(IsLambda(ectx(), cases[k].v)), cases[k].lambda_);
  }
}

TEST_F(Logical, TableRecordsRunTheOperators) {
  EXPECT_EQ(truth(invoke("-and_op", {number(1), constant(number(2))})), "1");
  EXPECT_EQ(truth(invoke("-or_op", {number(0), constant(number(0))})), "0");
  EXPECT_EQ(truth(invoke("-and_func", {number(1), number(0)})), "0");
  EXPECT_EQ(truth(invoke("-or_func", {number(1), number(0)})), "1");
  EXPECT_EQ(truth(invoke("-xor", {number(1), number(0)})), "1");
  EXPECT_EQ(truth(invoke("-not", {number(0)})), "1");
  EXPECT_EQ(truth(invoke("IsArray", {any(matrix({{1}}))})), "1");
  EXPECT_EQ(truth(invoke("IsString", {text("s")})), "1");
  EXPECT_EQ(truth(invoke("IsLambda", {lambda()})), "1");
  EXPECT_EQ(truth(invoke("IsScalar", {lambda()})), "0");
}

}  // namespace
