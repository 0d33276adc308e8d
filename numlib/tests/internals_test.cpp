// Byte-order conversion, bit packing and separator skipping used by the readers and writers.
#include "numlib_fixture.h"
#include "ut_intrn.h"

namespace {

TEST(Internals, ElementBytesBetweenSizesAndOrders) {
  const uint8_t src[] = {0x34, 0x12, 0x78, 0x56};
  uint8_t dst[8] = {};
  ASSERT_EQ(numlib::convert_element_bytes(src, 2, 2, 2, 4, 0, 1, dst), 0);
  EXPECT_EQ(std::vector<uint8_t>(dst, dst + 8),
            (std::vector<uint8_t>{0, 0, 0x12, 0x34, 0, 0, 0x56, 0x78}));
  uint8_t back[4] = {};
  ASSERT_EQ(numlib::convert_element_bytes(dst, 2, 2, 4, 2, 1, 0, back), 0);
  EXPECT_EQ(std::vector<uint8_t>(back, back + 4), std::vector<uint8_t>(src, src + 4));
  uint8_t swapped[4] = {};
  ASSERT_EQ(numlib::convert_element_bytes(src, 1, 4, 4, 4, 1, 0, swapped), 0);
  EXPECT_EQ(std::vector<uint8_t>(swapped, swapped + 4),
            (std::vector<uint8_t>{0x56, 0x78, 0x12, 0x34}));
  EXPECT_EQ(numlib::convert_element_bytes(src, 0, 2, 2, 2, 0, 0, dst), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(numlib::convert_element_bytes(src, 1, 4, 2, 4, 0, 0, dst), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(numlib::convert_element_bytes(nullptr, 1, 2, 2, 2, 0, 0, dst), MUTIL_ERR_NULL_POINTER);
}

TEST(Internals, PackingAndUnpackingBits) {
  const uint8_t bytes[] = {1, 0, 0, 1, 1};
  uint8_t packed = 0;
  ASSERT_EQ(numlib::pack_bits(bytes, 5, 1, &packed), 0);
  EXPECT_EQ(packed, 0x98);
  ASSERT_EQ(numlib::pack_bits(bytes, 5, 0, &packed), 0);
  EXPECT_EQ(packed, 0x67);
  uint8_t out[5] = {};
  ASSERT_EQ(numlib::unpack_bits(&packed, 5, 0, out), 0);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 5), std::vector<uint8_t>(bytes, bytes + 5));
  EXPECT_EQ(numlib::pack_bits(bytes, 0, 1, &packed), MUTIL_ERR_ILLEGAL_SIZE);
}

TEST(Internals, SkippingSeparatorsAndComments) {
  MemFile in(", # a remark that runs on\n  12");
  ASSERT_EQ(numlib::skip_separators(in.get(), ',', '#'), 0);
  EXPECT_EQ(std::fgetc(in.get()), '1');
  MemFile only(" , # nothing after");
  EXPECT_EQ(numlib::skip_separators(only.get(), ',', '#'), MUTIL_ERR_IO);
  MemFile no_comment("#1");
  ASSERT_EQ(numlib::skip_separators(no_comment.get(), ',', 0), 0);
  EXPECT_EQ(std::fgetc(no_comment.get()), '#');
  EXPECT_EQ(numlib::skip_separators(nullptr, ',', '#'), MUTIL_ERR_NULL_POINTER);
}

}  // namespace
