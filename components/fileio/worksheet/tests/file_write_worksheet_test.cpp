// A file write component in a worksheet calculated without a window: it writes its input, and
// a file it may replace only after asking is kept with the reason shown at the component, since
// no one can be asked.
#include <gtest/gtest.h>

#include <string>

#include "file_test_support.h"
#include "fileio/file_components.h"
#include "lwfc/control_interfaces.h"
#include "platform/unknown.h"
#include "sheet_testing/worksheet_fixture.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_region.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"

namespace {

struct WriteWorksheetBase : ::testing::Test {
  ts::testing::ScopedHome home{TS_BUILD_HOME};
  ts::testing::ScopedEnv numbers{"LC_ALL", "C"};
};

class FileWriteWorksheet
    : public sheet_testing::WorksheetFixture<sheet_testing::RecordingHost, WriteWorksheetBase> {
 protected:
  // A write component of `file` in CSV; `ask_first` clears Overwrite Without Asking (offered
  // only outside a worksheet, as a data-flow document saves it).
  CLWItem* writer(const std::string& file, bool ask_first) {
    CLWItem* control = CLWItem::host_control(fileio::kFileIOWriteClass.prog_id);
    if (control == nullptr) return nullptr;
    EXPECT_TRUE(control->set_property("FilterType", "21"));
    EXPECT_TRUE(control->set_property("FileName", file.c_str()));
    if (ask_first) {
      ts::ComPtr<ILWContextMenu> menu;
      EXPECT_EQ(control->control()->QueryInterface(ILWContextMenu::iid, reinterpret_cast<void**>(&menu)), S_OK);
      LWMenu items;
      EXPECT_EQ(menu->QueryContextMenu(&items, 0, 100, 200, 0), S_OK);
      LWCommandInfo toggle;
      toggle.command = 0;  // the first command: Overwrite Without Asking
      EXPECT_EQ(menu->InvokeCommand(&toggle), S_OK);
    }
    return control;
  }
  eqRegion* place(CLWItem* control) {
    sheet_testing::add_equation(*doc, 0, "(DEFINE x (MATRIX 2 2 1 2 3 4))");
    return sheet_testing::add_component(*doc, framework, 40, "_", "x", control, 140, component_flags::NO_OUTPUTS);
  }

  fileio_test::TempFolder dir;
};

TEST_F(FileWriteWorksheet, WritesItsInput) {
  CLWItem* control = writer(dir.file("out.csv"), false);
  ASSERT_NE(control, nullptr);
  eqRegion* comp = place(control);
  doc->Recalculate();
  EXPECT_EQ(sheet_testing::error_text(comp), "");
  EXPECT_NE(dir.read("out.csv"), "");
}

TEST_F(FileWriteWorksheet, AnExistingFileNoOneCanBeAskedAboutIsKeptAndNamedAtTheComponent) {
  dir.write("out.csv", "kept\n");
  CLWItem* control = writer(dir.file("out.csv"), true);
  ASSERT_NE(control, nullptr);
  eqRegion* comp = place(control);
  doc->Recalculate();
  const std::string error = sheet_testing::error_text(comp);
  EXPECT_NE(error.find("out.csv"), std::string::npos) << error;
  EXPECT_NE(error.find("Overwrite Without Asking"), std::string::npos) << error;
  EXPECT_EQ(dir.read("out.csv"), "kept\n");

  // A new file needs no question.
  std::filesystem::remove(dir.file("out.csv"));
  comp->Update();
  doc->Recalculate();
  EXPECT_EQ(sheet_testing::error_text(comp), "");
  EXPECT_NE(dir.read("out.csv"), "kept\n");
  EXPECT_NE(dir.read("out.csv"), "");
}

}  // namespace
