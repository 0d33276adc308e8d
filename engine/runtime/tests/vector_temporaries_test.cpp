// Which element-wise calls may write over their first operand's array.
#include "gcext/gc_containers.h"

#include "evaluator_fixture.h"
#include "vector_temporaries.h"

namespace runtime_test {
namespace {

class DyingRegisters : public EvaluatorTest {
 protected:
  // An element-wise call of -plus over the operands into register d.
  Anyval* sum_into(std::initializer_list<Anyval*> operands, intptr_t d) {
    aOpCode* op = make_operator_instruction(gc(), OP_CALL_VEC, nullptr, reg(d), 0);
    op->Params[0] = value_of(aList::mk(gc(), cells(operands), 0));
    op->Params[2] = builtin("-plus");
    return value_of(op);
  }
  // A jump whose target is an instruction index, as programs hold it.
  Anyval* jump(int32_t opcode, intptr_t target, Anyval* condition = nullptr) {
    return instruction(opcode, operand_word(target), condition);
  }
};

// Register 1 is written by instruction 0 and read by the call at 2 (or at 1).
TEST_F(DyingRegisters, OnlyALoneReaderReachedStraightFromTheWriter) {
  aLambda* closure = lambda(0, 0, program({instruction(OP_RETURN, num(1))}));
  struct Case {
    const char* what;
    ts::gc_vector<Anyval*> code;
    int32_t at;
    bool dies;
  };
  const Case cases[] = {
      {"the next instruction", {sum_into({reg(6), reg(6)}, 1), sum_into({reg(1), num(1)}, 2),
                                instruction(OP_RETURN, reg(2))}, 1, true},
      {"a step between that reads other registers",
       {sum_into({reg(6), reg(6)}, 1), instruction(OP_DIMLESS, reg(3), num(1)), sum_into({reg(1), num(1)}, 2),
        instruction(OP_RETURN, reg(2))}, 2, true},
      {"read twice by the call", {sum_into({reg(6), reg(6)}, 1), sum_into({reg(1), reg(1)}, 2),
                                  instruction(OP_RETURN, reg(2))}, 1, false},
      {"read again later", {sum_into({reg(6), reg(6)}, 1), sum_into({reg(1), num(1)}, 2),
                            instruction(OP_RETURN, reg(1))}, 1, false},
      {"read before by another", {instruction(OP_MOVE_VAR, reg(1), nullptr, nullptr, reg(3)),
                                  sum_into({reg(6), reg(6)}, 1), sum_into({reg(1), num(1)}, 2),
                                  instruction(OP_RETURN, reg(2))}, 2, false},
      {"a jump lands on the call", {sum_into({reg(6), reg(6)}, 1), sum_into({reg(1), num(1)}, 2),
                                    jump(OP_BRANCH, 1), instruction(OP_RETURN, reg(2))}, 1, false},
      {"a jump lands between", {sum_into({reg(6), reg(6)}, 1), instruction(OP_DIMLESS, reg(3), num(1)),
                                sum_into({reg(1), num(1)}, 2), jump(OP_TEST, 1, reg(4)),
                                instruction(OP_RETURN, reg(2))}, 2, false},
      {"a jump to the writer", {sum_into({reg(6), reg(6)}, 1), sum_into({reg(1), num(1)}, 2),
                                jump(OP_TEST, 0, reg(4)), instruction(OP_RETURN, reg(2))}, 1, true},
      {"no writer before", {sum_into({reg(1), num(1)}, 2), sum_into({reg(6), reg(6)}, 1),
                            instruction(OP_RETURN, reg(2))}, 0, false},
      {"a lambda in the program", {sum_into({reg(6), reg(6)}, 1), sum_into({reg(1), num(1)}, 2),
                                   instruction(OP_MOVE_VAR, value_of(closure), nullptr, nullptr, reg(3)),
                                   instruction(OP_RETURN, reg(2))}, 1, false},
      {"a local name in the program", {sum_into({reg(6), reg(6)}, 1), sum_into({reg(1), num(1)}, 2),
                                       instruction(OP_RETURN, local("x", 1))}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(register_dies_at(c.code.data(), static_cast<int32_t>(c.code.size()), c.at, 1), c.dies);
  }
}

}  // namespace
}  // namespace runtime_test
