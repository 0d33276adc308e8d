#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "executor_fixture.h"
#include "values/embedded.h"

namespace {

using Planes = std::vector<double>;

TEST_F(ExecutorTest, RealMatrixByRealNumberStaysReal) {
  aMatrix* m = matrix(2, 2, 2, {2, 4, 6, 8});
  aMatrix* r = ExecuteBinaryOp(&alloc_, divide_kernel, m, number(2));
  ASSERT_EQ(r->type, Mat);
  EXPECT_EQ(plane(r, false), (Planes{1, 2, 3, 4}));
  EXPECT_EQ(r->data.ivp, nullptr);
}

TEST_F(ExecutorTest, RealMatrixByImaginaryNumberIsImaginaryOnly) {
  aMatrix* m = matrix(2, 2, 2, {2, 4, 6, 8});
  aMatrix* r = ExecuteBinaryOp(&ctx_, divide_kernel, m, number(0, 2));
  ASSERT_EQ(r->type, Mat);
  EXPECT_EQ(r->data.rvp, nullptr);
  EXPECT_EQ(plane(r, true), (Planes{-1, -2, -3, -4}));
}

TEST_F(ExecutorTest, PlaneNeedsFollowTheOperands) {
  const struct {
    bool m_real, m_imag;
    double z_re, z_im;
    bool real, imag;
  } cases[] = {
      {true, true, 2, 0, true, true},  {false, true, 2, 0, false, true},
      {false, true, 0, 2, true, false}, {true, true, 0, 2, true, true},
      {true, false, 2, 1, true, true},
      // No plane would be filled: a real plane all the same.
      {true, false, 0, 0, true, false},
  };
  for (const auto& c : cases) {
    aMatrix* m = matrix(1, 2, 1, c.m_real ? Planes{0, 4} : Planes{},
                        c.m_imag ? Planes{0, 4} : Planes{});
    aMatrix* r = ExecuteBinaryOp(&alloc_, subtract_kernel, m, number(c.z_re, c.z_im));
    ASSERT_EQ(r->type, Mat);
    EXPECT_EQ(r->data.rvp != nullptr, c.real) << c.m_real << c.m_imag << c.z_re << c.z_im;
    EXPECT_EQ(r->data.ivp != nullptr, c.imag) << c.m_real << c.m_imag << c.z_re << c.z_im;
  }
}

TEST_F(ExecutorTest, ResultIsCompactWhateverTheOperandsStride) {
  // 2 x 2 stored with stride 3; the third row of each column is padding.
  aMatrix* m = matrix(2, 2, 3, {1, 2, 99, 3, 4, 99}, {5, 6, 99, 7, 8, 99});
  aMatrix* r = ExecuteBinaryOp(&alloc_, divide_kernel, m, number(1));
  ASSERT_EQ(r->type, Mat);
  EXPECT_EQ(r->_anr, 2);
  EXPECT_EQ(r->data.allocSize, 32u);
  EXPECT_EQ(plane(r, false), (Planes{1, 2, 3, 4}));
  EXPECT_EQ(plane(r, true), (Planes{5, 6, 7, 8}));
}

TEST_F(ExecutorTest, NumberWithMatrixHasBothPlanes) {
  aMatrix* m = matrix(1, 3, 1, {1, 2, 3});
  aMatrix* r = ExecuteBinaryOp(&ctx_, subtract_kernel, number(10), m);
  ASSERT_EQ(r->type, Mat);
  EXPECT_EQ(plane(r, false), (Planes{9, 8, 7}));
  EXPECT_EQ(plane(r, true), (Planes{0, 0, 0}));
}

TEST_F(ExecutorTest, MatrixWithMatrixElementByElement) {
  aMatrix* a = matrix(2, 1, 2, {5, 7}, {1, 1});
  aMatrix* b = matrix(2, 1, 4, {1, 2, 99, 99});
  aMatrix* r = ExecuteBinaryOp(&ctx_, subtract_kernel, a, b);
  ASSERT_EQ(r->type, Mat);
  EXPECT_EQ(plane(r, false), (Planes{4, 5}));
  EXPECT_EQ(plane(r, true), (Planes{1, 1}));
}

TEST_F(ExecutorTest, DifferentShapesMismatch) {
  for (auto [rows, cols] : {std::pair{2, 1}, std::pair{1, 2}, std::pair{3, 2}}) {
    aMatrix* a = matrix(2, 2, 2, {1, 2, 3, 4});
    aMatrix* b = matrix(rows, cols, rows, Planes(static_cast<size_t>(rows * cols), 1.0));
    aMatrix* r = ExecuteBinaryOp(&ctx_, subtract_kernel, a, b);
    EXPECT_EQ(key_of(r), "array size mismatch");
    EXPECT_EQ(reinterpret_cast<sError*>(r)->param_no, 0);
  }
}

TEST_F(ExecutorTest, RecursiveKeepsAnEmbeddedStringInPlace) {
  aString* s = aString::mk(&alloc_, "label");
  aMatrix* m = matrix(2, 1, 2, {make_embedded(reinterpret_cast<sAnyval*>(s)), 6}, {3, 1});
  m->_flags = MATRIX_HAS_EMBEDDED | 256;
  aMatrix* r = ExecuteRecursiveBinaryOp(&alloc_, divide_kernel, m, number(2));
  ASSERT_EQ(r->type, Mat);
  EXPECT_EQ(embedded_value(r->data.rvp[0]), reinterpret_cast<sAnyval*>(s));
  EXPECT_EQ(r->data.ivp[0], 3);  // the imaginary part of a kept element is copied
  EXPECT_EQ(r->data.rvp[1], 3);
  EXPECT_EQ(r->data.ivp[1], 0.5);
  EXPECT_EQ(r->_flags, MATRIX_HAS_EMBEDDED | 256);
}

TEST_F(ExecutorTest, RecursiveKeepsAStringWhenTheNumberLeavesNoRealPlane) {
  // Divided by 2i, numbers fill only the imaginary plane; the string still needs a real one.
  aString* s = aString::mk(&alloc_, "label");
  aMatrix* m = matrix(2, 1, 2, {make_embedded(reinterpret_cast<sAnyval*>(s)), 4});
  aMatrix* r = ExecuteRecursiveBinaryOp(&alloc_, divide_kernel, m, number(0, 2));
  ASSERT_EQ(r->type, Mat);
  ASSERT_NE(r->data.rvp, nullptr);
  EXPECT_EQ(embedded_value(r->data.rvp[0]), reinterpret_cast<sAnyval*>(s));
  EXPECT_EQ(r->data.ivp[1], -2);
}

TEST_F(ExecutorTest, RecursiveDescendsIntoEmbeddedMatrices) {
  aMatrix* inner = matrix(2, 1, 2, {8, 10});
  aMatrix* m = matrix(1, 2, 1, {make_embedded(reinterpret_cast<sAnyval*>(inner)), 4});
  aMatrix* r = ExecuteRecursiveBinaryOp(&ctx_, divide_kernel, m, number(2));
  ASSERT_EQ(r->type, Mat);
  EXPECT_EQ(r->data.rvp[1], 2);
  auto* nested = reinterpret_cast<aMatrix*>(embedded_value(r->data.rvp[0]));
  ASSERT_NE(nested, nullptr);
  ASSERT_NE(nested, inner);
  ASSERT_EQ(nested->type, Mat);
  EXPECT_EQ(plane(nested, false), (Planes{4, 5}));
  EXPECT_EQ(nested->_copy_on_write_info, 1);
  EXPECT_TRUE(nested->_flags & MATRIX_SHARED);
  EXPECT_EQ(r->_flags, MATRIX_HAS_EMBEDDED);
  // The operand is untouched.
  EXPECT_EQ(plane(inner, false), (Planes{8, 10}));
}

TEST_F(ExecutorTest, RecursiveRejectsOtherEmbeddedValues) {
  aList* list = aList::mk(&alloc_, nullptr, 0);
  aMatrix* deep = matrix(1, 1, 1, {make_embedded(reinterpret_cast<sAnyval*>(list))});
  for (Anyval* v : {reinterpret_cast<Anyval*>(list), reinterpret_cast<Anyval*>(number(1)),
                    reinterpret_cast<Anyval*>(deep)}) {
    aMatrix* m = matrix(2, 1, 2, {1, make_embedded(v)});
    aMatrix* r = ExecuteRecursiveBinaryOp(&alloc_, divide_kernel, m, number(2));
    EXPECT_EQ(key_of(r), "may not be nested");
    EXPECT_EQ(reinterpret_cast<sError*>(r)->param_no, 0);
  }
}

TEST_F(ExecutorTest, FloatingPointFaultsBecomeErrors) {
  volatile double big = 1e308;
  const struct {
    aMatrix* m;
    double z;
    const char* key;
  } cases[] = {
      {matrix(1, 2, 1, {1, 0}), 0, "singularity"},
      {matrix(1, 1, 1, {std::numeric_limits<double>::infinity()}),
       std::numeric_limits<double>::infinity(), "floating point error"},
      {matrix(1, 1, 1, {big}), 1e-308, "overflow"},
  };
  for (const auto& c : cases) {
    aMatrix* r = ExecuteBinaryOp(&alloc_, divide_kernel, c.m, number(c.z));
    EXPECT_EQ(key_of(r), c.key);
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0) << c.key;
  }
}

