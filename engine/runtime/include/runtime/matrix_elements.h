// Element operations on column-major planes that the matrix literal builder and the range
// mapping use (index = row + column x rows).
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// The element's address, or the address of a shared zero when the plane is missing.
const double* matrix_element_at(const double* plane, int32_t column, int32_t row, int32_t rows);
// Stores the 8 bytes when the plane exists.
void matrix_set_element(double* plane, int32_t column, int32_t row, int32_t rows, double value);
// Stores into the imaginary plane of *plane_cell, making it (zero-filled, `byte_size` taken
// down to a multiple of 8, from the allocator) on the first value that is not zero; a zero into
// a missing plane changes nothing. Throws gc_alloc_failure.
void set_imaginary_element(ItsAllocator* gc, double** plane_cell, int32_t column, int32_t row,
                           int32_t rows, uint32_t byte_size, double value);
// Clears the bits of the matrix flags, then sets them again when the text is not empty.
void matrix_set_flag(sMatrix* matrix, int32_t bits, const char* text);
