// The frame a call of a user function opens on the value stack, below its arguments.
#pragma once

#include <cassert>
#include <cstdint>

#include "plain_program.h"
#include "runtime/execute.h"
#include "valuehelpers/value_casts.h"
#include "values/constants.h"

// A new frame's locals start as exact zeros; four at a time (frames have dozens).
inline void fill_locals(Execute::Word* first, intptr_t count) {
  Anyval* const zero = value_of(sComplexZero);
  intptr_t k = 0;
  for (; k + 4 <= count; k += 4) {
    first[k] = zero;
    first[k + 1] = zero;
    first[k + 2] = zero;
    first[k + 3] = zero;
  }
  for (; k < count; ++k) first[k] = zero;
}

__attribute__((always_inline)) inline void Execute::open_frame(const sLambda* lambda, int32_t n,
                                                              intptr_t locals,
                                                              const PlainProgramRecord* record) {
  Word* const args = sp_ + 1;
  *sp_ = reinterpret_cast<Word>(FRAME_MARKER);
  // Slot i (from 1) of the new frame's locals is slots[i].
  Word* const slots = sp_ - locals - 1;
  if (record != nullptr && record->cleared_count >= 0 && record->local_count == locals &&
      record->argument_count == n) {
    Anyval* const zero = value_of(sComplexZero);
    const int32_t* cleared = record->cleared();
    for (int32_t k = 0; k < record->cleared_count; ++k) slots[cleared[k]] = zero;
  } else {
    fill_locals(slots + 1, locals);
  }
  sp_ = slots - CALL_RECORD_WORDS;
  auto* call = reinterpret_cast<CallRecord*>(sp_ + 1);
  if (sp_ <= guard_) check_headroom();  // the machine stack was checked before
  Frame& frame = call->frame;
  *call = CallRecord{0, nullptr, context_,
                     Frame{&frame, slots, n, locals, nullptr, nullptr,
                           reinterpret_cast<Frame*>(lambda->_closure)}};
  assert(frame.slot(locals + 1) == reinterpret_cast<Word>(FRAME_MARKER) &&
         &frame.slot(locals + 2) == args &&
         "frame offsets: slots 1..locals, the free slot, then the arguments");
  (void)args;
  context_ = call;
  frame_ = &frame;
}
