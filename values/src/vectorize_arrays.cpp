// tsVectorize and tsNcVectorize over one array operand: typed workers and dispatchers.
#include "vectorize_engine.h"

using namespace vectorize_detail;

using XC = XfnCallContext;

// Imaginary array.
aCplxMatrix* tsVectorize(XC* c, tsKernel1 k, aImagMatrix* a) {
  return as_view<aCplxMatrix>(apply<VEC>(c, k, a));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel2 k, aComplex* s, aImagMatrix* a) {
  return as_view<aCplxMatrix>(apply<VEC>(c, k, s, a));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel2 k, aImagMatrix* a, aComplex* s) {
  return as_view<aCplxMatrix>(apply<VEC>(c, k, a, s));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel3 k, aImagMatrix* a, aComplex* s1, aComplex* s2) {
  return as_view<aCplxMatrix>(apply<VEC>(c, k, a, s1, s2));
}
// Real array, real scalars.
aRealMatrix* tsVectorize(XC* c, tsKernel1 k, aRealMatrix* a) {
  return as_view<aRealMatrix>(apply<VEC>(c, k, a));
}
aRealMatrix* tsVectorize(XC* c, tsKernel2 k, aPureReal* s, aRealMatrix* a) {
  return as_view<aRealMatrix>(apply<VEC>(c, k, s, a));
}
aRealMatrix* tsVectorize(XC* c, tsKernel2 k, aRealMatrix* a, aPureReal* s) {
  return as_view<aRealMatrix>(apply<VEC>(c, k, a, s));
}
aRealMatrix* tsVectorize(XC* c, tsKernel3 k, aRealMatrix* a, aPureReal* s1, aPureReal* s2) {
  return as_view<aRealMatrix>(apply<VEC>(c, k, a, s1, s2));
}
// Real array, complex results kept (both planes).
aCplxMatrix* tsNcVectorize(XC* c, tsKernel1 k, aRealMatrix* a) {
  return as_view<aCplxMatrix>(apply<NC>(c, k, a));
}
aCplxMatrix* tsNcVectorize(XC* c, tsKernel2 k, aComplex* s, aRealMatrix* a) {
  return as_view<aCplxMatrix>(apply<NC>(c, k, s, a));
}
aCplxMatrix* tsNcVectorize(XC* c, tsKernel2 k, aRealMatrix* a, aComplex* s) {
  return as_view<aCplxMatrix>(apply<NC>(c, k, a, s));
}
aCplxMatrix* tsNcVectorize(XC* c, tsKernel3 k, aRealMatrix* a, aComplex* s1, aComplex* s2) {
  return as_view<aCplxMatrix>(apply<NC>(c, k, a, s1, s2));
}
// Complex array.
aCplxMatrix* tsVectorize(XC* c, tsKernel1 k, aCplxMatrix* a) {
  return as_view<aCplxMatrix>(apply<VEC>(c, k, a));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel2 k, aComplex* s, aCplxMatrix* a) {
  return as_view<aCplxMatrix>(apply<VEC>(c, k, s, a));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel2 k, aCplxMatrix* a, aComplex* s) {
  return as_view<aCplxMatrix>(apply<VEC>(c, k, a, s));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel3 k, aCplxMatrix* a, aComplex* s1, aComplex* s2) {
  return as_view<aCplxMatrix>(apply<VEC>(c, k, a, s1, s2));
}
// Dispatchers.
aMatrix* tsVectorize(XC* c, tsKernel1 k, aMatrix* a) {
  return as_view<aMatrix>(apply<VEC>(c, k, a));
}
aMatrix* tsVectorize(XC* c, tsKernel2 k, aComplex* s, aMatrix* a) {
  return as_view<aMatrix>(apply<VEC>(c, k, s, a));
}
aMatrix* tsVectorize(XC* c, tsKernel2 k, aMatrix* a, aComplex* s) {
  return as_view<aMatrix>(apply<VEC>(c, k, a, s));
}
aMatrix* tsVectorize(XC* c, tsKernel3 k, aMatrix* a, aComplex* s1, aComplex* s2) {
  return as_view<aMatrix>(apply<VEC>(c, k, a, s1, s2));
}
aMatrix* tsNcVectorize(XC* c, tsKernel1 k, aMatrix* a) {
  return as_view<aMatrix>(apply<NC>(c, k, a));
}
aMatrix* tsNcVectorize(XC* c, tsKernel2 k, aComplex* s, aMatrix* a) {
  return as_view<aMatrix>(apply<NC>(c, k, s, a));
}
aMatrix* tsNcVectorize(XC* c, tsKernel2 k, aMatrix* a, aComplex* s) {
  return as_view<aMatrix>(apply<NC>(c, k, a, s));
}
aMatrix* tsNcVectorize(XC* c, tsKernel3 k, aMatrix* a, aComplex* s1, aComplex* s2) {
  return as_view<aMatrix>(apply<NC>(c, k, a, s1, s2));
}
