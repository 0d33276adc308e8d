// What the fuzz targets over engine values share: the collector, created once by its ProgID
// from the home TESSARY_HOME names, and the way a target reports a broken invariant.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/class_table.h"
#include "values/allocator.h"

namespace fuzz {

inline ItsAllocator* collector() {
  static ItsAllocator* const gc = [] {
    void* object = nullptr;
    if (FAILED(ts::create_object("Orvantis.GarbageCollector11", ItsAllocator::iid, &object))) {
      std::fprintf(stderr, "cannot create the collector (is TESSARY_HOME the build home?)\n");
      std::abort();
    }
    return static_cast<ItsAllocator*>(object);  // kept for the whole run
  }();
  return gc;
}

[[noreturn]] inline void fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "%s %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace fuzz
