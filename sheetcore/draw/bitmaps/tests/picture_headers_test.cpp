#include "bitmaps/picture_headers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "records/block_pool.h"

namespace {

struct PoolText {
  char* text = nullptr;
  ~PoolText() {
    if (text) pool_free(text, kPictureHeaderBlock);
  }
};

TEST(PictureHeaders, BitmapHeaderPrintsAndScans) {
  PoolText t;
  format_bitmap_header(&t.text, 16, 24, 0, 0);
  ASSERT_NE(t.text, nullptr);
  EXPECT_STREQ(t.text, "   16    24 0 0");
  int h = -1, w = -1, border = -1;
  long count = -1;
  EXPECT_EQ(scan_picture_header(t.text, &h, &w, &count, &border), 4);
  EXPECT_EQ(h, 16);
  EXPECT_EQ(w, 24);
  format_bitmap_header(&t.text, 120, 200, 123456789L, 1);
  EXPECT_STREQ(t.text, "  120   200 123456789 1");
}

TEST(PictureHeaders, FormatTextRewritesTheBitmapHeader) {
  struct Case {
    const char* format;
    const char* header;  // null: refused, the old text stays
  };
  const Case cases[] = {
      {"size=2,3 bit_size=0 box=N", "   16    24 0 0"},
      {"size=2,3 bit_size=0 box=n", "   16    24 0 0"},
      {"size=10,1 bit_size=777 box=y", "   80     8 777 1"},
      {"size=2,3 bit_size=0", nullptr},
      {"size=-1,3 bit_size=0 box=y", nullptr},
      {"size=300000000,3 bit_size=0 box=y", nullptr},
      {"size=2,3 bit_size=-5 box=y", nullptr},
      {"box=y", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    PoolText t;
    format_bitmap_header(&t.text, 1, 2, 3, 1);
    char* const block = t.text;
    EXPECT_EQ(bitmap_header_from_format(c.format, PictureGrid{8, 8}, &t.text), c.header != nullptr);
    EXPECT_EQ(t.text, block);  // the block is reused
    EXPECT_STREQ(t.text, c.header ? c.header : "    1     2 3 1");
  }
  PoolText fresh;
  ASSERT_TRUE(bitmap_header_from_format("size=1,1 bit_size=0 box=y", PictureGrid{8, 6}, &fresh.text));
  EXPECT_STREQ(fresh.text, "    6     8 0 1");
}

TEST(PictureHeaders, PaddingCompletesShortTextsWithinTheBlock) {
  struct Case {
    const char* text;
    const char* padded;
  };
  for (const Case& c : {Case{"12 34", "12 34 0 0"}, Case{"", " 0 0 0 0"}, Case{"1 2 3 1", "1 2 3 1"},
                        Case{"x", "x 0 0 0 0"}}) {
    char block[kPictureHeaderBlock] = {};
    std::strcpy(block, c.text);
    pad_bitmap_header_fields(block);
    EXPECT_STREQ(block, c.padded) << c.text;
  }
  // A block with room for one more number only, and one without a terminator.
  char small[8] = "1 2 3";
  pad_bitmap_header_fields(small, sizeof small);
  EXPECT_STREQ(small, "1 2 3 0");
  char full[4] = {'1', '2', '3', '4'};
  pad_bitmap_header_fields(full, sizeof full);
  EXPECT_EQ(std::memcmp(full, "1234", 4), 0);
}

TEST(PictureHeaders, MetafileSizesSnapToTheNaturalSize) {
  const PictureGrid grid{8, 10};
  MetafileHeader m;
  // 12 steps of 10 = 120 lies within one step of 125: the natural height wins; 30 x 8 = 240 is
  // 10 away from 230, more than a step.
  ASSERT_EQ(scan_metafile_header("   12    30 4096 1 8 125 230", grid, m), 7);
  EXPECT_EQ(m.height, 125);
  EXPECT_EQ(m.width, 240);
  EXPECT_EQ(m.count, 4096);
  EXPECT_EQ(m.map_mode, 8);
  EXPECT_EQ(metafile_header_byte_count("1 2 777 0 7 1 1"), 777);
  EXPECT_EQ(metafile_header_map_mode("1 2 777 0 7 1 1"), 7);
  EXPECT_EQ(metafile_header_map_mode("1 2"), 0);

  PoolText t;
  format_metafile_header(&t.text, grid, m);
  EXPECT_STREQ(t.text, "   12    30 4096 1 8 125 230");
  EXPECT_EQ(scan_metafile_header("", grid, m), 0);
}

}  // namespace
