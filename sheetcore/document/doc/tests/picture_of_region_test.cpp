#include "sheetcore/document_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "bitmaps/dibitmap.h"
#include "draw/graphics_context.h"
#include "sheetcore/picture_regions.h"

namespace {

// Draws a red square at (2, 3)..(6, 7) of its box.
class SquareRegion : public docRegion {
 public:
  void show(dspGraphicsContext* gc) override { gc->dspRectangle(shpRect(2, 3, 6, 7), tsryRGBcolor(255, 0, 0)); }
};

TEST(PictureOfRegion, DrawsTheRegionOnWhiteWithItsBox) {
  SquareRegion square;
  square.setBox(shpBox(40, 50, 50, 62, 40, 55));
  std::unique_ptr<BitmapRegion> picture = MakePictureRegionFromRegion(&square);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->getBox().left(), 40);
  EXPECT_EQ(picture->getBox().alignPtY(), 55);
  EXPECT_EQ(picture->border_shown(), 0);
  ts_dibitmap* b = picture->GetDIB();
  ASSERT_EQ(b->Extents(), (shpPoint{10, 12}));
  b->LockBitmap();
  // Row 0 of the bitmap is the bottom row of the drawing.
  EXPECT_EQ(b->GetPixelRGBQ(3, 12 - 1 - 4), 0x0000ffu);
  EXPECT_EQ(b->GetPixelRGBQ(0, 11), 0xffffffu);
  EXPECT_EQ(b->GetPixelRGBQ(9, 0), 0xffffffu);
  b->UnlockBitmap();

  for (const shpBox& bad : {shpBox(0, 0, 0, 10, 0, 0), shpBox(0, 0, 10, -1, 0, 0), shpBox(0, 0, 1 << 20, 1 << 20, 0, 0)}) {
    SquareRegion r;
    r.setBox(bad);
    EXPECT_FALSE(MakePictureRegionFromRegion(&r));
  }
  EXPECT_FALSE(MakePictureRegionFromRegion(nullptr));
}

// Draws a red square from a column to another, however wide its box.
class ColumnsRegion : public docRegion {
 public:
  ColumnsRegion(int from, int to) : from_(from), to_(to) {}
  void show(dspGraphicsContext* gc) override { gc->dspRectangle(shpRect(from_, 2, to_, 6), tsryRGBcolor(255, 0, 0)); }

 private:
  int from_, to_;
};

// A region drawing past its box (a picture spaces units as printers do, wider than the screen
// the box was laid out on) gets a picture wide enough for all of it, with a blank last column;
// one drawing inside keeps its box's width.
TEST(PictureOfRegion, IsWideEnoughForWhatTheRegionDraws) {
  const struct {
    int from, to;
    bool wider;
  } cases[] = {{2, 8, false}, {2, 30, true}, {24, 60, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    ColumnsRegion region(c.from, c.to);
    region.setBox(shpBox(0, 0, 20, 10, 0, 8));
    std::unique_ptr<BitmapRegion> picture = MakePictureRegionFromRegion(&region);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getBox().width(), 20) << "the region's place stays";
    ts_dibitmap* b = picture->GetDIB();
    const uint32_t w = b->Width(), h = b->Height();
    EXPECT_EQ(h, 10u);
    if (!c.wider) {
      EXPECT_EQ(w, 20u);
      continue;
    }
    EXPECT_GE(w, static_cast<uint32_t>(c.to));
    EXPECT_LE(w, static_cast<uint32_t>(c.to) + 4);
    b->LockBitmap();
    bool last_column_blank = true, inked_near_end = false;
    for (uint32_t y = 0; y < h; ++y) {
      last_column_blank = last_column_blank && (b->GetPixel(w - 1, y) & 0xFFFFFFu) == 0xFFFFFFu;
      inked_near_end = inked_near_end || (b->GetPixel(static_cast<uint32_t>(c.to) - 2, y) & 0xFFFFFFu) != 0xFFFFFFu;
    }
    b->UnlockBitmap();
    EXPECT_TRUE(last_column_blank);
    EXPECT_TRUE(inked_near_end) << "the drawing past the box is kept";
  }
}

}  // namespace
