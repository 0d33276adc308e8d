// "-DoSketch": grey and colour bitmaps, bitmap and sketch files, and the handle table behind
// the values it answers.
#include <cstring>

#include "fileexchange/picture_handles.h"
#include "fileexchange_fixture.h"
#include "gc_testing.h"
#include "gcext/gc_containers.h"
#include "octree_client.h"
#include "packed_bitmap.h"
#include "picture_table.h"
#include "sketch_picture.h"
#include "values/embedded.h"

namespace fileexchange_test {
namespace {

using namespace fileexchange;

class SketchPicture : public FileExchange {
 protected:
  void SetUp() override {
    FileExchange::SetUp();
    reset_pictures();
  }
  void TearDown() override {
    reset_pictures();
    FileExchange::TearDown();
  }

  Anyval* sketch(ts::gc_vector<Anyval*> args) {
    return sketch_entry(&ctx_, static_cast<int32_t>(args.size()), args.data());
  }
  // The bitmap behind a result, failing the test when there is none.
  static std::vector<uint8_t> bitmap_of(const Anyval* v) {
    auto block = find_picture(v);
    EXPECT_NE(block, nullptr) << error_of(v);
    if (!block) return {};
    EXPECT_EQ(block->kind, PictureKind::bitmap);
    return block->bitmap;
  }
  static DibHeader header_of(const std::vector<uint8_t>& b) {
    DibHeader h;
    if (b.size() >= sizeof h) std::memcpy(&h, b.data(), sizeof h);
    return h;
  }
};

TEST_F(SketchPicture, GreyMatrixGivesAnEightBitBitmapOfSaturatedSamples) {
  const std::vector<uint8_t> b = bitmap_of(sketch({matrix(2, 3, {0, 255, 256, -1, 2.5, 300}), cwd()}));
  ASSERT_EQ(b.size(), 40u + 1024 + 2 * 4);
  const DibHeader h = header_of(b);
  EXPECT_EQ(h.size, 40u);
  EXPECT_EQ(h.width, 3);
  EXPECT_EQ(h.height, 2);
  EXPECT_EQ(h.planes, 1);
  EXPECT_EQ(h.bit_count, 8);
  EXPECT_EQ(h.compression, 0u);
  EXPECT_EQ(h.size_image, 8u);
  EXPECT_EQ(h.colours_used, 256u);
  EXPECT_EQ(h.colours_important, 0u);
  for (int i : {0, 1, 128, 255}) {
    const uint8_t* e = b.data() + 40 + 4 * i;
    EXPECT_EQ((std::vector<int>{e[0], e[1], e[2], e[3]}), (std::vector<int>{i, i, i, 0})) << i;
  }
  // Rows bottom-up, each padded to 4 bytes; out-of-range values saturate.
  const uint8_t* px = b.data() + 40 + 1024;
  EXPECT_EQ((std::vector<int>(px, px + 8)), (std::vector<int>{0, 3, 255, 0, 0, 255, 255, 0}));
}

TEST_F(SketchPicture, PictureTooLargeForABlockGivesABitmapHandleWithNoMemory) {
  aMatrix* huge = ts::testing::matrix_from_rows(gc_, 1, 1, {1}, {});
  huge->data.dims[0] = 60000;  // never read: the block is refused first
  huge->data.dims[1] = 60000;
  Anyval* hv = reinterpret_cast<Anyval*>(huge);
  Anyval* three[3] = {hv, hv, hv};
  for (const Anyval* v : {sketch({hv, cwd()}), colour_picture(&ctx_, three, nullptr)}) {
    ASSERT_EQ(v->type, tGlobalHandle) << error_of(v);
    EXPECT_EQ(reinterpret_cast<const sGlobalHandle*>(v)->subtype, 1);
    EXPECT_EQ(reinterpret_cast<const sGlobalHandle*>(v)->handle, 0);
    EXPECT_EQ(find_picture(v), nullptr);
  }
  EXPECT_EQ(live_pictures(), 0u);
}

TEST_F(SketchPicture, SampleBytesRoundHalfUpAndSaturate) {
  const struct {
    double x;
    int byte;
  } cases[] = {{0, 0}, {0.49, 0}, {0.5, 1}, {2.5, 3}, {254.6, 255}, {255, 255}, {256, 255},
               {300, 255}, {1e300, 255}, {-0.4, 0}, {-1, 0}, {-1e300, 0}, {std::nan(""), 0}};
  for (const auto& c : cases) EXPECT_EQ(sample_byte(c.x), c.byte) << c.x;
}

TEST_F(SketchPicture, ArgumentErrors) {
  aMatrix* nested = ts::testing::matrix_from_rows(gc_, 1, 2, {1, 2}, {});
  nested->data.rvp[1] = make_embedded(reinterpret_cast<sAnyval*>(aString::mk(gc_, "a")));
  nested->_flags |= MATRIX_HAS_EMBEDDED;
  Anyval* m = matrix(2, 2, {1, 2, 3, 4});
  EXPECT_EQ(error_of(sketch({reinterpret_cast<Anyval*>(nested), cwd()})), (ErrorInfo{"may not be nested", 1, 0}));
  EXPECT_EQ(error_of(sketch({number(3), cwd()})), (ErrorInfo{"must be string", 0, 0}));
  EXPECT_EQ(error_of(sketch({m, m, cwd()})), (ErrorInfo{"wrong number of arguments", 0, 0}));
  EXPECT_EQ(error_of(sketch({m, m, m, m, cwd()})), (ErrorInfo{"wrong number of arguments", 0, 0}));
  EXPECT_EQ(error_of(sketch({m, number(1), m, cwd()})), (ErrorInfo{"must be matrix", 2, 0}));
  EXPECT_EQ(error_of(sketch({m, m, reinterpret_cast<Anyval*>(nested), cwd()})),
            (ErrorInfo{"may not be nested", 3, 0}));
  EXPECT_EQ(error_of(sketch({matrix(1, 2, {1, 2}), m, m, cwd()})), (ErrorInfo{"argument dimension mismatch", 1, 0}));
  EXPECT_EQ(live_pictures(), 0u);
}

TEST_F(SketchPicture, BitmapFileGivesThePackedBitmapAfterTheFileHeader) {
  copy_fixture("pil_rgb24_4x3.bmp");
  const std::string file = get_fixture("pil_rgb24_4x3.bmp");
  const std::vector<uint8_t> b = bitmap_of(sketch({s("pil_rgb24_4x3.bmp"), cwd()}));
  EXPECT_EQ(std::string(b.begin(), b.end()), file.substr(14));
  EXPECT_EQ(header_of(b).size, 40u);
}

TEST_F(SketchPicture, SketchFileGivesStrokes) {
  put("s.tss", "0 0\n10 10\n1e10 0\n20 0\n30 10\n");
  Anyval* v = sketch({s(path("s.tss").c_str()), cwd()});
  auto block = find_picture(v);
  ASSERT_NE(block, nullptr) << error_of(v);
  EXPECT_EQ(block->kind, PictureKind::metafile);
  EXPECT_EQ(block->steps, (std::vector<DrawStep>{{DrawStep::move_to, 0, 0},
                                                 {DrawStep::line_to, 10, -10},
                                                 {DrawStep::move_to, 20, 0},
                                                 {DrawStep::line_to, 30, -10}}));
  // Not a bitmap and not a sketch: the sketch reader's errors.
  put("one.tss", "7");
  put("short.bmp", "BM");
  EXPECT_EQ(error_of(sketch({s(path("one.tss").c_str()), cwd()})), (ErrorInfo{"unrecognized image format", 0, 0}));
  EXPECT_EQ(error_of(sketch({s(path("short.bmp").c_str()), cwd()})), (ErrorInfo{"unrecognized image format", 0, 0}));
  EXPECT_EQ(error_of(sketch({s(path("none.tss").c_str()), cwd()})), (ErrorInfo{"file not found", 0, 0}));
}

TEST_F(SketchPicture, StrokeCoordinatesTruncateWithinThe32BitRange) {
  SketchPoints p;
  p.x = {1.9, -1.9, 5e9, -5e9, std::nan(""), 1e10, 3};
  p.y = {2.7, -2.7, 0, 3e9, 1, 0, 4};
  EXPECT_EQ(draw_steps(p), (std::vector<DrawStep>{{DrawStep::move_to, 1, -2},
                                                  {DrawStep::line_to, -1, 2},
                                                  {DrawStep::line_to, INT32_MAX, 0},
                                                  {DrawStep::line_to, INT32_MIN, INT32_MIN},
                                                  {DrawStep::line_to, 0, -1},
                                                  {DrawStep::move_to, 3, -4}}));
}

TEST_F(SketchPicture, ColourMatricesWithoutTheQuantiserUseTheFixedTable) {
  std::vector<double> r(16), g(16), bl(16);
  for (int i = 0; i < 16; ++i) r[i] = i * 16, g[i] = 255 - i, bl[i] = 300;
  Anyval* args[3] = {matrix(4, 4, r), matrix(4, 4, g), matrix(4, 4, bl)};
  const std::vector<uint8_t> b = bitmap_of(colour_picture(&ctx_, args, "Tessary.NoSuchQuantiser"));
  ASSERT_EQ(b.size(), 40u + 1024 + 4 * 12);
  const DibHeader h = header_of(b);
  EXPECT_EQ(h.bit_count, 24);
  EXPECT_EQ(h.size_image, 48u);
  EXPECT_EQ(h.colours_used, 256u);
  EXPECT_EQ(h.colours_important, 256u);
  const struct {
    int i, blue, green, red;
  } entries[] = {{0, 0, 0, 0}, {7, 0, 0, 254}, {9, 0, 36, 36}, {63, 0, 254, 254}, {64, 85, 0, 0}, {255, 255, 254, 254}};
  for (const auto& e : entries) {
    const uint8_t* t = b.data() + 40 + 4 * e.i;
    EXPECT_EQ((std::vector<int>{t[0], t[1], t[2], t[3]}), (std::vector<int>{e.blue, e.green, e.red, 0})) << e.i;
  }
  // First pixel of the bottom row is matrix element (3, 0): bytes from the matrices in order.
  const uint8_t* px = b.data() + 40 + 1024;
  EXPECT_EQ((std::vector<int>(px, px + 6)), (std::vector<int>{12 * 16, 255 - 12, 255, 13 * 16, 255 - 13, 255}));
}

TEST_F(SketchPicture, ColourMatricesWithTheQuantiserTakeItsPalette) {
  Anyval* args[3] = {matrix(2, 2, {10, 10, 200, 200}), matrix(2, 2, {20, 20, 100, 100}),
                     matrix(2, 2, {30, 30, 0, 0})};
  Anyval* v = colour_picture(&ctx_, args, "Orvantis.OCTree");
  const std::vector<uint8_t> b = bitmap_of(v);
  ASSERT_FALSE(b.empty());
  const DibHeader h = header_of(b);
  ASSERT_EQ(h.colours_used, 2u) << "the quantiser is not registered";
  EXPECT_EQ(h.colours_important, 2u);
  std::vector<std::vector<int>> table;
  for (int i = 0; i < 2; ++i) {
    const uint8_t* t = b.data() + 40 + 4 * i;
    table.push_back({t[0], t[1], t[2], t[3]});
  }
  // The pixel bytes are (blue, green, red) to the quantiser: table entries repeat them.
  EXPECT_TRUE(std::is_permutation(table.begin(), table.end(),
                                  std::vector<std::vector<int>>{{10, 20, 30, 0}, {200, 100, 0, 0}}.begin()))
      << table[0][0] << "," << table[0][1] << "," << table[0][2] << " " << table[1][0] << "," << table[1][1] << "," << table[1][2];
  // The rows follow the two entries directly: bottom row (200, 100, 0) twice, then padding.
  const uint8_t* px = b.data() + 40 + 8;
  EXPECT_EQ((std::vector<int>(px, px + 8)), (std::vector<int>{200, 100, 0, 200, 100, 0, 0, 0}));
}

TEST_F(SketchPicture, HandlesRoundTripAndStaleOrForgedOnesFindNothing) {
  Anyval* grey = sketch({matrix(1, 1, {7}), cwd()});
  Anyval* other = sketch({matrix(1, 1, {9}), cwd()});
  ASSERT_EQ(grey->type, tGlobalHandle);
  const auto* h = reinterpret_cast<const sGlobalHandle*>(grey);
  EXPECT_EQ(h->subtype, 1);
  EXPECT_NE(h->handle, 0);
  EXPECT_EQ(find_picture(grey), find_picture(PictureKind::bitmap, h->handle));
  EXPECT_EQ(bitmap_of(grey)[40 + 1024], 7);
  EXPECT_EQ(live_pictures(), 2u);

  // Another kind, a number never handed out, 0, and values that are no handles.
  EXPECT_EQ(find_picture(PictureKind::metafile, h->handle), nullptr);
  EXPECT_EQ(find_picture(reinterpret_cast<Anyval*>(aBitmapHandle::mk(gc_, h->handle + 1000))), nullptr);
  EXPECT_EQ(find_picture(reinterpret_cast<Anyval*>(aBitmapHandle::mk(gc_, 0))), nullptr);
  EXPECT_EQ(find_picture(number(h->handle)), nullptr);
  EXPECT_EQ(find_picture(nullptr), nullptr);

  // A freed number names nothing; freeing it again, or a forged one, changes nothing.
  const auto kept = find_picture(grey);
  EXPECT_TRUE(release_picture(h->handle));
  EXPECT_EQ(find_picture(grey), nullptr);
  EXPECT_FALSE(release_picture(h->handle));
  EXPECT_FALSE(release_picture(-5));
  EXPECT_EQ(live_pictures(), 1u);
  EXPECT_EQ(bitmap_of(other)[40 + 1024], 9);
  EXPECT_EQ(kept->bitmap[40 + 1024], 7);  // a reader's block outlives the release

  // New numbers never reuse a freed one.
  const auto* again = reinterpret_cast<const sGlobalHandle*>(sketch({matrix(1, 1, {7}), cwd()}));
  EXPECT_NE(again->handle, h->handle);
}

__attribute__((noinline)) void make_unreachable_pictures(XfnCallContext* ctx, int n) {
  std::vector<double> one{5};
  for (int i = 0; i < n; ++i) {
    Anyval* args[2] = {reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(ctx->gc, 1, 1, one, {})), nullptr};
    sketch_entry(ctx, 2, args);
  }
}

TEST_F(SketchPicture, CollectingTheValueFreesItsBlock) {
  Anyval* volatile held = sketch({matrix(1, 1, {3}), cwd()});
  make_unreachable_pictures(&ctx_, 40);
  gctest::collect();
  gctest::collect();
  // Conservative scanning may keep a stray one; most must be gone, the held one stays.
  EXPECT_LE(live_pictures(), 4u);
  ASSERT_NE(find_picture(held), nullptr);
  EXPECT_EQ(find_picture(held)->bitmap[40 + 1024], 3);
}

}  // namespace
}  // namespace fileexchange_test
