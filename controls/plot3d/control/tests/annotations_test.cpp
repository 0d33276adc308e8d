#include "plot3d/annotations.h"

#include <gtest/gtest.h>

#include <cstring>

#include "plot3d/scene_render.h"

namespace plot3d {
namespace {

void put32le(std::vector<uint8_t>& b, size_t at, int32_t v) {
  for (int k = 0; k < 4; ++k) b[at + static_cast<size_t>(k)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
}

// A 24-bit packed bitmap of one colour (red, green, blue), rows bottom first.
std::vector<uint8_t> solid_dib(int32_t w, int32_t h, uint8_t r, uint8_t g, uint8_t b) {
  const size_t row = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
  std::vector<uint8_t> block(40 + row * static_cast<size_t>(h), 0);
  put32le(block, 0, 40);
  put32le(block, 4, w);
  put32le(block, 8, h);
  block[12] = 1;
  block[14] = 24;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = block.data() + 40 + row * static_cast<size_t>(y) + static_cast<size_t>(x) * 3;
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  return block;
}

std::vector<uint8_t> descriptor(int32_t grab_x, int32_t grab_y) {
  std::vector<uint8_t> d(52, 0);
  put32le(d, 0, 52);
  put32le(d, 32, grab_x);
  put32le(d, 36, grab_y);
  return d;
}

// A metafile picture block of 2540 x 1270 HIMETRIC (96 x 48 pixels) and a few metafile bytes.
std::vector<uint8_t> metafile_block() {
  std::vector<uint8_t> b(12, 0);
  put32le(b, 0, 8);
  put32le(b, 4, 2540);
  put32le(b, 8, -1270);
  b.insert(b.end(), {1, 0, 9, 0, 0, 3});
  return b;
}

TEST(AnnotationDib, DecodesBottomUpAndPalettedRows) {
  // A 2 x 2 24-bit bitmap: bottom row red, top row blue (stored bottom first).
  std::vector<uint8_t> dib = solid_dib(2, 2, 255, 0, 0);
  uint8_t* top_row = dib.data() + 40 + 8;
  top_row[0] = 255, top_row[1] = 0, top_row[2] = 0;
  AnnotationPicture p;
  ASSERT_TRUE(decode_dib(dib, p));
  EXPECT_EQ(p.width, 2);
  EXPECT_EQ(p.rgba[0], 0);  // top-left: blue
  EXPECT_EQ(p.rgba[2], 255);
  EXPECT_EQ(p.rgba[8], 255);  // bottom-left: red
  EXPECT_EQ(p.rgba[10], 0);

  // A 1-bit bitmap with a two-colour table: pixel 0 white, pixel 1 black.
  std::vector<uint8_t> mono(40 + 8 + 4, 0);
  put32le(mono, 0, 40);
  put32le(mono, 4, 2);
  put32le(mono, 8, 1);
  mono[14] = 1;
  mono[40] = mono[41] = mono[42] = 255;  // entry 0 white
  mono[48] = 0x40;                        // pixels 0 1
  ASSERT_TRUE(decode_dib(mono, p));
  EXPECT_EQ(p.rgba[0], 255);
  EXPECT_EQ(p.rgba[4], 0);
}

TEST(AnnotationDib, RefusesBlocksThatDoNotHoldTheirRows) {
  const std::vector<uint8_t> good = solid_dib(4, 3, 1, 2, 3);
  struct Case {
    const char* what;
    size_t at;
    int32_t value;
  } cases[] = {{"rows cut short", 0, 0}, {"width 0", 4, 0}, {"huge width", 4, 1 << 20},
               {"height 0", 8, 0},       {"16 bits", 14, 16}, {"compressed", 16, 1},
               {"header past end", 0, 1000}, {"too many colours", 32, 300}};
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    if (std::strcmp(c.what, "rows cut short") == 0) bad.pop_back();
    else if (c.at == 14) bad[14] = static_cast<uint8_t>(c.value);
    else put32le(bad, c.at, c.value);
    if (std::strcmp(c.what, "too many colours") == 0) bad[14] = 8;
    AnnotationPicture p;
    EXPECT_FALSE(decode_dib(bad, p)) << c.what;
  }
}

TEST(AnnotationDrop, EffectFollowsKeysAndAcceptedFormats) {
  AnnotationData region{{"Equation Region", {1, 2, 3}}};
  EXPECT_EQ(AnnotationList::drag_effect(region, 0), kDropMove);
  EXPECT_EQ(AnnotationList::drag_effect(region, kAnnotationControl), kDropCopy);
  EXPECT_EQ(AnnotationList::drag_effect(region, kAnnotationControl | kAnnotationShift), kDropLink);
  EXPECT_EQ(AnnotationList::drag_effect({{"text/plain", {65}}}, 0), kDropNone);
  // A DIB alone is not accepted: pictures are made from CF_BITMAP.
  EXPECT_EQ(AnnotationList::drag_effect({{kDibFormatName, solid_dib(2, 2, 0, 0, 0)}}, 0), kDropNone);
}

TEST(AnnotationDrop, WorksheetRegionKeepsItsDataPictureAndGrabPoint) {
  AnnotationList list;
  const AnnotationData data{{"Text Region", {9, 8, 7}},
                            {kBitmapFormatName, solid_dib(40, 20, 255, 0, 0)},
                            {kMetafileFormatName, metafile_block()},
                            {kObjectDescriptorName, descriptor(10, 5)}};
  ASSERT_TRUE(list.drop(data, 100, 50));
  ASSERT_EQ(list.items().size(), 1u);
  const Annotation& a = list.items()[0];
  EXPECT_EQ(a.kind, 0);
  EXPECT_EQ(annotation_format_name(a.format), "Text Region");
  EXPECT_EQ(a.native, (std::vector<uint8_t>{9, 8, 7}));
  EXPECT_FALSE(a.picture.metafile);
  EXPECT_EQ(a.rect, (AnnotationRect{90, 45, 130, 65}));
  EXPECT_EQ(a.grab_x, 10);
  EXPECT_EQ(a.grab_y, 5);

  // Dragged out again it carries the region's data, its picture and where it was grabbed.
  const AnnotationData out = list.drag_data(0, 95, 50);
  ASSERT_TRUE(out.contains("Text Region"));
  EXPECT_EQ(out.at("Text Region"), a.native);
  EXPECT_TRUE(out.contains(kBitmapFormatName));
  const std::vector<uint8_t>& d = out.at(kObjectDescriptorName);
  ASSERT_EQ(d.size(), 52u);
  EXPECT_EQ(d[24], 40);  // width
  EXPECT_EQ(d[32], 5);   // grab x
  EXPECT_EQ(d[36], 5);   // grab y
}

TEST(AnnotationDrop, StepsFailQuietlyAndFallBack) {
  AnnotationList list;
  // A region whose only picture is a DIB: the region step and the picture steps fail.
  EXPECT_FALSE(list.drop({{"Regions", {1}}, {kDibFormatName, solid_dib(2, 2, 0, 0, 0)}}, 0, 0));
  // A damaged bitmap and no metafile: nothing.
  EXPECT_FALSE(list.drop({{kBitmapFormatName, {1, 2, 3}}}, 0, 0));
  // A region without data falls back to a plain picture.
  EXPECT_TRUE(list.drop({{"Equation Region", {}}, {kMetafileFormatName, metafile_block()}}, 5, 6));
  ASSERT_EQ(list.items().size(), 1u);
  EXPECT_TRUE(list.items()[0].native.empty());
  EXPECT_EQ(list.items()[0].format, kMetafileFormat);
  EXPECT_EQ(list.items()[0].rect, (AnnotationRect{5, 6, 101, 54}));
  // Paste static of a bitmap when only a metafile is there: nothing.
  EXPECT_FALSE(list.drop_picture({{kMetafileFormatName, metafile_block()}}, kBitmapFormat, 0, 0));
  EXPECT_EQ(list.items().size(), 1u);
}

TEST(AnnotationMouse, TopmostWinsAndOnlyAPlainLeftPressHits) {
  AnnotationList list;
  const AnnotationData pic{{kBitmapFormatName, solid_dib(50, 50, 0, 0, 0)}};
  ASSERT_TRUE(list.drop(pic, 0, 0));
  ASSERT_TRUE(list.drop(pic, 20, 20));
  EXPECT_EQ(list.hit(kAnnotationLeftButton, 30, 30), 1);
  EXPECT_EQ(list.hit(kAnnotationLeftButton, 10, 10), 0);
  EXPECT_EQ(list.hit(kAnnotationLeftButton, 80, 80), -1);
  EXPECT_EQ(list.hit(kAnnotationLeftButton | kAnnotationShift, 30, 30), -1);
  EXPECT_EQ(list.hit(kAnnotationLeftButton | kAnnotationControl, 30, 30), -1);
  EXPECT_TRUE(list.remove(1));
  EXPECT_EQ(list.hit(kAnnotationLeftButton, 30, 30), 0);
  EXPECT_FALSE(list.remove(1));
}

TEST(AnnotationMouse, SizingKeepsTheGrabPointRelativeToTheControl) {
  AnnotationList list;
  ASSERT_TRUE(list.drop({{kBitmapFormatName, solid_dib(30, 10, 0, 0, 0)}, {kObjectDescriptorName, descriptor(10, 0)}},
                        100, 40));
  ASSERT_EQ(list.items()[0].rect.left, 90);  // grab point at x = 100
  list.resize(200, 100, 400, 100);
  EXPECT_EQ(list.items()[0].rect, (AnnotationRect{190, 40, 220, 50}));
  // The first sizing (no previous size) and an empty size leave it.
  list.resize(0, 0, 300, 300);
  list.resize(400, 100, 0, 100);
  EXPECT_EQ(list.items()[0].rect, (AnnotationRect{190, 40, 220, 50}));
}

TEST(AnnotationDraw, PictureScaledIntoTheImageOverTheScene) {
  AnnotationList list;
  ASSERT_TRUE(list.drop({{kBitmapFormatName, solid_dib(100, 50, 255, 0, 0)}}, 10, 10));
  // A 200 x 100 control drawn into a 100 x 50 picture: (10, 10, 110, 60) covers (5, 5, 55, 30).
  RgbaImage image{100, 50, std::vector<uint8_t>(100 * 50 * 4, 255)};
  list.draw(image, 200, 100);
  auto red_at = [&](int x, int y) { return image.at(x, y)[0] == 255 && image.at(x, y)[1] == 0; };
  EXPECT_TRUE(red_at(5, 5));
  EXPECT_TRUE(red_at(54, 29));
  EXPECT_FALSE(red_at(4, 5));
  EXPECT_FALSE(red_at(55, 29));
  EXPECT_FALSE(red_at(54, 30));
}

TEST(AnnotationSave, RoundTripKeepsEveryField) {
  AnnotationList list;
  ASSERT_TRUE(list.drop({{"Regions", {4, 5}}, {kBitmapFormatName, solid_dib(3, 2, 0, 255, 0)}}, 7, 8));
  ASSERT_TRUE(list.drop({{kMetafileFormatName, metafile_block()}}, 1, 2));
  Annotation object;
  object.kind = 1;
  object.item = {1, 2, 3, 4};
  object.rect = {-5, -6, 7, 8};
  list.items().push_back(object);
  const std::vector<uint8_t> bytes = list.save();
  AnnotationList back;
  ASSERT_TRUE(back.load(bytes.data(), bytes.size(), 3));
  ASSERT_EQ(back.items().size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    const Annotation &a = list.items()[k], &b = back.items()[k];
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.format, b.format);
    EXPECT_EQ(a.rect, b.rect);
    EXPECT_EQ(a.native, b.native);
    EXPECT_EQ(a.item, b.item);
    EXPECT_EQ(a.picture.bytes, b.picture.bytes);
    EXPECT_EQ(a.picture.rgba, b.picture.rgba);
    EXPECT_EQ(a.picture.metafile, b.picture.metafile);
  }
  // Short data, a count the bytes cannot hold, or a negative count leave the list as it was.
  for (size_t cut : {size_t{1}, size_t{10}, bytes.size() - 1}) {
    EXPECT_FALSE(back.load(bytes.data(), cut, 3)) << cut;
    EXPECT_EQ(back.items().size(), 3u);
  }
  EXPECT_FALSE(back.load(bytes.data(), bytes.size(), 1 << 30));
  EXPECT_FALSE(back.load(bytes.data(), bytes.size(), -1));
  EXPECT_EQ(back.items().size(), 3u);
}

}  // namespace
}  // namespace plot3d
