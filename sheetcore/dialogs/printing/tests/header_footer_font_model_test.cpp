#include <gtest/gtest.h>

#include "sheetcore/header_footer_dialog.h"
#include "sheetdialogs/header_footer_font_model.h"

namespace {

HFFontDialog record(int alignment, bool alignment_enabled) {
  HFFontDialog r;
  r.face = "Arial";
  r.point_size_tenths = 105;
  r.bold = true;
  r.alignment = alignment;
  r.alignment_enabled = alignment_enabled;
  return r;
}

TEST(HeaderFooterFont, ShowsTheRecordAndWritesTheChoiceBack) {
  HFFontDialog r = record(2, true);
  printdlg::HeaderFooterFontModel m(r);
  EXPECT_EQ(m.face, "Arial");
  EXPECT_DOUBLE_EQ(m.points, 10.5);
  EXPECT_TRUE(m.bold);
  EXPECT_FALSE(m.italic);
  EXPECT_EQ(m.alignment, 2);
  EXPECT_TRUE(m.alignment_enabled());
  m.face = "Courier New";
  m.points = 12;
  m.bold = false;
  m.italic = true;
  m.alignment = 1;
  m.apply(r);
  EXPECT_EQ(r.face, "Courier New");
  EXPECT_EQ(r.point_size_tenths, 120);
  EXPECT_FALSE(r.bold);
  EXPECT_TRUE(r.italic);
  EXPECT_EQ(r.alignment, 1);
}

TEST(HeaderFooterFont, EdgesOfTheValues) {
  struct Case {
    const char* what;
    std::string face;
    double points;
    bool enabled;
    int alignment;
    std::string face_after;
    int tenths_after;
    int alignment_after;
  };
  const Case cases[] = {
      {"no face and no size keep the record's", "", 0, true, 0, "Arial", 105, 0},
      {"too small a size comes up to 1 point", "Arial", 0.2, true, 0, "Arial", 10, 0},
      {"too large a size comes down to 1638 points", "Arial", 5000, true, 0, "Arial", 16380, 0},
      {"full width keeps the alignment", "Arial", 10.5, false, 2, "Arial", 105, 1},
  };
  for (const Case& c : cases) {
    HFFontDialog r = record(1, c.enabled);
    printdlg::HeaderFooterFontModel m(r);
    m.face = c.face;
    m.points = c.points;
    m.alignment = c.alignment;
    m.apply(r);
    EXPECT_EQ(r.face, c.face_after) << c.what;
    EXPECT_EQ(r.point_size_tenths, c.tenths_after) << c.what;
    EXPECT_EQ(r.alignment, c.alignment_after) << c.what;
  }
  HFFontDialog odd = record(7, true);
  EXPECT_EQ(printdlg::HeaderFooterFontModel(odd).alignment, 0) << "an alignment out of range shows as left";
}

}  // namespace
