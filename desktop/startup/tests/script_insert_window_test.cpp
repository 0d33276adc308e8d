// The scripted component from the program window: Insert > Component offers "Scriptable Object"
// through its wizard, whose pages choose the engine, the ports and the scripting object's name;
// Finish inserts the component with those ports and a first script for that name.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QWizard>

#include "desktop/component_dialogs.h"
#include "desktop/insert_component_chooser.h"
#include "desktop/program_window_fixture.h"
#include "lwfc/control_interfaces.h"
#include "sheetmath/component_item.h"

namespace {

// Insert > Component.
constexpr int kInsertScriptComponent = 15075;

class ScriptInsertWindow : public desk::testing::ProgramWindowFixture {};

TEST_F(ScriptInsertWindow, InsertComponentRunsTheWizardAndItsPagesSetUpTheComponent) {
  const int before = regions();
  bool offered = false, shown = false;
  QStringList engines;
  ASSERT_TRUE(run_with_dialogs(kInsertScriptComponent, [&](QWidget* modal) {
    if (auto* chooser = qobject_cast<desk::InsertComponentDialog*>(modal)) {
      offered = desk::testing::choose_wizard_component(*chooser, QStringLiteral("Scriptable Object"));
      return;
    }
    auto* wizard = qobject_cast<QWizard*>(modal);
    if (wizard == nullptr || wizard->findChild<QListWidget*>("Classes") == nullptr) {
      if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
      return;
    }
    shown = true;
    // The buddy: an existing file rather than a class of the list.
    wizard->findChild<QRadioButton*>("File")->setChecked(true);
    EXPECT_FALSE(wizard->button(QWizard::NextButton)->isEnabled()) << "Next without a path";
    wizard->findChild<QLineEdit*>("Path")->setText(QStringLiteral("/nonexistent/buddy.dat"));
    ASSERT_TRUE(wizard->button(QWizard::NextButton)->isEnabled());
    wizard->next();
    auto* engine_list = wizard->findChild<QListWidget*>("Engines");
    for (int i = 0; i < engine_list->count(); ++i) engines << engine_list->item(i)->text();
    engine_list->setCurrentRow(0);
    wizard->next();
    wizard->findChild<QSpinBox*>("Inputs")->setValue(2);
    wizard->findChild<QSpinBox*>("Outputs")->setValue(3);
    wizard->findChild<QLineEdit*>("Name")->setText(QStringLiteral("Adder"));
    wizard->button(QWizard::FinishButton)->click();
  }));
  ASSERT_TRUE(offered) << "Insert > Component does not offer the scripted component";
  ASSERT_TRUE(shown) << "its wizard did not show";
  EXPECT_EQ(engines, QStringList{QStringLiteral("JScript")});
  ASSERT_EQ(regions(), before + 1);
  CLWItem* script = first_component();
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->class_name(), "Loomwork.TSScript.OCX");
  EXPECT_EQ(script->inputs(), 2);
  EXPECT_EQ(script->outputs(), 3);
}

}  // namespace
