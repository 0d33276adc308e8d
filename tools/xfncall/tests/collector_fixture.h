// The real collector, created by ProgID from the build registry, and a copy of that registry
// for the test.
#pragma once

#include <gtest/gtest.h>

#include "gcext/gc_containers.h"
#include "testsupport/scoped_home.h"
#include "testsupport/test_collector.h"
#include "values/allocator.h"

class CollectorTest : public ::testing::Test, public ts::gc_scanned {
 protected:
  void SetUp() override { ASSERT_NE(gc(), nullptr) << "collector not registered"; }

  ItsAllocator* gc() const { return ts::testing::test_collector(); }

  ts::testing::ScopedHome home_{TS_BUILD_HOME};
};
