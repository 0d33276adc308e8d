// Return below an equation puts the crosshair in free space below all the equation shows, its
// error callout included, so that the keys typed next start a new equation.
#include <gtest/gtest.h>

#include <QTest>

#include "desktop/main_frame.h"
#include "desktop/qt_application_host.h"
#include "desktop/tessary_view.h"
#include "e2e_support.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"

namespace e2e {
namespace {

using EnterBelow = ProgramTest;

int equations(docDocument& doc) {
  int n = 0;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    if (r->castToEq() != nullptr) ++n;
  return n;
}

TEST_F(EnterBelow, KeysAfterReturnBelowAnEquationInErrorStartTheNextEquation) {
  start();
  CTessaryDoc* doc = frame().active_document();
  ASSERT_NE(doc, nullptr);
  CTessaryView* view = view_of(doc);
  docDocument& core = *doc->core();
  const struct {
    const char* keys;
  } cases[] = {{"y="}, {"1/0="}, {"q:"}};
  int y = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    host().clear_messages();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(120, y));
    QTest::keyClicks(view, QString::fromLatin1(c.keys));
    docRegion* first = core.current_region();
    ASSERT_NE(first, nullptr);
    QTest::keyClick(view, Qt::Key_Return);
    // The answers and errors arrive through the view's notices as the user goes on typing.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return (first->calc_status() & (docRegion::PENDING | docRegion::ANSWER_DUE)) == 0;
    })) << "no answer came";
    const int before = equations(core);
    QTest::keyClicks(view, QStringLiteral("b:1"));
    EXPECT_TRUE(box_texts().empty()) << box_texts().front();
    EXPECT_EQ(equations(core), before + 1);
    docRegion* next = core.current_region();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_GT(next->getBox().top(), first->getBox().bottom()) << "below all the first one shows";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(400, y));
    y += 150;
  }
}

}  // namespace
}  // namespace e2e
