// Internal pieces of the value library shared by the operators and the built-in functions.
#pragma once

#include <complex>

#include "flowvalues/value.h"

namespace flowvalues::detail {

using cplx = std::complex<double>;

inline cplx element(const CValue* v, long i) {
  return {v->getReElement(i), v->getImElement(i)};
}

// A new value of the given size; its imaginary plane is dropped when `complex` is false.
CValue* make(long long rows, long long cols, bool complex);

// x = a \ b for square a (rows of b = order of a); 0 or an error code.
int left_divide(const CValue* a, const CValue* b, CValue** result);
// Common operators on two real scalars; -1 when `op` is not one of them.
int real_scalars(int op, double x, double y, CValue** result);
// a * b (matrix product; scalars scale).
int multiply(const CValue* a, const CValue* b, CValue** result);
// Plain and conjugate transposes.
CValue* transpose(const CValue* a, bool conjugate);

int index_read(CValue* array, const CIndexList* list, CValue** result);
int index_assign(CValue* array, const CIndexList* list, const CValue* value, CValue** result);

}  // namespace flowvalues::detail
