// Shared by the dependency tests: the test collector, record pointers as values, and values as
// core-language texts.
#pragma once

#include <string>

#include "testsupport/core_text.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_cast.h"

namespace deps_test {

using ts::testing::value;

inline ItsAllocator* gc() { return ts::testing::test_collector(); }

inline std::string text(const sAnyval* v) { return ts::testing::core_text(v); }

}  // namespace deps_test
