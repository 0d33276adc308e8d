#include "bitmaps/metafile.h"

#include <gtest/gtest.h>

#include "display/palettes.h"
#include "draw_testing/wmf_builder.h"

namespace {

constexpr uint16_t CREATE_BRUSH = 0x02FC;
constexpr uint16_t DELETE_OBJECT = 0x01F0;
constexpr uint16_t SELECT_PALETTE = 0x0234;

TEST(Metafile, BitsAsHex) {
  auto m = ts_metafile::from_wmf_bits({0x0A, 0xFF}, 8);
  EXPECT_EQ(m->bits_as_hex(), "0aff");
}

TEST(Metafile, RecordingSizeInHimetric) {
  auto m = ts_metafile::metafile_for_rect(shpRect(10, 10, 106, 58));
  EXPECT_EQ(m->width(), 2540);
  EXPECT_EQ(m->height(), 1270);
  EXPECT_EQ(m->map_mode(), 8);
  EXPECT_EQ(m->pixel_size(), shpPoint(96, 48));
}

TEST(Metafile, PaletteOfTheFirstSelection) {
  // Slot 0 a brush, slot 1 the palette; selecting slot 1 gathers it.
  std::vector<uint8_t> bits = WmfBuilder()
                                  .record(CREATE_BRUSH, {0, 0, 0, 0})
                                  .create_palette({{255, 0, 0}, {0, 0, 255}})
                                  .record(SELECT_PALETTE, {1})
                                  .finish();
  auto m = ts_metafile::from_wmf_bits(bits, 8);
  ts_pal* pal = m->palette();
  ASSERT_NE(pal, nullptr);
  ASSERT_EQ(pal->count(), 2);
  EXPECT_EQ(pal->entries()[0].peRed, 255);
  EXPECT_EQ(pal->entries()[1].peBlue, 255);
  EXPECT_EQ(m->palette(), pal);
}

TEST(Metafile, PaletteWalkCases) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bits;
    bool palette;
  } cases[] = {
      {"no selection", WmfBuilder().create_palette({{1, 2, 3}}).finish(), false},
      {"without placeable header", WmfBuilder(false).create_palette({{1, 2, 3}}).record(SELECT_PALETTE, {0}).finish(), true},
      {"selection of a deleted slot", WmfBuilder().create_palette({{1, 2, 3}}).record(DELETE_OBJECT, {0}).record(SELECT_PALETTE, {0}).finish(), false},
      {"slot reused after deletion", WmfBuilder().record(CREATE_BRUSH, {0, 0, 0, 0}).record(DELETE_OBJECT, {0}).create_palette({{1, 2, 3}}).record(SELECT_PALETTE, {0}).finish(), true},
      {"index past the table", WmfBuilder(true, 1).create_palette({{1, 2, 3}}).record(SELECT_PALETTE, {7}).finish(), false},
      {"no free slot", WmfBuilder(true, 1).record(CREATE_BRUSH, {0, 0, 0, 0}).create_palette({{1, 2, 3}}).record(SELECT_PALETTE, {1}).finish(), false},
  };
  for (const Case& c : cases) {
    auto pal = gather_wmf_palette(c.bits.data(), c.bits.size());
    EXPECT_EQ(pal != nullptr, c.palette) << c.what;
  }
}

TEST(Metafile, MalformedRecordsEndTheWalk) {
  std::vector<uint8_t> bits = WmfBuilder().create_palette({{1, 2, 3}}).record(SELECT_PALETTE, {0}).finish();
  // A palette record claiming more entries than it holds.
  std::vector<uint8_t> lying = bits;
  lying[22 + 18 + 8] = 200;
  EXPECT_EQ(gather_wmf_palette(lying.data(), lying.size()), nullptr);
  // A record size past the end.
  std::vector<uint8_t> long_record = bits;
  long_record[22 + 18] = 0xFF;
  long_record[22 + 18 + 3] = 0x7F;
  EXPECT_EQ(gather_wmf_palette(long_record.data(), long_record.size()), nullptr);
  for (size_t n = 0; n < bits.size(); ++n) gather_wmf_palette(bits.data(), n);  // every cut
}

}  // namespace
