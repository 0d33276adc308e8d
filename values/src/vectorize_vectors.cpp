// tsVectorize and tsNcVectorize over one vector operand: typed workers, dispatchers and the
// context form.
#include "vectorize_engine.h"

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

// Dispatchers.
TS_VECTORIZE_FORMS(tsVectorize, VEC, aVector, aVector, aComplex)
TS_VECTORIZE_FORM4_LAST(tsVectorize, VEC, aVector, aVector, aComplex)
TS_VECTORIZE_FORMS(tsNcVectorize, NC, aVector, aVector, aComplex)
TS_VECTORIZE_FORM4_LAST(tsNcVectorize, NC, aVector, aVector, aComplex)
