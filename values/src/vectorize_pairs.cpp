// tsVectorize over two arrays (or two vectors) of equal shape, element by element.
#include "vectorize_engine.h"

using namespace vectorize_detail;

using XC = XfnCallContext;

// Two vectors.
aRealVec* tsVectorize(XC* c, tsKernel2 k, aRealVec* a, aRealVec* b) {
  return as_view<aRealVec>(apply_pair(c, k, a, b));
}
aCplxVec* tsVectorize(XC* c, tsKernel2 k, aRealVec* a, aImagVec* b) {
  return as_view<aCplxVec>(apply_pair(c, k, a, b));
}
aCplxVec* tsVectorize(XC* c, tsKernel2 k, aRealVec* a, aCplxVec* b) {
  return as_view<aCplxVec>(apply_pair(c, k, a, b));
}
aCplxVec* tsVectorize(XC* c, tsKernel2 k, aImagVec* a, aRealVec* b) {
  return as_view<aCplxVec>(apply_pair(c, k, a, b));
}
aCplxVec* tsVectorize(XC* c, tsKernel2 k, aImagVec* a, aImagVec* b) {
  return as_view<aCplxVec>(apply_pair(c, k, a, b));
}
aCplxVec* tsVectorize(XC* c, tsKernel2 k, aImagVec* a, aCplxVec* b) {
  return as_view<aCplxVec>(apply_pair(c, k, a, b));
}
aCplxVec* tsVectorize(XC* c, tsKernel2 k, aCplxVec* a, aRealVec* b) {
  return as_view<aCplxVec>(apply_pair(c, k, a, b));
}
aCplxVec* tsVectorize(XC* c, tsKernel2 k, aCplxVec* a, aImagVec* b) {
  return as_view<aCplxVec>(apply_pair(c, k, a, b));
}
aCplxVec* tsVectorize(XC* c, tsKernel2 k, aCplxVec* a, aCplxVec* b) {
  return as_view<aCplxVec>(apply_pair(c, k, a, b));
}
aVector* tsVectorize(XC* c, tsKernel2 k, aVector* a, aRealVec* b) {
  return as_view<aVector>(apply_pair(c, k, a, b));
}
aVector* tsVectorize(XC* c, tsKernel2 k, aVector* a, aImagVec* b) {
  return as_view<aVector>(apply_pair(c, k, a, b));
}
aVector* tsVectorize(XC* c, tsKernel2 k, aVector* a, aCplxVec* b) {
  return as_view<aVector>(apply_pair(c, k, a, b));
}
aVector* tsVectorize(XC* c, tsKernel2 k, aRealVec* a, aVector* b) {
  return as_view<aVector>(apply_pair(c, k, a, b));
}
aVector* tsVectorize(XC* c, tsKernel2 k, aImagVec* a, aVector* b) {
  return as_view<aVector>(apply_pair(c, k, a, b));
}
aVector* tsVectorize(XC* c, tsKernel2 k, aCplxVec* a, aVector* b) {
  return as_view<aVector>(apply_pair(c, k, a, b));
}
aVector* tsVectorize(XC* c, tsKernel2 k, aVector* a, aVector* b) {
  return as_view<aVector>(apply_pair(c, k, a, b));
}

// Two arrays.
aRealMatrix* tsVectorize(XC* c, tsKernel2 k, aRealMatrix* a, aRealMatrix* b) {
  return as_view<aRealMatrix>(apply_pair(c, k, a, b));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel2 k, aRealMatrix* a, aImagMatrix* b) {
  return as_view<aCplxMatrix>(apply_pair(c, k, a, b));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel2 k, aRealMatrix* a, aCplxMatrix* b) {
  return as_view<aCplxMatrix>(apply_pair(c, k, a, b));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel2 k, aImagMatrix* a, aRealMatrix* b) {
  return as_view<aCplxMatrix>(apply_pair(c, k, a, b));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel2 k, aImagMatrix* a, aImagMatrix* b) {
  return as_view<aCplxMatrix>(apply_pair(c, k, a, b));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel2 k, aImagMatrix* a, aCplxMatrix* b) {
  return as_view<aCplxMatrix>(apply_pair(c, k, a, b));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel2 k, aCplxMatrix* a, aRealMatrix* b) {
  return as_view<aCplxMatrix>(apply_pair(c, k, a, b));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel2 k, aCplxMatrix* a, aImagMatrix* b) {
  return as_view<aCplxMatrix>(apply_pair(c, k, a, b));
}
aCplxMatrix* tsVectorize(XC* c, tsKernel2 k, aCplxMatrix* a, aCplxMatrix* b) {
  return as_view<aCplxMatrix>(apply_pair(c, k, a, b));
}
aMatrix* tsVectorize(XC* c, tsKernel2 k, aMatrix* a, aRealMatrix* b) {
  return as_view<aMatrix>(apply_pair(c, k, a, b));
}
aMatrix* tsVectorize(XC* c, tsKernel2 k, aMatrix* a, aImagMatrix* b) {
  return as_view<aMatrix>(apply_pair(c, k, a, b));
}
aMatrix* tsVectorize(XC* c, tsKernel2 k, aMatrix* a, aCplxMatrix* b) {
  return as_view<aMatrix>(apply_pair(c, k, a, b));
}
aMatrix* tsVectorize(XC* c, tsKernel2 k, aRealMatrix* a, aMatrix* b) {
  return as_view<aMatrix>(apply_pair(c, k, a, b));
}
aMatrix* tsVectorize(XC* c, tsKernel2 k, aImagMatrix* a, aMatrix* b) {
  return as_view<aMatrix>(apply_pair(c, k, a, b));
}
aMatrix* tsVectorize(XC* c, tsKernel2 k, aCplxMatrix* a, aMatrix* b) {
  return as_view<aMatrix>(apply_pair(c, k, a, b));
}
aMatrix* tsVectorize(XC* c, tsKernel2 k, aMatrix* a, aMatrix* b) {
  return as_view<aMatrix>(apply_pair(c, k, a, b));
}
