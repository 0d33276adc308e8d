// The scripted component's windows over their models: the object wizard records its pages, the
// export wizard keeps the password page open while the passwords differ, and the editor's
// JavaScript words colour a script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "desktop/script_component_dialogs.h"
#include "script_wizard_sheets.h"
#include "desktop/test_app.h"
#include "sheetcore/site_services.h"
#include "testsupport/scoped_home.h"
#include "tsscript/script_dialogs.h"
#include "tsscript/script_ids.h"
#include "tsscript/script_wizard_model.h"
#include "tsscript/script_worksheet.h"

namespace {

TEST(ScriptWizardSheetView, PagesWriteTheModelAndTheFileChoiceNeedsAPath) {
  desk::test_app();
  ts::testing::ScopedHome empty;
  tsscript::ScriptWizardModel model;
  desk::ScriptWizardSheet sheet(model);
  sheet.restart();
  sheet.findChild<QRadioButton*>("File")->setChecked(true);
  EXPECT_FALSE(sheet.currentPage()->isComplete());
  EXPECT_FALSE(sheet.validateCurrentPage());
  sheet.findChild<QLineEdit*>("Path")->setText("/data/chart.dat");
  EXPECT_TRUE(sheet.currentPage()->isComplete());
  sheet.next();
  ASSERT_EQ(sheet.currentId(), 1);
  EXPECT_EQ(sheet.findChild<QListWidget*>("Engines")->count(), 1);
  sheet.next();
  ASSERT_EQ(sheet.currentId(), 2);
  sheet.findChild<QSpinBox*>("Inputs")->setValue(3);
  sheet.findChild<QSpinBox*>("Outputs")->setValue(2);
  sheet.findChild<QLineEdit*>("Name")->setText("Calc");
  EXPECT_TRUE(sheet.validateCurrentPage());
  tsscript::ScriptWizardResult r;
  std::string why;
  ASSERT_TRUE(model.finish(r, why));
  EXPECT_EQ(r.inputs, 3);
  EXPECT_EQ(r.outputs, 2);
  EXPECT_EQ(r.buddy_name, "/data/chart.dat");
  EXPECT_EQ(r.engine, tsscript::CLSID_JScript);
  EXPECT_NE(r.script.find("CalcEvent_Exec"), std::string::npos);
}

TEST(ExportWizardSheetView, ANameFillsThePathAndDifferentPasswordsKeepThePageOpen) {
  desk::test_app();
  tsscript::ExportWizardModel model;
  desk::ExportWizardSheet sheet(model);
  std::vector<QString> warnings;
  sheet.warn = [&](const QString& t) { warnings.push_back(t); };
  sheet.restart();
  EXPECT_FALSE(sheet.currentPage()->isComplete());
  sheet.findChild<QLineEdit*>("Name")->setText("Doubler");
  Q_EMIT sheet.findChild<QLineEdit*>("Name")->editingFinished();
  EXPECT_TRUE(sheet.findChild<QLineEdit*>("Path")->text().endsWith("/Doubler.tsm")) << sheet.findChild<QLineEdit*>("Path")->text().toStdString();
  EXPECT_TRUE(sheet.currentPage()->isComplete());
  sheet.next();
  ASSERT_EQ(sheet.currentId(), 1);
  sheet.findChild<QLineEdit*>("Password")->setText("one");
  sheet.findChild<QLineEdit*>("Confirmation")->setText("two");
  EXPECT_FALSE(sheet.validateCurrentPage());
  ASSERT_EQ(warnings.size(), 1u);
  sheet.findChild<QLineEdit*>("Confirmation")->setText("one");
  EXPECT_TRUE(sheet.validateCurrentPage());
  EXPECT_EQ(model.password, "one");
  EXPECT_EQ(model.name, "Doubler");
}

TEST(ScriptComponentDialogs, InstallingFillsEveryDialogAndTheEditorKnowsJavaScript) {
  desk::test_app();
  SiteServices site;
  desk::install_script_component_dialogs(site);
  ts::ComPtr<IUnknown> offered;
  ASSERT_EQ(site.query(tsscript::ScriptDialogs::iid, reinterpret_cast<void**>(&offered)), S_OK);
  const tsscript::ScriptDialogs d = tsscript::script_dialogs(offered.Get());
  EXPECT_TRUE(d.edit_script && d.export_component && d.wizard && d.check_password);
  // The worksheet side comes with them.
  EXPECT_EQ(site.query(tsscript::WorksheetObjectSource::iid, reinterpret_cast<void**>(&offered)), S_OK);
  desk::ScriptSyntax syntax;
  syntax.apply(desk::javascript_key_chars());
  const std::string text = "var x = Math.PI; // note\nif (x) return \"s\";";
  const desk::ScriptScan scan = syntax.scan(text, 0, text.size());
  std::vector<std::pair<std::string, desk::ScriptTokenKind>> tokens;
  for (const auto& t : scan.tokens) tokens.emplace_back(text.substr(t.start, t.length), t.kind);
  const auto has = [&](const std::string& word, desk::ScriptTokenKind kind) {
    return std::find(tokens.begin(), tokens.end(), std::make_pair(word, kind)) != tokens.end();
  };
  EXPECT_TRUE(has("var", desk::ScriptTokenKind::Keyword));
  EXPECT_TRUE(has("Math", desk::ScriptTokenKind::Keyword));
  EXPECT_TRUE(has("PI", desk::ScriptTokenKind::Constant));
  EXPECT_TRUE(has("// note", desk::ScriptTokenKind::Comment));
  EXPECT_TRUE(has("\"s\"", desk::ScriptTokenKind::String));
  EXPECT_TRUE(scan.fixes.empty());
}

// The wizards the program offers come from their module, loaded by the first of them: each shows
// its pages over the model it is given (cancelled here as soon as it shows).
TEST(ScriptComponentDialogs, TheOfferedWizardsShowTheirPagesFromTheirModule) {
  desk::test_app();
  ts::testing::ScopedHome empty;
  SiteServices site;
  desk::install_script_component_dialogs(site);
  ts::ComPtr<IUnknown> offered;
  ASSERT_EQ(site.query(tsscript::ScriptDialogs::iid, reinterpret_cast<void**>(&offered)), S_OK);
  const tsscript::ScriptDialogs d = tsscript::script_dialogs(offered.Get());
  // The field the wizard that shows has, read as it shows, and the wizard cancelled.
  const auto shown_field = [](const char* field, const std::function<bool()>& show) {
    bool found = false;
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      found = box != nullptr && box->findChild<QWidget*>(field) != nullptr;
      if (auto* wizard = qobject_cast<QDialog*>(box)) wizard->reject();
    });
    EXPECT_FALSE(show()) << "cancelled, the wizard answered that it finished";
    return found;
  };
  tsscript::ScriptWizardModel object;
  EXPECT_TRUE(shown_field("Engines", [&] { return d.wizard(object); }));
  tsscript::ExportWizardModel exported;
  EXPECT_TRUE(shown_field("Confirmation", [&] { return d.export_component(exported); }));
}

}  // namespace
