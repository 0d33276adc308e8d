#include "records/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

void* refuse(size_t) { return nullptr; }

class BlockPool : public ::testing::Test {
 protected:
  void SetUp() override { pool_reset(PoolRouting::pooled); }
  void TearDown() override {
    pool_set_system_allocator(nullptr);
    pool_reset();
  }
};

// The smallest block holds a free-list link: 8 bytes with 64-bit pointers.
TEST_F(BlockPool, SizeClassesArePowersOfTwoFromAPointer) {
  EXPECT_EQ(pool_size_class(1), 3);
  EXPECT_EQ(pool_size_class(3), 3);
  EXPECT_EQ(pool_size_class(8), 3);
  EXPECT_EQ(pool_size_class(9), 4);
  EXPECT_EQ(pool_size_class(4096), 12);
  EXPECT_EQ(pool_size_class(4097), 13);
  EXPECT_GE(pool_largest_class(), 12);
  EXPECT_EQ(pool_alloc(0), nullptr);
}

TEST_F(BlockPool, FreedBlocksComeBackFromTheirClassList) {
  void* a = pool_alloc_zeroed(3);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(std::memcmp(a, "\0\0\0", 3), 0);
  pool_free(a, 3);
  EXPECT_EQ(pool_alloc(8), a);  // the smallest list
  pool_free(a, 8);
  void* b = pool_alloc(64);
  EXPECT_NE(b, a);
  pool_free(b, 64);
  EXPECT_EQ(pool_alloc(33), b);
  pool_free(b, 33);
}

TEST_F(BlockPool, SplitsLargerBlocksIntoHalves) {
  auto* big = static_cast<unsigned char*>(pool_take_block(pool_largest_class()));
  ASSERT_NE(big, nullptr);
  pool_free(big, size_t{1} << pool_largest_class());
  // Taking a 16-byte block splits the page down: the halves stay on the lists.
  auto* small = static_cast<unsigned char*>(pool_alloc(16));
  EXPECT_EQ(small, big);
  EXPECT_EQ(pool_alloc(16), big + 16);
  EXPECT_EQ(pool_alloc(32), big + 32);
  EXPECT_EQ(pool_alloc(64), big + 64);
}

TEST_F(BlockPool, BlocksDoNotOverlap) {
  std::vector<std::pair<unsigned char*, size_t>> blocks;
  for (size_t size : {5, 17, 100, 3, 4096, 9000, 1, 300, 2048, 64})
    for (int i = 0; i < 20; ++i) {
      auto* p = static_cast<unsigned char*>(pool_alloc(size));
      ASSERT_NE(p, nullptr);
      std::memset(p, static_cast<int>(blocks.size() & 0xFF), size);
      blocks.emplace_back(p, size);
    }
  for (size_t i = 0; i < blocks.size(); ++i)
    for (size_t k = 0; k < blocks[i].second; ++k)
      ASSERT_EQ(blocks[i].first[k], static_cast<unsigned char>(i & 0xFF)) << i;
  for (auto& [p, size] : blocks) pool_free(p, size);
}

TEST_F(BlockPool, TheReserveServesWhenTheSystemRefuses) {
  EXPECT_TRUE(pool_memory_low());
  pool_reserve_acquire();
  EXPECT_FALSE(pool_memory_low());
  pool_set_system_allocator(refuse);
  void* page = pool_alloc(4096);
  EXPECT_NE(page, nullptr);  // the reserve
  EXPECT_TRUE(pool_memory_low());
  EXPECT_EQ(pool_alloc(4096), nullptr);
  EXPECT_FALSE(pool_out_of_memory_seen());  // requests of 4096 and more do not set it
}

int hook_calls = 0;
void count_hook() { ++hook_calls; }

TEST_F(BlockPool, TheFirstSmallFailureRunsTheHookOnce) {
  hook_calls = 0;
  pool_set_low_memory_hook(count_hook);
  pool_set_system_allocator(refuse);
  EXPECT_EQ(pool_alloc(100), nullptr);
  EXPECT_EQ(pool_alloc(10), nullptr);
  EXPECT_TRUE(pool_out_of_memory_seen());
  EXPECT_EQ(hook_calls, 1);
}

TEST_F(BlockPool, TheReserveGoesBackAtTheEnd) {
  pool_reserve_acquire();
  pool_reserve_release();
  EXPECT_TRUE(pool_memory_low());
}

using BlockPoolDeathTest = BlockPool;

TEST_F(BlockPoolDeathTest, HeapRoutingCatchesAWrongSize) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        pool_reset(PoolRouting::heap);
        void* p = pool_alloc(24);
        pool_free(p, 16);
      },
      "size other than the allocated one");
  EXPECT_DEATH(
      {
        pool_reset(PoolRouting::heap);
        void* p = pool_alloc(24);
        pool_free(p, 24);
        pool_free(p, 24);
      },
      "does not hold");
}

TEST_F(BlockPool, HeapRoutingHandsOutHeapBlocks) {
  pool_reset(PoolRouting::heap);
  EXPECT_EQ(pool_routing(), PoolRouting::heap);
  void* a = pool_alloc(10);
  void* b = pool_alloc(10);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  pool_free(a, 10);
  pool_free(b, 10);
}

}  // namespace

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(BlockPoolRouting, SanitizerBuildsRouteBlocksThroughTheHeap) {
  pool_reset();
  EXPECT_EQ(pool_routing(), kAddressSanitizer ? PoolRouting::heap : PoolRouting::pooled);
}

}  // namespace

namespace {

TEST_F(BlockPool, TextCopies) {
  char* empty = pool_strdup("");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], '\0');
  pool_free(empty, 1);

  int size = 0;
  char* copy = pool_strdup_len("Liberation Serif", &size);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(size, 17);
  EXPECT_STREQ(copy, "Liberation Serif");
  pool_free(copy, static_cast<size_t>(size));

  char* padded = pool_strdup_padded("abc", 8);
  ASSERT_NE(padded, nullptr);
  const char expected[8] = {'a', 'b', 'c', 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(padded, expected, 8), 0);
  pool_free(padded, 8);
  // A size that cannot hold the text and its zero is refused, not overrun.
  EXPECT_EQ(pool_strdup_padded("abcdef", 4), nullptr);
}

TEST_F(BlockPool, TextCopiesFailWhenNoBlockCanBeHad) {
  pool_set_system_allocator(refuse);
  EXPECT_EQ(pool_strdup("x"), nullptr);
  EXPECT_EQ(pool_strdup_padded("x", 16), nullptr);
}

}  // namespace
