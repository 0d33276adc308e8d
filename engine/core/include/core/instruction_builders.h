// The instruction builders through which the compiler emits programs for the interpreter: a
// move or evaluation of one value, a call (the opcode chosen from the callee, the argument
// count and the compiler's flags), an operator instruction of a known opcode, and the program
// vector with its jump labels resolved. Every instruction comes from the allocator's mkOpCode;
// allocation failures throw gc_alloc_failure.
#pragma once

#include <cstdint>

#include "core/opcodes.h"
#include "values/allocator.h"
#include "values/views.h"

// The opcode of a call: `count` arguments; `varargs` the callee takes the argument count;
// `direct` the callee has a pack entry point; `function` the built-in function value or null.
int32_t choose_opcode(int32_t count, bool varargs, bool vectorise, bool symbolic, bool direct,
                      const sAnyval* function, bool unit_rule);

// An instruction that moves a value (MOVE\LIT, MOVE\VAR) or evaluates it (ANYVAL\NV,
// ANYVAL\VEC, CALL\SYM) into the destination (null: none).
aOpCode* make_opcode_value(ItsAllocator* gc, Anyval* value, Anyval* destination,
                           int32_t location, uint8_t vectorise, uint8_t symbolic);

// A call of `callee` with the arguments of the cell chain: an operator instruction when the
// callee is an opcode number, a pack call for a built-in function value, else a generic call.
// A built-in of fixed arity called with another count gives the error value "too many
// arguments" or "too few arguments" at the location instead of an instruction.
Anyval* make_call_instruction(ItsAllocator* gc, Anyval* callee, Cons* args, Anyval* destination,
                              int32_t location, uint8_t vectorise, uint8_t symbolic,
                              uint8_t unit_rule);
Anyval* make_pack_call_instruction(ItsAllocator* gc, Anyval* callee, Cons* args,
                                   Anyval* destination, int32_t location, uint8_t vectorise,
                                   uint8_t symbolic, uint8_t unit_rule);

// An instruction of the given opcode: up to three arguments in A, B, C (register form, except
// for MOVE\LIT), more as a list in A.
aOpCode* make_operator_instruction(ItsAllocator* gc, int32_t opcode, Cons* args,
                                   Anyval* destination, int32_t location);

// True when the callee word is an opcode number 1 to 46.
bool is_opcode_number(const sAnyval* callee);

// D := the destination in register form.
void set_instruction_destination(sOpCode* instruction, Anyval* destination);

// A local of the current frame (identifier of type local, chain offset 0, frame offset above
// 0) becomes its register number; every other operand stays as it is.
Anyval* register_of(Anyval* value);
// Every element of the chain in register form, changed in place; the chain.
Cons* registers_of_list(Cons* cells);

// The program vector of the instruction chain: word 0 the largest argument count, then the
// instructions, jump labels (number values) replaced by instruction indexes. A lone MOVE\LIT
// gives its literal instead.
Anyval* make_program_vector(ItsAllocator* gc, Cons* instructions);

// Stores an element (a number's bits or an embedded value) at (row, column) of the real plane,
// making the plane from the collector on the first element that is not 0.0.
void set_real_element(ItsAllocator* gc, sMatrix* matrix, int32_t row, int32_t column,
                      double value);

// The value printer's name for an instruction (the module's export).
extern "C" const char* OpCodeName(const sOpCode* instruction);
