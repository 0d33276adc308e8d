// Counts the bytes that operator new hands out in the whole program, for checks and
// benchmarks that a piece of work takes memory in proportion to its input. A program that
// calls these has its global operator new replaced; under a sanitizer, which brings its own
// allocator, nothing is counted.
#pragma once

#include <cstddef>
#include <functional>

namespace ts::testing {

// False under a sanitizer.
bool allocations_counted();

// Bytes in use at the peak of `work`, above what was in use before it.
size_t allocation_peak_of(const std::function<void()>& work);

}  // namespace ts::testing
