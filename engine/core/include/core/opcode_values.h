// Op-code values the evaluator runs directly: the conditional of the core language.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// Routine number of the evaluator's conditional step (sOpCode::func).
inline constexpr int32_t OPCODE_ROUTINE_IF = 1;

// The conditional (kind OpCode): routine OPCODE_ROUTINE_IF, subtype 0, first integer parameter
// 0, the position in the second; Params[0..2] condition, then part, else part; Params[3] null.
// Throws gc_alloc_failure.
aOpCode* new_opcode_value(ItsAllocator* gc, Anyval* condition, Anyval* value, Anyval* otherwise,
                          int32_t position);

// True for a value made by new_opcode_value.
bool is_conditional_opcode(const sAnyval* value);
