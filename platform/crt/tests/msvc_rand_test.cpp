#include "platform/msvc_rand.h"

#include <gtest/gtest.h>

namespace {

TEST(MsvcRand, SeedOneGivesTheKnownSequence) {
  ts::MsvcRand gen;
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int e : expected) EXPECT_EQ(gen.next(), e);
}

TEST(MsvcRand, ReseedingRestartsAndOtherSeedsDiffer) {
  ts::MsvcRand gen(0);
  EXPECT_EQ(gen.next(), 38);
  gen.seed(1);
  EXPECT_EQ(gen.next(), 41);
  ts::MsvcRand big(0xFFFFFFFFu);  // the state wraps at 32 bits
  EXPECT_EQ(big.next(), static_cast<int>(((0xFFFFFFFFu * 214013u + 2531011u) >> 16) & 0x7FFF));
}

TEST(MsvcRand, OutputStaysInRange) {
  ts::MsvcRand gen(12345);
  for (int i = 0; i < 100000; ++i) {
    const int v = gen.next();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, ts::MSVC_RAND_MAX);
  }
}

TEST(CrtRand, ProcessGeneratorStartsAtSeedOneAndResets) {
  ts::crt_rand_reset();
  EXPECT_EQ(ts::crt_rand(), 41);
  EXPECT_EQ(ts::crt_rand(), 18467);
  ts::crt_srand(1);
  EXPECT_EQ(ts::crt_rand(), 41);
  ts::crt_srand(7);
  ts::MsvcRand same(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(ts::crt_rand(), same.next());
  ts::crt_rand_reset();
  EXPECT_EQ(ts::crt_rand(), 41);
}

}  // namespace
