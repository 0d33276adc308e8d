// Fields with their labels: the label's mnemonic focuses the field, above it in a box layout,
// beside it in a grid row, and over each list of a pair.
#include "desktop/labelled_field.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "widget_test_app.h"

namespace {

TEST(LabelledField, LabelStandsAboveItsFieldInABoxLayout) {
  desk::testing::widget_test_app();
  QWidget owner;
  auto* layout = new QVBoxLayout(&owner);
  auto* field = new QLineEdit(&owner);
  QLabel* label = desk::add_labelled_field(layout, QStringLiteral("&Name:"), field);
  EXPECT_EQ(label->buddy(), field);
  EXPECT_EQ(label->text(), "&Name:");
  ASSERT_EQ(layout->count(), 2);
  EXPECT_EQ(layout->itemAt(0)->widget(), label);
  EXPECT_EQ(layout->itemAt(1)->widget(), field);
}

TEST(LabelledField, LabelStandsBesideItsFieldInAGridRow) {
  desk::testing::widget_test_app();
  QWidget owner;
  auto* grid = new QGridLayout(&owner);
  auto* field = new QLineEdit(&owner);
  QLabel* label = desk::add_labelled_field(grid, 1, QStringLiteral("Re&place with:"), field);
  EXPECT_EQ(label->buddy(), field);
  EXPECT_EQ(grid->itemAtPosition(1, 0)->widget(), label);
  EXPECT_EQ(grid->itemAtPosition(1, 1)->widget(), field);
}

TEST(LabelledField, EachListOfAPairStandsUnderItsLabel) {
  desk::testing::widget_test_app();
  QWidget owner;
  auto* left = new QListWidget(&owner);
  auto* right = new QListWidget(&owner);
  QHBoxLayout* lists = desk::labelled_list_pair(QStringLiteral("&Left"), left, QStringLiteral("&Right"), right);
  owner.setLayout(lists);
  ASSERT_EQ(lists->count(), 2);
  for (int i = 0; i < 2; ++i) {
    auto* column = qobject_cast<QVBoxLayout*>(lists->itemAt(i)->layout());
    ASSERT_NE(column, nullptr);
    auto* label = qobject_cast<QLabel*>(column->itemAt(0)->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->buddy(), i == 0 ? left : right);
    EXPECT_EQ(label->text(), i == 0 ? "&Left" : "&Right");
  }
}

}  // namespace
