// Keys typed where the worksheet cannot take them: the status line says why and no box takes
// the keyboard, so the keys typed next still reach the worksheet; a region whose error message
// grows under the crosshair moves the crosshair clear of it.
#include <gtest/gtest.h>

#include <QStatusBar>
#include <QTest>

#include "desktop/main_frame.h"
#include "desktop/qt_application_host.h"
#include "desktop/tessary_view.h"
#include "e2e_support.h"
#include "platform/message_texts.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"

namespace e2e {
namespace {

class KeysKept : public BlankSheetTest {
 protected:
  void click(shpPoint at) {
    const shpPoint p = view->core_view().doc_to_window(at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(p.x, p.y));
  }
  void type_line(const char* keys) {
    QTest::keyClicks(view, QString::fromLatin1(keys));
    QTest::keyClick(view, Qt::Key_Return);
  }
  int equations() {
    int n = 0;
    for (docRegion* r = doc->core()->first_region(); r != nullptr; r = docDocument::next_region(r))
      if (r->castToEq() != nullptr) ++n;
    return n;
  }
  static bool settled(docRegion* r) {
    return (r->calc_status() & (docRegion::PENDING | docRegion::ANSWER_DUE)) == 0;
  }
};

// A range at the left, then Given higher up in a second column: the range turns red with a long
// message that runs right, under the crosshair Return left below Given. The definition typed
// next is made below the message, and no box opens.
TEST_F(KeysKept, ADefinitionTypedAfterGivenIsMadeWhenTheRangesMessageGrowsUnderTheCrosshair) {
  click({100, 124});
  type_line("i:0;4");
  eqRegion* range = doc->core()->first_region()->castToEq();
  ASSERT_NE(range, nullptr);
  click({300, 100});
  type_line("Given");
  ASSERT_TRUE(QTest::qWaitFor([&] { return range->erron() && settled(range); }, 20000)) << "the range never turned red";
  ASSERT_TRUE(QTest::qWaitFor([&] { return range->getBox().right() > 300; })) << "its message is short: nothing to show";
  view->refresh();
  EXPECT_FALSE(doc->core()->locate(doc->core()->crosshair_box(), nullptr)) << "the crosshair is on the range's message";
  type_line("z:1");
  EXPECT_TRUE(box_texts().empty()) << box_texts().front();
  EXPECT_EQ(equations(), 3);
}

// A click just right of an equation's last glyph leaves the crosshair too close to it: a key
// typed there is refused on the status line, and Ctrl+Z and Ctrl+Y typed next undo and redo.
TEST_F(KeysKept, AKeyRefusedBesideAnEquationLeavesUndoAndRedoTheirKeys) {
  click({100, 100});
  type_line("a:1");
  type_line("b:2");
  ASSERT_EQ(equations(), 2);
  docRegion* b = doc->core()->last_region();
  ASSERT_TRUE(QTest::qWaitFor([&] { return settled(b); }, 20000));
  view->refresh();
  click({b->getBox().right() + 2, b->getBox().alignPtY()});
  ASSERT_EQ(doc->core()->current_region(), nullptr) << "the click entered the equation";
  host().clear_messages();
  QTest::keyClicks(view, QStringLiteral("3"));
  EXPECT_TRUE(box_texts().empty()) << box_texts().front();
  EXPECT_EQ(frame().statusBar()->currentMessage(), QString::fromUtf8(Msg("TooCloseToARegion")));
  EXPECT_EQ(equations(), 2);
  const std::string typed = document_lines(*doc);
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
  // What the undo left shows once the window has turned its answers (later under a loaded machine).
  EXPECT_TRUE(QTest::qWaitFor([&] { return document_lines(*doc) != typed; }, 20000)) << "Ctrl+Z undid nothing";
  QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(box_texts().empty()) << box_texts().front();
  EXPECT_EQ(wait_for_lines(*doc, typed), typed);
}

}  // namespace
}  // namespace e2e
