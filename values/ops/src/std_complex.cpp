#include "valueops/std_complex.h"

#include "valuehelpers/complex_magnitude.h"
#include "valuehelpers/engine_values.h"
#include "values/complex_division.h"

namespace std_complex {

double magnitude(cplx z) { return complex_magnitude(scalar_val{z.real(), z.imag()}); }

cplx quotient(cplx a, cplx b) {
  const auto q = ts::smith_quotient(a.real(), a.imag(), b.real(), b.imag());
  return {q.re, q.im};
}

Anyval* new_number(ItsAllocator* gc, cplx z) {
  return reinterpret_cast<Anyval*>(make_number(gc, z.real(), z.imag()));
}

}  // namespace std_complex
