// The nested-value conversion: a list of lists or a matrix as a matrix.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// A matrix value as it is; a list whose elements are all lists becomes the matrix with one
// row per list (as many columns as the longest one, missing elements 0), its elements stored
// as matrix_from_literal_form stores them. Null for anything else, an empty list included.
Anyval* nested_to_matrix(ItsAllocator* gc, Anyval* value);
