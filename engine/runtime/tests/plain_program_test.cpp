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

// The unit-checked sum of two locals, as the compiler makes it for a + b:
//   r1 := x (or x metres, or 1/0 to overflow), r2 := the second operand, unit-of both,
//   their equal dimensions, value-of both, the sum or difference, joined with the unit.
class PlainSums : public PlainArguments {
 protected:
  static constexpr int LOCALS = 10;
  static constexpr intptr_t X = LOCALS + 2;
  Anyval* sum(int32_t opcode, Anyval* first, Anyval* second, Anyval* last = nullptr) {
    return program({
        first,
        instruction(OP_MOVE_LIT, second, nullptr, nullptr, reg(2)),
        instruction(OP_UNIT_OF, reg(1), nullptr, nullptr, reg(3)),
        instruction(OP_UNIT_OF, reg(2), nullptr, nullptr, reg(4)),
        instruction(OP_CALL_2VU, reg(3), reg(4), builtin("-EqDims"), reg(5), 4),
        instruction(OP_VALUE_OF, reg(1), nullptr, nullptr, reg(6)),
        instruction(OP_VALUE_OF, reg(2), nullptr, nullptr, reg(7)),
        instruction(opcode, reg(6), reg(7), nullptr, reg(8), 7),
        instruction(OP_UV, reg(5), reg(8), nullptr, reg(9)),
        last != nullptr ? last : instruction(OP_RETURN, reg(9)),
    });
  }
  Anyval* x_into_r1() { return instruction(OP_MOVE_VAR, reg(X), nullptr, nullptr, reg(1)); }
  Anyval* x_metres_into_r1() {
    UnitPowers metre{{0, 1}};
    return instruction(OP_UV, value_of(aUnit::mk(gc(), metre)), reg(X), nullptr, reg(1));
  }
  Anyval* apply(Anyval* body, double x) {
    return call(value_of(lambda(1, LOCALS, body)), {num(x)});
  }
  int32_t folded_size(Anyval* body) {
    return plain_argument_program(gc(), as<sAnyvalVec>(body), LOCALS, 1)->_size - 1;
  }
};

