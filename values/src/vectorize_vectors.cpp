// tsVectorize and tsNcVectorize over one vector operand: typed workers, dispatchers, the
// context form and the array loop form.
#include "vectorize_engine.h"

#include <algorithm>
#include <bit>
#include <cstdint>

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