TEST_F(ExecutorTest, KernelKeysPassToTheCaller) {
  auto throwing = [](scalar_val&, const scalar_val&, const scalar_val&) {
    throw "1.domain error";
  };
  aMatrix* m = matrix(1, 1, 1, {1});
  EXPECT_THROW(ExecuteBinaryOp(&alloc_, throwing, m, number(1)), const char*);
  EXPECT_THROW(ExecuteBinaryOp(&alloc_, throwing, number(1), number(1)), const char*);
  // The plane made for the result went back before the key left.
  EXPECT_EQ(alloc_.freed.size(), 1u);
}

TEST_F(ExecutorTest, NumberExecutors) {
  aComplex* r = ExecuteBinaryOp(&ctx_, divide_kernel, number(3, 1), number(2));
  ASSERT_EQ(r->type, Num);
  EXPECT_EQ(r->data.rp, 1.5);
  EXPECT_EQ(r->data.ip, 0.5);
  EXPECT_EQ(key_of(ExecuteBinaryOp(&alloc_, divide_kernel, number(1), number(0))),
            "singularity");
  aComplex* n = ExecuteUnaryOp(&ctx_, [](scalar_val& out, const scalar_val& a) {
    out = {-a.rp, -a.ip};
  }, number(1, -2));
  EXPECT_EQ(n->data.rp, -1);
  EXPECT_EQ(n->data.ip, 2);
}