// Numbers take the one step; a united operand, an answer that is not finite and mismatched
// units take the steps, with the answers and errors they give.
TEST_F(PlainSums, NumbersTakeOneStepOthersTheSteps) {
  ASSERT_NE(builtin("-EqDims"), nullptr);
  struct Case {
    const char* what;
    Anyval* body;
    double x;
    std::string answer;  // text of the value, or the error's message
  };
  const Case cases[] = {
      {"a sum", sum(OP_PLUS, x_into_r1(), num(3)), 2, "5"},
      {"a difference", sum(OP_MINUS, x_into_r1(), num(3)), 2, "-1"},
      {"complex", sum(OP_PLUS, x_into_r1(), num(0, 1)), 2, text(num(2, 1))},
      {"overflow", sum(OP_PLUS, x_into_r1(), num(1e308)), 1e308, "overflow"},
      {"an infinity that comes in", sum(OP_MINUS, x_into_r1(), num(1)), INFINITY,
       text(num(INFINITY))},
      {"metres and a number", sum(OP_PLUS, x_metres_into_r1(), num(3)), 2,
       "incompatible units"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(folded_size(c.body), as<sAnyvalVec>(c.body)->_size) << "one step in front";
    const Anyval* answer = apply(c.body, c.x);
    EXPECT_EQ(is_kind(answer, Err) ? message(answer) : text(answer), c.answer);
    if (is_kind(answer, Err)) {
      EXPECT_EQ(as<sError>(answer)->_error, c.answer == "incompatible units" ? 4 : 7);
    }
  }
  // Metres and metres stay metres.
  UnitPowers metre{{0, 1}};
  Anyval* m = value_of(aUnit::mk(gc(), metre));
  Anyval* both = sum(OP_PLUS, x_metres_into_r1(), run(program({instruction(OP_UV, m, num(3))})));
  const Anyval* united = apply(both, 2);
  ASSERT_TRUE(is_kind(united, UnitedValue)) << text(united);
  EXPECT_EQ(real(as<sPair>(united)->_first), 5);
}

// No step in front when a register between the steps is read after them, or a jump lands
// among the steps.
TEST_F(PlainSums, StepsReadFromOutsideStayAsTheyAre) {
  struct Case {
    const char* what;
    Anyval* body;
    double answer;
  };
  const Case cases[] = {
      {"the value part read after", sum(OP_PLUS, x_into_r1(), num(3),
                                        instruction(OP_RETURN, reg(6))), 2},
      {"a jump among the steps", sum(OP_PLUS, x_into_r1(), num(3),
                                     instruction(OP_BRANCH, jump_to(5))), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(folded_size(c.body), as<sAnyvalVec>(c.body)->_size - 1);
  }
  EXPECT_EQ(real(apply(cases[0].body, 2)), 2);
}


// A new frame clears only the locals some path reads before writing them; the others keep what
// the value stack held. A call that leaves 99 in every local runs first, so a local read before
// it is written shows 99 when the frame failed to clear it.
class FirstReads : public PlainArguments {
 protected:
  static constexpr int LOCALS = 4;
  static constexpr intptr_t X = LOCALS + 2;
  // The record's list, or {-1} for every local.
  std::vector<int32_t> cleared(Anyval* body) {
    const PlainProgramRecord* record =
        plain_program_record(gc(), as<sAnyvalVec>(body), LOCALS, 1);
    if (record->cleared_count < 0) return {-1};
    return {record->cleared(), record->cleared() + record->cleared_count};
  }
  Anyval* after_a_dirty_call(Anyval* body, double x) {
    Anyval* dirty = program({
        instruction(OP_MOVE_LIT, num(99), nullptr, nullptr, reg(1)),
        instruction(OP_MOVE_LIT, num(99), nullptr, nullptr, reg(2)),
        instruction(OP_MOVE_LIT, num(99), nullptr, nullptr, reg(3)),
        instruction(OP_MOVE_LIT, num(99), nullptr, nullptr, reg(4)),
        instruction(OP_RETURN, reg(1)),
    });
    EXPECT_EQ(real(call(value_of(lambda(1, LOCALS, dirty)), {num(0)})), 99);
    return call(value_of(lambda(1, LOCALS, body)), {num(x)});
  }
};

TEST_F(FirstReads, LocalsReadBeforeWrittenOnSomePathAreCleared) {
  struct Case {
    const char* what;
    Anyval* body;
    std::vector<int32_t> cleared;
    double x;
    double answer;
  };
  const Case cases[] = {
      {"written, then read",
       program({
           instruction(OP_PLUS, reg(X), num(1), nullptr, reg(1)),
           instruction(OP_RETURN, reg(1)),
       }),
       {}, 2, 3},
      {"a jump over the write",
       program({
           instruction(OP_TEST, jump_to(2), reg(X)),
           instruction(OP_MOVE_LIT, num(7), nullptr, nullptr, reg(2)),
           instruction(OP_RETURN, reg(2)),
       }),
       {2}, 1, 0},
      {"written on both ways of a test",
       program({
           instruction(OP_TEST, jump_to(3), reg(X)),
           instruction(OP_MOVE_LIT, num(7), nullptr, nullptr, reg(2)),
           instruction(OP_BRANCH, jump_to(4)),
           instruction(OP_MOVE_LIT, num(8), nullptr, nullptr, reg(2)),
           instruction(OP_RETURN, reg(2)),
       }),
       {}, 1, 8},
      {"a test-else stores nothing when it jumps",
       program({
           instruction(OP_TEST_ELSE, jump_to(2), reg(X), nullptr, reg(3)),
           instruction(OP_MOVE_LIT, num(5), nullptr, nullptr, reg(4)),
           instruction(OP_RETURN, reg(3)),
       }),
       {3}, 0, 0},
      {"read in a loop before the loop writes it",
       program({
           instruction(OP_MOVE_LIT, num(0), nullptr, nullptr, reg(1)),
           instruction(OP_PLUS, reg(1), reg(4), nullptr, reg(1)),
           instruction(OP_MOVE_LIT, num(1), nullptr, nullptr, reg(4)),
           instruction(OP_MINUS, reg(X), num(1), nullptr, reg(X)),
           instruction(OP_TEST, jump_to(1), reg(X)),
           instruction(OP_RETURN, reg(1)),
       }),
       {4}, 3, 2},
      {"an operand list",
       program({
           instruction(OP_CALL, value_of(aList::mk(gc(), cells({reg(X), reg(3)}), 0)), nullptr,
                       plus(), reg(1)),
           instruction(OP_RETURN, reg(1)),
       }),
       {3}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(cleared(c.body), c.cleared);
    EXPECT_EQ(real(after_a_dirty_call(c.body, c.x)), c.answer);
  }
}

// A program that could reach its frame by other ways clears every local.
TEST_F(FirstReads, ProgramsBeyondTheAnalysisClearEveryLocal) {
  const Anyval* bodies[] = {
      program({
          instruction(OP_ANYVAL_NV, num(1), nullptr, nullptr, reg(1)),
          instruction(OP_RETURN, reg(2)),
      }),
      program({
          instruction(OP_MOVE_VAR, local("p0", X), nullptr, nullptr, reg(1)),
          instruction(OP_RETURN, reg(2)),
      }),
  };
  for (const Anyval* body : bodies) {
    SCOPED_TRACE(text(body));
    EXPECT_EQ(cleared(const_cast<Anyval*>(body)), std::vector<int32_t>{-1});
    EXPECT_EQ(text(after_a_dirty_call(const_cast<Anyval*>(body), 1)), "0");
  }
}

}  // namespace
}  // namespace runtime_test
