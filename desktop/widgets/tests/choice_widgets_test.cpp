// Choices in check boxes and button groups: a mixed value shows as the partial state and reads
// back as the caller's mixed value; a group checks the button of an id, or none, and enables
// its buttons together.
#include "desktop/choice_widgets.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

#include "widget_test_app.h"

namespace {

TEST(CheckValue, ValuesRoundTripThroughTheBoxWithTheCallersMixedValue) {
  desk::testing::widget_test_app();
  QCheckBox box;
  box.setTristate(true);
  for (const int mixed : {2, -1}) {
    for (const int value : {0, 1, mixed}) {
      box.setCheckState(desk::check_state_of(value, mixed));
      EXPECT_EQ(desk::check_value_of(&box, mixed), value) << "mixed " << mixed;
    }
  }
  EXPECT_EQ(desk::check_state_of(2, -1), Qt::Checked);
  EXPECT_EQ(desk::check_state_of(-1, 2), Qt::Checked);
}

TEST(CheckGroupButton, ChecksTheButtonOfTheIdOrNone) {
  desk::testing::widget_test_app();
  QWidget owner;
  QButtonGroup group(&owner);
  QRadioButton* radios[3];
  for (int i = 0; i < 3; ++i) {
    radios[i] = new QRadioButton(&owner);
    group.addButton(radios[i], i);
  }
  desk::check_group_button(&group, 2);
  EXPECT_EQ(group.checkedId(), 2);
  desk::check_group_button(&group, 7);
  EXPECT_EQ(group.checkedButton(), nullptr);
  EXPECT_TRUE(group.exclusive());
  desk::check_group_button(&group, 0);
  radios[1]->setChecked(true);
  EXPECT_FALSE(radios[0]->isChecked());
}

TEST(SetGroupEnabled, ReachesEveryButtonOfTheGroupOnly) {
  desk::testing::widget_test_app();
  QWidget owner;
  QButtonGroup group(&owner);
  QRadioButton inside(&owner);
  QRadioButton other(&owner);
  group.addButton(&inside);
  group.addButton(new QRadioButton(&owner));
  desk::set_group_enabled(&group, false);
  for (QAbstractButton* b : group.buttons()) EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(other.isEnabled());
  desk::set_group_enabled(&group, true);
  for (QAbstractButton* b : group.buttons()) EXPECT_TRUE(b->isEnabled());
}

}  // namespace
