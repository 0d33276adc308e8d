#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/font_faces.h"
#include "doc_fixture.h"
#include "testsupport/scoped_home.h"
#include "valuehelpers/registry_dword.h"

namespace {

class FormatBar : public DocTest {
 protected:
  void SetUp() override {
    set_font_face_source(make_fixed_face_source({{"Arial", 0, {}}, {"Courier New", 0, {9, 11}}}));
    font_size_list::instance().load("Courier New");
  }
  void TearDown() override { reset_font_tables(); }
  std::vector<std::string> list(unsigned code) {
    std::vector<std::string> out;
    int index = 0;
    std::string text;
    for (int more = doc->GetFirstRegionFormat(code, index, text); more != 0;
         more = doc->GetNextRegionFormat(code, index, text))
      out.push_back(text);
    return out;
  }
};

TEST_F(FormatBar, ListsDependOnWhereTheCursorIs) {
  doc->text_state().add_style("Heading", {});
  EXPECT_EQ(list(FMT_STYLE), (std::vector<std::string>{"Normal", "Heading"}));
  EXPECT_EQ(list(FMT_FACE), (std::vector<std::string>{"Arial", "Courier New"}));
  EXPECT_EQ(list(FMT_SIZE), (std::vector<std::string>{"9", "11"}));
  EXPECT_TRUE(list(FMT_BOLD).empty());

  // In an equation: the user math styles only (0, 1 and 4 to 10).
  auto* eq = region_at<eqRegion>(0, 0, 40, 20);
  doc->insert_region(eq, 1, false, false);
  doc->set_current_region(eq);
  int index = 0;
  std::string text;
  std::vector<int> offered;
  for (int more = doc->GetFirstRegionFormat(FMT_STYLE, index, text); more != 0;
       more = doc->GetNextRegionFormat(FMT_STYLE, index, text))
    offered.push_back(index);
  EXPECT_EQ(offered, (std::vector<int>{0, 1, 4, 5, 6, 7, 8, 9, 10}));

  // Elsewhere the style list is one entry without text.
  auto* other = region_at(0, 100, 40, 120);
  doc->insert_region(other, 1, false, false);
  doc->set_current_region(other);
  EXPECT_EQ(list(FMT_STYLE), std::vector<std::string>{""});
}

TEST_F(FormatBar, FreeSpaceSettingsGoIntoThePendingStyle) {
  TextStyleFormat heading;
  heading.points = 14;
  heading.bold = 1;
  doc->text_state().add_style("Heading", heading);
  doc->UpdateFormatBar();
  RegionFormat f;
  ASSERT_EQ(doc->GetCurRegionFormat(f), 1);
  EXPECT_EQ(f.stale, 1);
  EXPECT_EQ(f.kind, FK_FREE_SPACE);
  EXPECT_EQ(f.style_name, "Normal");
  EXPECT_EQ(f.size, 10);
  EXPECT_EQ(f.face_name, "Arial");

  const struct {
    unsigned code;
    int value;
    int answer;
  } settings[] = {{FMT_STYLE, 1, 1}, {FMT_ITALIC, 1, 1}, {FMT_FACE, 2, 1}, {FMT_FACE, 3, 0},
                  {FMT_SIZE, 1, 1}, {FMT_SIZE, 2, 0}, {FMT_ALIGN_CENTER, 0, 1}, {FMT_NUMBERING, 0, 1},
                  {FMT_SUPERSCRIPT, 1, 1}, {FMT_STYLE, 5, 0}, {999, 0, 0}};
  for (const auto& s : settings) EXPECT_EQ(doc->SetRegionFormat(s.code, s.value), s.answer) << s.code;
  ASSERT_EQ(doc->GetCurRegionFormat(f), 1);
  EXPECT_EQ(f.stale, 0);
  EXPECT_EQ(f.style_name, "Heading");
  EXPECT_EQ(f.style_number, 1);
  EXPECT_EQ(f.size, 11);      // set directly, over the style's 14
  EXPECT_EQ(f.bold, 1);       // from the named style
  EXPECT_EQ(f.italic, 1);
  EXPECT_EQ(f.underline, 0);  // from the normal style
  EXPECT_EQ(f.face_name, "Courier New");
  EXPECT_EQ(f.alignment, 1);
  EXPECT_EQ(f.bullets, 2);
  EXPECT_EQ(f.position, 2);

  // Marked regions, or a region that is not formatted here: nothing to report.
  docRegion* r = region_at(0, 0, 10, 10);
  doc->insert_region(r, 1, false, false);
  doc->set_marked_run(r, r);
  EXPECT_EQ(doc->GetCurRegionFormat(f), 0);
  EXPECT_EQ(f.kind, FK_NONE);
  doc->set_marked_run(nullptr, nullptr);
  doc->set_current_region(r);
  EXPECT_EQ(doc->GetCurRegionFormat(f), 0);
  EXPECT_EQ(doc->SetRegionFormat(FMT_BOLD, 1), 0);
}

TEST_F(FormatBar, DefaultTabStopsInTwips) {
  doc->default_tab_stops() = {{96, 'L'}, {100, 'R'}};
  std::vector<char> kinds;
  const ParaFormat f = doc->GetParaFormat(kinds);
  EXPECT_EQ(f.size, 156u);
  EXPECT_EQ(f.mask, 0x17u);
  ASSERT_EQ(f.tab_count, 2);
  EXPECT_EQ(f.tabs[0], 1440);
  EXPECT_EQ(f.tabs[1], 1500);
  EXPECT_EQ(kinds, (std::vector<char>{'L', 'R'}));

  ParaFormat back;
  back.tab_count = 3;
  back.tabs[0] = 1440;
  back.tabs[1] = -727;  // negative positions count by their size
  back.tabs[2] = 15;
  doc->SetParaFormat(back, {'C'});
  ASSERT_EQ(doc->default_tab_stops().size(), 3u);
  EXPECT_EQ(doc->default_tab_stops()[0].position, 96);
  EXPECT_EQ(doc->default_tab_stops()[1].position, 48);
  EXPECT_EQ(doc->default_tab_stops()[2].position, 1);
  EXPECT_EQ(doc->default_tab_stops()[0].kind, 'C');
  EXPECT_EQ(doc->default_tab_stops()[1].kind, 0);
  EXPECT_TRUE(doc->is_changed());

  back.tab_count = 500;  // never read past the format's table
  doc->SetParaFormat(back, {});
  EXPECT_EQ(doc->default_tab_stops().size(), static_cast<size_t>(ParaFormat::kMaxTabs));
}

TEST_F(DocTest, ClearRestoresANewWorksheet) {
  doc->insert_region(region_at(0, 0, 10, 10), 1, false, false);
  doc->set_background_color(tsryRGBcolor(1, 2, 3));
  doc->set_equation_color(tsryRGBcolor(9, 9, 9));
  doc->Parsed(true);
  doc->DocHasDefPalette(false);
  doc->associate_filename("data", "d.txt");
  doc->clear();
  EXPECT_TRUE(doc->empty());
  EXPECT_EQ(doc->get_background_color(), tsryRGBcolor(255, 255, 255));
  EXPECT_EQ(doc->get_equation_color(), tsryRGBcolor(0, 0, 0));
  EXPECT_EQ(doc->get_region_hilight_color(), tsryRGBcolor(255, 255, 128));
  EXPECT_FALSE(doc->Parsed());
  EXPECT_TRUE(doc->DocHasDefPalette());
  EXPECT_EQ(doc->file_table().find("data"), 0);
  ASSERT_FALSE(framework.invalidated().empty());
  EXPECT_EQ(framework.invalidated().back().rect.right(), 32766 + 2);

  docDocument viewed(false);
  viewed.view_mode(true);
  viewed.InitializeForNew();
  EXPECT_EQ(viewed.get_background_color(), kViewModeBackground);
  EXPECT_EQ(viewed.get_local_background_color(), tsryRGBcolor(255, 255, 255));  // the worksheet's own
  EXPECT_EQ(viewed.font_styles()[FONT_VARIABLES].points, 10);
}

TEST_F(DocTest, DataFilesResolveBesideTheWorksheet) {
  doc->set_file_name(Locator(std::string("C:\\work\\sheet.tsd")));
  const Locator data = doc->GetDataFileLocator("in.txt");
  ASSERT_FALSE(data.empty());
  EXPECT_NE(data.GetPath().find("work"), std::string::npos);
  EXPECT_EQ(data.GetFile(), "in");
  EXPECT_NE(data.GetExtension().find("txt"), std::string::npos);
}

}  // namespace

namespace {

bool set_preference(const char* name, DWORD value) {
  HKEY key = open_registry_subkey("Preferences", KEY_ALL_ACCESS);
  if (key == nullptr) return false;
  const LONG rc = RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

TEST(DocumentEngineVersion, ComesFromThePreferencesWithinItsRange) {
  ts::testing::ScopedHome home;
  EXPECT_EQ(docDocument(false).ce_version(), 10u);
  ASSERT_TRUE(set_preference("DEBUGUseComputeEngine", 9));
  EXPECT_EQ(docDocument(false).ce_version(), 9u);
  ASSERT_TRUE(set_preference("DEBUGUseComputeEngine", 77));
  EXPECT_EQ(docDocument(false).ce_version(), 10u);
}

}  // namespace
