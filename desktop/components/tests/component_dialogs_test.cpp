// The component dialogs over the registered test control: the insertion list finishes with its
// ProgID; the property sheet shows the control's page and applies edits.
#include "desktop/component_dialogs.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "desktop/test_app.h"
#include "platform/class_table.h"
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
  EXPECT_EQ(dialog.model().prog_id(), PROGID_TestScaleControl);
}

TEST(ComponentPropertiesDialog, EditsReachTheControlOnApply) {
  desk::test_app();
  void* made = nullptr;
  ASSERT_EQ(ts::create_object(PROGID_TestScaleControl, IUnknown::iid, &made), S_OK);
  ts::ComPtr<IUnknown> control;
  control.Attach(static_cast<IUnknown*>(made));
  desk::ComponentPropertiesDialog dialog({control});
  ASSERT_TRUE(dialog.ok());
  auto* gain = dialog.findChild<QLineEdit*>("Gain");
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(gain->text(), "2");
  gain->selectAll();
  QTest::keyClicks(gain, "6.5");
  ASSERT_TRUE(dialog.apply());
  void* found = nullptr;
  ASSERT_EQ(control->QueryInterface(ILWProperties::iid, &found), S_OK);
  auto* props = static_cast<ILWProperties*>(found);
  std::string value;
  props->GetProperty("Gain", &value);
  props->Release();
  EXPECT_EQ(value, "6.5");
}

}  // namespace
