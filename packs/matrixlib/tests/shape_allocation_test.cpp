// Allocation failures of the shape, stacking, sub-matrix and look-up built-ins: a plane the
// allocator answers without (the shared out-of-memory value or "out of memory"), an allocator
// call that fails (the allocation-failure exception, or its text where the look-ups catch it),
// and the planes already made being given back.
#include <algorithm>

#include "matrixlib/augment.h"
#include "matrixlib/lookup.h"
#include "matrixlib/shape.h"
#include "matrixlib/stack.h"
#include "matrixlib/submatrix.h"
#include "shape_test_fixture.h"
#include "testsupport/test_allocator.h"
#include "values/constants.h"
#include "values/errors.h"

namespace shape_test {
namespace {

// The calloc allocator of the value-model tests, whose planes run out on request.
class FailingAllocator : public ts::testing::TestAllocator {
 public:
  enum class Failure { null_block, failed_call, foreign_exception };
  int planes_left = 1 << 30;  // mkDblVec calls that still succeed
  Failure failure = Failure::null_block;
  std::vector<double*> planes;  // made, in order

  HRESULT mkDblVec(double** out, int32_t n) override {
    if (planes_left-- > 0) {
      const HRESULT hr = TestAllocator::mkDblVec(out, n);
      planes.push_back(*out);
      return hr;
    }
    *out = nullptr;
    switch (failure) {
      case Failure::null_block:
        return S_OK;
      case Failure::failed_call:
        return E_OUTOFMEMORY;
      case Failure::foreign_exception:
        throw 42;
    }
    return E_FAIL;
  }

  bool was_freed(const double* p) const {
    return std::find(freed.begin(), freed.end(), static_cast<const void*>(p)) != freed.end();
  }
};

class AllocationTest : public ::testing::Test {
 protected:
  Anyval* num(double re, double im = 0) {
    sComplex* z = nullptr;
    gc_.mkComplex(&z);
    z->type = Num;
    z->data = {re, im};
    return value(z);
  }

  // A rows x cols matrix of ones, with an imaginary plane of ones when asked.
  aMatrix* ones(int rows, int cols, bool imag = false) {
    const int n = rows * cols;
    double* re = nullptr;
    double* im = nullptr;
    gc_.TestAllocator::mkDblVec(&re, n);
    std::fill(re, re + n, 1.0);
    if (imag) {
      gc_.TestAllocator::mkDblVec(&im, n);
      std::fill(im, im + n, 1.0);
    }
    sMatrix* m = nullptr;
    gc_.mkMatrix(&m, re, im, rows, cols, n * 8);
    return static_cast<aMatrix*>(m);
  }

  // From now on, `left` more planes succeed; then `failure`.
  void fail_after(int left, FailingAllocator::Failure failure) {
    gc_.planes_left = left;
    gc_.failure = failure;
    gc_.planes.clear();
    gc_.freed.clear();
  }

  FailingAllocator gc_;
  XfnCallContext ctx_{&gc_, nullptr};
};

using Failure = FailingAllocator::Failure;

TEST_F(AllocationTest, JoiningReportsOutOfMemoryAndGivesPlanesBack) {
  Args args = {num(1), num(0, 2)};
  using Entry = Anyval* (*)(XfnCallContext*, int32_t, Anyval**);
  for (Entry entry : {static_cast<Entry>(&stack), static_cast<Entry>(&augment)}) {
    fail_after(0, Failure::null_block);
    EXPECT_EQ(error_of(entry(&ctx_, 2, args.data())), (ErrorInfo{"out of memory", 0, 0}));
    fail_after(1, Failure::null_block);  // the real plane is made, the imaginary one not
    EXPECT_EQ(error_of(entry(&ctx_, 2, args.data())), (ErrorInfo{"out of memory", 0, 0}));
    ASSERT_EQ(gc_.planes.size(), 1u);
    EXPECT_TRUE(gc_.was_freed(gc_.planes[0]));
  }
}

TEST_F(AllocationTest, DiagGivesTheSharedOutOfMemoryValue) {
  fail_after(1, Failure::null_block);
  EXPECT_EQ(diag(&ctx_, value(ones(3, 1, true))), value(sError_OutOfMemory));
  ASSERT_EQ(gc_.planes.size(), 1u);
  EXPECT_TRUE(gc_.was_freed(gc_.planes[0]));
}

TEST_F(AllocationTest, TransposeAndRanges) {
  aMatrix* a = ones(2, 3, true);
  fail_after(1, Failure::null_block);
  EXPECT_EQ(transpose(&ctx_, value(a)), value(sError_OutOfMemory));
  EXPECT_TRUE(gc_.was_freed(gc_.planes[0]));
  fail_after(1, Failure::null_block);
  EXPECT_EQ(matrix_index_range(a, &gc_, 0, 1, 0, 1), value(sError_OutOfMemory));
  EXPECT_TRUE(gc_.was_freed(gc_.planes[0]));
  fail_after(0, Failure::null_block);
  EXPECT_EQ(reverse(&ctx_, value(a)), value(sError_OutOfMemory));

  // A failing allocator call is the allocation-failure exception, which these let through.
  fail_after(0, Failure::failed_call);
  EXPECT_THROW(transpose(&ctx_, value(a)), gc_alloc_failure);
  fail_after(1, Failure::failed_call);
  EXPECT_THROW(matrix_index_range(a, &gc_, 1, 0, 2, 0), gc_alloc_failure);
  EXPECT_TRUE(gc_.was_freed(gc_.planes[0]));
  fail_after(0, Failure::failed_call);
  EXPECT_THROW(submatrix(&ctx_, value(a), num(0), num(1), num(0), num(0), num(0)),
               gc_alloc_failure);
}

TEST_F(AllocationTest, LookupsTurnEveryFailureIntoAnErrorValue) {
  aMatrix* a = ones(2, 2);
  fail_after(0, Failure::failed_call);
  EXPECT_EQ(error_of(lookup(&ctx_, num(1), value(a), value(a), num(0))),
            (ErrorInfo{"gc: memory allocation failed", 0, 0}));
  fail_after(0, Failure::null_block);
  EXPECT_EQ(error_of(match(&ctx_, num(1), value(a), num(0), num(0))),
            (ErrorInfo{"gc: memory allocation failed", 0, 0}));
  fail_after(0, Failure::foreign_exception);
  EXPECT_EQ(error_of(hlookup(&ctx_, num(1), value(a), num(1), num(0), num(0))),
            (ErrorInfo{"Unknown error", 0, 0}));
  fail_after(1, Failure::foreign_exception);  // the inner place vectors of "match"
  EXPECT_EQ(error_of(match(&ctx_, num(1), value(a), num(0), num(0))),
            (ErrorInfo{"Unknown error", 0, 0}));
}

}  // namespace
}  // namespace shape_test
