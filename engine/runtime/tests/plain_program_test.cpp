// Bodies run without their arguments' unit steps when every argument is a plain number.
#include "evaluator_fixture.h"
#include "plain_program.h"

namespace runtime_test {
namespace {

class PlainArguments : public EvaluatorTest {
 protected:
  // A function of one argument (register 6) and four locals.
  Anyval* function(Anyval* body) { return value_of(lambda(1, 4, body)); }
  int32_t plain_size(Anyval* body) {
    return plain_argument_program(gc(), as<sAnyvalVec>(body), 4, 1)->_size - 1;
  }
  Anyval* metres(double x) {
    UnitPowers metre{{0, 1}};
    return run(program({instruction(OP_UV, value_of(aUnit::mk(gc(), metre)), num(x))}));
  }
};

Anyval* jump_to(int index) { return num(index); }

// x + 1 with the unit steps the compiler makes: the unit of x checked dimensionless, the sum
// joined with that unit.
Anyval* successor() {
  return program({
      instruction(OP_UNIT_OF, reg(6), nullptr, nullptr, reg(1)),
      instruction(OP_DIMLESS, reg(1), num(1)),
      instruction(OP_VALUE_OF, reg(6), nullptr, nullptr, reg(2)),
      instruction(OP_PLUS, reg(2), num(1), nullptr, reg(3)),
      instruction(OP_UV, reg(1), reg(3), nullptr, reg(4)),
      instruction(OP_RETURN, reg(4)),
  });
}

TEST_F(PlainArguments, UnitStepsFoldAwayAndUnitedArgumentsKeepThem) {
  Anyval* body = successor();
  Anyval* f = function(body);
  EXPECT_EQ(real(call(f, {num(2)})), 3);
  EXPECT_EQ(plain_size(body), 3) << "unit-of, value-of and the dimensionless check folded";
  const std::string refused = message(call(f, {metres(2)}));
  EXPECT_EQ(refused, "incompatible units");
  EXPECT_EQ(real(call(f, {num(-1)})), 0);
  EXPECT_EQ(message(call(f, {metres(2)})), refused);
  // Another frame shape runs the program as it is.
  EXPECT_EQ(plain_argument_program(gc(), as<sAnyvalVec>(body), 4, 2), as<sAnyvalVec>(body));
}

// Jumps over folded instructions land where they did: a nonzero x gives 8, zero 7.
TEST_F(PlainArguments, JumpsAreRenumbered) {
  Anyval* body = program({
      instruction(OP_UNIT_OF, reg(6), nullptr, nullptr, reg(1)),
      instruction(OP_VALUE_OF, reg(6), nullptr, nullptr, reg(2)),
      instruction(OP_TEST, jump_to(5), reg(2)),
      instruction(OP_MOVE_LIT, num(7), nullptr, nullptr, reg(3)),
      instruction(OP_BRANCH, jump_to(6)),
      instruction(OP_MOVE_LIT, num(8), nullptr, nullptr, reg(3)),
      instruction(OP_UV, reg(1), reg(3), nullptr, reg(4)),
      instruction(OP_RETURN, reg(4)),
  });
  Anyval* f = function(body);
  EXPECT_EQ(real(call(f, {num(0)})), 7);
  EXPECT_EQ(real(call(f, {num(2)})), 8);
  EXPECT_EQ(plain_size(body), 6);
}

// What does not fold: a register read on a path that skips its value-of (it still holds the
// local's first zero), an argument written by the body, a register written twice.
TEST_F(PlainArguments, OnlyRegistersSetBeforeEveryReadFold) {
  struct Case {
    const char* what;
    Anyval* body;
    double plain_answer;
  };
  const Case cases[] = {
      {"read before its value-of on one path",
       program({
           instruction(OP_TEST, jump_to(2), reg(6)),
           instruction(OP_VALUE_OF, reg(6), nullptr, nullptr, reg(1)),
           instruction(OP_RETURN, reg(1)),
       }),
       0},
      {"the argument written",
       program({
           instruction(OP_VALUE_OF, reg(6), nullptr, nullptr, reg(1)),
           instruction(OP_PLUS, reg(6), num(1), nullptr, reg(6)),
           instruction(OP_PLUS, reg(1), reg(6), nullptr, reg(2)),
           instruction(OP_RETURN, reg(2)),
       }),
       11},
      {"a register written twice",
       program({
           instruction(OP_VALUE_OF, reg(6), nullptr, nullptr, reg(1)),
           instruction(OP_MOVE_LIT, num(2), nullptr, nullptr, reg(1)),
           instruction(OP_RETURN, reg(1)),
       }),
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(real(call(function(c.body), {num(5)})), c.plain_answer);
    EXPECT_EQ(plain_size(c.body), as<sAnyvalVec>(c.body)->_size - 1) << "nothing folds";
  }
}

}  // namespace
}  // namespace runtime_test
