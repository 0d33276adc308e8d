// Queries on the embedded values of an array.
#include <cstdint>

#include "values/embedded.h"
#include "values/embedded_queries.h"

namespace {

// Which elements a query walks: one row or one column.
struct Line {
  const double* first = nullptr;  // null: no real plane, or the index lies outside
  int64_t step = 0;
  int64_t count = 0;
};

Line row_of(const aMatrix* A, int i) {
  if (!A || !A->data.rvp || i < 0 || i >= A->rows()) return {};
  return {A->data.rvp + i, A->_anr, A->cols()};
}

Line col_of(const aMatrix* A, int j) {
  if (!A || !A->data.rvp || j < 0 || j >= A->cols()) return {};
  return {A->data.rvp + int64_t{j} * A->_anr, 1, A->rows()};
}

bool is_string(const sAnyval* value) {
  return value && !is_pseudo_pointer(value) && value->type == Str;
}

bool any_embedded(Line line) {
  for (int64_t k = 0; k < line.count; ++k)
    if (is_embedded(line.first[k * line.step])) return true;
  return false;
}

bool all_non_string_values(Line line) {
  for (int64_t k = 0; k < line.count; ++k) {
    const sAnyval* value = embedded_value(line.first[k * line.step]);
    if (!value || is_string(value)) return false;
  }
  return true;
}

int string_class(Line line) {
  for (int64_t k = 0; k < line.count; ++k) {
    const sAnyval* value = embedded_value(line.first[k * line.step]);
    if (!value) return 2;
    if (!is_string(value)) return 1;
  }
  return 0;
}

}  // namespace

bool contains_ptrs(aMatrix* A) { return A && (A->_flags & MATRIX_HAS_EMBEDDED) != 0; }

bool row_contains_ptrs(aMatrix* A, int i) { return any_embedded(row_of(A, i)); }
bool col_contains_ptrs(aMatrix* A, int j) { return any_embedded(col_of(A, j)); }

bool contains_string(aMatrix* A) {
  if (!A) return false;
  for (int j = 0; j < A->cols(); ++j) {
    const Line line = col_of(A, j);
    for (int64_t k = 0; k < line.count; ++k)
      if (is_string(embedded_value(line.first[k]))) return true;
  }
  return false;
}

bool row_mixed_with_num_ptr(aMatrix* A, int i) { return any_embedded(row_of(A, i)); }
bool col_mixed_with_num_ptr(aMatrix* A, int j) { return any_embedded(col_of(A, j)); }

bool row_is_pure_ptr(aMatrix* A, int i) { return all_non_string_values(row_of(A, i)); }
bool col_is_pure_ptr(aMatrix* A, int j) { return all_non_string_values(col_of(A, j)); }

int row_is_pure_string(aMatrix* A, int i) { return string_class(row_of(A, i)); }
int col_is_pure_string(aMatrix* A, int j) { return string_class(col_of(A, j)); }
