// The program of a function body for calls whose arguments are all plain numbers: the unit
// and value steps of the arguments (unit-of, value-of, the dimensionless check) are known and
// folded away. Made on first need and kept with the program.
#pragma once

#include <cstdint>

#include "core/opcodes.h"
#include "values/allocator.h"
#include "values/views.h"

struct PlainStep;

// An instruction of folded programs alone, in front of the six unit-checked steps of a sum or
// difference of registers A and B (unit-of A, unit-of B, equal dimensions into C, value-of A,
// value-of B, then func, OP_PLUS or OP_MINUS, into D): when A and B hold numbers it does them
// at once and skips them, else the steps run.
inline constexpr int32_t OP_PLAIN_SUM = OPCODE_COUNT;
inline constexpr int32_t PLAIN_SUM_STEPS = 6;

// The call opcodes whose operands travel as a list in A.
inline bool takes_operand_list(int32_t opcode) {
  switch (opcode) {
    case OP_CALL_N: case OP_CALL_VN: case OP_CALL_NVU: case OP_CALL_NU: case OP_CALL: case OP_CALL_VEC:
      return true;
    default: return false;
  }
}

// What a program vector keeps in its spare word once asked: the folded program for one frame
// shape (null when nothing folds), and the locals a new frame of that shape must clear: those
// some path may read before an instruction writes them (the rest start as whatever the value
// stack held). cleared_count -1: all of them.
struct PlainProgramRecord {
  sAnyvalVec* plain;
  // The steps of the program calls over plain numbers run (the folded one, else the program
  // itself) decoded for the frame shape; null for bodies without arguments or beyond the
  // analysis.
  const PlainStep* steps;
  intptr_t local_count;
  intptr_t argument_count;
  int32_t cleared_count;
  // The registers to clear, cleared_count of them, stored after the record.
  const int32_t* cleared() const { return reinterpret_cast<const int32_t*>(this + 1); }
};

// Makes and keeps the record of a program asked for the first time.
const PlainProgramRecord* make_plain_program_record(ItsAllocator* gc, sAnyvalVec* program,
                                                    intptr_t local_count,
                                                    intptr_t argument_count);

// The record of `program`: the one kept (made for the frame shape of its first call), else
// one made and kept now.
inline const PlainProgramRecord* plain_program_record(ItsAllocator* gc, sAnyvalVec* program,
                                                      intptr_t local_count,
                                                      intptr_t argument_count) {
  const auto* record =
      static_cast<const PlainProgramRecord*>(__atomic_load_n(&program->_reserved, __ATOMIC_ACQUIRE));
  return record != nullptr ? record
                           : make_plain_program_record(gc, program, local_count, argument_count);
}

// The program to run when the `argument_count` arguments of a frame with `local_count` locals
// are plain numbers: the folded program of the record, or `program` itself when nothing folds,
// the record is of another frame shape, or the program uses what the folding does not handle
// (local names of its own frame, lambdas, traps ...).
inline const sAnyvalVec* plain_argument_program(const PlainProgramRecord* record,
                                                const sAnyvalVec* program, intptr_t local_count,
                                                intptr_t argument_count) {
  return record->plain != nullptr && record->local_count == local_count &&
                 record->argument_count == argument_count
             ? record->plain
             : program;
}

// The decoded steps of the program plain_argument_program answers; null when it has none.
inline const PlainStep* plain_argument_steps(const PlainProgramRecord* record,
                                             intptr_t local_count, intptr_t argument_count) {
  return record->local_count == local_count && record->argument_count == argument_count
             ? record->steps
             : nullptr;
}

inline const sAnyvalVec* plain_argument_program(ItsAllocator* gc, sAnyvalVec* program,
                                                intptr_t local_count, intptr_t argument_count) {
  return plain_argument_program(plain_program_record(gc, program, local_count, argument_count),
                                program, local_count, argument_count);
}
