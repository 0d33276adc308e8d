// The solver pack's entry points, as the engine calls them through the pack's tables.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// "-Solve": the 15 arguments of a solve block (state number, TOL, CTOL, Minerr flag,
// objective, constraints, relations, unknown count, guess lambda, answer list, definition
// cell, maximise flag, -, integer types, answer-form lambda). The answer, [answer; ERR], or
// an error value.
Anyval* Solve(XfnCallContext* ctx, int32_t count, Anyval** args);
// "-DimsLikeSolveHack": the unit of "-Solve"'s answer, from the same arguments.
Anyval* DimsLikeSolveHack(XfnCallContext* ctx, int32_t count, Anyval** args);
// "-DimsLikeSolve": the older unit rule (constraints 6, argument values 8, guess lambda 10).
Anyval* DimsLikeSolve(XfnCallContext* ctx, int32_t count, Anyval** args);
// "-get_ERR": ERR of the solve block whose definition precedes the given global-list cell.
Anyval* get_ERR(XfnCallContext* ctx, Anyval* cell);

// Option word fields of the solve state (bits 0-4 method, 12 method fixed).
uint32_t solve_method_of(uint32_t options);
