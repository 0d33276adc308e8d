// Headroom of the calling thread's machine stack for the evaluator: deep recursion is stopped
// by comparing stack addresses with the low bound, never by catching a fault.
#pragma once

#include <cstddef>
#include <cstdint>

// Thrown when an interpreter run would start with less than the margin of machine stack left;
// the enclosing run turns it into the shared "stack overflow" error.
struct MachineStackOverflow {};

// Bytes between `address` (on the calling thread's stack) and the stack's low end; a very
// large number when the bounds are unknown.
size_t machine_stack_headroom(const void* address);

// The headroom the evaluator keeps free below any point where it starts more work: a run, a
// function call. Half the stack when the stack is small.
size_t machine_stack_margin();

// True when `bytes` below `address` (on the calling thread's stack) leave less than the margin
// above the stack's low end; never when the bounds are unknown.
bool machine_stack_short(const void* address, size_t bytes);

// True when the stack below the caller has less than the margin left. Notes the deepest point
// it was asked at.
bool machine_stack_low();

// The deepest address machine_stack_low was asked at since the last call; UINTPTR_MAX when none.
uintptr_t take_deepest_stack_point();

// The lowest address of the calling thread's stack that work may start at (its low end plus
// the margin); 0 when the bounds are unknown.
uintptr_t machine_stack_mark();

// machine_stack_short against a mark read before.
inline bool machine_stack_short_of(uintptr_t mark, const void* address, size_t bytes) {
  const auto here = reinterpret_cast<uintptr_t>(address);
  return mark != 0 && (here < bytes || here - bytes < mark);
}
