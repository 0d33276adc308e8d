// Windows bitmaps: the file layout, the 3-3-2 colour table, and exports drawn off screen and
// opened by Pillow.
#include "plot3d/bitmap_export.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "export_support.h"

namespace plot3d {
namespace {

uint32_t u32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(k)]);
  return v;
}

TEST(BitmapLayout, SizesAndOffsets) {
  struct Case {
    int width, height, bits;
    uint32_t fileSize, pixelOffset, imageSize;
  } cases[] = {
      {200, 100, 24, 60056, 56, 60000},
      {200, 100, 8, 61080, 1080, 20000},
      {200, 100, 16, 60056, 56, 40000},
      {3, 2, 24, 4 * (3 * 2 + 14), 56, 24},  // rows of 9 bytes padded to 12
      {1, 1, 8, 4 * (256 + 1 + 14), 1080, 4},
  };
  for (const auto& c : cases) {
    const BitmapLayout l = bitmap_layout(c.width, c.height, c.bits);
    EXPECT_EQ(l.fileSize, c.fileSize) << c.width << "x" << c.height << "x" << c.bits;
    EXPECT_EQ(l.pixelOffset, c.pixelOffset);
    EXPECT_EQ(l.imageSize, c.imageSize);
  }
}

TEST(BitmapLayout, Palette332) {
  const auto p = palette_332();
  EXPECT_EQ(p[0xFF].red, 254);
  EXPECT_EQ(p[0xFF].green, 254);
  EXPECT_EQ(p[0xFF].blue, 255);
  EXPECT_EQ(p[1].red, 36);
  EXPECT_EQ(p[8].green, 36);
  EXPECT_EQ(p[0x40].blue, 85);
  for (int i = 0; i < 256; ++i) {
    const auto& e = p[static_cast<size_t>(i)];
    EXPECT_EQ(palette_332_index(e.red, e.green, e.blue), i) << "entry " << i << " maps to itself";
  }
}

class BitmapExport : public ::testing::Test {
 protected:
  // Left half red, right half blue.
  static void draw(int w, int h) {
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1, 0, 0);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(0.5f, 0);
    glVertex2f(0.5f, 1);
    glVertex2f(0, 1);
    glEnd();
  }
  static std::optional<BitmapChoice> choose(int dpi, int bits) { return BitmapChoice{dpi, bits}; }
};

TEST_F(BitmapExport, PillowReadsEachDepth) {
  struct Case {
    int bits;
    const char* mode;
    const char* red;
    const char* blue;
  } cases[] = {
      {24, "mode RGB", "255 0 0", "0 0 255"},
      {16, "mode RGB", "255 0 0", "0 0 255"},
      {8, "mode P", "254 0 0", "0 0 255"},
  };
  for (const auto& c : cases) {
    const auto path = testing_export::out_path("halves_" + std::to_string(c.bits) + ".bmp");
    int drawn_w = 0, drawn_h = 0;
    ASSERT_TRUE(export_bitmap(path, 100, 50, [&] { return choose(192, c.bits); },
                              [&](int w, int h) {
                                drawn_w = w;
                                drawn_h = h;
                                draw(w, h);
                              }));
    EXPECT_EQ(drawn_w, 200);
    EXPECT_EQ(drawn_h, 100);
    const std::string bytes = testing_export::read_text(path);
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.size(), bitmap_layout(200, 100, c.bits).fileSize);
    EXPECT_EQ(u32(bytes, 2), bytes.size());
    const auto pic = testing_export::run("/usr/bin/python3 " + testing_export::check_script("picture_read.py") + " " +
                                         testing_export::quoted(path) + " 10,10 190,90 99,0 100,99");
    ASSERT_EQ(pic.status, 0) << pic.output;
    EXPECT_NE(pic.output.find("format BMP\nsize 200 100\n" + std::string(c.mode) + "\n"), std::string::npos)
        << pic.output;
    if (c.bits == 8) EXPECT_NE(pic.output.find("palette 256"), std::string::npos) << pic.output;
    EXPECT_EQ(testing_export::lines_of(pic.output, "at"), (std::vector<std::string>{c.red, c.blue, c.red, c.blue}))
        << c.bits << " bits";
  }
}

TEST_F(BitmapExport, CancelledOrEmptyExportLeavesAnEmptyFile) {
  const auto path = testing_export::out_path("cancelled.bmp");
  bool drawn = false;
  auto render = [&](int, int) { drawn = true; };
  EXPECT_FALSE(export_bitmap(path, 100, 50, [] { return std::optional<BitmapChoice>{}; }, render));
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  bool asked = false;
  EXPECT_FALSE(export_bitmap(path, 0, 50, [&] { asked = true; return choose(96, 24); }, render));
  EXPECT_FALSE(asked) << "no dialog for an empty control";
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  EXPECT_FALSE(export_bitmap(path, 100000, 100000, [] { return choose(1200, 24); }, render))
      << "a picture too large to draw is refused";
  EXPECT_FALSE(drawn);
  EXPECT_FALSE(export_bitmap("/nonexistent-folder/x.bmp", 10, 10, [] { return choose(96, 24); }, render));
}

}  // namespace
}  // namespace plot3d
