// The decoded steps of a call's program over plain numbers, and the calls made among them,
// answer as the instructions they stand for: each program is run once as a call with a
// plain-number argument (its steps decoded) and once as a run of its own (no steps).
#include <cmath>
#include <string>

#include "evaluator_fixture.h"
#include "plain_program.h"
#include "plain_steps.h"
#include "valuehelpers/engine_values.h"
#include "values/identifier_tables.h"

namespace runtime_test {
namespace {

Anyval* label(int index) { return num(index); }

// An error's message and the places of its chain, else the value's text.
std::string shown(const Anyval* v) {
  if (!is_kind(v, Err)) return text(v);
  std::string out = message(v) + " at";
  for (const sAnyval* e = v; is_kind(e, Err); e = as<sError>(e)->_next_error)
    out += " " + std::to_string(as<sError>(e)->_error);
  return out;
}

class DecodedSteps : public EvaluatorTest {
 protected:
  static constexpr int LOCALS = 4;
  // The body (reading locals only) run with its steps decoded, then without, each by an
  // evaluator of its own (an evaluator chains the errors it meets).
  void expect_as_instructions(Anyval* body, const std::string& what, int locals = LOCALS) {
    SCOPED_TRACE(what);
    make_evaluator();
    const std::string decoded = shown(call(value_of(lambda(1, locals, body)), {num(0)}));
    const PlainProgramRecord* record =
        plain_program_record(gc(), as<sAnyvalVec>(body), locals, 1);
    ASSERT_NE(record->steps, nullptr) << "the steps were decoded";
    make_evaluator();
    EXPECT_EQ(decoded, shown(call(value_of(lambda(0, locals, body)), {})));
  }
  Anyval* metres(double x) {
    UnitPowers metre{{0, 1}};
    return run(program({instruction(OP_UV, value_of(aUnit::mk(gc(), metre)), num(x))}));
  }
  Anyval* matrix() { return value_of(ts::testing::real_matrix(gc(), {{1, 2}})); }
  Anyval* into(int r, Anyval* v) { return instruction(OP_MOVE_LIT, v, nullptr, nullptr, reg(r)); }
};

TEST_F(DecodedSteps, OrderingsAndTheirTests) {
  const std::pair<Anyval*, Anyval*> pairs[] = {
      {num(1), num(2)},           {num(2), num(1)},         {num(1), num(1 + 0.9e-12)},
      {num(1), num(1 + 1.1e-12)}, {num(INFINITY), num(1)},  {num(NAN), num(1)},
      {num(0, 1), num(1)},        {metres(2), num(2)},      {matrix(), num(1)},
  };
  for (const char* name : {"-lthan", "-LTEQ", "-gthan", "-GTEQ"}) {
    Anyval* const f = builtin(name);
    ASSERT_NE(f, nullptr) << name;
    for (const auto& [a, b] : pairs) {
      const std::string what = std::string(name) + " " + text(a) + " " + text(b);
      // Into a local read later; the constant as the second operand.
      expect_as_instructions(program({into(1, a), instruction(OP_CALL_2, reg(1), b, f, reg(3), 5),
                                      instruction(OP_RETURN, reg(3))}),
                             what);
      // A test of the answer next, both ways, landing past a branch forward.
      for (const int32_t opcode : {OP_TEST, OP_TEST_NOT})
        expect_as_instructions(
            program({into(1, a), into(2, b), instruction(OP_CALL_2, reg(1), reg(2), f, reg(3), 5),
                     instruction(opcode, label(6), reg(3)), into(4, num(10)),
                     instruction(OP_BRANCH, label(7)), instruction(OP_BRANCH, label(8)),
                     instruction(OP_RETURN, reg(4))}),
            what + (opcode == OP_TEST ? " test" : " test-not"));
    }
  }
}

TEST_F(DecodedSteps, ArithmeticCopiesMovesTestsAndUnits) {
  UnitPowers metre{{0, 1}};
  Anyval* const m = value_of(aUnit::mk(gc(), metre));
  Anyval* const text_value = value_of(aString::mk(gc(), "text"));
  const std::pair<Anyval*, Anyval*> operands[] = {
      {num(2), num(3)},     {num(0, 1), num(2, -1)}, {num(1e308), num(1e308)},
      {num(INFINITY), num(1)}, {num(NAN), num(2)},  {metres(2), num(1)},
      {matrix(), num(2)},   {text_value, num(1)},
  };
  for (const int32_t opcode : {OP_PLUS, OP_MINUS, OP_TIMES}) {
    for (const auto& [a, b] : operands) {
      const std::string what = std::to_string(opcode) + " " + text(a) + " " + text(b);
      expect_as_instructions(
          program({into(1, a), instruction(opcode, reg(1), b, nullptr, reg(2), 6),
                   instruction(OP_RETURN, reg(2))}),
          what);
      expect_as_instructions(
          program({into(1, a), instruction(opcode, b, reg(1), nullptr, reg(2), 6)}),
          what + " swapped");
    }
  }
  // Copies and moves of numbers, units and other values; tests of them; a number joined with
  // the dimensionless unit, another unit, or joined when it is no number.
  for (Anyval* v : {num(0), num(3), num(0, 1), m, matrix(), text_value,
                    value_of(not_available_sUnIdent)}) {
    const std::string what = text(v);
    expect_as_instructions(
        program({into(1, v), instruction(OP_REF, reg(1), nullptr, nullptr, reg(2)),
                 instruction(OP_TEST, label(4), reg(2), nullptr, nullptr, 8), into(3, num(7)),
                 instruction(OP_RETURN, reg(2))}),
        what + " copied and tested");
    expect_as_instructions(program({into(1, v), instruction(OP_TEST_NOT, label(3), reg(1)),
                                    into(2, num(7)), instruction(OP_RETURN, reg(1))}),
                           what + " tested");
    for (Anyval* unit : {value_of(sUnitZero), m})
      expect_as_instructions(program({into(1, unit), into(2, v),
                                      instruction(OP_UV, reg(1), reg(2), nullptr, reg(3), 9),
                                      instruction(OP_RETURN, reg(3))}),
                             what + " joined with " + text(unit));
  }
}

// The sum of two locals with its unit steps, which the folding turns into one step: numbers
// take that step, anything else the steps it stands for.
TEST_F(DecodedSteps, SumsOfTwoLocals) {
  ASSERT_NE(builtin("-EqDims"), nullptr);
  for (Anyval* second : {num(3), num(0, 1), num(1e308), metres(1), matrix()}) {
    for (Anyval* first : {num(2), num(1e308), metres(2)}) {
      for (const int32_t opcode : {OP_PLUS, OP_MINUS}) {
        Anyval* body = program({
            into(1, first),
            into(2, second),
            instruction(OP_UNIT_OF, reg(1), nullptr, nullptr, reg(3)),
            instruction(OP_UNIT_OF, reg(2), nullptr, nullptr, reg(4)),
            instruction(OP_CALL_2VU, reg(3), reg(4), builtin("-EqDims"), reg(5), 4),
            instruction(OP_VALUE_OF, reg(1), nullptr, nullptr, reg(6)),
            instruction(OP_VALUE_OF, reg(2), nullptr, nullptr, reg(7)),
            instruction(opcode, reg(6), reg(7), nullptr, reg(8), 7),
            instruction(OP_UV, reg(5), reg(8), nullptr, reg(9)),
            instruction(OP_RETURN, reg(9)),
        });
        expect_as_instructions(body, text(first) + (opcode == OP_PLUS ? " + " : " - ") +
                                         text(second), 10);
        const PlainProgramRecord* record = plain_program_record(gc(), as<sAnyvalVec>(body), 10, 1);
        ASSERT_NE(record->plain, nullptr);
        EXPECT_EQ(as<sOpCode>(record->plain->slots()[3])->iparam2, OP_PLAIN_SUM) << "folded";
      }
    }
  }
}

// A loop over decoded steps polls at each jump back: an interruption ends it.
TEST_F(DecodedSteps, LoopsStayInterruptible) {
  interruption_.stop_after = 2;
  Anyval* endless = program({into(1, num(1)), instruction(OP_CALL_2, reg(1), num(2),
                                                          builtin("-lthan"), reg(3)),
                             instruction(OP_TEST, label(1), reg(3))});
  EXPECT_EQ(message(call(value_of(lambda(1, LOCALS, endless)), {num(0)})), "interrupted");
  EXPECT_EQ(interruption_.queries, 3);
}

// f(n, k) = if n then f(n - 1, k) + 1 else 1 / k, f the local of its enclosing frame: its
// calls made among the decoded steps.
class CallsAmongSteps : public DecodedSteps {
 protected:
  // Locals 1 and 2, n in 4, k in 5; f one frame up in slot 1; the call at place 5, the sum
  // at 6, the division at 7.
  Anyval* countdown() {
    Anyval* body = program({
        instruction(OP_TEST_NOT, label(5), reg(4)),
        instruction(OP_MINUS, reg(4), num(1), nullptr, reg(1)),
        value_of(make_call_instruction(gc(), local("f", 1, 1), cells({reg(1), reg(5)}), reg(2), 5,
                                       0, 0, 0)),
        instruction(OP_PLUS, reg(2), num(1), nullptr, reg(1), 6),
        instruction(OP_RETURN, reg(1)),
        instruction(OP_DIVIDE, num(1), reg(5), nullptr, reg(1), 7),
        instruction(OP_RETURN, reg(1)),
    });
    aLambda* f = lambda(2, 2, body);
    // The enclosing frame, as a closure keeps it: one local (f), the free slot.
    auto* frame = static_cast<Execute::Frame*>(
        gc_alloc_checked(sizeof(Execute::Frame) + 2 * sizeof(Anyval*), gc()));
    auto** slots = reinterpret_cast<Anyval**>(frame + 1);
    *frame = Execute::Frame{frame, slots - 1, 0, 1, nullptr, nullptr, nullptr};
    slots[0] = value_of(f);
    slots[1] = reinterpret_cast<Anyval*>(Execute::FRAME_MARKER);
    f->_closure = reinterpret_cast<sAnyval*>(frame);
    return value_of(f);
  }
  // The call made by an evaluator of its own.
  std::string answer(Anyval* f, double n, Anyval* k) {
    make_evaluator();
    return shown(call(f, {num(n), k}));
  }
};

TEST_F(CallsAmongSteps, AnswerAsGeneralCalls) {
  Anyval* f = countdown();
  EXPECT_EQ(answer(f, 3, num(2)), "3.5");
  EXPECT_EQ(answer(f, 3, num(0)), "singularity at 5 7");
  EXPECT_EQ(answer(f, 3, num(0, 1)), "3-1i");
  EXPECT_EQ(answer(f, 3, metres(2)), "XfnMustBeScalarOrArray at 5 7");
  EXPECT_EQ(answer(f, 3, matrix()), "must be square at 5 7");
  // An interruption ends the recursion; the evaluator goes on afterwards.
  interruption_.stop_after = 1;
  EXPECT_EQ(answer(f, 1e9, num(2)), "interrupted at 5");
  interruption_.stop_after = -1;
  EXPECT_EQ(answer(f, 3, num(4)), "3.25");
}

}  // namespace
}  // namespace runtime_test
