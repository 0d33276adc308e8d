// tsVectorize and tsNcVectorize over one vector operand: typed workers, dispatchers, the
// context form and the array loop form.
#include "vectorize_engine.h"

#include <algorithm>
#include <bit>
#include <cstdint>

using namespace vectorize_detail;

using XC = XfnCallContext;

// Imaginary vector.
TS_VECTORIZE_VECTOR_FORMS(tsVectorize, VEC, aCplxVec, aImagVec, aComplex)
// Real vector, real scalars.
TS_VECTORIZE_VECTOR_FORMS(tsVectorize, VEC, aRealVec, aRealVec, aPureReal)
// Real vector, complex results kept.
TS_VECTORIZE_VECTOR_FORMS(tsNcVectorize, NC, aCplxVec, aRealVec, aComplex)
// Complex vector.
TS_VECTORIZE_VECTOR_FORMS(tsVectorize, VEC, aCplxVec, aCplxVec, aComplex)

// Context form: the vector is operand 4, read as complex.
aVector* tsVectorize(XC* c, tsContextKernel k, aMatrix* a, aMatrix* b, aMatrix* m, aVector* v) {
  const auto kernel = [=](scalar_val& out, const scalar_val& element) {
    k(out, c, a, b, m, element);
  };
  return as_view<aVector>(
      run<Keep::ImagIfNonzero>(c, kernel, v->rows(), 1, ArrayArg<Cls::Cplx>(v, 4)));
}

namespace {

// True when some element of in[0, n) is not a plain number (it carries the embedded tag).
bool any_tagged(const double* in, int64_t n) {
  bool tagged = false;
  for (int64_t i = 0; i < n; ++i)
    tagged |= std::bit_cast<uint64_t>(plain_number(in[i])) != std::bit_cast<uint64_t>(in[i]);
  return tagged;
}

}  // namespace

// Array loop form: blocks small enough to stay in the first-level cache between the test
// for tagged elements and the loop.
aVector* tsVectorize(XC* c, tsKernel1 k, tsRealLoop loop, aVector* v) {
  const double* in = v->data.rvp;
  if (in == nullptr || classify(v, true) != Cls::Real) return tsVectorize(c, k, v);
  const int64_t rows = v->data.dims[0];
  Result<Keep::RealOnly> result(c, rows, 1);
  if (!result.ok()) return as_view<aVector>(out_of_memory());
  double* out = result.real_plane();
  const ArrayArg<Cls::Real> elements(v, 1);
  constexpr int64_t BLOCK = 256;
  for (int64_t at = 0; at < rows; at += BLOCK) {
    const int64_t n = std::min(BLOCK, rows - at);
    if (!any_tagged(in + at, n)) {
      loop(out + at, in + at, n);
      continue;
    }
    scalar_val r{0.0, 0.0};
    for (int64_t i = at; i < at + n; ++i) {
      k(r, elements.at(i, 0));
      out[i] = r.rp;
    }
  }
  return as_view<aVector>(result.finish());
}

// Dispatchers.
TS_VECTORIZE_FORMS(tsVectorize, VEC, aVector, aVector, aComplex)
TS_VECTORIZE_FORM4_LAST(tsVectorize, VEC, aVector, aVector, aComplex)
TS_VECTORIZE_FORMS(tsNcVectorize, NC, aVector, aVector, aComplex)
TS_VECTORIZE_FORM4_LAST(tsNcVectorize, NC, aVector, aVector, aComplex)
