// Arrays an element-wise call may overwrite: a fresh answer held in a register that no other
// instruction of the run reads.
#pragma once

#include <cstdint>

#include "values/views.h"

// True when instruction `at` of the n-instruction program `code` is the only reader of register
// `reg`, every way to `at` passes the last instruction before it that writes `reg` (no jump
// lands between them), and nothing in the program can reach the frame by other ways (lambdas,
// local names, nested programs).
bool register_dies_at(Anyval* const* code, int32_t n, int32_t at, intptr_t reg);
