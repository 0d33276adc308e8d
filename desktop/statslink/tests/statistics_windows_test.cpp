// The statistics components' windows over their models: the wizard's page writes the script
// and the counts at Finish and keeps the counts in their range; the error page edits nothing;
// installing the windows lends the components all three dialogs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "desktop/statistics_windows.h"
#include "desktop/test_app.h"
#include "sheetcore/site_services.h"

namespace {

TEST(StatisticsWizardSheetView, FinishWritesThePageIntoTheModel) {
  desk::test_app();
  statslink::ScriptWizardPageModel model;
  desk::StatisticsWizardSheet sheet(model);
  sheet.restart();
  ASSERT_NE(sheet.findChild<QPlainTextEdit*>("Script"), nullptr);
  EXPECT_EQ(sheet.findChild<QSpinBox*>("Inputs")->value(), 1);
  EXPECT_EQ(sheet.findChild<QSpinBox*>("Outputs")->value(), 1);
  sheet.findChild<QPlainTextEdit*>("Script")->setPlainText("y <- mean(x)");
  sheet.findChild<QSpinBox*>("Inputs")->setValue(11);  // the spin stops at 8
  sheet.findChild<QSpinBox*>("Outputs")->setValue(0);
  EXPECT_EQ(model.inputs, 1);  // nothing written before Finish
  sheet.accept();
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(model.script, "y <- mean(x)");
  EXPECT_EQ(model.inputs, 8);
  EXPECT_EQ(model.outputs, 0);
}

TEST(StatisticsWizardSheetView, CancelEndsTheSheetWritingNothing) {
  desk::test_app();
  statslink::ScriptWizardPageModel model;
  desk::StatisticsWizardSheet sheet(model);
  sheet.restart();
  QAbstractButton* cancel = sheet.button(QWizard::CancelButton);
  ASSERT_NE(cancel, nullptr);
  sheet.show();
  EXPECT_TRUE(cancel->isVisible());
  sheet.findChild<QSpinBox*>("Inputs")->setValue(3);
  cancel->click();
  EXPECT_EQ(sheet.result(), QDialog::Rejected);
  EXPECT_EQ(model.inputs, 1);
}

TEST(StatisticsWizardSheetView, TheErrorPageEditsNothing) {
  desk::test_app();
  statslink::ScriptWizardPageModel model;
  model.error_page = true;
  desk::StatisticsWizardSheet sheet(model);
  EXPECT_EQ(sheet.findChild<QPlainTextEdit*>("Script"), nullptr);
  ASSERT_NE(sheet.findChild<QLabel*>("Error"), nullptr);
  EXPECT_TRUE(sheet.findChild<QLabel*>("Error")->text().contains("Rscript"));
  sheet.accept();
  EXPECT_EQ(model.inputs, 1);
  EXPECT_EQ(model.script, "");
}

TEST(StatisticsWindows, InstallLendsEveryDialog) {
  desk::test_app();
  SiteServices site;
  desk::install_statistics_windows(site, nullptr);
  ts::ComPtr<IUnknown> offered;
  ASSERT_EQ(site.query(statslink::StatisticsDialogs::iid, reinterpret_cast<void**>(&offered)), S_OK);
  const statslink::StatisticsDialogs d = statslink::statistics_dialogs(offered.Get());
  EXPECT_TRUE(static_cast<bool>(d.wizard));
  EXPECT_TRUE(static_cast<bool>(d.ask));
  EXPECT_TRUE(static_cast<bool>(d.edit_script));
}

}  // namespace
