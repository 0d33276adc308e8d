// Engine numbers as std::complex<double>, for the root finders of the packs.
#pragma once

#include <complex>

#include "values/allocator.h"
#include "values/views.h"

namespace std_complex {

using cplx = std::complex<double>;

// |z|; throws the overflow exception when the magnitude exceeds the largest double.
double magnitude(cplx z);
// a / b by Smith's method.
cplx quotient(cplx a, cplx b);
// A new engine number z (make_number's rules).
Anyval* new_number(ItsAllocator* gc, cplx z);

}  // namespace std_complex
