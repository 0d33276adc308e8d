#include "sheetcore/save_formats.h"

#include <gtest/gtest.h>

#include "sheetcore/display_init.h"
#include "sheetcore/worksheet_files.h"

TEST(SaveFormats, EachSaveTypeWritesItsGeneration) {
  const uint16_t expected[] = {31100, 31100, 31005, 31000, 30905, 30900, 30800,
                               30600, 30402, 31100, 31100, 31100, 31100, 31100};
  for (unsigned t = 0; t < std::size(expected); ++t) EXPECT_EQ(format_version_of_save_type(t), expected[t]) << t;
  for (unsigned t = 0; t <= 9; ++t) EXPECT_TRUE(is_binary_save_type(t)) << t;
  for (unsigned t = 10; t <= 12; ++t) EXPECT_TRUE(is_text_save_type(t)) << t;
  EXPECT_FALSE(is_binary_save_type(13));
  EXPECT_FALSE(is_text_save_type(13));
}

TEST(SaveFormats, OnlySavesTheDocumentBecomesReplaceIt) {
  for (unsigned t = 0; t <= 13; ++t)
    EXPECT_EQ(save_type_replaces_document(t), t <= 12 && t != 10 && t != 11) << t;
}

TEST(SaveFormats, SaveAsBoxStartsAtTheIndexOfTheSaveType) {
  struct Row {
    unsigned type;
    int unprotected, protected_index;
  };
  const Row rows[] = {{0, 1, 1}, {2, 5, 5}, {3, 6, 0}, {5, 7, 0}, {6, 8, 0}, {7, 9, 0},  {8, 10, 0},
                      {9, 4, 4}, {10, 3, 3}, {11, 0, 2}, {12, 2, 0}, {1, 0, 0}, {4, 0, 0}, {13, 0, 0}};
  for (const Row& r : rows) {
    EXPECT_EQ(save_as_filter_index(r.type, false), r.unprotected) << r.type;
    EXPECT_EQ(save_as_filter_index(r.type, true), r.protected_index) << r.type;
  }
}

TEST(SaveFormats, ChosenIndexGivesTheSaveType) {
  const unsigned unprotected[] = {0, 1, 12, 10, 9, 2, 3, 5, 6, 7, 8, 0};
  const unsigned protected_types[] = {0, 1, 11, 10, 9, 2, 0, 0, 0, 0, 0, 0};
  for (int index = 0; index <= 11; ++index) {
    EXPECT_EQ(save_type_of_filter_index(index, false), unprotected[index]) << index;
    EXPECT_EQ(save_type_of_filter_index(index, true), protected_types[index]) << index;
  }
  EXPECT_EQ(save_type_of_filter_index(-1, false), 0u);
  // A type that was offered comes back as the index it was offered at.
  for (unsigned t : {0u, 2u, 3u, 5u, 6u, 7u, 8u, 9u, 10u, 12u})
    EXPECT_EQ(save_type_of_filter_index(save_as_filter_index(t, false), false), t == 0 ? 1u : t);
}

TEST(SaveFormats, OlderGenerationsWarnOnce) {
  struct Row {
    unsigned type;
    unsigned id;
  };
  const Row rows[] = {{0, 0}, {1, 0}, {2, 45}, {3, 36}, {4, 0}, {5, 37}, {6, 38}, {7, 39}, {9, 0}, {10, 0}, {12, 0}};
  for (const Row& r : rows) EXPECT_EQ(older_generation_warning(r.type, "Tessary"), r.id) << r.type;
  EXPECT_EQ(older_generation_warning(8, "Tessary"), 41u);
  EXPECT_EQ(older_generation_warning(8, "Scholarbox"), 40u);
}

TEST(SaveFormats, TypeChangeKeepsTheTitleAndTakesTheNewExtension) {
  struct Row {
    const char* box;
    int index;
    bool protected_sheet;
    const char* expected;
  };
  const Row rows[] = {
      {"a.tsd", 3, false, "a.rtf"},      {"a.tsd", 2, false, "a.htm"},   {"a.rtf", 4, false, "a.tst"},
      {"a.htm", 1, false, "a.tsd"},      {"a", 5, false, "a.tsd"},       {"x.y.tsd", 3, false, "x.y.rtf"},
      {"dir/b.tsd", 2, false, "b.htm"},  {"a.tsd", 11, false, "a.tsd"},  {"a.tsd", 6, true, "a.tsd"},
      {"a.tsd", 2, true, "a.htm"},       {"", 3, false, ""},
  };
  for (const Row& r : rows)
    EXPECT_EQ(name_after_type_change(r.box, r.index, r.protected_sheet), r.expected) << r.box << " " << r.index;
}

TEST(SaveFormats, AutomationFormatsChooseTheSaveType) {
  struct Row {
    int format;
    unsigned type;
  };
  const Row rows[] = {{2, 12}, {3, 11}, {4, 8}, {5, 7}, {6, 6}, {7, 5}, {8, 3}, {9, 0}, {10, 9}, {11, 2}};
  for (const Row& r : rows) EXPECT_EQ(save_type_of_automation_format(r.format, 4), r.type) << r.format;
  for (int other : {0, 1, 12, -3}) EXPECT_EQ(save_type_of_automation_format(other, 4), 4u) << other;
}

TEST(SaveFormats, TemplatesAreKnownByTheirExtensionInAnyCase) {
  EXPECT_TRUE(is_template_path("/w/a.tst"));
  EXPECT_TRUE(is_template_path("/w/a.TST"));
  EXPECT_FALSE(is_template_path("/w/a.tsd"));
  EXPECT_FALSE(is_template_path("/w.tst/a"));
  EXPECT_EQ(lower_extension("/w/Page.HTML"), "html");
}

TEST(DisplayInit, GridUnitsAreATwelfthOfTheResolution) {
  struct Row {
    int dpi, unit;
  };
  for (const Row r : {Row{96, 8}, Row{120, 10}, Row{144, 12}, Row{100, 8}}) {
    reset_display_init();
    dInit(r.dpi, r.dpi);
    EXPECT_EQ(horizontal_grid_unit(), r.unit) << r.dpi;
    EXPECT_EQ(vertical_grid_unit(), r.unit) << r.dpi;
  }
  reset_display_init();
  EXPECT_FALSE(display_initialised());
  dInit();
  EXPECT_EQ(screen_logpixels_x(), 96);
  EXPECT_EQ(horizontal_grid_unit(), 8);
  dInit(144, 144);  // a second call changes nothing
  EXPECT_EQ(vertical_grid_unit(), 8);
  reset_display_init();
}

TEST(WorksheetFiles, AbsolutePathsResolveAgainstTheBaseFolder) {
  struct Row {
    const char* path;
    const char* base;
    const char* expected;
  };
  const Row rows[] = {{"b.tsd", "/w/a", "/w/a/b.tsd"},       {"./b.tsd", "/w/a", "/w/a/b.tsd"},
                      {"../b.tsd", "/w/a", "/w/b.tsd"},      {"/x/b.tsd", "/w/a", "/x/b.tsd"},
                      {"s/../../b.tsd", "/w/a", "/w/b.tsd"}, {"../../../b", "/w", "/b"}};
  for (const Row& r : rows) EXPECT_EQ(absolute_path(r.path, r.base), r.expected) << r.path;
  EXPECT_EQ(folder_of_path("/w/a/b.tsd"), "/w/a");
  EXPECT_EQ(folder_of_path("b.tsd"), ".");
}
