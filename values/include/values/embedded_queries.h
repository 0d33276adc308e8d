// Queries on the embedded values of an array (elements that refer to strings, nested arrays
// or other values). Row and column indices count from 0; an index outside the array finds
// no element.
#pragma once

#include "values/views.h"

// A's flag "holds embedded values".
bool contains_ptrs(aMatrix* A);
// True when an element of row i (column j) is embedded; false without a real plane.
bool row_contains_ptrs(aMatrix* A, int i);
bool col_contains_ptrs(aMatrix* A, int j);
// True when an embedded element is a string.
bool contains_string(aMatrix* A);
// True as soon as an embedded element is met in the row (column).
bool row_mixed_with_num_ptr(aMatrix* A, int i);
bool col_mixed_with_num_ptr(aMatrix* A, int j);
// True when every element is embedded and none is a string (true without a real plane).
bool row_is_pure_ptr(aMatrix* A, int i);
bool col_is_pure_ptr(aMatrix* A, int j);
// 0 when every element is an embedded string (also without a real plane); else, at the first
// element that is not: 2 for a number, 1 for another embedded value.
int row_is_pure_string(aMatrix* A, int i);
int col_is_pure_string(aMatrix* A, int j);
