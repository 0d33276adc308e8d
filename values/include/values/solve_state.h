// The state record of a worksheet solve block, shared by the worksheet and the solver pack,
// and the table of numbers through which it crosses the engine: a solve call carries the
// record's number, never its address.
#pragma once

#include <cstdint>

struct SolveState {
  uint32_t options;  // method and advanced settings (bit fields, see the solver pack)
  char* report;      // the last solve's report (malloc'd, owned by the record), or null
};

// A number for the record (1, 2, ...); the same number while it stays registered.
int32_t solve_state_register(SolveState* state);
// The record of a number; null for 0 and for numbers not (or no longer) registered.
SolveState* solve_state_lookup(int32_t handle);
// Forgets the number; the record itself stays with its owner.
void solve_state_release(int32_t handle);
// Forgets every number (tests).
void solve_state_reset();
