// The document palette made from the worksheet's pictures by the colour quantiser.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "bitmaps/dibitmap.h"
#include "doc_fixture.h"
#include "platform/message_texts.h"
#include "sheet_testing/recording_host.h"
#include "sheetcore/application_host.h"
#include "sheetcore/generated_palette.h"
#include "sheetcore/picture_regions.h"

namespace {

class DocumentPaletteGeneration : public DocTest {
 protected:
  // A 4 x 4 picture in two colours at y.
  void add_picture(int y, uint32_t first, uint32_t second) {
    auto dib = std::make_unique<ts_dibitmap>();
    ASSERT_TRUE(dib->create24(4, 4));
    dib->LockBitmap();
    for (uint32_t py = 0; py < 4; ++py)
      for (uint32_t px = 0; px < 4; ++px) dib->SetPixel(px, py, px < 2 ? first : second);
    dib->UnlockBitmap();
    auto* region = region_at<BitmapRegion>(0, y, 40, y + 40);
    const shpBox box = region->getBox();
    region->Init(std::move(dib), &box, 0);
    doc->insert_region(region, 1, false, false);
  }
  static bool holds(const ts_pal& palette, uint8_t r, uint8_t g, uint8_t b) {
    return std::any_of(palette.entries().begin(), palette.entries().end(),
                       [&](const PALETTEENTRY& e) { return e.peRed == r && e.peGreen == g && e.peBlue == b; });
  }
};

TEST_F(DocumentPaletteGeneration, ThePicturesColoursBecomeTheDocumentPaletteEachTime) {
  sheet_testing::RecordingHost sink(MessageAnswer::ok);
  ScopedApplicationHost scoped(sink);
  add_picture(10, 0x0000C8, 0x3C7800);  // (200, 0, 0) and (0, 120, 60)
  add_picture(80, 0x8C1E0A, 0x0000C8);  // (10, 30, 140) and (200, 0, 0)
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    generate_document_palette(*doc);
    EXPECT_TRUE(sink.texts.empty());
    EXPECT_TRUE(doc->DocHasDefPalette());
    EXPECT_TRUE(doc->DocHasGeneratedPalette());
    // Three colours between the ten static colours at each end.
    EXPECT_EQ(doc->palettes().generated_palette_size(), 3 + 20);
    const ts_pal& chosen = doc->palettes().default_palette();
    EXPECT_TRUE(holds(chosen, 200, 0, 0));
    EXPECT_TRUE(holds(chosen, 0, 120, 60));
    EXPECT_TRUE(holds(chosen, 10, 30, 140));
  }
}

TEST_F(DocumentPaletteGeneration, AWorksheetWithoutPicturesIsToldSoAndKeepsNoPalette) {
  sheet_testing::RecordingHost sink(MessageAnswer::ok);
  ScopedApplicationHost scoped(sink);
  doc->insert_region(region_at<eqRegion>(0, 10, 40, 20), 1, false, false);
  generate_document_palette(*doc);
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_EQ(sink.texts[0], Msg("NoBitmapsInDoc"));
  EXPECT_FALSE(doc->DocHasDefPalette());
  EXPECT_FALSE(doc->DocHasGeneratedPalette());
  EXPECT_EQ(doc->palettes().generated_palette_size(), 0);
}

}  // namespace
