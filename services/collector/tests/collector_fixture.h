// A fresh collector object over a temporary home, with the allocator's process-wide state
// forgotten, so every test reads its own registry and counts from zero.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "allocator_state.h"
#include "garbage_collector.h"
#include "gc_testing.h"
#include "gcext/gc_containers.h"
#include "testsupport/scoped_home.h"
#include "testsupport/thrown.h"

class CollectorTest : public ::testing::Test, public ts::gc_scanned {
 protected:
  void SetUp() override {
    collector::AllocatorState::instance().reset();
    object_ = ts::make_com<collector::CGarbageCollector>();
  }
  void TearDown() override { collector::AllocatorState::instance().reset(); }

  IGarbageCollector* gc() const { return object_.Get(); }
  ItsAllocator* alloc() const { return object_.Get(); }

  // A plane of n doubles from mkDblVec.
  double* plane(int32_t n) const {
    double* p = nullptr;
    EXPECT_EQ(alloc()->mkDblVec(&p, n), S_OK);
    return p;
  }

  // A rows x cols matrix of the given stride; element k of the real plane is k + 1, of the
  // imaginary plane -(k + 1).
  sMatrix* numbered(int32_t rows, int32_t cols, int32_t stride, bool imaginary) const {
    const int32_t n = stride * cols;
    double* re = plane(n);
    double* im = imaginary ? plane(n) : nullptr;
    for (int32_t k = 0; k < n; ++k) {
      re[k] = k + 1;
      if (im) im[k] = -(k + 1);
    }
    sMatrix* m = nullptr;
    EXPECT_EQ(alloc()->mkMatrix(&m, re, im, rows, cols, n * 8), S_OK);
    return m;
  }

  ts::testing::ScopedHome home_;
  ts::ComPtr<collector::CGarbageCollector> object_;
};

using ts::testing::thrown_key;
