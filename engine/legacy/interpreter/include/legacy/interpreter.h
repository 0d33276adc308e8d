// The legacy interpreter: evaluation runs of compiled core forms on the process-wide value
// stack, with the engine's settings, and the call-back function packs reach it through.
#pragma once

#include <cstddef>
#include <cstdint>

#include "values/engine_server.h"
#include "values/views.h"

namespace legacy {

// What a run takes from the engine object.
struct RunSettings {
  ItsAllocator* gc = nullptr;
  double tol = 0.001;
  double ctol = 0.001;
  int32_t origin = 0;
  int32_t precision = 4;
  int32_t column_width = 8;
  int32_t* seed = nullptr;  // the engine's working seed; packs read and set it
  int32_t exact_equality = 0;
  int32_t unit_system = 4;
  IContinue* interruption = nullptr;
  ITsxComponent* compiler = nullptr;  // compiles forms for packs at run time (or none)
  // Symbolic mode hands applications to the symbolic engine (the outside kernel); without it
  // they stay forms.
  ITsxComponent* symbolic = nullptr;
};

// Evaluates `compiled` in a run of its own. Every problem is the error value answered;
// "-not_available" at the top becomes the error "invalid". A run asked for while another is in
// progress is refused with an error value and leaves that run untouched.
Anyval* evaluate_run(const RunSettings& settings, Anyval* compiled);

// True while a run is in progress.
bool run_in_progress();

// The value stack's slots in use (0 between runs) and its capacity.
size_t value_stack_depth();
size_t value_stack_capacity();

// Tests: empties the value stack and the run state.
void reset_run_state();

}  // namespace legacy
