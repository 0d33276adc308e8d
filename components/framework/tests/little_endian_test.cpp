#include "lwfc/little_endian.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Reads the bytes it was given, in order.
class ByteSource : public lwfc::LittleEndianReads<ByteSource> {
 public:
  explicit ByteSource(std::vector<uint8_t> b) : b_(std::move(b)) {}
  bool bytes(void* out, size_t n) {
    if (n > b_.size() - pos_) return false;
    std::memcpy(out, b_.data() + pos_, n);
    pos_ += n;
    return true;
  }

 private:
  std::vector<uint8_t> b_;
  size_t pos_ = 0;
};

TEST(LittleEndian, NumbersAreStoredLeastSignificantFirst) {
  std::vector<uint8_t> out;
  lwfc::put_le(out, 0xA1B2, 2);
  lwfc::put_le(out, 0x01020304, 4);
  lwfc::put_le(out, 0xFFFFFFFFu, 4);
  lwfc::put_le(out, 0x1122334455667788u, 8);
  lwfc::put_le(out, 0x1FF, 1);  // only the low byte
  const std::vector<uint8_t> expected = {0xB2, 0xA1, 4, 3, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF,
                                         0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0xFF};
  EXPECT_EQ(out, expected);
  EXPECT_EQ(lwfc::load_le<uint16_t>(out.data()), 0xA1B2);
  EXPECT_EQ(lwfc::load_le<uint32_t>(out.data() + 2), 0x01020304u);
  EXPECT_EQ(lwfc::load_le<uint32_t>(out.data() + 6), 0xFFFFFFFFu);
  EXPECT_EQ(lwfc::load_le<uint64_t>(out.data() + 10), 0x1122334455667788u);
}

TEST(LittleEndian, TypedReadsTakeTheirWidthInOrder) {
  const double tricky[] = {-0.0, std::numeric_limits<double>::denorm_min(),
                           std::bit_cast<double>(uint64_t{0x7FF8000000000123})};
  std::vector<uint8_t> b = {0x7F, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12};
  for (double d : tricky) lwfc::put_le(b, std::bit_cast<uint64_t>(d), 8);
  ByteSource in(b);
  uint8_t a = 0;
  uint16_t s = 0;
  int32_t i = 0;
  uint32_t u = 0;
  ASSERT_TRUE(in.u8(a) && in.u16(s) && in.i32(i) && in.u32(u));
  EXPECT_EQ(a, 0x7F);
  EXPECT_EQ(s, 0x1234);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(u, 0x12345678u);
  for (double d : tricky) {
    double got = 1;
    ASSERT_TRUE(in.f64(got));
    EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(d));
  }
}

TEST(LittleEndian, AShortSourceLeavesTheValueAsItWas) {
  ByteSource in({1, 2, 3});
  uint32_t u = 99;
  double d = 7;
  EXPECT_FALSE(in.u32(u));
  EXPECT_EQ(u, 99u);
  uint16_t s = 0;
  ASSERT_TRUE(in.u16(s));
  EXPECT_EQ(s, 0x0201);
  EXPECT_FALSE(in.f64(d));
  EXPECT_EQ(d, 7);
}

}  // namespace
