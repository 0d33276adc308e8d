// The real collector, created by ProgID from a copy of the build registry.
#pragma once

#include <gtest/gtest.h>

#include "gcext/gc_containers.h"
#include "platform/class_table.h"
#include "testsupport/scoped_home.h"
#include "values/allocator.h"

class CollectorTest : public ::testing::Test, public ts::gc_scanned {
 protected:
  void SetUp() override {
    ASSERT_EQ(ts::create_object("Orvantis.GarbageCollector11", ItsAllocator::iid,
                                reinterpret_cast<void**>(&gc_)),
              S_OK);
  }

  ItsAllocator* gc() const { return gc_.Get(); }

  ts::testing::ScopedHome home_{TS_BUILD_HOME};
  ts::ComPtr<ItsAllocator> gc_;
};
