#include "legacytext/legacy_lines.h"

#include <gtest/gtest.h>

namespace {

TEST(LegacyBodyHeader, FieldsAndTheirDefaults) {
  struct Case {
    const char* line;
    bool ok;
    const char* tag;
    unsigned long version, last_tag, sixth;
    int third, fourth;
  };
  const Case cases[] = {
      {".TSRY 304020000 1 90 12 3", true, "TSRY", 304020000, 12, 3, 1, 90},
      {".TSD 20000 5 90 7", true, "TSD", 20000, 7, 0, 5, 90},
      {".PAST 30402 2 60", true, "PAST", 30402, 0, 0, 2, 60},
      {".TSRY 30402 2", false, "TSRY", 0, 0, 0, 0, 0},
      {".TSD 3.0", false, "TSD", 0, 0, 0, 0, 0},
      {"TSRY 1 2 3", false, "", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    LegacyBodyHeader h;
    EXPECT_EQ(scan_body_header(c.line, h), c.ok) << c.line;
    if (!c.ok) continue;
    EXPECT_EQ(h.tag, c.tag);
    EXPECT_EQ(h.version, c.version);
    EXPECT_EQ(h.third, c.third);
    EXPECT_EQ(h.fourth, c.fourth);
    EXPECT_EQ(h.last_tag, c.last_tag);
    EXPECT_EQ(h.sixth, c.sixth);
  }
  EXPECT_EQ(format_body_header({"TSRY", 304020000, 1, 90, 14, 0}), ".TSRY 304020000 1 90 14 0");
  for (const char* tag : {"TSRY", "TSD", "PAST"}) EXPECT_TRUE(is_body_tag(tag));
  for (const char* tag : {"tsd", "TSDX", "OLE_PASTE", ""}) EXPECT_FALSE(is_body_tag(tag));
}

TEST(LegacyRegionHeader, FourFiveAndSixNumbers) {
  struct Case {
    const char* line;
    bool ok;
    int lines, columns;
    unsigned long tag;
    int highlight, selected;
  };
  const Case cases[] = {
      {".EQN 3 -2 5 1 1 1", true, 3, -2, 5, 1, 1},
      {".EQN 3 2 5 0 1", true, 3, 2, 5, 1, 0},
      {".TXT 3 2 5 0", true, 3, 2, 5, 0, 0},
      {".EQN 3 2 5", false, 0, 0, 0, 0, 0},
      {".EQN", false, 0, 0, 0, 0, 0},
      {".EQN x 2 5 0", false, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    LegacyRegionHeader h;
    EXPECT_EQ(scan_region_header(c.line, h), c.ok) << c.line;
    if (!c.ok) continue;
    EXPECT_EQ(h.lines, c.lines);
    EXPECT_EQ(h.columns, c.columns);
    EXPECT_EQ(h.region_tag, c.tag);
    EXPECT_EQ(h.highlight, c.highlight);
    EXPECT_EQ(h.selected, c.selected);
  }
  // A tag longer than the scanner's buffer is cut, never overrun.
  LegacyRegionHeader h;
  const std::string long_tag = "." + std::string(300, 'Q') + " 1 2 3 4";
  EXPECT_FALSE(scan_region_header(long_tag.c_str(), h));
}

}  // namespace
