// The instruction set of the engine's interpreter: one instruction record (sOpCode, kind
// tByteCode) per step of a compiled program. Fields of an instruction:
//   func      argument count of a call; 1 for a move or evaluation; 0 for an operator
//             instruction
//   subtype   the operand count of an operator instruction; else 0 (the entry point of a
//             direct pack call is read from operand C, the function value)
//   iparam1   source location (error-location path), 0 when none
//   iparam2   the opcode
//   Params    operands A, B, C and the destination D
// An operand word below REGISTER_LIMIT is a register (a slot of the current frame); any other
// word points to a value. Jump targets are instruction indexes (0-based) held in A.
#pragma once

#include <cstdint>

#include "values/views.h"

// Opcode number, name.
#define TS_OPCODES(X) \
  X(0, CALL_0)        \
  X(1, CALL_1)        \
  X(2, CALL_2)        \
  X(3, CALL_N)        \
  X(4, CALL_V0)       \
  X(5, CALL_V1)       \
  X(6, CALL_V2)       \
  X(7, CALL_VN)       \
  X(8, CALL)          \
  X(9, CALL_VEC)      \
  X(10, ANYVAL_NV)    \
  X(11, ANYVAL_VEC)   \
  X(12, ANYVAL)       \
  X(13, VALUE_OF)     \
  X(14, UNIT_OF)      \
  X(15, MOVE_LIT)     \
  X(16, MOVE_VAR)     \
  X(17, REF)          \
  X(18, TEST)         \
  X(19, TEST_NOT)     \
  X(20, TEST_ELSE)    \
  X(21, TEST_EMPT)    \
  X(22, BRANCH)       \
  X(23, ITERATE)      \
  X(24, ITERATOR)     \
  X(25, TRAP_SET)     \
  X(26, TRAP_POP)     \
  X(27, PLUS)         \
  X(28, MINUS)        \
  X(29, TIMES)        \
  X(30, DIVIDE)       \
  X(31, POWER)        \
  X(32, UV)           \
  X(33, FINAL_ITER)   \
  X(34, AREF)         \
  X(35, FIRST)        \
  X(36, RETURN)       \
  X(37, CALL_SYM)     \
  X(38, SET_ORIGIN)   \
  X(39, CALL_1VU)     \
  X(40, CALL_2VU)     \
  X(41, CALL_NVU)     \
  X(42, CALL_NU)      \
  X(43, CALL_1U)      \
  X(44, CALL_2U)      \
  X(45, DIMLESS)      \
  X(46, NOOP)

enum Opcode : int32_t {
#define TS_OPCODE_ENUM(number, name) OP_##name = number,
  TS_OPCODES(TS_OPCODE_ENUM)
#undef TS_OPCODE_ENUM
};

inline constexpr int32_t OPCODE_COUNT = 47;

// Operand words below this are register numbers.
inline constexpr intptr_t REGISTER_LIMIT = 32768;

// The register number an operand word stands for, or 0 when it points to a value.
inline intptr_t register_number(const sAnyval* operand) {
  const auto word = reinterpret_cast<intptr_t>(operand);
  return word > 0 && word < REGISTER_LIMIT ? word : 0;
}

// The operand word of a register number or an instruction index.
inline Anyval* operand_word(intptr_t number) { return reinterpret_cast<Anyval*>(number); }

// The jump opcodes, whose operand A is a target label.
inline bool is_jump_opcode(int32_t opcode) {
  return opcode >= OP_TEST && opcode <= OP_TRAP_POP && opcode != OP_ITERATOR;
}

// The pack record of a function value (kind Fun); null for any other value.
inline const sXfnFuncInfo* function_record(const sAnyval* function) {
  return function != nullptr && !is_pseudo_pointer(function) && function->type == Fun
             ? &reinterpret_cast<const sFunction*>(function)->data
             : nullptr;
}
