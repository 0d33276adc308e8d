#include "valuehelpers/nan_operands.h"

#include "valuehelpers/structured_exceptions.h"
#include "values/embedded.h"

void throw_invalid_operation() {
  throw SE_FPEInvalidOperation_Exception(STATUS_FLOAT_INVALID_OPERATION, nullptr);
}

bool plane_holds_nan(const double* plane, int64_t rows, int64_t cols, int64_t stride) {
  if (plane == nullptr) return false;
  for (int64_t j = 0; j < cols; ++j) {
    const double* column = plane + j * stride;
    for (int64_t i = 0; i < rows; ++i)
      if (!is_embedded(column[i]) && std::isnan(plain_number(column[i]))) return true;
  }
  return false;
}