TEST_F(ExecutorTest, TsTakesTheRealParts) {
  aComplex* r = xfn::ts(&ctx_, number(3, 1), number(5, -2));
  ASSERT_EQ(r->type, Num);
  EXPECT_EQ(r->data.rp, 3);
  EXPECT_EQ(r->data.ip, 5);
}

TEST_F(ExecutorTest, Inverse) {
  const struct {
    double re, im, expected_re, expected_im;
  } cases[] = {
      {2, 0, 0.5, 0},
      {0, 2, 0, -0.5},
      {3, 4, 0.12, -0.16},
      {4, 3, 0.16, -0.12},
      {-1, 1, -0.5, -0.5},
      // Parts far apart: the ratio's square exceeds the double range, the result does not.
      {1e-300, 1e300, 0, -1e-300},
      {1e300, 1e-300, 1e-300, 0},
  };
  for (const auto& c : cases) {
    aComplex* r = inverse(&ctx_, number(c.re, c.im));
    ASSERT_EQ(r->type, Num) << c.re << " " << c.im << " " << key_of(r);
    EXPECT_DOUBLE_EQ(r->data.rp, c.expected_re) << c.re << " " << c.im;
    EXPECT_DOUBLE_EQ(r->data.ip, c.expected_im) << c.re << " " << c.im;
  }
}

