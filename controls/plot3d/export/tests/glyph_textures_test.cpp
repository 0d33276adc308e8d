// Texture-mapped glyphs built with a real font and drawn off screen.
#include "plot3d/glyph_textures.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "plot3d/offscreen_context.h"
#include "testsupport/skip.h"

namespace plot3d {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(GlyphTextures, SizesAndScaling) {
  EXPECT_EQ(glyph_texture_size(32), 32);
  EXPECT_EQ(glyph_texture_size(16384), 64);
  EXPECT_EQ(glyph_level_sizes(32), (std::vector<int>{32, 16, 8, 4, 2, 1}));
  EXPECT_EQ(scaled_font_width(20, 10, 64), 32) << "a 2:1 tall font keeps its proportions";
  EXPECT_EQ(glyph_row_bytes(1), 4);
  EXPECT_EQ(glyph_row_bytes(64), 64);
}

class GlyphLists : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kFont)) TS_SKIP_WITHOUT("the DejaVu fonts");
    ASSERT_TRUE(ctx_.create(400, 200));
    glGenTextures(2, textures_);
    lists_ = glGenLists(2);
  }
  OffscreenContext ctx_;
  GLuint textures_[2] = {0, 0};
  GLuint lists_ = 0;
};

TEST_F(GlyphLists, EachCharacterGetsAFullChainAndAList) {
  GlyphMetrics m[2];
  ASSERT_EQ(build_texture_font_lists({kFont, 20, 10}, 'A', 2, lists_, textures_, m), 1);
  EXPECT_TRUE(glIsList(lists_));
  EXPECT_TRUE(glIsList(lists_ + 1));
  glBindTexture(GL_TEXTURE_2D, textures_[0]);
  GLint w0 = 0, w6 = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w0);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 6, GL_TEXTURE_WIDTH, &w6);
  EXPECT_EQ(w0, 64);
  EXPECT_EQ(w6, 1);
  EXPECT_GT(m[0].advanceX, 0.1f);
  EXPECT_LT(m[0].advanceX, 1.0f);
  EXPECT_GT(m[1].blackBoxY, 0.2f);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Drawn one after the other, the second quad starts one advance to the right of the first.
TEST_F(GlyphLists, SuccessiveCharactersMoveOnByTheirAdvance) {
  GlyphMetrics m[2];
  ASSERT_EQ(build_texture_font_lists({kFont, 20, 0}, 'H', 2, lists_, textures_, m), 1);
  glViewport(0, 0, 400, 200);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 4, 0, 2, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  std::vector<GLfloat> fb(1000);
  glFeedbackBuffer(static_cast<GLsizei>(fb.size()), GL_2D, fb.data());
  glRenderMode(GL_FEEDBACK);
  glCallList(lists_);
  glCallList(lists_ + 1);
  const GLint n = glRenderMode(GL_RENDER);
  ASSERT_GT(n, 0);
  // Polygons come as token, count, then x, y pairs (quads split into triangles or kept).
  std::vector<float> min_x;
  for (GLint k = 0; k < n;) {
    if (static_cast<int>(fb[static_cast<size_t>(k)]) != GL_POLYGON_TOKEN) break;
    const int count = static_cast<int>(fb[static_cast<size_t>(k + 1)]);
    float lo = 1e9f;
    for (int v = 0; v < count; ++v) lo = std::min(lo, fb[static_cast<size_t>(k + 2 + 2 * v)]);
    min_x.push_back(lo);
    k += 2 + 2 * count;
  }
  ASSERT_GE(min_x.size(), 2u);
  const float first = min_x.front(), last = min_x.back();
  EXPECT_NEAR(first, 0.0f, 0.01f);
  EXPECT_NEAR(last - first, m[0].advanceX * 100.0f, 0.01f) << "100 pixels a unit";
}

TEST_F(GlyphLists, TheGlyphShowsThroughItsAlpha) {
  ASSERT_EQ(build_texture_font_lists({kFont, 20, 0}, 'W', 1, lists_, textures_, nullptr), 1);
  glViewport(0, 0, 400, 200);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 2, 0, 1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor3f(1, 1, 1);
  glCallList(lists_);
  glDisable(GL_TEXTURE_2D);
  const auto& px = ctx_.pixels();
  int dark = 0;
  for (size_t k = 0; k < px.size(); k += 4) dark += px[k] < 128;
  // The quad is about 200 x 230 pixels of the 400 x 200 picture; the letter covers part of it.
  EXPECT_GT(dark, 1000);
  EXPECT_LT(dark, 30000);
}

TEST(GlyphListsFailures, NoFontBuildsNothing) {
  OffscreenContext ctx;
  ASSERT_TRUE(ctx.create(16, 16));
  GLuint tex = 0;
  glGenTextures(1, &tex);
  const GLuint list = glGenLists(1);
  EXPECT_EQ(build_texture_font_lists({"/nonexistent/font.ttf", 20, 0}, 'A', 1, list, &tex, nullptr), 0);
  EXPECT_EQ(build_texture_font_lists({"", 20, 0}, 'A', 1, list, &tex, nullptr), 0);
  glBindTexture(GL_TEXTURE_2D, tex);
  GLint width = -1;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  EXPECT_EQ(width, 0) << "no texture was made";
}

}  // namespace
}  // namespace plot3d
