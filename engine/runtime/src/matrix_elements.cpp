#include "runtime/matrix_elements.h"

#include "values/errors.h"

namespace {

const double ZERO_ELEMENT = 0.0;

int64_t element_index(int32_t column, int32_t row, int32_t rows) {
  return row + static_cast<int64_t>(column) * rows;
}

}  // namespace

const double* matrix_element_at(const double* plane, int32_t column, int32_t row, int32_t rows) {
  return plane != nullptr ? plane + element_index(column, row, rows) : &ZERO_ELEMENT;
}

void matrix_set_element(double* plane, int32_t column, int32_t row, int32_t rows, double value) {
  if (plane != nullptr) plane[element_index(column, row, rows)] = value;
}

void set_imaginary_element(ItsAllocator* gc, double** plane_cell, int32_t column, int32_t row,
                           int32_t rows, uint32_t byte_size, double value) {
  if (*plane_cell == nullptr) {
    if (value == 0.0) return;
    const int64_t index = element_index(column, row, rows);
    const auto doubles = static_cast<int32_t>(byte_size / 8);
    if (index >= doubles) return;  // outside the planes the matrix has room for
    double* plane = nullptr;
    if (FAILED(gc->mkDblVec(&plane, doubles)) || plane == nullptr) throw_gc_alloc_failure();
    *plane_cell = plane;
  }
  (*plane_cell)[element_index(column, row, rows)] = value;
}

void matrix_set_flag(sMatrix* matrix, int32_t bits, const char* text) {
  matrix->_flags &= ~bits;
  if (text != nullptr && *text != '\0') matrix->_flags |= bits;
}
