// Text typed, selected, formatted, undone and followed through the worksheet view widget.
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <string>

#include "desktop/hyperlink_actions.h"
#include "desktop/tessary_view.h"
#include "locators/locator.h"
#include "sheetcore/format_bar.h"
#include "sheetcore/recording_host.h"
#include "sheetcore/region_attribute.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/text_region.h"
#include "view_fixture.h"

namespace {

using desk::testing::ViewFixture;

class TextTyping : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    doc = std::make_unique<CTessaryDoc>(true, false);
    view = shown_view(doc.get(), 640, 480);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
  }
  void TearDown() override {
    view.reset();
    doc.reset();
    ViewFixture::TearDown();
  }
  // A new text region started with the quote key and typed into.
  TextRegion* start_text(const char* typed) {
    QTest::keyClicks(view.get(), QString("\"") + typed);
    docRegion* r = doc->core()->current_region();
    if (r == nullptr || r->region_type() != RK_TEXT) return nullptr;
    return static_cast<TextRegion*>(r);
  }
  std::pair<int32_t, int32_t> selected(TextRegion* t) {
    const SelectRange& s = t->selection();
    if ((s.flags & SelectRange::COLLAPSED) != 0) return {s.start.pos, s.start.pos};
    return {s.start.pos, s.end.pos};
  }
  QPoint window_point(TextRegion* t, int32_t x, int32_t y) {
    const shpBox b = t->getBox();
    const shpPoint p = view->core_view().doc_to_window({b.left() + x, b.top() + y});
    return {p.x, p.y};
  }
  size_t text_undo_units() {
    size_t n = 0;
    for (const UndoManager::Unit& u : doc->undo_manager().units()) n += u.name == "CTextUndoUnit" ? 1 : 0;
    return n;
  }

  std::unique_ptr<CTessaryDoc> doc;
  std::unique_ptr<CTessaryView> view;
};

TEST_F(TextTyping, TypingEnterAndBackspace) {
  TextRegion* t = start_text("Hello");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text(), "Hello");
  QTest::keyClick(view.get(), Qt::Key_Return);
  QTest::keyClicks(view.get(), "world!");
  QTest::keyClick(view.get(), Qt::Key_Backspace);
  EXPECT_EQ(t->text(), "Hello\rworld");
  EXPECT_EQ(selected(t), std::make_pair(11, 11));
  EXPECT_EQ(doc->core()->current_region(), t);
}

TEST_F(TextTyping, ShiftArrowsSelectAndTypingReplacesTheSelection) {
  TextRegion* t = start_text("abcdef");
  ASSERT_NE(t, nullptr);
  QTest::keyClick(view.get(), Qt::Key_Left);
  QTest::keyClick(view.get(), Qt::Key_Left);
  QTest::keyClick(view.get(), Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(view.get(), Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(selected(t), std::make_pair(2, 4));
  QTest::keyClicks(view.get(), "X");
  EXPECT_EQ(t->text(), "abXef");
  // Delete removes forward.
  QTest::keyClick(view.get(), Qt::Key_Delete);
  EXPECT_EQ(t->text(), "abXf");
}

TEST_F(TextTyping, CtrlArrowsMoveByWordsAndHomeEndToTheLineEnds) {
  TextRegion* t = start_text("one two three");
  ASSERT_NE(t, nullptr);
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    std::pair<int32_t, int32_t> selection;
  };
  const Step steps[] = {
      {Qt::Key_Left, Qt::ControlModifier, {8, 8}},
      {Qt::Key_Left, Qt::ControlModifier, {4, 4}},
      {Qt::Key_Right, Qt::ControlModifier, {7, 7}},  // to the end of the word
      {Qt::Key_Home, Qt::NoModifier, {0, 0}},
      {Qt::Key_End, Qt::NoModifier, {13, 13}},
      {Qt::Key_Home, Qt::ShiftModifier, {0, 13}},
      {Qt::Key_End, Qt::NoModifier, {13, 13}},
      {Qt::Key_Home, Qt::NoModifier, {0, 0}},
      {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, {0, 3}},
  };
  for (const Step& s : steps) {
    QTest::keyClick(view.get(), s.key, s.mods);
    EXPECT_EQ(selected(t), s.selection) << s.key << " " << s.mods.toInt();
  }
  EXPECT_EQ(t->text(), "one two three");
  EXPECT_EQ(doc->core()->current_region(), t);
}

TEST_F(TextTyping, HomeAndEndInFreeSpaceMakeNoRegion) {
  for (Qt::Key key : {Qt::Key_Home, Qt::Key_End}) {
    QTest::keyClick(view.get(), key);
    EXPECT_EQ(doc->core()->current_region(), nullptr) << key;
    std::vector<docRegion*> all;
    doc->core()->get_all_regions(all);
    EXPECT_TRUE(all.empty()) << key;
  }
}

TEST_F(TextTyping, AMouseDragSelectsInsideTheText) {
  TextRegion* t = start_text("drag over me");
  ASSERT_NE(t, nullptr);
  const InsertPoint end = t->selection().start;
  QWidget* port = view->viewport();
  const QPoint from = window_point(t, 0, end.y + end.height / 2);
  const QPoint to = window_point(t, end.x, end.y + end.height / 2);
  QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), port->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(port, &move);
  QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, to);
  ASSERT_EQ(doc->core()->current_region(), t);
  EXPECT_EQ(selected(t), std::make_pair(0, 12));
  QTest::keyClicks(view.get(), "new");
  EXPECT_EQ(t->text(), "new");
}

