#include "mathml/block_alloc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace mathml {
namespace {

TEST(BlockAlloc, RequestLargerThanABlockGetsABlockOfItsOwn) {
  block_alloc arena(64);
  auto* small = static_cast<char*>(arena.allocate(16));
  std::memset(small, 'a', 16);
  auto* large = static_cast<char*>(arena.allocate(1000));
  std::memset(large, 'b', 1000);  // the whole request is usable
  auto* next = static_cast<char*>(arena.allocate(16));
  std::memset(next, 'c', 16);
  // The small request after the large one still comes from the first block.
  EXPECT_EQ(next, small + 16);
  EXPECT_EQ(std::string(small, 16), std::string(16, 'a'));
  EXPECT_EQ(std::string(large, 1000), std::string(1000, 'b'));
  EXPECT_EQ(arena.block_count(), 2u);
  EXPECT_EQ(arena.bytes_reserved(), 64u + 1008u);
}

TEST(BlockAlloc, RequestThatDoesNotFitStartsANewBlock) {
  block_alloc arena(64);
  auto* a = static_cast<char*>(arena.allocate(48));
  auto* b = static_cast<char*>(arena.allocate(32));
  EXPECT_NE(b, a + 48);
  EXPECT_EQ(arena.block_count(), 2u);
  auto* c = static_cast<char*>(arena.allocate(32));
  EXPECT_EQ(c, b + 32);
}

TEST(BlockAlloc, TextLongerThanABlockIsCopiedWhole) {
  block_alloc arena(4096);
  const std::string text(10000, 'x');
  EXPECT_EQ(arena.copy_text(text), text);
  EXPECT_STREQ(arena.copy_text(""), "");
}

TEST(CurrentAllocator, ScopeRestoresThePreviousOneOnEveryPath) {
  reset_current_allocator();
  block_alloc outer, inner;
  {
    current_allocator_scope a(&outer);
    EXPECT_EQ(current_allocator(), &outer);
    try {
      current_allocator_scope b(&inner);
      EXPECT_EQ(current_allocator(), &inner);
      throw std::runtime_error("failure");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(current_allocator(), &outer);
  }
  EXPECT_EQ(current_allocator(), nullptr);
}

}  // namespace
}  // namespace mathml
