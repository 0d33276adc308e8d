// tsVectorize and tsNcVectorize over one array operand: typed workers and dispatchers.
#include "vectorize_engine.h"

using namespace vectorize_detail;

using XC = XfnCallContext;

// Imaginary array.
aCplxMatrix* tsVectorize(XC* c, tsKernel1 k, aImagMatrix* m) {
  return as_view<aCplxMatrix>(apply<VEC>(c, k, m));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel2 k, aComplex* s, aImagMatrix* m) {
  return as_view<aCplxMatrix>(apply<VEC>(c, k, s, m));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel2 k, aImagMatrix* m, aComplex* s) {
  return as_view<aCplxMatrix>(apply<VEC>(c, k, m, s));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel3 k, aImagMatrix* m, aComplex* s1, aComplex* s2) {
  return as_view<aCplxMatrix>(apply<VEC>(c, k, m, s1, s2));
}

// Real array, real scalars.
aRealMatrix* tsVectorize(XC* c, tsKernel1 k, aRealMatrix* m) {
  return as_view<aRealMatrix>(apply<VEC>(c, k, m));
}
aRealMatrix* tsVectorize(XC* c, tsKernel2 k, aPureReal* s, aRealMatrix* m) {
  return as_view<aRealMatrix>(apply<VEC>(c, k, s, m));
}
aRealMatrix* tsVectorize(XC* c, tsKernel2 k, aRealMatrix* m, aPureReal* s) {
  return as_view<aRealMatrix>(apply<VEC>(c, k, m, s));
}
aRealMatrix* tsVectorize(XC* c, tsKernel3 k, aRealMatrix* m, aPureReal* s1, aPureReal* s2) {
  return as_view<aRealMatrix>(apply<VEC>(c, k, m, s1, s2));
}

// Real array, complex results kept (both planes).
aCplxMatrix* tsNcVectorize(XC* c, tsKernel1 k, aRealMatrix* m) {
  return as_view<aCplxMatrix>(apply<NC>(c, k, m));
}
aCplxMatrix* tsNcVectorize(XC* c, tsKernel2 k, aComplex* s, aRealMatrix* m) {
  return as_view<aCplxMatrix>(apply<NC>(c, k, s, m));
}
aCplxMatrix* tsNcVectorize(XC* c, tsKernel2 k, aRealMatrix* m, aComplex* s) {
  return as_view<aCplxMatrix>(apply<NC>(c, k, m, s));
}
aCplxMatrix* tsNcVectorize(XC* c, tsKernel3 k, aRealMatrix* m, aComplex* s1, aComplex* s2) {
  return as_view<aCplxMatrix>(apply<NC>(c, k, m, s1, s2));
}

// Complex array.
aCplxMatrix* tsVectorize(XC* c, tsKernel1 k, aCplxMatrix* m) {
  return as_view<aCplxMatrix>(apply<VEC>(c, k, m));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel2 k, aComplex* s, aCplxMatrix* m) {
  return as_view<aCplxMatrix>(apply<VEC>(c, k, s, m));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel2 k, aCplxMatrix* m, aComplex* s) {
  return as_view<aCplxMatrix>(apply<VEC>(c, k, m, s));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel3 k, aCplxMatrix* m, aComplex* s1, aComplex* s2) {
  return as_view<aCplxMatrix>(apply<VEC>(c, k, m, s1, s2));
}

// Dispatchers.
aMatrix* tsVectorize(XC* c, tsKernel1 k, aMatrix* m) { return apply<VEC>(c, k, m); }
aMatrix* tsVectorize(XC* c, tsKernel2 k, aComplex* s, aMatrix* m) { return apply<VEC>(c, k, s, m); }
aMatrix* tsVectorize(XC* c, tsKernel2 k, aMatrix* m, aComplex* s) { return apply<VEC>(c, k, m, s); }
aMatrix* tsVectorize(XC* c, tsKernel3 k, aMatrix* m, aComplex* s1, aComplex* s2) {
  return apply<VEC>(c, k, m, s1, s2);
}
aMatrix* tsNcVectorize(XC* c, tsKernel1 k, aMatrix* m) { return apply<NC>(c, k, m); }
aMatrix* tsNcVectorize(XC* c, tsKernel2 k, aComplex* s, aMatrix* m) {
  return apply<NC>(c, k, s, m);
}
aMatrix* tsNcVectorize(XC* c, tsKernel2 k, aMatrix* m, aComplex* s) {
  return apply<NC>(c, k, m, s);
}
aMatrix* tsNcVectorize(XC* c, tsKernel3 k, aMatrix* m, aComplex* s1, aComplex* s2) {
  return apply<NC>(c, k, m, s1, s2);
}
