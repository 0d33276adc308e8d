// Scene text fonts built from a real font file and drawn off screen: list numbering, glyph
// tables and averages, the five glyph kinds, superscripts, alignment and print sizes.
#include "plot3d/font_lists.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "plot3d/gl_font.h"
#include "plot3d/offscreen_context.h"
#include "plot3d/scene_fonts.h"
#include "plot3d/scene_text.h"
#include "plot3d/text_drawing.h"
#include "render_support.h"
#include "testsupport/skip.h"

namespace plot3d {
namespace {

constexpr const char* kSerif = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";
constexpr int kFontSide = 200;

// Pixels not white in the colour buffer, with their bounding box.
struct Ink {
  int count = 0, x0 = kFontSide, x1 = -1, y0 = kFontSide, y1 = -1;
  int height() const { return y1 - y0 + 1; }
};

class FontLists_ : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kSerif)) TS_SKIP_WITHOUT("the Liberation fonts");
    ASSERT_TRUE(ctx_.create(kFontSide, kFontSide));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kFontSide, 0, kFontSide, -100, 100);  // one unit a pixel
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    clear();
  }
  static void clear() {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  static std::unique_ptr<FontLists> make(FontKind kind, int size, std::vector<uint32_t> ranges = number_font_ranges()) {
    FontLists::Request r;
    r.file = kSerif;
    r.size = size;
    r.kind = kind;
    r.ranges = std::move(ranges);
    return FontLists::build(r);
  }
  Ink ink(std::vector<uint8_t>* pixels = nullptr) const {
    std::vector<uint8_t> p(static_cast<size_t>(kFontSide) * kFontSide * 4);
    glFinish();
    glReadPixels(0, 0, kFontSide, kFontSide, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    Ink k;
    for (int y = 0; y < kFontSide; ++y)
      for (int x = 0; x < kFontSide; ++x) {
        const uint8_t* q = &p[static_cast<size_t>(y * kFontSide + x) * 4];
        if (q[0] > 200 && q[1] > 200 && q[2] > 200) continue;
        ++k.count;
        k.x0 = std::min(k.x0, x);
        k.x1 = std::max(k.x1, x);
        k.y0 = std::min(k.y0, y);
        k.y1 = std::max(k.y1, y);
      }
    if (pixels) *pixels = std::move(p);
    return k;
  }
  // Draws `text` at (x, y) in `font` and returns the ink; the picture goes into the build tree.
  Ink draw(const FontLists& font, const std::string& text, const char* name, float x = 40, float y = 80,
           int alignment = 0, std::vector<uint8_t>* pixels = nullptr) {
    clear();
    glColor3f(1, 0, 0);
    {
      TextDrawer d(font);
      d.set_alignment(alignment);
      d.draw({x, y, 0}, text);
    }
    std::vector<uint8_t> p;
    const Ink k = ink(&p);
    testing_render::write_png(testing_render::render_path(std::string("font_") + name), p, kFontSide, kFontSide);
    if (pixels) *pixels = std::move(p);
    return k;
  }
  OffscreenContext ctx_;
};

TEST_F(FontLists_, NumberFontListsAreNumberedByCharacterAndSuperscriptSet) {
  const auto font = make(FontKind::bitmap, 100);
  ASSERT_TRUE(font && font->has_lists());
  EXPECT_EQ(font->list_base(), 22u);
  EXPECT_EQ(font->glyph_count(), 13);
  for (const GLuint list : {70u, 79u, 68u, 67u, 205u, 326u, 335u, 324u, 323u, 461u, 23u, 24u})
    EXPECT_TRUE(glIsList(list)) << list;
  EXPECT_FALSE(glIsList(22u + 'A'));
  EXPECT_EQ(make(FontKind::polygons, 100)->list_base(), 2022u);
  font->delete_lists();
  EXPECT_FALSE(glIsList(70u));
  EXPECT_FALSE(glIsList(461u));
  EXPECT_NE(font->glyph('0', false), nullptr) << "the measures stay after the lists went";
}

TEST_F(FontLists_, SmallFontsRepeatTheirGlyphsAsSuperscripts) {
  const auto small = make(FontKind::bitmap, 80);
  const auto large = make(FontKind::bitmap, 200);
  ASSERT_TRUE(small && large);
  for (const uint8_t c : {uint8_t('0'), uint8_t('5'), uint8_t('.'), uint8_t('-'), uint8_t(0xB7)}) {
    ASSERT_NE(small->glyph(c, false), nullptr) << int(c);
    EXPECT_EQ(small->glyph(c, true)->black_y, small->glyph(c, false)->black_y) << int(c);
    EXPECT_EQ(small->glyph(c, true)->cell_x, small->glyph(c, false)->cell_x) << int(c);
  }
  EXPECT_LT(large->glyph('5', true)->black_y, large->glyph('5', false)->black_y);
  EXPECT_LT(large->glyph('5', true)->cell_x, large->glyph('5', false)->cell_x);
}

TEST_F(FontLists_, AveragesRunOverBothTablesDividedByOneCount) {
  for (const FontKind kind : {FontKind::bitmap, FontKind::polygons}) {
    const auto font = make(kind, 120);
    double heights = 1, advances = 0;
    for (const bool super : {false, true}) {
      for (int c = 0; c < 256; ++c) {
        if (const GlyphBox* g = font->glyph(static_cast<uint8_t>(c), super)) {
          heights += g->black_y;
          advances += g->cell_x;
        }
      }
    }
    EXPECT_FLOAT_EQ(font->average().black_y, float(heights / 13));
    EXPECT_FLOAT_EQ(font->average().cell_x, float(advances / 13));
  }
}

TEST_F(FontLists_, EveryKindDrawsTheTextInTheCurrentColour) {
  struct Case {
    FontKind kind;
    const char* name;
  } cases[] = {{FontKind::bitmap, "bitmap"},
               {FontKind::grey, "grey"},
               {FontKind::textured, "textured"},
               {FontKind::polygons, "polygons"},
               {FontKind::lines, "lines"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto font = make(c.kind, 240);
    ASSERT_TRUE(font && font->has_lists());
    std::vector<uint8_t> p;
    const Ink k = draw(*font, "10", c.name, 40, 80, 0, &p);
    EXPECT_GT(k.count, 20);
    // The text stands on its baseline right of the anchor, about a font height tall.
    EXPECT_GE(k.x0, 38);
    EXPECT_GE(k.y0, 76);
    EXPECT_LE(k.y1, 80 + 2 * std::abs(font->height()));
    // The darkest pixel is red, not black or another colour.
    int best = 255;
    std::array<int, 3> rgb{};
    for (size_t i = 0; i < p.size(); i += 4) {
      if (p[i + 1] < best) {
        best = p[i + 1];
        rgb = {p[i], p[i + 1], p[i + 2]};
      }
    }
    EXPECT_GT(rgb[0], 200);
    EXPECT_LT(rgb[1], 120);
    EXPECT_LT(rgb[2], 120);
  }
}

TEST_F(FontLists_, GeometryGlyphsAreScaledToTheFontHeightOnTheScreen) {
  for (const FontKind kind : {FontKind::polygons, FontKind::lines, FontKind::textured}) {
    for (const int size : {150, 300}) {
      const auto font = make(kind, size);
      const Ink k = draw(*font, "0", "zero_size");
      const double expected = std::abs(font->height()) * font->glyph('0', false)->black_y / font->average().black_y;
      EXPECT_NEAR(k.height(), expected, 3.0) << int(kind) << " size " << size;
    }
  }
}

// Textured glyphs are drawn from 64-texel textures at the font's own size: text at twice the
// size covers twice the width and height, whatever the texture size.
TEST_F(FontLists_, TexturedTextIsDrawnAtTheRequestedSize) {
  const auto small = make(FontKind::textured, 150), large = make(FontKind::textured, 300);
  ASSERT_TRUE(small && small->has_lists() && large && large->has_lists());
  const Ink a = draw(*small, "10", "textured_small", 20, 60);
  const Ink b = draw(*large, "10", "textured_large", 20, 60);
  ASSERT_GT(a.count, 20);
  const double width_ratio = double(b.x1 - b.x0 + 1) / (a.x1 - a.x0 + 1);
  const double height_ratio = double(b.height()) / a.height();
  EXPECT_NEAR(width_ratio, 2.0, 0.2) << a.x1 - a.x0 + 1 << " " << b.x1 - b.x0 + 1;
  EXPECT_NEAR(height_ratio, 2.0, 0.2) << a.height() << " " << b.height();
  // A font of 64 pixels (48 points) draws its digits about as tall as its black boxes.
  const auto own = make(FontKind::textured, 480);
  const Ink c = draw(*own, "1", "textured_own", 20, 40);
  EXPECT_NEAR(c.height(), std::abs(own->height()) * own->glyph('1', false)->black_y / own->average().black_y, 3.0);
}

TEST_F(FontLists_, SuperscriptsRiseAndComeBackDown) {
  const auto font = make(FontKind::bitmap, 240);
  const Ink plain = draw(*font, "10", "plain");
  const Ink raised = draw(*font, "10\x01" "5\x02", "raised");
  const Ink after = draw(*font, "10\x01" "5\x02" "0", "after");
  EXPECT_GT(raised.y1, plain.y1 + 3) << "the exponent stands above the digits";
  EXPECT_EQ(raised.y0, plain.y0);
  EXPECT_GT(after.x1, raised.x1);
  EXPECT_EQ(after.y0, plain.y0) << "a digit after the exponent is back on the baseline";
}

TEST_F(FontLists_, AlignmentCentresAndRightAlignsByTheAverageWidth) {
  const auto font = make(FontKind::bitmap, 240);
  const Ink left = draw(*font, "100", "left", 100, 80, kTextLeft | kTextBaseline);
  const Ink centre = draw(*font, "100", "centre", 100, 80, kTextCenter | kTextBaseline);
  const Ink right = draw(*font, "100", "right", 100, 80, kTextRight | kTextBaseline);
  EXPECT_GT(left.x0, 100) << "left alignment starts one average width on";
  EXPECT_NEAR((centre.x0 + centre.x1) / 2.0, 100, font->metrics().average_width);
  EXPECT_LT(right.x1, 100);
  const Ink top = draw(*font, "100", "top", 100, 100, kTextCenter | kTextTop);
  EXPECT_LE(top.y1, 101) << "top alignment hangs the text below the anchor";
}

TEST_F(FontLists_, TextAlignmentOffsetsFollowTheFontMetrics) {
  FontTextMetrics m;
  m.height = 12;
  m.ascent = 9;
  m.descent = 3;
  m.average_width = 6;
  struct Case {
    int alignment;
    std::string text;
    float dx, dy;
  } cases[] = {
      {0, "12", 0, 0},
      {kTextCenter | kTextTop, "12", -6, -9},
      {kTextCenter | kTextTop, "1.5", -(18 - 3) / 2.0f, -9},
      {kTextCenter | kTextBottom, "12", -6, 6},
      {kTextRight | kTextBaseline, "12", -(3 + 12), -3},
      {kTextLeft | kTextBaseline, "12", 6, -3},
      // "2", dot, "10", code 1, "4", code 2: 4 characters before the exponent, 1 after it.
      {kTextCenter | kTextTop, "2\xB7" "10\x01" "4\x02", -(4 * 6 + 1 * 0.8f * 6) / 2, -9},
      {kTextRight | kTextBaseline, "2\xB7" "10\x01" "4\x02", -(3 + 4 * 6 + 3), -3},
  };
  for (const auto& c : cases) {
    const auto d = text_alignment_offset(m, c.alignment, c.text);
    EXPECT_FLOAT_EQ(d[0], c.dx) << c.alignment << " " << c.text;
    EXPECT_FLOAT_EQ(d[1], c.dy) << c.alignment << " " << c.text;
  }
}

TEST(FontText, ListCodesSwitchToTheSuperscriptSet) {
  EXPECT_EQ(text_list_codes("10\x01" "5\x02" "3"), (std::vector<uint16_t>{'1', '0', 1, '5' + 256, 2, '3'}));
  EXPECT_EQ(text_list_codes(""), std::vector<uint16_t>{});
}

TEST_F(FontLists_, MeasuresWithTheGlyphTables) {
  const auto font = make(FontKind::bitmap, 200);
  const GlFont f(font.get());
  const GlyphBox& one = *font->glyph('1', false);
  const GlyphBox& zero = *font->glyph('0', false);
  const GlyphBox& five = *font->glyph('5', true);
  const TextExtent plain = measure_scene_text("10", f);
  EXPECT_EQ(plain.width, int(one.cell_x + zero.cell_x));
  EXPECT_EQ(plain.height, int(std::max(one.black_y, zero.black_y)));
  const TextExtent sci = measure_scene_text("10\x01" "5\x02", f);
  EXPECT_EQ(sci.width, int(one.cell_x + zero.cell_x + five.cell_x));
  const FontTextMetrics& m = font->metrics();
  EXPECT_EQ(sci.height, int(m.superscript_y + m.superscript_size + five.black_y));
  EXPECT_EQ(measure_scene_text("AB", f).width, 0) << "characters without glyphs take no room";
}

TEST_F(FontLists_, AFontFileThatCannotBeReadGivesAnEmptyFont) {
  FontLists::Request r;
  r.file = "/nonexistent/font.ttf";
  r.ranges = number_font_ranges();
  const auto font = FontLists::build(r);
  ASSERT_TRUE(font);
  EXPECT_FALSE(font->has_lists());
  EXPECT_EQ(measure_scene_text("10", GlFont(font.get())).width, 0);
  const Ink k = draw(*font, "10", "unreadable");
  EXPECT_EQ(k.count, 0);
  r.ranges.clear();
  EXPECT_EQ(FontLists::build(r), nullptr) << "no ranges: no font";
}

TEST(FontSizes, PointSizesAndPrintScales) {
  EXPECT_EQ(point_size_to_height(80), -11);   // 8 points at 96 pixels an inch: 10.67
  EXPECT_EQ(point_size_to_height(100), -13);
  EXPECT_EQ(point_size_to_height(0), -1);
  struct Case {
    int points;
    double depth_scale;
    bool flat;
    double scale;
    int size;
  } cases[] = {
      {8, 1, false, 1, 80},  {8, 2, false, 1, 40},     {8, 2, true, 1, 80},  {200, 1, false, 1, 1280},
      {8, 1, false, 6.25, 500}, {8, 0.5, false, 2, 320}, {10, 1, true, 1.5, 150},
  };
  for (const auto& c : cases)
    EXPECT_EQ(scene_font_size(c.points, c.depth_scale, c.flat, c.scale), c.size) << c.points << " " << c.scale;
}

TEST_F(FontLists_, SceneFontsGrowWithTheOutputScale) {
  SceneFontSettings s;
  s.number_face = "Liberation Serif";
  s.title_face = "Liberation Serif";
  SceneFonts screen, print;
  screen.make(s, 1, false, 1);
  const float screen_zero = screen.number_lists()->glyph('0', false)->black_y;
  screen.clear();
  print.make(s, 1, false, 3);
  ASSERT_TRUE(print.valid());
  EXPECT_EQ(print.number_lists()->kind(), FontKind::bitmap);
  EXPECT_EQ(print.label_lists()->kind(), FontKind::polygons);
  EXPECT_NEAR(print.number_lists()->glyph('0', false)->black_y, 3 * screen_zero, 3);
  EXPECT_TRUE(glIsList(2022u + 'x')) << "titles have letters";
  print.clear();
  EXPECT_FALSE(glIsList(22u + '0'));
}

}  // namespace
}  // namespace plot3d
