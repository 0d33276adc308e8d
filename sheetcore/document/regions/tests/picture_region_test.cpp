#include "sheetcore/picture_regions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/bitmap_text.h"
#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "draw/units.h"
#include "draw_testing/recording_context.h"
#include "records/record_file.h"
#include "records/record_io.h"

namespace {


RecordFilePtr memory_file() {
  RecordFilePtr f = begun_memory_record_file();
  EXPECT_TRUE(f);
  return f;
}

// Rewinds a written memory file for reading.
void rewind(TSRY_FILE* f) {
  f->close();
  f->position = 0;
  f->status = 0;
}

RecordFilePtr file_with(const std::string& bytes) {
  RecordFilePtr f = memory_file();
  f->write(bytes.data(), 1, bytes.size());
  rewind(f.get());
  return f;
}

std::unique_ptr<ts_dibitmap> bitmap(uint32_t w, uint32_t h) {
  auto b = std::make_unique<ts_dibitmap>();
  EXPECT_TRUE(b->create24(w, h));
  b->LockBitmap();
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) b->SetPixel(x, y, (x * 7 + y * 13) | ((x ^ y) & 0xff) << 8 | 0x40u << 16);
  b->UnlockBitmap();
  return b;
}

std::unique_ptr<ts_metafile> metafile(size_t bytes) {
  std::vector<uint8_t> bits(bytes);
  for (size_t i = 0; i < bytes; ++i) bits[i] = static_cast<uint8_t>(i * 31 + 5);
  return ts_metafile::from_wmf_bits(std::move(bits), MM_ANISOTROPIC);
}

std::vector<RecordedOp> picture_draws(const RecordingContext& gc) {
  std::vector<RecordedOp> out = gc.of("draw_dibitmap");
  for (const RecordedOp& op : gc.of("play_metafile")) out.push_back(op);
  return out;
}

TEST(PictureRegionLayout, MarginIsOneGridStepWithBorderAndOnePixelWithout) {
  struct Case {
    int border;
    int32_t box_w, box_h, at;
  };
  for (const Case c : {Case{1, 216, 136, 8}, Case{0, 202, 122, 1}}) {
    SCOPED_TRACE(c.border);
    BitmapRegion r;
    r.setBox(shpBox(10, 20, 10, 20, 10, 20));
    r.Init(bitmap(200, 120), nullptr, c.border);
    r.pack(static_cast<dspIC*>(nullptr));
    EXPECT_EQ(r.getBox().width(), c.box_w);
    EXPECT_EQ(r.getBox().height(), c.box_h);
    EXPECT_EQ(r.getBox().left(), 10);
    RecordingContext gc;
    r.show(&gc);
    const auto draws = picture_draws(gc);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].args, (std::vector<int32_t>{c.at, c.at}));
    // Laying out from that box gives the shown size back.
    r.Extent(shpPoint{1, 1});
    r.pack(nullptr, r.getBox());
    EXPECT_EQ(r.Extent(), (shpPoint{200, 120}));
  }
}

TEST(PictureRegionLayout, BoxSmallerThanMarginsGivesNoNegativeSize) {
  BitmapRegion r;
  r.Init(bitmap(4, 4), nullptr, 1);
  r.pack(nullptr, shpBox(0, 0, 6, 6, 0, 0));
  EXPECT_EQ(r.Extent(), (shpPoint{0, 0}));
}

TEST(PictureRegionLayout, DraggingSnapsToNaturalSizeWithinOneGridStep) {
  struct Case {
    int32_t dx, dy;
    shpPoint shown;
  };
  // Shown at 150 x 90 first; the natural size is 200 x 120.
  for (const Case c : {Case{43, 23, {200, 120}}, Case{57, 37, {200, 120}}, Case{42, 30, {192, 120}},
                       Case{50, 38, {200, 128}}, Case{0, 0, {150, 90}}}) {
    SCOPED_TRACE(c.dx * 1000 + c.dy);
    BitmapRegion r;
    r.Init(bitmap(200, 120), nullptr, 0);
    r.Extent(shpPoint{150, 90});
    r.pack(static_cast<dspIC*>(nullptr));
    const shpBox b = r.getBox();
    r.resize(shpBox(b.left(), b.top(), b.right() + c.dx, b.bottom() + c.dy, 0, 0));
    EXPECT_EQ(r.Extent(), c.shown);
    EXPECT_EQ(r.getBox().width(), c.shown.x + 2);
  }
}

