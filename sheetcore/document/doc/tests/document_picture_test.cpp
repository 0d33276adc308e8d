#include "sheetcore/document_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "doc_fixture.h"
#include "draw/graphics_context.h"

namespace {

// A region that fills its box in red and writes a word.
class RedWord : public docRegion {
 public:
  void show(dspGraphicsContext* gc) override {
    const shpBox b = getBox();
    gc->dspRectangle(shpRect(0, 0, b.right() - b.left(), b.bottom() - b.top()), tsryRGBcolor(255, 0, 0));
    gc->dspTextOut(0, 12, "picword");
  }
};

class DocumentPictureTest : public DocTest {
 protected:
  void SetUp() override {
    doc->insert_region(region_at<RedWord>(105, 205, 125, 225), 1, false, false);
    doc->set_background_color(tsryRGBcolor(10, 20, 30));
    doc->set_object_rect(shpRect(100, 200, 140, 230));
  }
  DocumentPicture picture;
};

TEST_F(DocumentPictureTest, MetafilesRecordTheObjectRectangle) {
  ASSERT_EQ(doc->getClipboardData(PK_METAFILE, &picture, 0, nullptr), 1);
  ASSERT_TRUE(picture.metafile);
  EXPECT_EQ(picture.metafile->pixel_size(), shpPoint(40, 30));
  EXPECT_EQ(picture.metafile->width(), 40 * 2540 / 96);  // HIMETRIC
  EXPECT_NE(picture.metafile->svg().find("picword"), std::string::npos);
  EXPECT_EQ(picture.metafile->svg().find("#0a141e"), std::string::npos);  // no background

  DocumentPicture enhanced;
  ASSERT_EQ(doc->getClipboardData(PK_ENHANCED_METAFILE, &enhanced, 0, nullptr), 1);
  EXPECT_NE(enhanced.metafile->svg().find("#0a141e"), std::string::npos);
  EXPECT_NE(enhanced.metafile->svg().find("picword"), std::string::npos);
}

TEST_F(DocumentPictureTest, BitmapHoldsTheBackgroundAndTheRegions) {
  ASSERT_EQ(doc->getClipboardData(PK_BITMAP, &picture, 0, nullptr), 1);
  ts_dibitmap& b = *picture.bitmap;
  EXPECT_EQ(b.Extents(), shpPoint(40, 30));
  b.LockBitmap();
  // Rows run bottom-up: picture row y is bitmap row 29 - y.
  EXPECT_EQ(b.GetPixelRGBQ(0, 29), tsryRGBcolor(10, 20, 30).packed());
  EXPECT_EQ(b.GetPixelRGBQ(7, 29 - 7), tsryRGBcolor(255, 0, 0).packed());
  EXPECT_EQ(b.GetPixelRGBQ(39, 29), tsryRGBcolor(10, 20, 30).packed());
  EXPECT_EQ(b.GetPixelRGBQ(0, 0), tsryRGBcolor(10, 20, 30).packed());
  b.UnlockBitmap();

  doc->set_object_rect(shpRect(50, 50, 50, 80));
  DocumentPicture empty;
  EXPECT_EQ(doc->getClipboardData(PK_BITMAP, &empty, 0, nullptr), 0);
  EXPECT_FALSE(empty.bitmap);
}

TEST_F(DocumentPictureTest, PaletteAndOtherKinds) {
  ASSERT_EQ(doc->getClipboardData(PK_PALETTE, &picture, 0, nullptr), 1);
  ASSERT_TRUE(picture.palette);
  EXPECT_GT(picture.palette->count(), 0);
  DocumentPicture untouched;
  for (int kind : {0, 1, 3, 14, 20})
    EXPECT_EQ(doc->getClipboardData(kind, &untouched, 0, nullptr), 0) << kind;
  EXPECT_FALSE(untouched.metafile || untouched.bitmap || untouched.palette);
  EXPECT_EQ(doc->getClipboardData(PK_METAFILE, nullptr, 0, nullptr), 0);
}

}  // namespace
