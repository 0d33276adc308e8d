// tsVectorize and tsNcVectorize over one array operand: planes kept, operand order, class
// dispatch, nested-element errors and allocation failures.
#include "values/vectorize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "matrix_helpers_test_support.h"
#include "values/constants.h"
#include "values/element_access.h"
#include "values/errors.h"

namespace {

using helpers_test::ArrayTest;
using helpers_test::as_matrix;
using helpers_test::imags;
using helpers_test::reals;
using helpers_test::thrown_key;
using V = std::vector<double>;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Kernels. The weighted ones tell the operands apart: operand k counts 10^(k-1) times.
void k_sqrt(scalar_val& out, const scalar_val& a) {
  const std::complex<double> r = std::sqrt(std::complex<double>(a.rp, a.ip));
  out = {r.real(), r.imag()};
}
void k_copy(scalar_val& out, const scalar_val& a) { out = a; }
void k_plus_i(scalar_val& out, const scalar_val& a) { out = {a.rp, a.ip + 1}; }
void k_w2(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  out = {a.rp + 10 * b.rp, a.ip + 10 * b.ip};
}
void k_w3(scalar_val& out, const scalar_val& a, const scalar_val& b, const scalar_val& c) {
  out = {a.rp + 10 * b.rp + 100 * c.rp, a.ip + 10 * b.ip + 100 * c.ip};
}
void k_w4(scalar_val& out, const scalar_val& a, const scalar_val& b, const scalar_val& c,
          const scalar_val& d) {
  out = {a.rp + 10 * b.rp + 100 * c.rp + 1000 * d.rp, a.ip + 10 * b.ip + 100 * c.ip + 1000 * d.ip};
}
void k_throw(scalar_val&, const scalar_val& a) {
  if (a.rp > 1) throw "1.domain error";
}

// A loop that gives what k_sqrt gives for non-negative numbers and -1 for negative ones (where
// the kernel's real part is 0), so that a test sees which of the two made each element.
int64_t loop_elements = 0;
void loop_sqrt_or_minus_one(double* out, const double* in, int64_t n) {
  loop_elements += n;
  for (int64_t i = 0; i < n; ++i) out[i] = in[i] >= 0 ? std::sqrt(in[i]) : -1;
}

class VectorizeTest : public ArrayTest {
 protected:
  void SetUp() override { loop_elements = 0; }
};

template <class R>
bool has_imag(R* m) {
  return as_matrix(m)->data.ivp != nullptr;
}

TEST_F(VectorizeTest, ElementAccessHelpers) {
  double plane[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  // Element (2, 1) of a 3 x 2 array with stride 5 lives at index 7.
  EXPECT_EQ(column_major_elem(plane, 5, 2, 1), plane + 7);
  EXPECT_EQ(*column_major_elem(nullptr, 5, 2, 1), 0.0);
  EXPECT_EQ(column_major_elem(nullptr, 5, 2, 1), column_major_elem(nullptr, 9, 0, 0));

  // Imaginary parts outside the shape (stride 4) are not elements.
  aMatrix* padded = mat(2, 2, {1, 2, 3, 4}, {0, 0, 0, 0}, 4);
  padded->data.ivp[2] = 5;
  padded->data.ivp[7] = 5;
  struct Case {
    const char* name;
    const void* value;
    bool real;
  };
  aMatrix* united = mat(1, 1, {1}, {});
  united->type = UMat;
  const Case cases[] = {
      {"no imaginary plane", mat(1, 2, {1, 2}, {}), true},
      {"zero plane, padding set", padded, true},
      {"NaN imaginary element", mat(1, 2, {1, 2}, {NaN, 0}), true},
      {"non-zero imaginary element", mat(1, 2, {1, 2}, {0, -1e-300}), false},
      {"united array", united, false},
      {"number", num(1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_real_matrix(static_cast<const sAnyval*>(c.value)), c.real);
  }
  EXPECT_FALSE(has_imag(tsVectorize(&ctx, k_plus_i, padded)));
}

TEST_F(VectorizeTest, RealVectorWithZeroImaginaryPlaneTakesTheRealPath) {
  aVector* v = vec({1, 4}, {0, 0});
  aVector* r = tsVectorize(&ctx, k_plus_i, v);
  EXPECT_EQ(reals(r), (V{1, 4}));
  EXPECT_FALSE(has_imag(r));
  EXPECT_EQ(r->cols(), 1);
}

TEST_F(VectorizeTest, NcKeepsImaginaryPlaneOnlyWhenNeeded) {
  aVector* mixed = tsNcVectorize(&ctx, k_sqrt, vec({4, -1}));
  EXPECT_EQ(reals(mixed), (V{2, 0}));
  ASSERT_TRUE(has_imag(mixed));
  EXPECT_EQ(imags(mixed), (V{0, 1}));

  aVector* real = tsNcVectorize(&ctx, k_sqrt, vec({4, 9}));
  EXPECT_EQ(reals(real), (V{2, 3}));
  EXPECT_FALSE(has_imag(real));

  // The typed worker answers the same, and tsVectorize drops the imaginary parts.
  aCplxVec* typed = tsNcVectorize(&ctx, k_sqrt, static_cast<aRealVec*>(vec({4, -1})));
  EXPECT_EQ(imags(typed), (V{0, 1}));
  aVector* dropped = tsVectorize(&ctx, k_sqrt, vec({4, -1}));
  EXPECT_EQ(reals(dropped), (V{2, 0}));
  EXPECT_FALSE(has_imag(dropped));
}

TEST_F(VectorizeTest, ComplexScalarMakesTheRealVectorComplex) {
  aVector* v = vec({1, 2});
  aVector* real = tsVectorize(&ctx, k_w2, v, num(2, 0));
  EXPECT_EQ(reals(real), (V{21, 22}));
  EXPECT_FALSE(has_imag(real));

  aVector* complex = tsVectorize(&ctx, k_w2, v, num(2, 1));
  EXPECT_EQ(reals(complex), (V{21, 22}));
  ASSERT_TRUE(has_imag(complex));
  EXPECT_EQ(imags(complex), (V{10, 10}));

  // With a scalar whose imaginary part is 0, the Nc vector form still keeps both planes.
  aVector* nc = tsNcVectorize(&ctx, k_w2, v, num(2, 0));
  ASSERT_TRUE(has_imag(nc));
  EXPECT_EQ(imags(nc), (V{0, 0}));
}

TEST_F(VectorizeTest, OperandsReachTheKernelInKernelOrder) {
  aVector* v = vec({1, 2});
  aComplex* a = num(3, 1);
  aComplex* b = num(5, 0);
  aComplex* c = num(7, 0);
  EXPECT_EQ(reals(tsVectorize(&ctx, k_w2, a, v)), (V{3 + 10, 3 + 20}));
  EXPECT_EQ(reals(tsVectorize(&ctx, k_w2, v, a)), (V{1 + 30, 2 + 30}));
  EXPECT_EQ(reals(tsVectorize(&ctx, k_w3, v, a, b)), (V{1 + 30 + 500, 2 + 30 + 500}));
  EXPECT_EQ(reals(tsVectorize(&ctx, k_w4, a, b, c, v)),
            (V{3 + 50 + 700 + 1000, 3 + 50 + 700 + 2000}));
  EXPECT_EQ(imags(tsVectorize(&ctx, k_w4, a, b, c, v)), (V{1, 1}));
  EXPECT_EQ(reals(tsVectorize(&ctx, k_w4, static_cast<aRealVec*>(v), static_cast<aPureReal*>(b),
                              static_cast<aPureReal*>(c), static_cast<aPureReal*>(b))),
            (V{1 + 50 + 700 + 5000, 2 + 50 + 700 + 5000}));

  aMatrix* m = mat(2, 2, {1, 2, 3, 4}, {}, 3);
  aMatrix* r = tsVectorize(&ctx, k_w3, m, b, c);
  EXPECT_EQ(r->_anr, 2);  // packed
  EXPECT_EQ(reals(r), (V{751, 752, 753, 754}));
  EXPECT_EQ(reals(tsVectorize(&ctx, k_w2, c, m)), (V{17, 27, 37, 47}));
}

TEST_F(VectorizeTest, RealWorkerReadsScalarsAsRealNumbers) {
  // A pure-real scalar is passed as (its real part, 0).
  const tsKernel2 parts = [](scalar_val& out, const scalar_val& a, const scalar_val& b) {
    out = {a.rp + 10 * b.rp + 100 * b.ip, 0};
  };
  aComplex* odd = num(2, 5);
  aRealVec* r =
      tsVectorize(&ctx, parts, static_cast<aRealVec*>(vec({1})), static_cast<aPureReal*>(odd));
  EXPECT_EQ(reals(r), (V{21}));
  EXPECT_FALSE(has_imag(r));
  // The imaginary worker reads only the imaginary plane, and keeps both planes.
  aCplxVec* i = tsVectorize(&ctx, k_copy, static_cast<aImagVec*>(vec({}, {3, 0})));
  EXPECT_EQ(reals(i), (V{0, 0}));
  EXPECT_EQ(imags(i), (V{3, 0}));
}

TEST_F(VectorizeTest, EmbeddedElementNamesTheArraysPosition) {
  aVector* v = vec({str_elem("text"), 1});
  aComplex* s = num(1);
  struct Case {
    const char* pattern;
    std::function<void()> call;
    const char* key;
  };
  const Case cases[] = {
      {"(V)", [&] { tsVectorize(&ctx, k_copy, v); }, "1.may not be nested"},
      {"(V) Nc", [&] { tsNcVectorize(&ctx, k_copy, v); }, "1.may not be nested"},
      {"(V,S)", [&] { tsVectorize(&ctx, k_w2, v, s); }, "1.may not be nested"},
      {"(V,S,S)", [&] { tsVectorize(&ctx, k_w3, v, s, s); }, "1.may not be nested"},
      {"(S,V)", [&] { tsVectorize(&ctx, k_w2, s, v); }, "2.may not be nested"},
      {"(S,V) Nc", [&] { tsNcVectorize(&ctx, k_w2, s, v); }, "2.may not be nested"},
      {"(S,S,S,V)", [&] { tsVectorize(&ctx, k_w4, s, s, s, v); }, "4.may not be nested"},
      {"(S,S,S,V) real",
       [&] {
         auto* p = static_cast<aPureReal*>(s);
         tsVectorize(&ctx, k_w4, p, p, p, static_cast<aRealVec*>(v));
       },
       "4.may not be nested"},
      {"(V,S,S,S) complex", [&] { tsVectorize(&ctx, k_w4, static_cast<aCplxVec*>(v), s, s, s); },
       "1.may not be nested"},
      {"(M)",
       [&] {
         tsVectorize(&ctx, k_copy, mat(1, 2, {1, array_elem()}, {}));
       },
       "1.may not be nested"},
      {"(S,M)",
       [&] {
         tsNcVectorize(&ctx, k_w2, s, mat(1, 2, {1, array_elem()}, {1, 1}));
       },
       "2.may not be nested"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(thrown_key(c.call), c.key);
  }
  // An element that refers to nothing reads as 0.
  aVector* null_ref = vec({make_embedded(nullptr), 2});
  EXPECT_EQ(reals(tsVectorize(&ctx, k_copy, null_ref)), (V{0, 2}));
  // The imaginary worker never looks at the real plane.
  EXPECT_EQ(imags(tsVectorize(&ctx, k_copy, static_cast<aImagVec*>(vec({str_elem("t")}, {4})))),
            (V{4}));
}

TEST_F(VectorizeTest, KernelFailurePassesThrough) {
  EXPECT_EQ(thrown_key([&] { tsVectorize(&ctx, k_throw, vec({1, 2, 3})); }), "1.domain error");
  EXPECT_EQ(thrown_key([&] {
              tsVectorize(&ctx, k_throw, mat(2, 2, {0, 0, 0, 5}, {1, 1, 1, 1}));
            }),
            "1.domain error");
}

TEST_F(VectorizeTest, EmptyVectorGivesEmptyVector) {
  for (aVector* r :
       {tsVectorize(&ctx, k_copy, vec({})), tsNcVectorize(&ctx, k_sqrt, vec({})),
        tsVectorize(&ctx, k_w2, vec({}), num(1, 1)), tsVectorize(&ctx, k_copy, vec({}, {}))}) {
    ASSERT_EQ(r->type, Mat);
    EXPECT_EQ(r->rows(), 0);
    EXPECT_EQ(r->cols(), 1);
  }
}

TEST_F(VectorizeTest, NanImaginaryElementCountsAsZero) {
  // In the class test: a vector whose only imaginary element is NaN is real.
  aVector* r = tsVectorize(&ctx, k_copy, vec({1, 2}, {0, NaN}));
  EXPECT_FALSE(has_imag(r));
  EXPECT_EQ(reals(r), (V{1, 2}));
  // In the decision to keep the imaginary plane of a result.
  aVector* nan_result = tsNcVectorize(&ctx, k_w2, vec({1}), num(0, 0));
  EXPECT_TRUE(has_imag(nan_result));  // the (V, S) form keeps both planes regardless
  aVector* dropped = tsNcVectorize(
      &ctx,
      [](scalar_val& out, const scalar_val& a) {
        out = {a.rp, NaN};
      },
      vec({1, 2}));
  EXPECT_FALSE(has_imag(dropped));
}

TEST_F(VectorizeTest, VectorDispatcherTreatsOtherShapesAsComplex) {
  // A two-column array given to a vector form: its first column, both planes kept.
  aMatrix* wide = mat(2, 2, {1, 9, 2, 9}, {});
  aVector* r = tsVectorize(&ctx, k_copy, static_cast<aVector*>(wide));
  EXPECT_EQ(r->rows(), 2);
  EXPECT_EQ(r->cols(), 1);
  EXPECT_EQ(reals(r), (V{1, 2}));
  EXPECT_TRUE(has_imag(r));
  // A united array is never real.
  aVector* united = vec({1, 2});
  united->type = UMat;
  EXPECT_TRUE(has_imag(tsVectorize(&ctx, k_copy, united)));
  aMatrix* united_m = mat(1, 2, {1, 2}, {});
  united_m->type = UMat;
  EXPECT_TRUE(has_imag(tsVectorize(&ctx, k_copy, united_m)));
}

TEST_F(VectorizeTest, ContextForm) {
  static XfnCallContext* seen_ctx;
  static aMatrix* seen[3];
  const tsContextKernel kernel = [](scalar_val& out, XfnCallContext* c, aMatrix* a, aMatrix* b,
                                    aMatrix* m, const scalar_val& e) {
    seen_ctx = c;
    seen[0] = a;
    seen[1] = b;
    seen[2] = m;
    out = {e.rp * 2, e.ip};
  };
  aMatrix* a = mat(1, 1, {1}, {});
  aMatrix* b = mat(1, 1, {2}, {});
  aMatrix* m = mat(1, 1, {3}, {});
  aVector* r = tsVectorize(&ctx, kernel, a, b, m, vec({1, 2}, {0, 0}));
  EXPECT_EQ(seen_ctx, &ctx);
  EXPECT_EQ(seen[0], a);
  EXPECT_EQ(seen[1], b);
  EXPECT_EQ(seen[2], m);
  EXPECT_EQ(reals(r), (V{2, 4}));
  EXPECT_FALSE(has_imag(r));
  aVector* c = tsVectorize(&ctx, kernel, a, b, m, vec({1, 2}, {0, 3}));
  EXPECT_EQ(imags(c), (V{0, 3}));
  EXPECT_EQ(thrown_key([&] { tsVectorize(&ctx, kernel, a, b, m, vec({str_elem("s")})); }),
            "4.may not be nested");
}

// An allocator whose planes fail: refused (null) or failing calls.
class FailingPlanes : public ts::testing::TestAllocator {
 public:
  int good_planes = 0;  // planes handed out before failing
  bool fail_call = false;
  HRESULT mkDblVec(double** out, int32_t n) override {
    if (good_planes-- > 0) return TestAllocator::mkDblVec(out, n);
    *out = nullptr;
    return fail_call ? E_OUTOFMEMORY : S_OK;
  }
};

TEST_F(VectorizeTest, AllocationFailures) {
  aVector* v = vec({1, 2}, {1, 1});
  FailingPlanes failing;
  XfnCallContext bad{&failing, nullptr};
  EXPECT_EQ(as_matrix(tsVectorize(&bad, k_copy, v)), as_matrix(sError_OutOfMemory));
  failing.good_planes = 1;  // the second plane is refused: the first goes back
  EXPECT_EQ(as_matrix(tsVectorize(&bad, k_copy, v)), as_matrix(sError_OutOfMemory));
  EXPECT_EQ(failing.freed.size(), 1u);
  failing.fail_call = true;
  EXPECT_THROW(tsVectorize(&bad, k_copy, v), gc_alloc_failure);
  EXPECT_THROW(tsVectorize(&bad, k_w2, v, vec({1, 1})), gc_alloc_failure);
}

// The array loop form: real vectors block by block through the loop, blocks with an embedded
// element and other vectors through the kernel, with the kernel path's errors.
TEST_F(VectorizeTest, LoopFormTakesRealBlocksWithoutEmbeddedElements) {
  V x(700);
  for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<double>(i) - 2;  // -2, -1 first
  aVector* r = tsVectorize(&ctx, k_sqrt, loop_sqrt_or_minus_one, vec(x));
  EXPECT_FALSE(has_imag(r));
  EXPECT_EQ(loop_elements, 700);
  ASSERT_EQ(r->rows(), 700);
  EXPECT_EQ(reals(r)[0], -1);
  EXPECT_EQ(reals(r)[699], std::sqrt(697.0));
  // An element that refers to nothing: its block of 256 goes through the kernel (0 for -1),
  // the others through the loop.
  aVector* with_null = vec(x);
  as_matrix(with_null)->data.rvp[300] = make_embedded(nullptr);
  loop_elements = 0;
  const V y = reals(tsVectorize(&ctx, k_sqrt, loop_sqrt_or_minus_one, with_null));
  EXPECT_EQ(loop_elements, 700 - 256);
  EXPECT_EQ(y[0], -1);
  EXPECT_EQ(y[300], 0);
  EXPECT_EQ(y[301], std::sqrt(299.0));
  EXPECT_EQ(y[699], std::sqrt(697.0));
  EXPECT_EQ(thrown_key([&] {
              V z = x;
              z[600] = str_elem("t");
              tsVectorize(&ctx, k_sqrt, loop_sqrt_or_minus_one, vec(z));
            }),
            "1.may not be nested");
}

TEST_F(VectorizeTest, LoopFormLeavesOtherVectorsToTheKernel) {
  // Complex, imaginary, a NaN imaginary part (real), several columns, no real plane, empty.
  aVector* c = tsVectorize(&ctx, k_sqrt, loop_sqrt_or_minus_one, vec({-4, 4}, {0, 1}));
  EXPECT_EQ(loop_elements, 0);
  EXPECT_EQ(imags(c)[0], 2);
  EXPECT_EQ(reals(tsVectorize(&ctx, k_sqrt, loop_sqrt_or_minus_one, vec({-4, 9}, {0, NaN}))),
            (V{-1, 3}));
  EXPECT_EQ(loop_elements, 2);
  loop_elements = 0;
  aVector* wide = static_cast<aVector*>(mat(1, 2, {-1, 4}, {}));
  EXPECT_EQ(reals(tsVectorize(&ctx, k_sqrt, loop_sqrt_or_minus_one, wide)), (V{0}));
  EXPECT_EQ(imags(tsVectorize(&ctx, k_sqrt, loop_sqrt_or_minus_one, wide)), (V{1}));
  aVector* imaginary = vec({}, {-4, 0});
  EXPECT_EQ(reals(tsVectorize(&ctx, k_sqrt, loop_sqrt_or_minus_one, imaginary)).size(), 2u);
  EXPECT_EQ(loop_elements, 0);
  aVector* empty = tsVectorize(&ctx, k_sqrt, loop_sqrt_or_minus_one, vec({}));
  EXPECT_EQ(empty->rows(), 0);
  EXPECT_EQ(empty->cols(), 1);
}

TEST_F(VectorizeTest, LoopFormAllocationFailures) {
  FailingPlanes failing;
  XfnCallContext bad{&failing, nullptr};
  EXPECT_EQ(as_matrix(tsVectorize(&bad, k_sqrt, loop_sqrt_or_minus_one, vec({1, 2}))),
            as_matrix(sError_OutOfMemory));
  failing.fail_call = true;
  EXPECT_THROW(tsVectorize(&bad, k_sqrt, loop_sqrt_or_minus_one, vec({1, 2})), gc_alloc_failure);
  EXPECT_EQ(loop_elements, 0);
}

TEST_F(VectorizeTest, DroppedImaginaryPlaneGoesBackToTheAllocator) {
  aVector* r = tsNcVectorize(&ctx, k_copy, vec({1, 2}));
  EXPECT_FALSE(has_imag(r));
  EXPECT_EQ(gc.freed.size(), 1u);
}

}  // namespace
