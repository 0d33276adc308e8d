// The graph wizard's window over its model: the count fields follow the chosen plot, the chosen
// plot type and counts reach the model, and a count out of range keeps page 2 open.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "desktop/graph_wizard_sheet.h"
#include "desktop/test_app.h"
#include "graphlink/graph_wizard_model.h"

namespace {

TEST(GraphWizardSheetView, PagesWriteTheModel) {
  desk::test_app();
  graphlink::GraphWizardModel model;
  desk::GraphWizardSheet sheet(model);
  std::vector<QString> warnings;
  sheet.warn = [&](const QString& t) { warnings.push_back(t); };
  sheet.restart();
  ASSERT_EQ(sheet.categories()->count(), 5);
  sheet.categories()->setCurrentRow(0);
  sheet.link()->setChecked(true);
  sheet.next();
  ASSERT_EQ(sheet.currentId(), 1);
  EXPECT_TRUE(model.link_flag);
  ASSERT_EQ(sheet.plots()->count(), 36);

  // The histogram: one count, fixed at 1; the others hidden.
  sheet.plots()->setCurrentRow(35);
  EXPECT_FALSE(sheet.count(0)->isEnabled());
  EXPECT_EQ(sheet.count(0)->text(), "1");
  EXPECT_TRUE(sheet.count(1)->isHidden());
  EXPECT_TRUE(sheet.count_label(2)->isHidden());

  // Grouped bars with error bars: counts B and C are the user's.
  sheet.plots()->setCurrentRow(11);
  EXPECT_FALSE(sheet.count(1)->isHidden());
  EXPECT_TRUE(sheet.count(1)->isEnabled());
  sheet.count(1)->setText("1001");
  EXPECT_FALSE(sheet.validateCurrentPage());
  ASSERT_EQ(warnings.size(), 1u);
  sheet.count(1)->setText("3");
  sheet.count(2)->setText("2");
  EXPECT_TRUE(sheet.validateCurrentPage());
  EXPECT_EQ(model.plot_type(), 11);
  EXPECT_EQ(model.count_value(graphlink::GraphWizardModel::B), 3);
  EXPECT_EQ(model.count_value(graphlink::GraphWizardModel::C), 2);
  EXPECT_TRUE(model.two_d());
}

}  // namespace
