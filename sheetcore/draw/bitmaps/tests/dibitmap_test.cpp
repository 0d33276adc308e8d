#include "bitmaps/dibitmap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::vector<uint8_t> block_of(int32_t w, int32_t h, uint16_t bits, size_t extra, uint32_t colors = 0) {
  BITMAPINFOHEADER hdr{};
  hdr.biSize = 40;
  hdr.biWidth = w;
  hdr.biHeight = h;
  hdr.biPlanes = 1;
  hdr.biBitCount = bits;
  hdr.biClrUsed = colors;
  std::vector<uint8_t> block(40 + extra, 0);
  std::memcpy(block.data(), &hdr, 40);
  return block;
}

TEST(DIBitmap, PixelBytesOfAThreeByTwoBitmap) {
  ts_dibitmap bmp;
  ASSERT_TRUE(bmp.create24(3, 2));
  ASSERT_NE(bmp.LockBitmap(), nullptr);
  bmp.SetPixel(2, 1, 0x0000FF);  // red
  const uint8_t* bits = bmp.get_bitmap_bits();
  // Rows of 12 bytes: bytes 18 to 20 are blue, green, red of (2, 1).
  const uint8_t expected[24] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0};
  EXPECT_EQ(std::memcmp(bits, expected, 24), 0);
  EXPECT_EQ(bmp.GetPixelRGBQ(2, 1), 255u);
  EXPECT_EQ(bmp.GetPixel(2, 1), 255u << 16);
  bmp.SetPixel(0, 0, 0x332211);
  EXPECT_EQ(bits[0], 0x33);
  EXPECT_EQ(bits[2], 0x11);
  EXPECT_EQ(bmp.GetPixelRGBQ(0, 0), 0x332211u);
  bmp.UnlockBitmap();
}

TEST(DIBitmap, ExtentsAndDetaching) {
  ts_dibitmap bmp;
  ASSERT_TRUE(bmp.create24(640, 480));
  EXPECT_EQ(bmp.Extents(), shpPoint(640, 480));
  EXPECT_TRUE(bmp.IsValid());
  const std::vector<uint8_t> block = bmp.DetachDIB();
  EXPECT_EQ(block.size(), 40u + 640 * 3 * 480);
  EXPECT_FALSE(bmp.IsValid());
}

TEST(DIBitmap, BlocksAreCheckedAgainstTheirHeaders) {
  struct Case {
    const char* what;
    std::vector<uint8_t> block;
    bool ok;
  } cases[] = {
      {"24-bit exact", block_of(3, 2, 24, 24), true},
      {"24-bit one byte short", block_of(3, 2, 24, 23), false},
      {"top-down rows", block_of(3, -2, 24, 24), true},
      {"8-bit with its table", block_of(4, 1, 8, 1024 + 4), true},
      {"8-bit without room for the table", block_of(4, 1, 8, 100), false},
      {"too many colours", block_of(4, 1, 8, 5000, 300), false},
      {"zero width", block_of(0, 2, 24, 24), false},
      {"odd depth", block_of(3, 2, 7, 100), false},
      {"huge height", block_of(1, 0x7FFFFFFF, 24, 16), false},
      {"no header", std::vector<uint8_t>(10), false},
  };
  for (Case& c : cases) {
    ts_dibitmap bmp;
    EXPECT_EQ(bmp.attach(std::move(c.block)), c.ok) << c.what;
    EXPECT_EQ(bmp.IsValid(), c.ok) << c.what;
  }
}

TEST(DIBitmap, ColourTableSitsBeforeThePixels) {
  ts_dibitmap bmp;
  ASSERT_TRUE(bmp.attach(block_of(4, 1, 8, 16 * 4 + 4, 16)));
  bmp.LockBitmap();
  EXPECT_EQ(bmp.get_color_table_pointer() - reinterpret_cast<uint8_t*>(bmp.LockBitmap()), 40);
  EXPECT_EQ(bmp.get_bitmap_bits() - bmp.get_color_table_pointer(), 64);
}

#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
TEST(DIBitmapDeathTest, PixelMembersRefuseWhatTheyDoNotServe) {
  ts_dibitmap bmp;
  ASSERT_TRUE(bmp.create24(3, 2));
  EXPECT_DEATH(bmp.GetPixel(0, 0), "not locked");
  bmp.LockBitmap();
  EXPECT_DEATH(bmp.SetPixel(3, 0, 0), "outside");
  EXPECT_DEATH(bmp.GetPixel(0, 2), "outside");
  ts_dibitmap eight;
  ASSERT_TRUE(eight.attach(block_of(4, 1, 8, 1024 + 4)));
  eight.LockBitmap();
  EXPECT_DEATH(eight.GetPixel(0, 0), "24-bit");
}
#endif

}  // namespace
