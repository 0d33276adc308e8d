#include "sheetcore/area_records.h"

#include <gtest/gtest.h>

#include <string>

#include "sheetcore/page_break_forms.h"

namespace {

TEST(AreaMarkerRecord, WrittenFormsNeverCarryThePassword) {
  struct Case {
    AreaMarkerRecord record;
    const char* text;
  } cases[] = {
      {{"", 1, 0, ""}, "_ 1 0 _"},
      {{"secret", 0, 0, "Mon Dec 14 10:00:00 2026"}, "_ 0 0 _"},
      {{"secret", 1, 1, "Mon Dec 14 10:00:00 2026"}, "_ 1 1 Mon_Dec_14_10:00:00_2026"},
      {{"", 0, 1, ""}, "_ 0 1 _"},
  };
  for (const Case& c : cases) {
    const std::string text = write_area_marker_record(c.record);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(text.find("secret"), std::string::npos);
  }
}

TEST(AreaMarkerRecord, ReadRestoresBlanksAndEmptyFields) {
  struct Case {
    const char* text;
    AreaMarkerRecord want;
  } cases[] = {
      {"_ 1 0 _", {"", 1, 0, ""}},
      {"_ 0 1 Mon_Dec_14_10:00:00_2026", {"", 0, 1, "Mon Dec 14 10:00:00 2026"}},
      {"my_pass 1 1 stamp\r\n", {"my pass", 1, 1, "stamp"}},
      {"pw 1 0 Mon_Dec", {"pw", 1, 0, ""}},
  };
  for (const Case& c : cases) {
    AreaMarkerRecord got;
    EXPECT_EQ(read_area_marker_record(c.text, got), 4) << c.text;
    EXPECT_EQ(got.password, c.want.password) << c.text;
    EXPECT_EQ(got.what, c.want.what) << c.text;
    EXPECT_EQ(got.locked, c.want.locked) << c.text;
    EXPECT_EQ(got.time_stamp, c.want.time_stamp) << c.text;
  }
}

TEST(AreaMarkerRecord, FieldsThatDoNotScanKeepTheirValues) {
  AreaMarkerRecord r{"", 0, 1, "old stamp"};
  EXPECT_EQ(read_area_marker_record("_ x 0 _", r), 1);
  EXPECT_EQ(r.what, 0);
  EXPECT_EQ(r.locked, 1);
  EXPECT_EQ(r.time_stamp, "old stamp");
  AreaMarkerRecord empty;
  EXPECT_EQ(read_area_marker_record("", empty), 0);
  EXPECT_EQ(empty.what, 1);
}

TEST(AreaMarkerRecord, LongFieldsAreCut) {
  AreaMarkerRecord r;
  read_area_marker_record(std::string(5000, 'p') + " 1 1 " + std::string(5000, 's'), r);
  EXPECT_EQ(r.password.size(), 255u);
  EXPECT_EQ(r.time_stamp.size(), 255u);
}

TEST(PageBreakRecord, OnlyTheTwoFormsAreAcceptedAndOneIsWritten) {
  EXPECT_STREQ(page_break_record(), "C x1,1,0,0");
  for (const char* ok : {"C x1,1,0,0", "x1,1,0,0", "x1,1,0,0\n", "C x1,1,0,0\r\n"})
    EXPECT_TRUE(is_page_break_record(ok)) << ok;
  for (const char* bad : {"", "x", "C x1,1,0,1", "Cg x1,1,0,0", " x1,1,0,0", "x1,1,0,0 "})
    EXPECT_FALSE(is_page_break_record(bad)) << bad;
}

TEST(IncludeRecord, LocalPathsLoseTheirProtocolRemoteOnesKeepIt) {
  EXPECT_EQ(write_include_record("file:///home/a/b.tsw"), "/home/a/b.tsw");
  EXPECT_EQ(write_include_record("http://host/b.tsw"), "http://host/b.tsw");
  EXPECT_EQ(write_include_record("sub/b.tsw"), "sub/b.tsw");
  EXPECT_EQ(write_include_record("file:/"), "file:/");
}

}  // namespace

namespace {

TEST(PageBreakForms, InsertedBelowItsPlaceFullWidthAndOneGridUnitHigh) {
  const shpBox box = page_break_box(shpBox(30, 40, 30, 52, 30, 48), 12);
  EXPECT_EQ(box.left(), 0);
  EXPECT_EQ(box.right(), 8000);
  EXPECT_EQ(box.top(), 52);
  EXPECT_EQ(box.bottom(), 64);
  EXPECT_EQ(box.alignPtX(), 0);
  EXPECT_EQ(box.alignPtY(), 48);
  EXPECT_EQ(page_break_key_shape(12).bottom(), 12);
  EXPECT_TRUE(is_page_break_key(-250));
  EXPECT_TRUE(is_page_break_key(-82));
  EXPECT_FALSE(is_page_break_key(82));
}

TEST(PageBreakForms, TheWebFormCarriesKindAndPlaceOnly) {
  EXPECT_EQ(page_break_html(120, -3),
            "<div tsd:region=\"PAGEBREAK\" STYLE=\"position:absolute;top:120;left:-3;\"></div>\n");
}

}  // namespace
