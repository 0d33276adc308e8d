#include "draw/style_fonts.h"

#include <gtest/gtest.h>

#include <cstring>

#include "display/font_styles.h"

namespace {

font_style style(const char* name, const char* face) {
  font_style s;
  s.name = name;
  std::strcpy(s.face, face);
  s.height = -13;
  s.level1_height = -12;
  s.level2_height = 0;
  s.width = 7;
  s.level1_width = 6;
  s.charset = 2;
  return s;
}

TEST(StyleFonts, SizesByScriptLevel) {
  const font_style s = style("Variables", "Times New Roman");
  struct Case {
    int level, height, width;
  } cases[] = {{0, -13, 7}, {1, -12, 6}, {2, -13, 7}, {5, -13, 7}, {-1, -13, 7}};
  for (const Case& c : cases) {
    const LOGFONT lf = style_log_font(s, c.level);
    EXPECT_EQ(lf.lfHeight, c.height) << c.level;
    EXPECT_EQ(lf.lfWidth, c.width) << c.level;
  }
}

TEST(StyleFonts, AttributesFaceAndPrecision) {
  font_style s = style("Operators", "A face name much longer than thirty-one characters");
  s.bold = 1;
  s.italic = 1;
  s.rotated = 1;
  const LOGFONT lf = style_log_font(s, 0);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 0);
  EXPECT_EQ(lf.lfEscapement, 900);
  EXPECT_EQ(lf.lfCharSet, 2);
  EXPECT_EQ(lf.lfOutPrecision, OUT_TT_ONLY_PRECIS);
  EXPECT_EQ(std::strlen(lf.lfFaceName), 31u);
  EXPECT_EQ(style_log_font(style("Symbols", "Symbol"), 0).lfOutPrecision, OUT_TT_ONLY_PRECIS);
  const LOGFONT plain = style_log_font(style("Variables", "Arial"), 0);
  EXPECT_EQ(plain.lfOutPrecision, OUT_TT_PRECIS);
  EXPECT_EQ(plain.lfWeight, FW_NORMAL);
  EXPECT_EQ(plain.lfEscapement, 0);
}

}  // namespace
