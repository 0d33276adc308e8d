// tsVectorize and tsNcVectorize over one vector operand: typed workers, dispatchers and the
// context form.
#include "vectorize_engine.h"

using namespace vectorize_detail;

using XC = XfnCallContext;

// Imaginary vector.
aCplxVec* tsVectorize(XC* c, tsKernel1 k, aImagVec* v) {
  return as_view<aCplxVec>(apply<VEC>(c, k, v));
}
aCplxVec* tsVectorize(XC* c, tsKernel2 k, aComplex* s, aImagVec* v) {
  return as_view<aCplxVec>(apply<VEC>(c, k, s, v));
}
aCplxVec* tsVectorize(XC* c, tsKernel2 k, aImagVec* v, aComplex* s) {
  return as_view<aCplxVec>(apply<VEC>(c, k, v, s));
}
aCplxVec* tsVectorize(XC* c, tsKernel3 k, aImagVec* v, aComplex* s1, aComplex* s2) {
  return as_view<aCplxVec>(apply<VEC>(c, k, v, s1, s2));
}
aCplxVec* tsVectorize(XC* c, tsKernel4 k, aImagVec* v, aComplex* s1, aComplex* s2, aComplex* s3) {
  return as_view<aCplxVec>(apply<VEC>(c, k, v, s1, s2, s3));
}
aCplxVec* tsVectorize(XC* c, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3, aImagVec* v) {
  return as_view<aCplxVec>(apply<VEC>(c, k, s1, s2, s3, v));
}

// Real vector, real scalars.
aRealVec* tsVectorize(XC* c, tsKernel1 k, aRealVec* v) {
  return as_view<aRealVec>(apply<VEC>(c, k, v));
}
aRealVec* tsVectorize(XC* c, tsKernel2 k, aPureReal* s, aRealVec* v) {
  return as_view<aRealVec>(apply<VEC>(c, k, s, v));
}
aRealVec* tsVectorize(XC* c, tsKernel2 k, aRealVec* v, aPureReal* s) {
  return as_view<aRealVec>(apply<VEC>(c, k, v, s));
}
aRealVec* tsVectorize(XC* c, tsKernel3 k, aRealVec* v, aPureReal* s1, aPureReal* s2) {
  return as_view<aRealVec>(apply<VEC>(c, k, v, s1, s2));
}
aRealVec* tsVectorize(XC* c, tsKernel4 k, aRealVec* v, aPureReal* s1, aPureReal* s2,
                      aPureReal* s3) {
  return as_view<aRealVec>(apply<VEC>(c, k, v, s1, s2, s3));
}
aRealVec* tsVectorize(XC* c, tsKernel4 k, aPureReal* s1, aPureReal* s2, aPureReal* s3,
                      aRealVec* v) {
  return as_view<aRealVec>(apply<VEC>(c, k, s1, s2, s3, v));
}

// Real vector, complex results kept.
aCplxVec* tsNcVectorize(XC* c, tsKernel1 k, aRealVec* v) {
  return as_view<aCplxVec>(apply<NC>(c, k, v));
}
aCplxVec* tsNcVectorize(XC* c, tsKernel2 k, aComplex* s, aRealVec* v) {
  return as_view<aCplxVec>(apply<NC>(c, k, s, v));
}
aCplxVec* tsNcVectorize(XC* c, tsKernel2 k, aRealVec* v, aComplex* s) {
  return as_view<aCplxVec>(apply<NC>(c, k, v, s));
}
aCplxVec* tsNcVectorize(XC* c, tsKernel3 k, aRealVec* v, aComplex* s1, aComplex* s2) {
  return as_view<aCplxVec>(apply<NC>(c, k, v, s1, s2));
}
aCplxVec* tsNcVectorize(XC* c, tsKernel4 k, aRealVec* v, aComplex* s1, aComplex* s2, aComplex* s3) {
  return as_view<aCplxVec>(apply<NC>(c, k, v, s1, s2, s3));
}
aCplxVec* tsNcVectorize(XC* c, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3, aRealVec* v) {
  return as_view<aCplxVec>(apply<NC>(c, k, s1, s2, s3, v));
}

// Complex vector.
aCplxVec* tsVectorize(XC* c, tsKernel1 k, aCplxVec* v) {
  return as_view<aCplxVec>(apply<VEC>(c, k, v));
}
aCplxVec* tsVectorize(XC* c, tsKernel2 k, aComplex* s, aCplxVec* v) {
  return as_view<aCplxVec>(apply<VEC>(c, k, s, v));
}
aCplxVec* tsVectorize(XC* c, tsKernel2 k, aCplxVec* v, aComplex* s) {
  return as_view<aCplxVec>(apply<VEC>(c, k, v, s));
}
aCplxVec* tsVectorize(XC* c, tsKernel3 k, aCplxVec* v, aComplex* s1, aComplex* s2) {
  return as_view<aCplxVec>(apply<VEC>(c, k, v, s1, s2));
}
aCplxVec* tsVectorize(XC* c, tsKernel4 k, aCplxVec* v, aComplex* s1, aComplex* s2, aComplex* s3) {
  return as_view<aCplxVec>(apply<VEC>(c, k, v, s1, s2, s3));
}
aCplxVec* tsVectorize(XC* c, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3, aCplxVec* v) {
  return as_view<aCplxVec>(apply<VEC>(c, k, s1, s2, s3, v));
}

// Context form: the vector is operand 4, read as complex.
aVector* tsVectorize(XC* c, tsContextKernel k, aMatrix* a, aMatrix* b, aMatrix* m, aVector* v) {
  const auto kernel = [=](scalar_val& out, const scalar_val& element) {
    k(out, c, a, b, m, element);
  };
  return as_view<aVector>(
      run<Keep::ImagIfNonzero>(c, kernel, v->rows(), 1, ArrayArg<Cls::Cplx>(v, 4)));
}

// Dispatchers.
aVector* tsVectorize(XC* c, tsKernel1 k, aVector* v) {
  return as_view<aVector>(apply<VEC>(c, k, v));
}
aVector* tsVectorize(XC* c, tsKernel2 k, aComplex* s, aVector* v) {
  return as_view<aVector>(apply<VEC>(c, k, s, v));
}
aVector* tsVectorize(XC* c, tsKernel2 k, aVector* v, aComplex* s) {
  return as_view<aVector>(apply<VEC>(c, k, v, s));
}
aVector* tsVectorize(XC* c, tsKernel3 k, aVector* v, aComplex* s1, aComplex* s2) {
  return as_view<aVector>(apply<VEC>(c, k, v, s1, s2));
}
aVector* tsVectorize(XC* c, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3, aVector* v) {
  return as_view<aVector>(apply<VEC>(c, k, s1, s2, s3, v));
}
aVector* tsNcVectorize(XC* c, tsKernel1 k, aVector* v) {
  return as_view<aVector>(apply<NC>(c, k, v));
}
aVector* tsNcVectorize(XC* c, tsKernel2 k, aComplex* s, aVector* v) {
  return as_view<aVector>(apply<NC>(c, k, s, v));
}
aVector* tsNcVectorize(XC* c, tsKernel2 k, aVector* v, aComplex* s) {
  return as_view<aVector>(apply<NC>(c, k, v, s));
}
aVector* tsNcVectorize(XC* c, tsKernel3 k, aVector* v, aComplex* s1, aComplex* s2) {
  return as_view<aVector>(apply<NC>(c, k, v, s1, s2));
}
aVector* tsNcVectorize(XC* c, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3, aVector* v) {
  return as_view<aVector>(apply<NC>(c, k, s1, s2, s3, v));
}