TEST(PictureRegionDrawing, FramePenBorderLineAndPlaceholder) {
  BitmapRegion r;
  r.Init(bitmap(20, 10), nullptr, 1);
  r.set_grid(PictureGrid{8, 6});
  r.pack(static_cast<dspIC*>(nullptr));
  RecordingContext gc;
  r.show(&gc);
  const auto lines = gc.of("dspPolyline");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].pen_weight, 9);  // the larger step, made odd
  EXPECT_EQ(lines[1].pen_weight, 1);
  EXPECT_EQ(lines[1].pen_color, tsryRGBcolor(0, 0, 0));
  EXPECT_EQ(gc.live_pens(), 0);
  EXPECT_TRUE(gc.of("big_region_indicator").empty());

  r.ShowBorder(0);
  r.pack(static_cast<dspIC*>(nullptr));
  gc.clear();
  r.show(&gc);
  ASSERT_EQ(gc.of("dspPolyline").size(), 1u);
  EXPECT_EQ(gc.of("dspPolyline")[0].pen_weight, 3);

  // Fast drawing shows a placeholder for expensive pictures only.
  r.set_fast_drawing(true);
  gc.clear();
  r.show(&gc);
  EXPECT_FALSE(gc.of("draw_dibitmap").empty());
  MetafileRegion m;
  m.set_metafile(metafile(30), nullptr, 0);
  m.set_fast_drawing(true);
  gc.clear();
  m.show(&gc);
  EXPECT_EQ(gc.of("big_region_indicator").size(), 1u);
  EXPECT_TRUE(gc.of("play_metafile").empty());
}

TEST(PictureRegionDrawing, MetafilePlaysAtItsShownSize) {
  MetafileRegion m;
  const shpRect rect(0, 0, 40, 30);
  m.set_metafile(metafile(30), &rect, 1);
  m.pack(static_cast<dspIC*>(nullptr));
  RecordingContext gc;
  gc.metafile = true;
  m.show(&gc);
  const auto plays = gc.of("play_metafile");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].args, (std::vector<int32_t>{8, 8, 40, 30}));
  EXPECT_EQ(gc.of("dspRectangle").size(), 1u);  // filled first on a metafile context
}

TEST(PictureRegionCost, ExpensiveBySizeAndDepth) {
  struct Case {
    shpPoint shown;
    int screen_bits;
    int expensive;
  };
  for (const Case c : {Case{{400, 400}, 24, 0}, Case{{401, 400}, 24, 1}, Case{{300, 200}, 8, 0},
                       Case{{300, 201}, 8, 1}, Case{{300, 201}, 32, 0}}) {
    BitmapRegion r;
    r.Init(bitmap(2, 2), nullptr, 0);
    r.Extent(c.shown);
    r.set_screen_bits(c.screen_bits);
    EXPECT_EQ(r.is_expensive_to_draw(), c.expensive) << c.shown.x << "x" << c.shown.y;
  }
}

