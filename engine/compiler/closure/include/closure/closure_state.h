// Process-wide state of the closure compiler, valid during one compilation: what the compile
// entry installs (function manager, allocator, translator call-back), the driver's round state
// and the optimiser switch. Compilations run one at a time on the engine's thread.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/function_manager.h"

class Compiler;

struct closure_state {
  // Installed by the compile entry.
  IFunctionManager* manager = nullptr;
  ItsAllocator* allocator = nullptr;
  int32_t translator_argument = 0;
  Compiler* compiler = nullptr;
  // Emission.
  int32_t emit_depth = 0;
  // The simplification driver.
  int32_t pass = 0;             // 1, 2, ... ; 99 in the final round
  bool changed = false;         // another round may improve the tree
  int32_t resolution_count = 0;
  bool units_off = false;       // while the body of a units-off lambda is simplified
  bool flattening = false;      // of the current resolution walk
  bool optimise_lambdas = false;
  bool moved = false;           // invariant motion moved something
  int32_t body_depth = 0;       // depth of the body of the lambda being optimised
  int32_t inline_depth = 0;     // inlined bodies being simplified inside one another
  int32_t inline_count = 0;     // known lambdas inlined in this compilation
};

closure_state& cstate();
// Tests: everything back to its initial value, the optimiser on.
void reset_closure_state();

// The optimiser switch (on by default): off, no flow-graph optimisation, no inlining of known
// lambdas, no compile-time evaluation and no propagation of known values; the program is still
// simplified and flattened as emission needs it.
bool closure_optimizer_enabled();
void set_closure_optimizer_enabled(bool on);

// The allocator of the compilation; throws "up" when none is installed.
ItsAllocator* compile_allocator();

// Sets the changed flag; false in the final round (no round follows).
bool mark_changed();
