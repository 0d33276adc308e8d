// The program of a function body for calls whose arguments are all plain numbers: the unit
// and value steps of the arguments (unit-of, value-of, the dimensionless check) are known and
// folded away. Made on first need and kept with the program.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// The program to run when the `argument_count` arguments of a frame with `local_count` locals
// are plain numbers: the folded program, or `program` itself when nothing folds or the program
// uses what the folding does not handle (local names of its own frame, lambdas, traps ...).
const sAnyvalVec* plain_argument_program(ItsAllocator* gc, sAnyvalVec* program,
                                         intptr_t local_count, intptr_t argument_count);
