// A gated page: the wizard's Next follows the page's test, and a refused leave keeps it shown.
#include "desktop/gated_wizard_page.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWizard>

#include "widget_test_app.h"

namespace {

TEST(GatedWizardPage, NextWaitsOnTheTestAndARefusedLeaveKeepsThePage) {
  desk::testing::widget_test_app();
  bool ready = false, leave = false;
  int leaves = 0;
  QWizard wizard;
  auto* first = new desk::GatedWizardPage([&] { return ready; }, [&] { return ++leaves, leave; });
  wizard.addPage(first);
  wizard.addPage(new desk::GatedWizardPage);
  wizard.restart();
  EXPECT_FALSE(first->isComplete());
  QSignalSpy told(first, &QWizardPage::completeChanged);
  ready = true;
  first->changed();
  EXPECT_EQ(told.count(), 1);
  EXPECT_TRUE(first->isComplete());
  wizard.next();
  EXPECT_EQ(wizard.currentId(), 0) << "the leave was refused";
  EXPECT_EQ(leaves, 1);
  leave = true;
  wizard.next();
  EXPECT_EQ(wizard.currentId(), 1);
  EXPECT_EQ(leaves, 2);
  EXPECT_TRUE(wizard.currentPage()->isComplete() && wizard.currentPage()->validatePage()) << "no tests: always";
}

}  // namespace
