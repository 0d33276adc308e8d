// The ODBC read component's pages and wizard over the test data sources: connecting, tables and
// columns listed by type, the chosen columns applied, the query order reconciled and moved, and
// the wizard's two pages ending in a component's settings.
#include "odbcio/odbc_pages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "odbc_fixture.h"
#include "odbc_io_ctrl.h"
#include "platform/class_table.h"
#include "testsupport/window_services.h"

namespace {

using odbcio::CLWOdbcIOCtrl;
using Names = std::vector<std::string>;

class OdbcPages : public odbctest::OdbcFixture {
 protected:
  void SetUp() override {
    OdbcFixture::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(CoCreateInstance(odbcio::kLWOdbcIOClass.clsid, nullptr, CLSCTX_INPROC_SERVER, ILWObjectExec::iid,
                               reinterpret_cast<void**>(&exec)),
              S_OK);
    ctrl = static_cast<CLWOdbcIOCtrl*>(exec.Get());
  }
  odbcio::OdbcMessageFn box() {
    return [this](const std::string& text) { shown.push_back(text); };
  }
  ts::ComPtr<ILWObjectExec> exec;
  CLWOdbcIOCtrl* ctrl = nullptr;
  Names shown;
};

TEST_F(OdbcPages, SourcePageListsTablesAndColumnsOfTheControlsSource) {
  ctrl->dsn = "tsdata";
  ctrl->table = "measures";
  ctrl->SetFields({"weight", "id"});
  odbcio::OdbcSourcePage page;
  ASSERT_TRUE(page.OnPropInit(ctrl));
  page.InitDialog();
  EXPECT_EQ(page.sources.text(), "tsdata");
  EXPECT_TRUE(page.tables.enabled);
  EXPECT_FALSE(page.connect_enabled);
  Names tables = page.tables.items;
  std::sort(tables.begin(), tables.end());
  EXPECT_EQ(tables, (Names{"a_b", "axb", "empty", "long_text", "measures", "odd \"name\""}));
  EXPECT_EQ(page.tables.text(), "measures");
  EXPECT_EQ(page.columns.items, (Names{"id", "weight", "label", "price", "taken", "day", "big"}));
  EXPECT_EQ(page.columns.selection(), (Names{"id", "weight"}));  // the stored fields, in list order
  EXPECT_TRUE(page.ok_enabled);
  // Connecting again lists the same table's columns with the choice kept.
  page.PressConnect(box());
  EXPECT_EQ(page.columns.selection(), (Names{"id", "weight"}));
  page.SetIncludeDates(false, box());
  EXPECT_EQ(page.columns.items, (Names{"id", "weight", "label", "price", "big"}));
  // Another table empties the choice.
  page.tables.select_text("empty");
  page.SelectTable(page.tables.selected, box());
  EXPECT_EQ(page.columns.items, (Names{"a", "b"}));
  EXPECT_FALSE(page.ok_enabled);
  EXPECT_FALSE(page.OK(box()));
  EXPECT_EQ(shown, Names{odbcio::TEXT_NO_COLUMN_CHOSEN});
  page.SelectColumns({"b"});
  ASSERT_TRUE(page.OK(box()));
  EXPECT_FALSE(ctrl->session().connected());  // OK closes the session
  page.OnPropApply(ctrl);
  EXPECT_EQ(ctrl->table, "empty");
  Names fields;
  ctrl->CopyFields(fields);
  EXPECT_EQ(fields, Names{"b"});
}

TEST_F(OdbcPages, AnotherSourceNeedsConnectAndASourceThatCannotOpenSaysSo) {
  ctrl->dsn = "tsdata";
  odbcio::OdbcSourcePage page;
  ASSERT_TRUE(page.OnPropInit(ctrl));
  page.InitDialog();
  const int same = page.sources.selected;
  page.SelectSource(same);  // the same source: nothing changes
  EXPECT_TRUE(page.tables.enabled);
  page.sources.items.push_back("nosuch");
  page.SelectSource(static_cast<int>(page.sources.items.size()) - 1);
  EXPECT_FALSE(page.tables.enabled);
  EXPECT_TRUE(page.connect_enabled);
  EXPECT_TRUE(page.tables.items.empty());
  page.PressConnect(box());
  EXPECT_EQ(shown, Names{odbcio::TEXT_SOURCE_NOT_OPENED});
  EXPECT_FALSE(page.columns.enabled);
}

TEST_F(OdbcPages, AdvancedPageReconcilesAndMovesTheOrder) {
  ctrl->table = "measures";
  ctrl->SetFields({"b", "a", "c"});
  ctrl->SetChosen({"a", "d", "b"});
  odbcio::OdbcAdvancedPage page;
  ASSERT_TRUE(page.OnPropInit(ctrl));
  EXPECT_EQ(page.order, (Names{"b", "a", "d"}));
  page.MoveUp(0);  // the first cannot go up
  page.MoveDown(2);  // nor the last down
  EXPECT_FALSE(page.reordered());
  page.MoveDown(0);
  EXPECT_EQ(page.order, (Names{"a", "b", "d"}));
  page.use_condition = true;
  page.condition = "a > 1";
  page.OnPropApply(ctrl);
  Names fields;
  ctrl->CopyFields(fields);
  EXPECT_EQ(fields, (Names{"a", "b", "d"}));
  EXPECT_TRUE(ctrl->use_condition);
  // A table listed since clears the condition.
  ASSERT_TRUE(ctrl->session().ConnectSession("tsdata", "", ""));
  ctrl->session().ListColumns("empty", true);
  page.Activate();
  EXPECT_FALSE(page.use_condition);
  EXPECT_EQ(page.condition, "");
}

TEST_F(OdbcPages, WizardSheetToComponentSettings) {
  odbcio::OdbcWizardDialogs dialogs;
  dialogs.sheet = [this](odbcio::OdbcWizardSheet& sheet) {
    sheet.ActivateSourcePage();
    sheet.sources.items.push_back("nosuch");
    sheet.SelectSource(static_cast<int>(sheet.sources.items.size()) - 1);
    EXPECT_FALSE(sheet.Next(box()));
    sheet.sources.select_text("tsdata");
    sheet.SelectSource(sheet.sources.selected);
    if (!sheet.Next(box())) return false;
    sheet.tables.select_text("measures");
    sheet.SelectTable(sheet.tables.selected, box());
    EXPECT_FALSE(sheet.finish_enabled);  // no column chosen yet
    EXPECT_EQ(sheet.columns.items, (Names{"id", "weight", "label", "price", "big"}));
    sheet.SelectColumns({"weight", "id"});
    return sheet.Finish();
  };
  void* made = nullptr;
  ASSERT_EQ(odbcio::create_odbc_wizard(nullptr, ILWWizard::iid, &made), S_OK);
  ts::ComPtr<ILWWizard> wizard;
  wizard.Attach(static_cast<ILWWizard*>(made));
  CLSID clsid{};
  // Lent nothing, the wizard is cancelled.
  EXPECT_EQ(wizard->InvokeWizard(0, &clsid), S_FALSE);
  ts::testing::lend_to_wizard(wizard.Get(), dialogs);
  ASSERT_EQ(wizard->InvokeWizard(0, &clsid), S_OK);
  EXPECT_EQ(shown, Names{odbcio::TEXT_WIZARD_NO_SOURCE});
  EXPECT_EQ(clsid, odbcio::kLWOdbcIOClass.clsid);
  ASSERT_EQ(wizard->PreInitObject(reinterpret_cast<ILWObject*>(static_cast<IUnknown*>(exec.Get()))), S_OK);
  EXPECT_EQ(ctrl->dsn, "tsdata");
  EXPECT_EQ(ctrl->table, "measures");
  Names fields;
  ctrl->CopyFields(fields);
  EXPECT_EQ(fields, (Names{"id", "weight"}));
  // Lent a table without the sheet, the wizard makes nothing.
  ts::testing::lend_to_wizard(wizard.Get(), odbcio::OdbcWizardDialogs{});
  EXPECT_EQ(wizard->InvokeWizard(0, &clsid), S_FALSE);
}

// The component's own sheet: opened on the control it connects to its source; the advanced
// page shown after the source page orders what was chosen there; OK applies both pages, while
// Cancel and a refused OK leave the control as it was.
TEST_F(OdbcPages, ThePropertySheetAppliesBothPagesOnOK) {
  ctrl->dsn = "tsdata";
  ctrl->table = "measures";
  ctrl->SetFields({"weight"});
  {
    odbcio::OdbcPropertySheet sheet;
    ASSERT_TRUE(sheet.Open(static_cast<IUnknown*>(exec.Get())));
    EXPECT_EQ(sheet.outputs(), 1);
    EXPECT_TRUE(ctrl->session().connected()) << "the sheet connects to the control's source";
    EXPECT_EQ(sheet.source.columns.selection(), Names{"weight"});
    sheet.source.SelectColumns({"id", "weight", "label"});
    sheet.Show(odbcio::OdbcPropertySheet::advanced_page);
    EXPECT_EQ(sheet.advanced.order, (Names{"weight", "id", "label"}));
    sheet.advanced.MoveUp(2);
    sheet.advanced.label_columns = true;
    sheet.Show(odbcio::OdbcPropertySheet::general_page);
    EXPECT_STREQ(sheet.HelpTopic(odbcio::OdbcPropertySheet::advanced_page), "ODBC_Component_Properties.html#advanced");
    ASSERT_TRUE(sheet.OK(box()));
    EXPECT_FALSE(ctrl->session().connected());
  }
  Names fields;
  ctrl->CopyFields(fields);
  EXPECT_EQ(fields, (Names{"weight", "label", "id"}));
  EXPECT_TRUE(ctrl->label_columns);

  // No column chosen: OK says so and changes nothing; Cancel changes nothing either, even the
  // order that leaving the advanced page handed to the control.
  for (const bool cancel : {false, true}) {
    odbcio::OdbcPropertySheet sheet;
    ASSERT_TRUE(sheet.Open(static_cast<IUnknown*>(exec.Get())));
    sheet.advanced.label_columns = false;
    if (cancel) {
      sheet.Show(odbcio::OdbcPropertySheet::advanced_page);
      sheet.advanced.MoveDown(0);
      sheet.Show(odbcio::OdbcPropertySheet::source_page);
      sheet.Cancel();
    } else {
      sheet.source.SelectAll(false);
      EXPECT_FALSE(sheet.OK(box()));
    }
    ctrl->CopyFields(fields);
    EXPECT_EQ(fields, (Names{"weight", "label", "id"})) << cancel;
    EXPECT_TRUE(ctrl->label_columns) << cancel;
  }
  EXPECT_EQ(shown, Names{odbcio::TEXT_NO_COLUMN_CHOSEN});
  // Another control is not this sheet's.
  odbcio::OdbcPropertySheet other;
  ts::ComPtr<IUnknown> wizard;
  ASSERT_EQ(odbcio::create_odbc_wizard(nullptr, IUnknown::iid, reinterpret_cast<void**>(&wizard)), S_OK);
  EXPECT_FALSE(other.Open(wizard.Get()));
  EXPECT_FALSE(other.Open(nullptr));
}

}  // namespace
