// The arena of a request's tree: small requests share blocks, large ones get their own, and
// blocks kept for the next arena come back cleared.
#include "request_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

namespace {

TEST(RequestArena, BlocksComeBackClearedAndLargeRequestsStandApart) {
  for (int round = 0; round < 4; ++round) {
    block_alloc arena(4096);
    std::set<char*> seen;
    for (size_t n : {size_t{16}, size_t{4000}, size_t{9000}, size_t{100}, size_t{4096}}) {
      auto* p = static_cast<char*>(arena.allocate(n));
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u);
      size_t dirty = 0;
      for (size_t k = 0; k < n; ++k) dirty += p[k] != 0;
      EXPECT_EQ(dirty, 0u) << "round " << round << ", " << n << " bytes";
      std::memset(p, 0x5a, n);  // the next round's blocks must not show this
      EXPECT_TRUE(seen.insert(p).second);
    }
  }
}

}  // namespace
