#include "core/instruction_builders.h"

#include "runtime_fixture.h"
#include "values/identifier_tables.h"

namespace runtime_test {
namespace {

class InstructionBuilders : public RuntimeTest {};

const sOpCode* op(const Anyval* v) { return as<sOpCode>(v); }

TEST_F(InstructionBuilders, OpcodeChoice) {
  Anyval* plus = function("-plus", 2);
  Anyval* sine = function("sin", 1);
  struct Case {
    int32_t count;
    bool varargs, vectorise, symbolic, direct;
    Anyval* function;
    bool unit_rule;
    int32_t expected;
  };
  const Case cases[] = {
      {2, false, false, true, true, plus, false, OP_CALL_SYM},
      {2, false, false, false, true, plus, false, OP_PLUS},
      {2, false, true, false, true, plus, false, OP_CALL_VEC},
      {1, false, false, false, true, sine, false, OP_CALL_1},
      {5, false, false, false, true, sine, false, OP_CALL_N},
      {0, true, false, false, true, sine, false, OP_CALL_V0},
      {2, true, false, false, true, sine, false, OP_CALL_V2},
      {7, true, false, false, true, sine, false, OP_CALL_VN},
      {63, false, false, false, true, sine, false, OP_CALL_N},
      {64, false, false, false, true, sine, false, OP_CALL},
      {1, false, false, false, true, sine, true, OP_CALL_1U},
      {2, true, false, false, true, sine, true, OP_CALL_2VU},
      {3, true, false, false, true, sine, true, OP_CALL_NVU},
      {3, false, false, false, true, sine, true, OP_CALL_NU},
      {0, false, false, false, false, nullptr, false, OP_ANYVAL_NV},
      {0, false, true, false, false, nullptr, false, OP_ANYVAL_VEC},
      {2, false, false, false, false, nullptr, false, OP_ANYVAL_NV},
  };
  for (const Case& c : cases)
    EXPECT_EQ(choose_opcode(c.count, c.varargs, c.vectorise, c.symbolic, c.direct, c.function,
                            c.unit_rule),
              c.expected)
        << c.count << " " << c.varargs << c.vectorise << c.symbolic << c.direct;
  EXPECT_EQ(choose_opcode(1, false, true, false, true, function("-ValueOf", 1), false),
            OP_VALUE_OF);
  EXPECT_EQ(choose_opcode(1, false, false, false, true, function("-ExtractUnit", 1), false),
            OP_UNIT_OF);
  EXPECT_EQ(choose_opcode(2, false, false, false, true, function("-mkUnitedValue", 2), false),
            OP_UV);
}

TEST_F(InstructionBuilders, MovesAndEvaluations) {
  struct Case {
    Anyval* value;
    int32_t expected;
  };
  aLambda* lambda = aLambda::mk(gc(), nullptr, num(1), nullptr, nullptr, 0, 0, 0, nullptr);
  const Case cases[] = {
      {num(2), OP_MOVE_LIT},
      {value_of(aString::mk(gc(), "s")), OP_MOVE_LIT},
      {value_of(dotdot_sUnIdent), OP_MOVE_LIT},
      {id("-not_available"), OP_MOVE_LIT},
      {id("x"), OP_MOVE_VAR},
      {value_of(lambda), OP_MOVE_VAR},
      {value_of(aApply::mk(gc(), id("f"), nullptr, 0)), OP_ANYVAL_NV},
  };
  for (const Case& c : cases) {
    aOpCode* i = make_opcode_value(gc(), c.value, local("t", 3), 17, 0, 0);
    EXPECT_EQ(i->type, tByteCode);
    EXPECT_EQ(i->iparam2, c.expected) << text(c.value);
    EXPECT_EQ(i->func, 1);
    EXPECT_EQ(i->iparam1, 17);
    EXPECT_EQ(i->Params[3], operand_word(3));
  }
  EXPECT_EQ(make_opcode_value(gc(), num(1), nullptr, 0, 1, 0)->iparam2, OP_ANYVAL_VEC);
  EXPECT_EQ(make_opcode_value(gc(), num(1), nullptr, 0, 0, 1)->iparam2, OP_CALL_SYM);
  // A literal stays a value, a local of the frame becomes its register.
  Anyval* literal = local("y", 4);
  EXPECT_EQ(make_opcode_value(gc(), literal, nullptr, 0, 0, 0)->Params[0], operand_word(4));
}

TEST_F(InstructionBuilders, RegisterForm) {
  EXPECT_EQ(register_of(local("a", 3)), operand_word(3));
  Anyval* outer = local("b", 3, 1);
  EXPECT_EQ(register_of(outer), outer);
  Anyval* slotless = local("c", 0);
  EXPECT_EQ(register_of(slotless), slotless);
  Anyval* global = id("d");
  EXPECT_EQ(register_of(global), global);
  EXPECT_EQ(register_of(nullptr), nullptr);
  Cons* chain = registers_of_list(cells({local("a", 2), global}));
  EXPECT_EQ(chain->hd(), operand_word(2));
  EXPECT_EQ(chain->tl()->hd(), global);
}

TEST_F(InstructionBuilders, PackCalls) {
  Anyval* two = function("atan2", 2);
  Anyval* error = make_call_instruction(gc(), two, cells({num(1), num(2), num(3)}), nullptr, 42,
                                        0, 0, 0);
  EXPECT_EQ(message(error), "too many arguments");
  EXPECT_EQ(as<sError>(error)->_error, 42);
  EXPECT_EQ(message(make_call_instruction(gc(), two, cells({num(1)}), nullptr, 0, 0, 0, 0)),
            "too few arguments");

  Anyval* call = make_call_instruction(gc(), two, cells({local("a", 1), num(2)}),
                                       local("t", 2), 5, 0, 0, 0);
  ASSERT_TRUE(is_kind(call, tByteCode));
  EXPECT_EQ(op(call)->iparam2, OP_CALL_2);
  EXPECT_EQ(op(call)->func, 2);
  EXPECT_EQ(op(call)->Params[0], operand_word(1));
  EXPECT_EQ(real(op(call)->Params[1]), 2);
  EXPECT_EQ(op(call)->Params[2], two);
  EXPECT_EQ(op(call)->Params[3], operand_word(2));

  Anyval* any = function("max", 0);
  Anyval* many = make_call_instruction(gc(), any, cells({num(1), num(2), num(3), num(4)}),
                                       nullptr, 0, 0, 0, 0);
  EXPECT_EQ(op(many)->iparam2, OP_CALL_VN);
  EXPECT_EQ(op(many)->func, 4);
  EXPECT_EQ(text(op(many)->Params[0]), "(1 2 3 4)");

  Anyval* plus = function("-plus", 2);
  EXPECT_EQ(op(make_call_instruction(gc(), plus, cells({num(1), num(2)}), nullptr, 0, 0, 0, 0))
                ->iparam2,
            OP_PLUS);
  EXPECT_EQ(op(make_call_instruction(gc(), plus, cells({num(1), num(2)}), nullptr, 0, 1, 0, 0))
                ->iparam2,
            OP_CALL_VEC);
}

TEST_F(InstructionBuilders, GenericAndOperatorInstructions) {
  Anyval* f = local("f", 3);
  Anyval* call = make_call_instruction(gc(), f, cells({local("x", 1), num(2)}), nullptr, 9, 0,
                                       0, 1);
  EXPECT_EQ(op(call)->iparam2, OP_CALL);
  EXPECT_EQ(op(call)->Params[2], operand_word(3));
  EXPECT_EQ(op(call)->func, 2);
  EXPECT_TRUE(is_kind(op(call)->Params[0], List));

  Anyval* aref = make_call_instruction(gc(), operand_word(OP_AREF),
                                       cells({local("m", 1), num(2), num(3)}), local("t", 2), 0,
                                       0, 0, 0);
  EXPECT_EQ(op(aref)->iparam2, OP_AREF);
  EXPECT_EQ(op(aref)->func, 0);
  EXPECT_EQ(op(aref)->subtype, 3);
  EXPECT_EQ(op(aref)->Params[0], operand_word(1));
  EXPECT_EQ(real(op(aref)->Params[2]), 3);
  EXPECT_EQ(op(aref)->Params[3], operand_word(2));

  aOpCode* wide = make_operator_instruction(
      gc(), OP_CALL_N, cells({num(1), num(2), num(3), num(4)}), nullptr, 0);
  EXPECT_TRUE(is_kind(wide->Params[0], List));
  EXPECT_TRUE(is_opcode_number(operand_word(1)));
  EXPECT_TRUE(is_opcode_number(operand_word(46)));
  EXPECT_FALSE(is_opcode_number(operand_word(47)));
  EXPECT_FALSE(is_opcode_number(nullptr));
}

TEST_F(InstructionBuilders, ProgramVectors) {
  aOpCode* lone = make_opcode_value(gc(), num(5), nullptr, 0, 0, 0);
  EXPECT_EQ(real(make_program_vector(gc(), cells({value_of(lone)}))), 5);

  aOpCode* jump = make_operator_instruction(gc(), OP_BRANCH, cells({num(4.9999999)}), nullptr, 0);
  aOpCode* test = make_operator_instruction(gc(), OP_TEST, cells({num(0), local("x", 1)}),
                                            nullptr, 0);
  aOpCode* iterator = make_operator_instruction(gc(), OP_ITERATOR, cells({num(2)}), nullptr, 0);
  Anyval* call = make_call_instruction(gc(), local("f", 2), cells({num(1), num(2), num(3)}),
                                       nullptr, 0, 0, 0, 0);
  Anyval* program = make_program_vector(
      gc(), cells({value_of(jump), value_of(test), value_of(iterator), call}));
  ASSERT_TRUE(is_kind(program, tAnyvalVec));
  const auto* vector = as<sAnyvalVec>(program);
  ASSERT_EQ(vector->_size, 5);
  EXPECT_EQ(vector->slots()[0], operand_word(3));
  EXPECT_EQ(jump->Params[0], operand_word(4));
  EXPECT_EQ(test->Params[0], operand_word(0));
  EXPECT_TRUE(is_kind(iterator->Params[0], Num));  // not a jump: its operand stays
  EXPECT_EQ(vector->slots()[4], call);
}

TEST_F(InstructionBuilders, RealElementStore) {
  aMatrix* m = aMatrix::mk(gc(), 2, 2, nullptr, nullptr);
  m->data.rvp = nullptr;
  set_real_element(gc(), m, 1, 1, 0.0);
  EXPECT_EQ(m->data.rvp, nullptr);
  set_real_element(gc(), m, 1, 0, 2.5);
  ASSERT_NE(m->data.rvp, nullptr);
  EXPECT_EQ(m->data.rvp[1], 2.5);
  EXPECT_EQ(m->data.rvp[0], 0.0);
  EXPECT_EQ(m->data.rvp[3], 0.0);
  set_real_element(gc(), m, 2, 0, 7.0);  // outside the matrix: nothing
  EXPECT_STREQ(OpCodeName(nullptr), "ApplyNormalOp");
}

}  // namespace
}  // namespace runtime_test