TEST_F(ExecutorTest, InverseFaults) {
  EXPECT_EQ(key_of(inverse(&ctx_, number(0))), "singularity");
  EXPECT_EQ(key_of(inverse(&ctx_, number(1e-310))), "overflow");  // 1e310 is no double
}

// An allocator whose mkDblVec fails from the n-th call on.
class FailingAllocator : public ts::testing::TestAllocator {
 public:
  int calls_before_failure = 0;
  bool throw_instead = false;
  HRESULT mkDblVec(double** out, int32_t n) override {
    if (calls_before_failure-- > 0) return TestAllocator::mkDblVec(out, n);
    if (throw_instead) throw "size too large";
    *out = nullptr;
    return E_OUTOFMEMORY;
  }
};

TEST(AllocatePlanes, SecondFailureReleasesTheFirst) {
  FailingAllocator alloc;
  alloc.calls_before_failure = 1;
  double* re = reinterpret_cast<double*>(1);
  double* im = reinterpret_cast<double*>(1);
  EXPECT_FALSE(allocate_planes(&alloc, true, true, re, im, 64));
  EXPECT_EQ(re, nullptr);
  EXPECT_EQ(im, nullptr);
  EXPECT_EQ(alloc.freed.size(), 1u);

  alloc.calls_before_failure = 1;
  alloc.throw_instead = true;
  alloc.freed.clear();
  EXPECT_THROW(allocate_planes(&alloc, true, true, re, im, 64), const char*);
  EXPECT_EQ(alloc.freed.size(), 1u);
}

TEST(AllocatePlanes, OnlyTheRequestedPlanes) {
  ts::testing::TestAllocator alloc;
  double* re = nullptr;
  double* im = nullptr;
  ASSERT_TRUE(allocate_planes(&alloc, false, true, re, im, 40));
  EXPECT_EQ(re, nullptr);
  ASSERT_NE(im, nullptr);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(im[k], 0.0);
  EXPECT_EQ(alloc.dbl_vec_calls, 1);
}

TEST(ReleasePlane, OnlyWithTheFlagAndAlwaysCleared) {
  ts::testing::TestAllocator alloc;
  double value = 0;
  double* plane = &value;
  release_plane(&alloc, false, plane);
  EXPECT_EQ(plane, nullptr);
  EXPECT_TRUE(alloc.freed.empty());
  plane = &value;
  release_plane(&alloc, true, plane);
  EXPECT_EQ(plane, nullptr);
  ASSERT_EQ(alloc.freed.size(), 1u);
  EXPECT_EQ(alloc.freed[0], &value);
  release_plane(&alloc, true, plane);  // nothing left to release
  EXPECT_EQ(alloc.freed.size(), 1u);
}

TEST(MatrixExecutors, OutOfMemoryLeavesNoPlaneBehind) {
  FailingAllocator alloc;
  XfnCallContext ctx{&alloc, nullptr};
  sComplex z{Num, {2, 0}};
  double re[2] = {1, 2};
  sMatrix m{};
  m.type = Mat;
  m._anr = 2;
  m.data = {16, 0, re, nullptr, {2, 1}};
  alloc.calls_before_failure = 1;  // the first of the two planes, then nothing
  aMatrix* r = ExecuteBinaryOp(&ctx, subtract_kernel, static_cast<aComplex*>(&z),
                               static_cast<aMatrix*>(&m));
  ASSERT_EQ(r->type, Err);
  EXPECT_STREQ(r->type == Err ? reinterpret_cast<sError*>(r)->description->data.val : "",
               "out of memory");
  EXPECT_EQ(alloc.freed.size(), 1u);
}

}  // namespace
