// tsVectorize and tsNcVectorize over one vector operand: typed workers, dispatchers and the
// context form.
#include "vectorize_engine.h"

using namespace vectorize_detail;

using XC = XfnCallContext;

// Imaginary vector.
aCplxVec* tsVectorize(XC* c, tsKernel1 k, aImagVec* a) {
  return as_view<aCplxVec>(apply<VEC>(c, k, a));
}
aCplxVec* tsVectorize(XC* c, tsKernel2 k, aComplex* s, aImagVec* a) {
  return as_view<aCplxVec>(apply<VEC>(c, k, s, a));
}
aCplxVec* tsVectorize(XC* c, tsKernel2 k, aImagVec* a, aComplex* s) {
  return as_view<aCplxVec>(apply<VEC>(c, k, a, s));
}
aCplxVec* tsVectorize(XC* c, tsKernel3 k, aImagVec* a, aComplex* s1, aComplex* s2) {
  return as_view<aCplxVec>(apply<VEC>(c, k, a, s1, s2));
}
aCplxVec* tsVectorize(XC* c, tsKernel4 k, aImagVec* a, aComplex* s1, aComplex* s2, aComplex* s3) {
  return as_view<aCplxVec>(apply<VEC>(c, k, a, s1, s2, s3));
}
aCplxVec* tsVectorize(XC* c, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3, aImagVec* a) {
  return as_view<aCplxVec>(apply<VEC>(c, k, s1, s2, s3, a));
}
// Real vector, real scalars.
aRealVec* tsVectorize(XC* c, tsKernel1 k, aRealVec* a) {
  return as_view<aRealVec>(apply<VEC>(c, k, a));
}
aRealVec* tsVectorize(XC* c, tsKernel2 k, aPureReal* s, aRealVec* a) {
  return as_view<aRealVec>(apply<VEC>(c, k, s, a));
}
aRealVec* tsVectorize(XC* c, tsKernel2 k, aRealVec* a, aPureReal* s) {
  return as_view<aRealVec>(apply<VEC>(c, k, a, s));
}
aRealVec* tsVectorize(XC* c, tsKernel3 k, aRealVec* a, aPureReal* s1, aPureReal* s2) {
  return as_view<aRealVec>(apply<VEC>(c, k, a, s1, s2));
}
aRealVec* tsVectorize(XC* c, tsKernel4 k, aRealVec* a, aPureReal* s1, aPureReal* s2,
                      aPureReal* s3) {
  return as_view<aRealVec>(apply<VEC>(c, k, a, s1, s2, s3));
}
aRealVec* tsVectorize(XC* c, tsKernel4 k, aPureReal* s1, aPureReal* s2, aPureReal* s3,
                      aRealVec* a) {
  return as_view<aRealVec>(apply<VEC>(c, k, s1, s2, s3, a));
}
// Real vector, complex results kept.
aCplxVec* tsNcVectorize(XC* c, tsKernel1 k, aRealVec* a) {
  return as_view<aCplxVec>(apply<NC>(c, k, a));
}
aCplxVec* tsNcVectorize(XC* c, tsKernel2 k, aComplex* s, aRealVec* a) {
  return as_view<aCplxVec>(apply<NC>(c, k, s, a));
}
aCplxVec* tsNcVectorize(XC* c, tsKernel2 k, aRealVec* a, aComplex* s) {
  return as_view<aCplxVec>(apply<NC>(c, k, a, s));
}
aCplxVec* tsNcVectorize(XC* c, tsKernel3 k, aRealVec* a, aComplex* s1, aComplex* s2) {
  return as_view<aCplxVec>(apply<NC>(c, k, a, s1, s2));
}
aCplxVec* tsNcVectorize(XC* c, tsKernel4 k, aRealVec* a, aComplex* s1, aComplex* s2, aComplex* s3) {
  return as_view<aCplxVec>(apply<NC>(c, k, a, s1, s2, s3));
}
aCplxVec* tsNcVectorize(XC* c, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3, aRealVec* a) {
  return as_view<aCplxVec>(apply<NC>(c, k, s1, s2, s3, a));
}
// Complex vector.
aCplxVec* tsVectorize(XC* c, tsKernel1 k, aCplxVec* a) {
  return as_view<aCplxVec>(apply<VEC>(c, k, a));
}
aCplxVec* tsVectorize(XC* c, tsKernel2 k, aComplex* s, aCplxVec* a) {
  return as_view<aCplxVec>(apply<VEC>(c, k, s, a));
}
aCplxVec* tsVectorize(XC* c, tsKernel2 k, aCplxVec* a, aComplex* s) {
  return as_view<aCplxVec>(apply<VEC>(c, k, a, s));
}
aCplxVec* tsVectorize(XC* c, tsKernel3 k, aCplxVec* a, aComplex* s1, aComplex* s2) {
  return as_view<aCplxVec>(apply<VEC>(c, k, a, s1, s2));
}
aCplxVec* tsVectorize(XC* c, tsKernel4 k, aCplxVec* a, aComplex* s1, aComplex* s2, aComplex* s3) {
  return as_view<aCplxVec>(apply<VEC>(c, k, a, s1, s2, s3));
}
aCplxVec* tsVectorize(XC* c, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3, aCplxVec* a) {
  return as_view<aCplxVec>(apply<VEC>(c, k, s1, s2, s3, a));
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
aVector* tsVectorize(XC* c, tsKernel1 k, aVector* a) {
  return as_view<aVector>(apply<VEC>(c, k, a));
}
aVector* tsVectorize(XC* c, tsKernel2 k, aComplex* s, aVector* a) {
  return as_view<aVector>(apply<VEC>(c, k, s, a));
}
aVector* tsVectorize(XC* c, tsKernel2 k, aVector* a, aComplex* s) {
  return as_view<aVector>(apply<VEC>(c, k, a, s));
}
aVector* tsVectorize(XC* c, tsKernel3 k, aVector* a, aComplex* s1, aComplex* s2) {
  return as_view<aVector>(apply<VEC>(c, k, a, s1, s2));
}
aVector* tsVectorize(XC* c, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3, aVector* a) {
  return as_view<aVector>(apply<VEC>(c, k, s1, s2, s3, a));
}
aVector* tsNcVectorize(XC* c, tsKernel1 k, aVector* a) {
  return as_view<aVector>(apply<NC>(c, k, a));
}
aVector* tsNcVectorize(XC* c, tsKernel2 k, aComplex* s, aVector* a) {
  return as_view<aVector>(apply<NC>(c, k, s, a));
}
aVector* tsNcVectorize(XC* c, tsKernel2 k, aVector* a, aComplex* s) {
  return as_view<aVector>(apply<NC>(c, k, a, s));
}
aVector* tsNcVectorize(XC* c, tsKernel3 k, aVector* a, aComplex* s1, aComplex* s2) {
  return as_view<aVector>(apply<NC>(c, k, a, s1, s2));
}
aVector* tsNcVectorize(XC* c, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3, aVector* a) {
  return as_view<aVector>(apply<NC>(c, k, s1, s2, s3, a));
}
