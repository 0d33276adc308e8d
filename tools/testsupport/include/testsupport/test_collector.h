// The collector of a test program: created once, by its ProgID, from the build's registry
// (TS_BUILD_HOME), and kept for the life of the program. Null when it cannot be created.
#pragma once

#include "platform/class_table.h"
#include "testsupport/scoped_home.h"
#include "values/allocator.h"

namespace ts::testing {

inline ItsAllocator* test_collector() {
  static ItsAllocator* gc = [] {
    ScopedHome home(TS_BUILD_HOME);
    void* object = nullptr;
    if (FAILED(ts::create_object("Orvantis.GarbageCollector11", ItsAllocator::iid, &object)))
      return static_cast<ItsAllocator*>(nullptr);
    return static_cast<ItsAllocator*>(object);
  }();
  return gc;
}

}  // namespace ts::testing
