// Range mapping, the number and integer rules, and the matrix element operations.
#include "evaluator_fixture.h"
#include "runtime/matrix_elements.h"
#include "core/number_rules.h"
#include "runtime/range_mapping.h"

namespace runtime_test {
namespace {

// f(a, b) = 100 a + b, with units passed through from the first argument.
class Combine final : public RangeApplier {
 public:
  Anyval* apply_to(Cons* args) override {
    ++calls;
    if (fail_at == calls) return value_of(aError::mk(gc(), "stop here", 0, 0, nullptr, nullptr));
    double r = 0;
    Anyval* unit = nullptr;
    for (Cons* c = args; c != nullptr; c = c->tl()) {
      Anyval* v = c->hd();
      if (is_kind(v, UnitedValue)) {
        unit = static_cast<Anyval*>(as<sPair>(v)->_second);
        v = static_cast<Anyval*>(as<sPair>(v)->_first);
      }
      r = r * 100 + (is_kind(v, Num) ? as<sComplex>(v)->data.rp : -1);
    }
    Anyval* result = num(r);
    return unit != nullptr ? value_of(aUnitedValue::mk(gc(), unit, result)) : result;
  }
  int calls = 0;
  int fail_at = -1;
};

Anyval* range(double a, double b, double c) {
  return value_of(aRange::mk(gc(), num(a), num(b), num(c)));
}

class RangeMapping : public RuntimeTest {};

TEST_F(RangeMapping, EveryCombinationFirstArgumentSlowest) {
  Combine f;
  Anyval* r = map_over_ranges(gc(), nullptr, cells({range(1, 2, 3), range(10, 20, 20)}), f);
  ASSERT_TRUE(is_kind(r, Mat));
  const auto* m = as<sMatrix>(r);
  EXPECT_EQ(m->data.dims[0], 6);
  EXPECT_EQ(m->data.dims[1], 1);
  EXPECT_NE(m->_flags & 0x100, 0);
  const double expected[6] = {110, 120, 210, 220, 310, 320};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m->data.rvp[i], expected[i]);
}

TEST_F(RangeMapping, FlagsScalarsErrorsAndUnits) {
  Combine whole;
  // A flag of 1 passes the range itself.
  Anyval* r = map_over_ranges(gc(), cells({num(1)}), cells({range(1, 2, 3)}), whole);
  EXPECT_EQ(real(r), -1);
  Combine single;
  EXPECT_EQ(real(map_over_ranges(gc(), nullptr, cells({num(4), num(5)}), single)), 405);
  Combine failing;
  failing.fail_at = 2;
  EXPECT_EQ(message(map_over_ranges(gc(), nullptr, cells({range(1, 2, 5)}), failing)),
            "stop here");
  EXPECT_EQ(failing.calls, 2);
  // A range in metres: elements in metres, the answer in the first result's unit.
  UnitPowers metre{{0, 1}};
  Anyval* m = value_of(aUnit::mk(gc(), metre));
  Combine united;
  Anyval* u = map_over_ranges(
      gc(), nullptr, cells({value_of(aUnitedValue::mk(gc(), m, range(1, 2, 2)))}), united);
  ASSERT_TRUE(is_kind(u, UnitedValue));
  EXPECT_EQ(as<sPair>(u)->_second, m);
  EXPECT_TRUE(is_kind(as<sPair>(u)->_first, Mat));
  Combine empty;
  EXPECT_EQ(message(map_over_ranges(gc(), nullptr, cells({range(1, 1, 5)}), empty)),
            "illegal range");
}

TEST_F(RangeMapping, ElementCounts) {
  EXPECT_EQ(range_count(as<sRange>(range(0, 0.1, 0.3))), 4);
  EXPECT_EQ(range_count(as<sRange>(range(0, 0.1, 1))), 11);
  EXPECT_EQ(range_count(as<sRange>(range(1, 2, 10))), 10);
  EXPECT_EQ(range_count(as<sRange>(range(5, 4, 1))), 5);
  EXPECT_EQ(range_count(as<sRange>(range(1, 1, 5))), 0);
  Anyval* text_bounds = value_of(aRange::mk(gc(), value_of(aString::mk(gc(), "1")),
                                            value_of(aString::mk(gc(), "2")), num(4)));
  EXPECT_EQ(range_count(as<sRange>(text_bounds)), 4);
}

TEST_F(RangeMapping, IntegerAndNumberRules) {
  EXPECT_EQ(integer_of_number(3e9, "x"), 0);
  EXPECT_THROW(integer_of_number(2.5, "bad"), const char*);
  EXPECT_EQ(integer_of_number(2.5, nullptr), 0);
  EXPECT_EQ(integer_of_number(-4.00000000001, "x"), -4);
  EXPECT_EQ(integer_of(num(7, 1e-11), "x"), 7);
  EXPECT_THROW(integer_of(num(7, 1), "bad"), const char*);
  EXPECT_EQ(parse_integer_text(" 12.0", "x"), 12);
  EXPECT_THROW(parse_integer_text("1e3", "bad"), const char*);
  EXPECT_EQ(integer_of(value_of(aSymbolicExpression::mk(gc(), "-3", 0)), "x"), -3);
  EXPECT_EQ(number_of(num(2.5), "x"), 2.5);
  EXPECT_THROW(number_of(num(2.5, 1), "bad"), const char*);
  EXPECT_EQ(number_from_text("1.25", "x"), 1.25);
  EXPECT_EQ(number_from_text("none", nullptr), 0);
}

TEST_F(RangeMapping, MatrixElementOperations) {
  EXPECT_EQ(*matrix_element_at(nullptr, 3, 2, 4), 0.0);
  double plane[6] = {};
  matrix_set_element(plane, 1, 1, 3, 5.0);
  EXPECT_EQ(plane[4], 5.0);
  EXPECT_EQ(matrix_element_at(plane, 1, 1, 3), &plane[4]);
  double* imaginary = nullptr;
  set_imaginary_element(gc(), &imaginary, 0, 1, 3, 48, 0.0);
  EXPECT_EQ(imaginary, nullptr);
  set_imaginary_element(gc(), &imaginary, 0, 1, 3, 48, 2.0);
  ASSERT_NE(imaginary, nullptr);
  EXPECT_EQ(imaginary[1], 2.0);
  EXPECT_EQ(imaginary[5], 0.0);
  aMatrix* m = ts::testing::real_matrix(gc(), {{1}});
  matrix_set_flag(m, 0x100, "set");
  EXPECT_NE(m->_flags & 0x100, 0);
  matrix_set_flag(m, 0x100, "");
  EXPECT_EQ(m->_flags & 0x100, 0);
}

class EvalInEnvironment : public EvaluatorTest {};

TEST_F(EvalInEnvironment, ParametersReadTheEnvironment) {
  // (p0 p1) -> p0 * p1
  Anyval* body = program({instruction(OP_TIMES, reg(2), reg(3), nullptr, reg(1)),
                          instruction(OP_RETURN, reg(1))});
  aLambda* f = lambda(2, 0, body);
  bind({{"p0", num(3)}, {"p1", value_of(aRange::mk(gc(), num(1), num(2), num(3)))}});
  sAnyval* out = nullptr;
  EXPECT_EQ(e().EvalLambdaInEnv(f, num(1), &out), S_OK);
  ASSERT_TRUE(is_kind(out, Mat));
  EXPECT_EQ(as<sMatrix>(out)->data.rvp[2], 9);
  bind({{"p0", num(3)}});
  e().EvalLambdaInEnv(f, nullptr, &out);
  EXPECT_EQ(message(out), "undefined variable");
  EXPECT_STREQ(as<sError>(out)->extended_info->data.val, "p1");
}

TEST_F(EvalInEnvironment, MarkedParameters) {
  Anyval* body = program({instruction(OP_RETURN, reg(2))});
  const auto one_parameter = [&](const char* name) {
    Cons* params = cells({local(name, 2)});
    return aLambda::mk(gc(), params, body, nullptr, nullptr, 1, 0, 0u, nullptr);
  };
  Anyval* error = value_of(aError::mk(gc(), "no value", 0, 0, nullptr, nullptr));
  bind({{"x", value_of(aRange::mk(gc(), num(1), num(2), num(3)))}, {"y", error}});
  sAnyval* out = nullptr;
  e().EvalLambdaInEnv(one_parameter("x-rf-"), nullptr, &out);
  EXPECT_EQ(message(out), "illegal context");
  e().EvalLambdaInEnv(one_parameter("x-r-"), nullptr, &out);
  EXPECT_TRUE(is_kind(out, Rng));  // a range parameter takes the range whole
  e().EvalLambdaInEnv(one_parameter("y-re-"), nullptr, &out);
  EXPECT_EQ(out, error);
  e().EvalLambdaInEnv(one_parameter("y"), nullptr, &out);
  EXPECT_EQ(message(out), "undefined variable");
  EXPECT_EQ(as<sError>(out)->_next_error, error);
  e().EvalLambdaInEnv(one_parameter("y-md-"), nullptr, &out);
  EXPECT_TRUE(is_kind(out, UnitedValue));
}

TEST_F(EvalInEnvironment, SymbolicCallWithoutTheKernel) {
  Execute::Word args[2] = {num(1), num(2)};
  EXPECT_EQ(real(e().symbolic_apply(id("-stupid_idiot_untilcheck"), args, 2)), 1);
  EXPECT_THROW(e().symbolic_apply(id("f"), args, 2), ErrorCondition);
}

}  // namespace
}  // namespace runtime_test
