// Bytes to hexadecimal text and back.
#include <gtest/gtest.h>

#include "lwfc/hex_text.h"

namespace {

TEST(HexText, BytesRoundTripInEitherCase) {
  const std::vector<uint8_t> bytes = {0x00, 0x0F, 0xA5, 0xFF, 0x10};
  EXPECT_EQ(hex_text(bytes, HexDigits::lower), "000fa5ff10");
  EXPECT_EQ(hex_text(bytes, HexDigits::upper), "000FA5FF10");
  EXPECT_EQ(hex_text({}, HexDigits::upper), "");
  for (const char* text : {"000fa5ff10", "000FA5FF10", "000Fa5fF10"}) {
    SCOPED_TRACE(text);
    std::vector<uint8_t> read;
    ASSERT_TRUE(bytes_of_hex_text(text, read));
    EXPECT_EQ(read, bytes);
  }
  std::vector<uint8_t> read = {1};
  ASSERT_TRUE(bytes_of_hex_text("", read));
  EXPECT_TRUE(read.empty());
}

TEST(HexText, AnOddLengthOrANonDigitLeavesTheBytes) {
  for (const char* text : {"abc", "0g", "zz", "12 4", "-1"}) {
    SCOPED_TRACE(text);
    std::vector<uint8_t> read = {7, 8};
    EXPECT_FALSE(bytes_of_hex_text(text, read));
    EXPECT_EQ(read, (std::vector<uint8_t>{7, 8}));
  }
}

}  // namespace
