// The steps of a call's program over plain-number arguments, decoded once for the frame shape
// the program was folded for: registers checked against that shape (a local or an argument,
// never the free slot), constants checked, the ordering built-in of a call found, the test
// that reads an ordering's answer joined to it, the function of a call located. The
// interpreter does a decoded step itself while its operands are plain numbers; any other step,
// and a decoded one over other values, runs the way of its instruction.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

enum class PlainStepKind : uint8_t {
  General,     // the instruction's own way
  Ordering,    // CALL_2 of an ordering built-in into a local, and the test after it
  Arithmetic,  // PLUS, MINUS or TIMES into a local
  Sum,         // PLAIN_SUM and the six steps it stands for
  Copy,        // REF of a number into a local
  Move,        // MOVE_LIT of a number or a unit into a local
  Branch,      // BRANCH without a destination
  Test,        // TEST or TEST_NOT without a destination
  United,      // UV: a number with the dimensionless unit is the number
  Call,        // CALL of a function in a register or a local of an enclosing frame
};

// An operand of a call: register `reg`, or (reg 0) the number `constant`.
struct PlainOperand {
  int32_t reg = 0;
  const sComplex* constant = nullptr;
};

struct PlainStep {
  PlainStepKind kind = PlainStepKind::General;
  uint8_t variant = 0;  // Ordering: the index in ORDERINGS; Arithmetic, Sum, Test: the opcode
  uint8_t test = 0;     // Ordering: OP_TEST or OP_TEST_NOT joined to it, else 0
  int16_t chain = 0;    // Call: the frames up to the function's local (0: a register)
  int32_t d = 0;        // the local written (0: none)
  // The step after it when it does not jump, past branches forward that follow it.
  int32_t next = 0;
  int32_t target = 0;  // Branch, Test, and the joined test of an ordering: where it jumps
  int32_t c = 0;       // Sum, United: the register of the unit; Call: the function's slot
  int32_t count = 0;   // Call: the operands
  // Operands A and B: registers, or (0) the numbers below.
  int32_t a = 0;
  int32_t b = 0;
  const sAnyval* a_constant = nullptr;  // Move: the literal
  const sAnyval* b_constant = nullptr;
  const PlainOperand* operands = nullptr;  // Call
};
static_assert(sizeof(PlainStep) == 64, "the interpreter indexes steps by a shift");

// The decoded steps of `program` (n steps, one per instruction) for frames of `locals` locals
// and `arguments` arguments, from the collector.
[[gnu::visibility("hidden")]] const PlainStep* decode_plain_steps(ItsAllocator* gc,
                                                                   const sAnyvalVec* program,
                                                                   intptr_t locals,
                                                                   intptr_t arguments);
