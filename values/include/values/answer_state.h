// The state of a request's answer: what the engine says beside the value it hands out, and
// what a worksheet region keeps and shows.
#pragma once

#include <cstdint>

#include "values/records.h"

enum class AnswerState : int32_t {
  queued,       // sent, no value yet: the engine has not reached it, or computes something else
  computing,    // the engine evaluates it now
  done,         // the value is there (null for a request without one)
  error,        // the value is an error value
  interrupted,  // the user stopped its calculation; the value is the interruption's error
};

// The state of a value the engine finished: interrupted when the user stopped the calculation
// that made it, else error or done by the value's kind.
inline AnswerState finished_answer_state(const sAnyval* value, bool stopped) {
  const bool is_error = value != nullptr && !is_pseudo_pointer(value) && value->type == Err;
  if (!is_error) return AnswerState::done;
  return stopped ? AnswerState::interrupted : AnswerState::error;
}
