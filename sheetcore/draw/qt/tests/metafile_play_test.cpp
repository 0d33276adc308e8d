#include <gtest/gtest.h>

#include <memory>

#include "bitmaps/metafile.h"
#include "draw_testing/wmf_builder.h"
#include "qtdraw/qt_context.h"

namespace {

using Gc = std::unique_ptr<winGraphicsContext>;

bool reddish(uint32_t rgb) { return (rgb & 0xFF) > 200 && ((rgb >> 8) & 0xFF) < 60 && ((rgb >> 16) & 0xFF) < 60; }

TEST(MetafilePlay, RecordingsPlayBackWhereTheyAreDrawn) {
  auto picture = ts_metafile::metafile_for_rect(shpRect(0, 0, 40, 30));
  Gc rec(create_metafile_gc(picture.get()));
  ASSERT_TRUE(rec);
  EXPECT_TRUE(rec->IsMetafileGC());
  rec->dspRectangle(shpRect(0, 0, 40, 30), {255, 0, 0});
  close_metafile_gc(rec.get(), picture.get());
  EXPECT_NE(picture->svg().find("<svg"), std::string::npos);

  Gc image(winGraphicsContext::create_image_gc(100, 100));
  image->dspSetWindowOrg(-10, -10);
  EXPECT_EQ(image->play_metafile(picture.get(), 20, 20, 40, 30), 1);
  EXPECT_TRUE(reddish(image->device_pixel(50, 45)));
  EXPECT_EQ(image->device_pixel(25, 25), 0xFFFFFFu);  // left of the picture
  EXPECT_EQ(image->device_pixel(75, 45), 0xFFFFFFu);  // right of it: clipped
}

TEST(MetafilePlay, WindowsMetafileBitsPlayThroughLibwmf) {
  constexpr uint16_t CREATE_BRUSH = 0x02FC, SELECT_OBJECT = 0x012D, RECTANGLE = 0x041B;
  std::vector<uint8_t> bits = WmfBuilder()
                                  .record(CREATE_BRUSH, {0, 0x00FF, 0x0000, 0})
                                  .record(SELECT_OBJECT, {0})
                                  .record(RECTANGLE, {100, 100, 0, 0})
                                  .finish();
  auto picture = ts_metafile::from_wmf_bits(bits, 8);
  Gc image(winGraphicsContext::create_image_gc(80, 80));
  EXPECT_EQ(image->play_metafile(picture.get(), 10, 10, 50, 50), 1);
  EXPECT_TRUE(reddish(image->device_pixel(35, 35))) << std::hex << image->device_pixel(35, 35);
  EXPECT_EQ(image->device_pixel(70, 70), 0xFFFFFFu);
}

TEST(MetafilePlay, AHeaderClaimingAHugeRecordStillPlays) {
  constexpr uint16_t CREATE_BRUSH = 0x02FC, SELECT_OBJECT = 0x012D, RECTANGLE = 0x041B;
  for (const bool placeable : {true, false}) {
    std::vector<uint8_t> bits = WmfBuilder(placeable)
                                    .record(CREATE_BRUSH, {0, 0x00FF, 0x0000, 0})
                                    .record(SELECT_OBJECT, {0})
                                    .record(RECTANGLE, {100, 100, 0, 0})
                                    .finish();
    // The largest record: 2^30 words, far beyond the file (libwmf would allocate it whole).
    bits[(placeable ? 22 : 0) + 15] = 0x40;
    auto picture = ts_metafile::from_wmf_bits(bits, 8);
    Gc image(winGraphicsContext::create_image_gc(80, 80));
    EXPECT_EQ(image->play_metafile(picture.get(), 10, 10, 50, 50), 1) << placeable;
    EXPECT_TRUE(reddish(image->device_pixel(35, 35))) << placeable;
  }
}

TEST(MetafilePlay, GarbageDrawsNothing) {
  auto picture = ts_metafile::from_wmf_bits({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 8);
  Gc image(winGraphicsContext::create_image_gc(20, 20));
  EXPECT_EQ(image->play_metafile(picture.get(), 0, 0, 20, 20), 0);
  EXPECT_EQ(image->play_metafile(static_cast<tsry_metafile*>(nullptr), 0, 0, 20, 20), 0);
}

}  // namespace