TEST(PictureRegionKeys, BackspaceAndDeleteEmptyTheRegion) {
  for (const int code : {kPictureKeyBackspace, kPictureKeyDelete}) {
    BitmapRegion r;
    r.Init(bitmap(2, 2), nullptr, 0);
    EXPECT_EQ(r.GetFlag(kRegionEmptyFlag), 0);
    EXPECT_EQ(r.key('a'), 0);
    EXPECT_EQ(r.GetFlag(kRegionEmptyFlag), 0);
    EXPECT_EQ(r.key(code), 1);
    EXPECT_EQ(r.GetFlag(kRegionEmptyFlag), 1);
  }
  BitmapRegion fresh;
  EXPECT_EQ(fresh.GetFlag(kRegionEmptyFlag), 1);
  EXPECT_TRUE(fresh.empty_region());
  fresh.enter(0, 0, 0);
  EXPECT_EQ(fresh.active, 1);
  fresh.leave();
  EXPECT_EQ(fresh.active, 0);
}

// The written body: header line, the bitmap's text form, a line holding character 17.
TEST(PictureRegionLegacyBody, BitmapBodyReadsBackThroughTheTextForm) {
  BitmapRegion r;
  r.Init(bitmap(37, 5), nullptr, 1);
  r.Extent(shpPoint{50, 9});
  RecordFilePtr f = memory_file();
  ASSERT_EQ(r.write(f.get()), 1);
  rewind(f.get());
  char line[256];
  ASSERT_EQ(readrec(f.get(), line), 0);
  EXPECT_EQ(std::string(line), "{    9    50 0 1}{61}\x1b");
  std::unique_ptr<ts_dibitmap> back = read_dibitmap_from_body(f.get(), nullptr);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->Extents(), (shpPoint{37, 5}));
  const ts_dibitmap& original = *r.GetDIB();
  back->LockBitmap();
  const_cast<ts_dibitmap&>(original).LockBitmap();
  for (uint32_t y = 0; y < 5; ++y)
    for (uint32_t x = 0; x < 37; ++x) ASSERT_EQ(back->GetPixel(x, y), original.GetPixel(x, y)) << x << "," << y;
  ASSERT_EQ(readrec(f.get(), line), 0);
  EXPECT_EQ(std::string(line), "\x11");

  BitmapRegion empty;
  RecordFilePtr g = memory_file();
  EXPECT_EQ(empty.write(g.get()), 0);
}

TEST(PictureRegionLegacyBody, MetafileBodyHeaderAndBits) {
  MetafileRegion m;
  const shpRect rect(0, 0, 96, 48);
  m.set_metafile(metafile(200), &rect, 0);
  // 2540 x 1270 HIMETRIC is 96 x 48 screen pixels.
  m.metafile()->set_width(2540);
  m.metafile()->set_height(1270);
  EXPECT_EQ(m.ImageExtent(), (shpPoint{96, 48}));
  RecordFilePtr f = memory_file();
  ASSERT_EQ(m.write(f.get()), 1);
  rewind(f.get());
  char line[256];
  ASSERT_EQ(readrec(f.get(), line), 0);
  EXPECT_EQ(std::string(line), "{    6    12 200 0 8 48 96}{66}\x1b");
  std::unique_ptr<ts_metafile> back = read_metafile_bits(f.get(), 200, MM_ANISOTROPIC);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->bits(), m.metafile()->bits());
  ASSERT_EQ(readrec(f.get(), line), 0);
  EXPECT_EQ(std::string(line), "\x11");

  // Degenerate grid steps count as one pixel.
  m.set_grid(PictureGrid{0, -4});
  RecordFilePtr h = memory_file();
  ASSERT_EQ(m.write(h.get()), 1);
  rewind(h.get());
  ASSERT_EQ(readrec(h.get(), line), 0);
  EXPECT_EQ(std::string(line), "{   48    96 200 0 8 48 96}{66}\x1b");

  // A recorded picture has no metafile bits to write.
  MetafileRegion recorded;
  recorded.set_metafile(ts_metafile::metafile_for_rect(shpRect(0, 0, 10, 10)), nullptr, 0);
  RecordFilePtr g = memory_file();
  EXPECT_EQ(recorded.write(g.get()), 0);
}

