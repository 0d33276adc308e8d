// The spreadsheet component in a worksheet calculated by the real engine: what the worksheet
// wrote into the workbook is still there after the worksheet is saved and opened again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lwfc/registry_settings.h"
#include "sheet_testing/worksheet_fixture.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "spreadsheet/excel_ctrl.h"
#include "testsupport/scoped_home.h"

namespace {

using spreadsheet::CLWExcelCtrl;

class SpreadsheetWorksheet : public sheet_testing::WorksheetFixture<> {
 protected:
  void SetUp() override {
    WorksheetFixture::SetUp();
    CRegistry(HKEY_LOCAL_MACHINE, spreadsheet::SETTINGS_KEY).WriteString(spreadsheet::SETTINGS_SECTION, "AllowScripts", "1");
  }
  static CLWExcelCtrl* excel_of(eqRegion* eq) {
    const CLWEqItem* item = sheet_testing::component_item(eq);
    CLWItem* hosted = item != nullptr ? item->component_item() : nullptr;
    return hosted != nullptr ? CLWExcelCtrl::FromLWObject(hosted->control()) : nullptr;
  }

  ts::testing::ScopedHome home_{TS_BUILD_HOME};
};

TEST_F(SpreadsheetWorksheet, TheWorkbookIsSavedAndOpenedWithTheWorksheet) {
  sheet_testing::add_equation(*doc, 40, "(DEFINE x (MATRIX 1 2 1.5 7))");
  CLWItem* control = CLWItem::host_control(spreadsheet::kLWExcelClass.prog_id);
  ASSERT_NE(control, nullptr);
  CLWExcelCtrl* excel = CLWExcelCtrl::FromLWObject(control->control());
  ASSERT_NE(excel, nullptr);
  excel->SetOutputRanges({"A1:B1"});
  eqRegion* comp = sheet_testing::add_component(*doc, framework, 80, "y", "x", control);
  ASSERT_NE(comp, nullptr);
  sheet_testing::add_equation(*doc, 160, "(COMPUTE y _)");
  doc->Recalculate();
  ASSERT_EQ(sheet_testing::error_text(comp), "");
  ASSERT_EQ(sheet_testing::last_answer(*doc), "(PARENS - [1.5 7])");

  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  doc->write(*file, nullptr, kWriterGenerations[std::size(kWriterGenerations) - 1]);
  file->Rewind();
  doc = std::make_unique<docDocument>(true, &framework);
  doc->read(*file, nullptr);
  const auto eqs = sheet_testing::equations(*doc);
  ASSERT_EQ(eqs.size(), 3u);
  CLWExcelCtrl* back = excel_of(eqs[1]);
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->stored_workbook().empty());
  // The input now goes elsewhere: what the output range holds is what the saved workbook held.
  back->SetInputRanges({"D4"});
  doc->Recalculate();
  EXPECT_EQ(sheet_testing::error_text(eqs[1]), "");
  EXPECT_EQ(sheet_testing::last_answer(*doc), "(PARENS - [1.5 7])");
}

}  // namespace
