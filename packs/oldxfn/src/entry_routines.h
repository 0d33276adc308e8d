// Prepared entry routines: one fixed routine per (arity, slot), selected per record. Each
// stores the function's index and module in the process-wide call variables and continues in
// the shared call routine for its arity. Nothing is generated at run time.
#pragma once

#include <cstdint>

#include "values/records.h"

namespace oldxfn {

inline constexpr int32_t kRoutinesPerArity = 1000;

// The next unused routine of arity n (1..10) bound to (index, module); null when that arity's
// routines are used up or n is out of range.
XfnEntryPoint take_entry_routine(int32_t n, int32_t index, void* module);

// The call variables, written by a routine just before the shared routine reads them.
struct CallTarget {
  int32_t index;
  void* module;
};
CallTarget& call_variables();

// Routines in use per arity (tests).
int32_t routines_in_use(int32_t n);
void reset_entry_routines();

}  // namespace oldxfn