TEST_F(TextTyping, BoldFromTheFormatBarAppliesToTheSelectionAndToTypingAtTheCaret) {
  TextRegion* t = start_text("plain ");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(doc->core()->SetRegionFormat(FMT_BOLD, 1), 1);
  QTest::keyClicks(view.get(), "bold");
  RegionFormat f;
  doc->core()->GetCurRegionFormat(f);
  EXPECT_EQ(f.bold, 1);
  for (int i = 0; i < 4; ++i) QTest::keyClick(view.get(), Qt::Key_Left, Qt::ShiftModifier);
  for (int i = 0; i < 6; ++i) QTest::keyClick(view.get(), Qt::Key_Left, Qt::ShiftModifier);
  doc->core()->GetCurRegionFormat(f);
  EXPECT_EQ(f.bold, -1);  // mixed over "plain bold"
  ASSERT_EQ(doc->core()->SetRegionFormat(FMT_ITALIC, 1), 1);
  doc->core()->GetCurRegionFormat(f);
  EXPECT_EQ(f.italic, 1);
  EXPECT_EQ(t->text(), "plain bold");
}

TEST_F(TextTyping, EditsRecordTextUndoSteps) {
  // The new region's own creation step covers its first text.
  TextRegion* t = start_text("abc");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(text_undo_units(), 0u);
  QTest::keyClick(view.get(), Qt::Key_Backspace);
  QTest::keyClick(view.get(), Qt::Key_Backspace);
  EXPECT_EQ(text_undo_units(), 1u);  // one step for the run of Backspaces
  QTest::keyClicks(view.get(), "xy");
  EXPECT_EQ(text_undo_units(), 2u);
  ASSERT_EQ(doc->core()->SetRegionFormat(FMT_UNDERLINE, 1), 1);
  EXPECT_EQ(text_undo_units(), 3u);
  EXPECT_EQ(t->text(), "axy");
}

TEST_F(TextTyping, DoubleClickOnALinkAsksToOpenItsWorksheet) {
  TextRegion* t = start_text("see other sheet");
  ASSERT_NE(t, nullptr);
  auto* link = new docRegionAttribute(RC_LINK, "");
  link->set_locator(Locator("other.tsd"));
  doc->SetPathName("/data/sheets/main.tsd", false);
  ASSERT_EQ(t->add_link(4, 9, link), 1);
  QSignalSpy opened(&view->hyperlinks(), &desk::HyperlinkActions::openWorksheetRequested);
  const InsertPoint end = t->selection().start;
  const QPoint on_link = window_point(t, end.x * 6 / 15, end.y + end.height / 2);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, on_link);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, on_link);
  ASSERT_TRUE(QTest::qWaitFor([&] { return opened.count() > 0; }, 2000));
  EXPECT_EQ(opened.front().front().toString(), QStringLiteral("/data/sheets/other.tsd"));
}

}  // namespace
