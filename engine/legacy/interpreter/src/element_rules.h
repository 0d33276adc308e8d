// Rules that loops, subscripts and the range-assignment loop share: how many values a range
// has, what makes a subscript an index, and how large a matrix may grow.
#pragma once

#include <cstdint>

#include "values/views.h"

namespace legacy {

// Elements a matrix of a run may hold; growth beyond answers "out of memory" before anything
// is reserved.
inline constexpr int64_t MATRIX_ELEMENT_LIMIT = 16000000;

// The number of values of a range start, next ... stop: a stop missed by less than 0.00001 of
// a step still counts; 0 for a range that never ends, goes the wrong way or has 10^9 values
// or more.
int64_t range_values(double start, double next, double stop);

// A real number's value, or false.
bool real_part(const Anyval* v, double* out);
// The three bounds of a range, each a real number; false when one is not.
bool range_bounds(const sRange* r, double* initial, double* next, double* last);

// A subscript value as an index (0-based, within +-16,000,000); the error key when it is none.
const char* index_of(const Anyval* v, int64_t* index);

}  // namespace legacy
