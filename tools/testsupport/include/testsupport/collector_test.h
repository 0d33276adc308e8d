// A test fixture over the test collector, in scanned memory (values held in its members stay
// alive), with makers of numbers and matrices that fail the test when the collector gives
// nothing.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "gcext/gc_containers.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_makers.h"
#include "values/allocator.h"
#include "values/views.h"

namespace ts::testing {

class CollectorTest : public ::testing::Test, public ts::gc_scanned {
 protected:
  void SetUp() override { ASSERT_NE(gc_, nullptr) << "collector not registered"; }

  aComplex* number(double re, double im = 0) {
    sComplex* z = nullptr;
    EXPECT_EQ(gc_->mkComplex(&z), S_OK);
    z->type = Num;
    z->data = {re, im};
    return static_cast<aComplex*>(z);
  }

  // A rows x cols matrix from its elements row by row; an empty im leaves the imaginary plane
  // absent, an empty re the real plane. The stride may exceed the row count; the rows past the
  // shape hold `padding`.
  aMatrix* matrix(int rows, int cols, const std::vector<double>& re,
                  const std::vector<double>& im = {}, int stride = 0, double padding = 0) {
    aMatrix* m = matrix_from_rows(gc_, rows, cols, re, im, stride, padding);
    EXPECT_NE(m, nullptr);
    return m;
  }

  ItsAllocator* gc_ = test_collector();
};

}  // namespace ts::testing
