// tsVectorize and tsNcVectorize over one array operand: typed workers and dispatchers.
#include "vectorize_engine.h"

using namespace vectorize_detail;

// Imaginary array.
TS_VECTORIZE_FORMS(tsVectorize, VEC, aCplxMatrix, aImagMatrix, aComplex)
// Real array, real scalars.
TS_VECTORIZE_FORMS(tsVectorize, VEC, aRealMatrix, aRealMatrix, aPureReal)
// Real array, complex results kept (both planes).
TS_VECTORIZE_FORMS(tsNcVectorize, NC, aCplxMatrix, aRealMatrix, aComplex)
// Complex array.
TS_VECTORIZE_FORMS(tsVectorize, VEC, aCplxMatrix, aCplxMatrix, aComplex)
// Dispatchers.
TS_VECTORIZE_FORMS(tsVectorize, VEC, aMatrix, aMatrix, aComplex)
TS_VECTORIZE_FORMS(tsNcVectorize, NC, aMatrix, aMatrix, aComplex)
