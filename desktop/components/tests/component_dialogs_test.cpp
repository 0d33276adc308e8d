// The component dialogs over the registered test control: the insertion list finishes with its
// ProgID; the property sheet of a component equation shows the control's page and applies edits.
#include "desktop/component_dialogs.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "desktop/property_page_rules.h"
#include "desktop/test_app.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "test_control/scale_control.h"

namespace {

TEST(InsertComponentDialog, FinishesWithTheChosenComponent) {
  desk::test_app();
  desk::InsertComponentDialog dialog;
  const QList<QListWidgetItem*> found = dialog.list()->findItems(NAME_TestScaleControl, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  dialog.list()->setCurrentItem(found[0]);
  EXPECT_EQ(dialog.finish_button()->text(), "Finish");
  EXPECT_TRUE(dialog.finish_button()->isEnabled());
  dialog.finish_button()->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.prog_id(), PROGID_TestScaleControl);
}

TEST(ComponentPropertiesDialog, EditsReachTheControlOnApply) {
  desk::test_app();
  CTessaryDoc framework;
  docDocument doc(false, &framework);
  auto* eq = RegionObj<eqRegion>::create();
  doc.insert_region(eq, 1, false, false);
  ASSERT_TRUE(eq->make_component_from_expression(PROGID_TestScaleControl));
  desk::ComponentPropertiesDialog dialog(eq);
  ASSERT_TRUE(dialog.ok());
  auto* gain = dialog.findChild<QLineEdit*>("Gain");
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(gain->text(), "2");
  gain->selectAll();
  QTest::keyClicks(gain, "6.5");
  ASSERT_TRUE(dialog.apply());
  auto* item = dynamic_cast<CLWEqItem*>(eq->component_control_item());
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->component_item()->hosts_control());
  desk::ComponentPropertiesDialog again(eq);
  EXPECT_EQ(again.findChild<QLineEdit*>("Gain")->text(), "6.5");
}

TEST(ComponentPropertiesDialog, PageRulesApplyByNameToEverySheetOpenedAfter) {
  desk::test_app();
  desk::reset_property_page_rules();
  CTessaryDoc framework;
  docDocument doc(false, &framework);
  auto* eq = RegionObj<eqRegion>::create();
  doc.insert_region(eq, 1, false, false);
  ASSERT_TRUE(eq->make_component_from_expression(PROGID_TestScaleControl));
  int applied = 0;
  const auto disable_gain = [&applied](QWidget* sheet) {
    ++applied;
    if (auto* gain = sheet->findChild<QLineEdit*>("Gain")) gain->setEnabled(false);
  };
  desk::set_property_page_rule("scale", disable_gain);
  desk::set_property_page_rule("scale", disable_gain);  // replaces, not adds
  {
    desk::ComponentPropertiesDialog dialog(eq);
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("Gain")->isEnabled());
  }
  desk::set_property_page_rule("scale", nullptr);
  desk::ComponentPropertiesDialog dialog(eq);
  EXPECT_EQ(applied, 1);
  EXPECT_TRUE(dialog.findChild<QLineEdit*>("Gain")->isEnabled());
  desk::reset_property_page_rules();
}

}  // namespace
