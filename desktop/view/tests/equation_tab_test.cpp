// Tab and Shift+Tab typed into an equation in the window: between its placeholders, and out of
// the equation when no other placeholder is left to go to.
#include <QTest>

#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "view_fixture.h"

namespace {

using desk::testing::ViewFixture;

TEST_F(ViewFixture, TabLeavesAnEquationWithNoOtherPlaceholderAndOtherwiseGoesToTheNext) {
  auto doc = std::make_unique<CTessaryDoc>(true, false);
  ASSERT_TRUE(doc->OnNewDocument());
  auto view = shown_view(doc.get(), 600, 400);
  docDocument* core = doc->core();

  // Two placeholders: Tab goes from one to the other and back, the equation stays current.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
  QTest::keyClicks(view.get(), QStringLiteral("+"));
  auto* eq = core->current_region() != nullptr ? core->current_region()->castToEq() : nullptr;
  ASSERT_NE(eq, nullptr);
  tree* first = eq->getCurrentNode();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->kind(), nk::NULLO);
  QTest::keyClick(view.get(), Qt::Key_Tab);
  ASSERT_EQ(core->current_region(), eq);
  tree* second = eq->getCurrentNode();
  ASSERT_NE(second, first);
  EXPECT_EQ(second->kind(), nk::NULLO);
  QTest::keyClick(view.get(), Qt::Key_Tab);
  EXPECT_EQ(eq->getCurrentNode(), first) << "past the end it wraps round";
  QTest::keyClick(view.get(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(eq->getCurrentNode(), second);

  // No placeholder left: Tab leaves the equation to the right, Shift+Tab to the left.
  QTest::keyClicks(view.get(), QStringLiteral("1"));
  QTest::keyClick(view.get(), Qt::Key_Tab);
  ASSERT_EQ(core->current_region(), eq) << "one placeholder left, not the current one";
  QTest::keyClicks(view.get(), QStringLiteral("2"));
  const shpBox box = eq->getBox();
  QTest::keyClick(view.get(), Qt::Key_Tab);
  EXPECT_EQ(core->current_region(), nullptr) << "the cursor stayed in the equation";
  EXPECT_GT(core->cursor_delta().x, box.right());

  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 200));
  QTest::keyClicks(view.get(), QStringLiteral("y:3"));
  docRegion* other = core->current_region();
  ASSERT_NE(other, nullptr);
  const shpBox left_of = other->getBox();
  QTest::keyClick(view.get(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(core->current_region(), nullptr);
  EXPECT_LE(core->cursor_delta().x, left_of.left()) << "as Left leaves it";
  view.reset();
}

}  // namespace
