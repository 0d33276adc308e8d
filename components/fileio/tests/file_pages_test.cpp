// The file pages and wizards as models over the page filter.
#include "fileio/file_pages.h"

#include <gtest/gtest.h>

#include "fileio/file_components.h"
#include "fileio/file_wizards.h"
#include "testsupport/scoped_home.h"
#include "testsupport/window_services.h"

namespace {

using fileio::CFileFilterRead;
using fileio::CFileFilterWrite;
using fileio::page_filter;

class FilePages : public ::testing::Test {
 protected:
  void TearDown() override {
    fileio::set_page_filter(nullptr);
  }
  ts::testing::ScopedHome home{TS_BUILD_HOME};
};

TEST_F(FilePages, OptionsPageListsAndRangePageKind) {
  fileio::set_page_filter(std::make_unique<CFileFilterRead>());
  fileio::FileOptionsPage read_page(false, false);
  EXPECT_EQ(read_page.list_texts().size(), 7u);
  EXPECT_EQ(read_page.selected_index(), 0);  // type 1
  EXPECT_TRUE(read_page.decimal_comma_enabled());
  EXPECT_TRUE(read_page.select(2));  // .xls: the spreadsheet range page
  EXPECT_EQ(read_page.range_page_kind(), fileio::RangePageKind::spreadsheet);
  EXPECT_FALSE(read_page.decimal_comma_enabled());
  EXPECT_TRUE(read_page.select(1));  // back to a plain range page
  EXPECT_EQ(page_filter()->format_type, 2u);
  EXPECT_FALSE(read_page.select(-1));
  EXPECT_EQ(page_filter()->format_type, 0xFFFFFFFFu);
  EXPECT_EQ(read_page.selected_index(), -1);

  fileio::set_page_filter(std::make_unique<CFileFilterWrite>());
  fileio::FileOptionsPage write_page(true, true);
  write_page.OnCreate();  // in a wizard: the "WriteFilter" default
  EXPECT_EQ(page_filter()->format_type, 20u);
  EXPECT_EQ(write_page.list_texts().front(), "Blank-delimited text (*.prn)");
  EXPECT_FALSE(write_page.select(4));  // .xls written: still a plain page
  EXPECT_EQ(write_page.range_page_kind(), fileio::RangePageKind::plain);
  EXPECT_FALSE(write_page.buttons().next);
  write_page.set_file_name("/x.xls");
  const fileio::WizardButtons b = write_page.buttons();
  EXPECT_FALSE(b.back);
  EXPECT_TRUE(b.next);
  EXPECT_TRUE(b.finish);
}

TEST_F(FilePages, RangePageReadsAndWritesTheRange) {
  struct Case {
    const char* before;
    bool to_last_row, to_last_column;
    int32_t end_row, end_column;
    const char* after;
  } const cases[] = {
      {"B3:D10", false, false, 10, 4, "B3:D10"},
      {"Sheet2!B3:D10", true, false, 10, 4, "B3:D"},
      {"B3", true, true, 1, 1, "B3"},
      {"A2:7", false, true, 7, 1, "A2:7"},
  };
  for (const Case& c : cases) {
    auto filter = std::make_unique<CFileFilterRead>();
    filter->data_range = c.before;
    fileio::set_page_filter(std::move(filter));
    fileio::DataRangePage page;
    page.OnCreate();
    EXPECT_EQ(page.end_row, c.end_row) << c.before;
    EXPECT_EQ(page.end_column, c.end_column) << c.before;
    page.to_last_row = c.to_last_row;
    page.to_last_column = c.to_last_column;
    std::string refusal;
    ASSERT_TRUE(page.take(refusal)) << refusal;
    EXPECT_EQ(page_filter()->data_range, c.after) << c.before;
  }
  fileio::DataRangePage page;
  page.OnCreate();
  page.start_row = 10001;
  std::string refusal;
  EXPECT_FALSE(page.take(refusal));
  EXPECT_NE(refusal.find("start row"), std::string::npos);
  EXPECT_EQ(page_filter()->data_range, "A2:7");
}

TEST_F(FilePages, SpreadsheetCoordinatesBecomeRanges) {
  const auto names = [](int page, std::string& name) {
    if (page < 0 || page > 1) return false;
    name = page == 0 ? "Sheet1" : "Sheet2";
    return true;
  };
  EXPECT_EQ(fileio::ConvertRangeCoord("A:A1..A:B10", names), "Sheet1!A1:B10");
  EXPECT_EQ(fileio::ConvertRangeCoord("A:A1..B:B10", names), "Sheet1!A1:Sheet2!B10");
  EXPECT_EQ(fileio::ConvertRangeCoord("B1", names), "B1");
  EXPECT_EQ(fileio::ConvertRangeCoord("Z:A1", names), "Z!A1");
}

TEST_F(FilePages, SpreadsheetRangePageBuildsTheRangeText) {
  auto filter = std::make_unique<CFileFilterRead>();
  filter->format_type = 3;
  filter->data_range = "B2:C5";
  fileio::set_page_filter(std::move(filter));
  fileio::SpreadsheetRangePage page;
  page.OnCreate();
  EXPECT_EQ(page.sheet_list(), (std::vector<std::string>{""}));
  // Empty entries leave the typed text as it is.
  page.select_sheet(0);
  page.select_range(0);
  EXPECT_EQ(page_filter()->data_range, "B2:C5");
  page.set_workbook({"Sheet1", "Data"}, {{"prices", "B:A1..B:C4"}});
  EXPECT_EQ(page.range_list(), (std::vector<std::string>{"", "prices"}));
  page.select_sheet(2);
  EXPECT_EQ(page_filter()->data_range, "Data!B2:C5");
  page.select_sheet(1);
  EXPECT_EQ(page_filter()->data_range, "Sheet1!B2:C5");
  page.select_range(1);
  EXPECT_EQ(page_filter()->data_range, "Data!A1:C4");
  page.set_range_text("A1:A9");
  EXPECT_EQ(page_filter()->data_range, "A1:A9");
}

TEST_F(FilePages, ReadOrWriteWizardFlow) {
  fileio::FileWizardModel model(fileio::FileWizardKind::read_or_write, true);
  ASSERT_EQ(model.pages().size(), 3u);
  page_filter()->file_name = "/typed/before.csv";
  model.choose(true);
  model.next_from_read_or_write();
  ASSERT_NE(dynamic_cast<CFileFilterWrite*>(page_filter()), nullptr);
  // Back, read chosen: a fresh read filter, the name typed before is gone.
  model.choose(false);
  model.next_from_read_or_write();
  ASSERT_NE(dynamic_cast<CFileFilterRead*>(page_filter()), nullptr);
  EXPECT_EQ(page_filter()->file_name, "");
  page_filter()->format_type = 21;
  EXPECT_EQ(model.finish(), fileio::kFileIOReadClass.clsid);
  EXPECT_EQ(fileio::GetDefaultReadFilter(), 21u);
}

TEST_F(FilePages, WizardsRunThroughTheWindowLayerAndSetUpTheComponent) {
  CLSID clsid = fileio::kFileIOWizardClass.clsid;
  fileio::CFileWizard* input = new fileio::CFileWizard(fileio::FileWizardKind::input);
  ts::ComPtr<ILWWizard> wizard;
  ASSERT_EQ(input->QueryInterface(ILWWizard::iid, reinterpret_cast<void**>(&wizard)), S_OK);
  // Without a window layer the wizard is cancelled and the class left alone.
  EXPECT_EQ(wizard->InvokeWizard(0, &clsid), S_FALSE);
  EXPECT_EQ(clsid, fileio::kFileIOWizardClass.clsid);

  // The program's window, as the container lends it: its steps are the input wizard's.
  ts::testing::lend_to_wizard(wizard.Get(), fileio::FileWizardWindows{[](fileio::FileWizardSteps& steps) {
                                EXPECT_FALSE(steps.asks_read_or_write());
                                EXPECT_TRUE(steps.reads());
                                page_filter()->file_name = "/data/in.mat";
                                page_filter()->format_type = 2;
                                page_filter()->data_range = "A2";
                                return true;
                              }});
  ASSERT_EQ(wizard->InvokeWizard(0, &clsid), S_OK);
  EXPECT_EQ(clsid, fileio::kFileIOReadClass.clsid);
  EXPECT_EQ(fileio::GetDefaultReadFilter(), 2u);

  auto* control = new fileio::CFileIOReadCtrl;
  ts::ComPtr<ILWObject> object;
  ASSERT_EQ(control->QueryInterface(ILWObject::iid, reinterpret_cast<void**>(&object)), S_OK);
  ASSERT_EQ(wizard->PreInitObject(object.Get()), S_OK);
  EXPECT_EQ(control->filter().file_name, "/data/in.mat");
  EXPECT_EQ(control->filter().data_range, "A2");
  EXPECT_EQ(control->caption(), "/data/in.mat");
}

}  // namespace