TEST(PictureRegionLegacyBody, MetafileByteCountsAreBounded) {
  RecordFilePtr f = memory_file();
  ASSERT_EQ(write_metafile_bits(f.get(), *metafile(10)), 1);
  rewind(f.get());
  const std::string body(reinterpret_cast<const char*>(f->block), f->length);
  for (const long count : {-1L, 0L, 13L, kLegacyMetafileLimit + 1, 1L << 40}) {
    RecordFilePtr in = file_with(body);
    EXPECT_FALSE(read_metafile_bits(in.get(), count, MM_TEXT)) << count;
  }
  RecordFilePtr in = file_with(body);
  EXPECT_TRUE(read_metafile_bits(in.get(), 10, MM_TEXT));
}

std::string tiny_bmp() {
  // 2 x 2, 24 bits, with the "BM" file header.
  std::string b;
  const auto u16 = [&](uint16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); };
  const auto u32 = [&](uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
  u16(19778), u32(14 + 40 + 16), u16(0), u16(0), u32(54);
  u32(40), u32(2), u32(2), u16(1), u16(24), u32(0), u32(16), u32(2835), u32(2835), u32(0), u32(0);
  const uint8_t rows[16] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  b.append(reinterpret_cast<const char*>(rows), 16);
  return b;
}

TEST(PictureRegionOlderBody, BitmapLineAndBinaryImage) {
  BitmapRegion r;
  RecordFilePtr f = file_with("30 40 7 1\n" + tiny_bmp());
  ASSERT_EQ(r.read(f.get()), 1);
  EXPECT_EQ(r.ImageExtent(), (shpPoint{2, 2}));
  EXPECT_EQ(r.Extent(), (shpPoint{40, 30}));
  EXPECT_EQ(r.border_shown(), 1);
  EXPECT_FALSE(r.empty_region());

  struct Case {
    const char* name;
    std::string body;
  };
  std::string cut = tiny_bmp();
  cut.resize(40);
  std::string huge = tiny_bmp();
  const uint32_t big = 0x7fffffff;
  std::memcpy(huge.data() + 18, &big, 4);
  for (const Case& c : {Case{"short line", "30 40 7\n" + tiny_bmp()}, Case{"negative size", "-3 40 7 0\n" + tiny_bmp()},
                        Case{"cut image", "30 40 7 0\n" + cut}, Case{"huge width", "30 40 7 0\n" + huge},
                        Case{"nothing", ""}}) {
    SCOPED_TRACE(c.name);
    BitmapRegion bad;
    RecordFilePtr in = file_with(c.body);
    EXPECT_EQ(bad.read(in.get()), 0);
    EXPECT_TRUE(bad.empty_region());
  }
}

TEST(PictureRegionOlderBody, MetafileLineAndBits) {
  RecordFilePtr bits = memory_file();
  ASSERT_EQ(write_metafile_bits(bits.get(), *metafile(50)), 1);
  rewind(bits.get());
  const std::string coded(reinterpret_cast<const char*>(bits->block), bits->length);

  MetafileRegion m;
  RecordFilePtr f = file_with("30 60 50 1 8 48 96\n" + coded);
  ASSERT_EQ(m.read(f.get()), 1);
  EXPECT_EQ(m.Extent(), (shpPoint{60, 30}));
  EXPECT_EQ(m.border_shown(), 1);
  EXPECT_EQ(m.metafile()->bits().size(), 50u);
  EXPECT_EQ(m.ImageExtent(), (shpPoint{96, 48}));

  // 50 bytes make 17 groups: a count of 52 runs past the last one.
  for (const std::string bad : {"30 60 50 1 8 48\n", "30 60 52 1 8 48 96\n", "30 60 50 1 99 48 96\n",
                                "30 60 -5 1 8 48 96\n", "30 60 999999999999 1 8 48 96\n"}) {
    SCOPED_TRACE(bad);
    MetafileRegion r;
    RecordFilePtr in = file_with(bad + coded);
    EXPECT_EQ(r.read(in.get()), 0);
    EXPECT_TRUE(r.empty_region());
  }
}

}  // namespace
