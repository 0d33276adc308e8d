// Scrolling (wheel, scroll bar) and zooming (the Zoom command, the standard bar's zoom list)
// keep the window and the document in step: the view record's visible box is the viewport at
// the zoom, placed at the scroll origin; the scroll bar follows the origin; the page number of
// the status bar is the page of the document's cursor, which stays in sight.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cstdlib>
#include <map>
#include <sstream>

#include "desktop/child_frame.h"
#include "desktop/main_frame.h"
#include "desktop/modal_runner.h"
#include "desktop/zoom_dialog.h"
#include "desktop/tessary_view.h"
#include "e2e_support.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region.h"
#include "sheetcore/tessary_doc.h"

namespace e2e {
namespace {

constexpr int kRegions = 240;

// A worksheet of several pages: one evaluation a line, and the lines it prints.
std::string long_sheet() {
  static const std::string path = [] {
    std::string script;
    for (int k = 1; k <= kRegions; ++k) script += "(-EVAL (-mult " + std::to_string(k) + " 2))\n";
    return sheet_from_script("long", script);
  }();
  return path;
}

// The lines of the regions wholly inside the box, as they should read, and as they do.
struct Shown {
  std::string expected, actual;
};
Shown lines_inside(CTessaryDoc& doc, const shpBox& box) {
  std::map<int, std::string> printed;
  std::istringstream in(document_lines(doc));
  for (std::string line; std::getline(in, line);)
    if (const size_t colon = line.find(": "); colon != std::string::npos) printed[std::stoi(line)] = line;
  Shown shown;
  int k = 0;
  for (docRegion* r = doc.core()->first_region(); r != nullptr; r = docDocument::next_region(r)) {
    if (r->castToEq() == nullptr) continue;
    ++k;
    const shpBox b = r->getBox();
    if (b.top() < box.top() || b.bottom() > box.bottom()) continue;
    shown.expected += std::to_string(k) + ": " + std::to_string(2 * k) + "\n";
    shown.actual += printed[k] + "\n";
  }
  return shown;
}

void wheel(QWidget* target, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, modifiers,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

class ScrollAndZoom : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    start();
    doc = open(long_sheet());
    ASSERT_NE(doc, nullptr);
    view = view_of(doc);
    ASSERT_NE(view, nullptr);
    window_of(doc)->showMaximized();
    view->setFocus();
    expect_answers_in_sight("opened");
    ASSERT_GT(doc->core()->get_page_number_of(doc->core()->getBox().bottom()), 2) << "too short to scroll";
  }

  // The regions in sight show their answers (a window calculates what it shows).
  void expect_answers_in_sight(const char* where) {
    SCOPED_TRACE(where);
    Shown shown;
    (void)QTest::qWaitFor(
        [&] {
          shown = lines_inside(*doc, view->core_view().visible_doc_box());
          return shown.actual == shown.expected;
        },
        20000);
    EXPECT_FALSE(shown.expected.empty());
    EXPECT_EQ(shown.actual, shown.expected);
  }

  // The invariants of the window against its record and document; `where` names the step.
  void expect_consistent(const char* where) {
    SCOPED_TRACE(where);
    const docDocumentView& record = view->core_view();
    const shpBox box = record.visible_doc_box();
    const shpPoint origin = record.scroll_offset();
    EXPECT_EQ(box.left(), origin.x);
    EXPECT_EQ(box.top(), origin.y);
    const QSize port = view->viewport()->size();
    EXPECT_NEAR(box.right() - box.left(), port.width() * 100 / view->zoom(), 2);
    EXPECT_NEAR(box.bottom() - box.top(), port.height() * 100 / view->zoom(), 2);
    EXPECT_EQ(record.zoom(), view->zoom());
    // The bar is at its top exactly when the origin is.
    EXPECT_EQ(view->verticalScrollBar()->value() == 0, origin.y == 0) << "origin " << origin.y;
    // The cursor stays in sight, and its page is the one the status bar shows.
    const shpPoint cursor = doc->core()->cursor_delta();
    EXPECT_GE(cursor.y, box.top());
    EXPECT_LE(cursor.y, box.bottom());
    const int page = doc->core()->get_page_number_of(cursor.y);
    EXPECT_EQ(view->page(), page);
    frame().update_status();
    EXPECT_NE(frame().page_text().indexOf(QString::number(page)), -1) << frame().page_text().toStdString();
  }

  CTessaryDoc* doc = nullptr;
  CTessaryView* view = nullptr;
};

TEST_F(ScrollAndZoom, TheWheelScrollsLinesAndPagesAndBack) {
  expect_consistent("opened");
  EXPECT_EQ(view->core_view().scroll_offset().y, 0);
  EXPECT_EQ(view->page(), 1);

  wheel(view->viewport(), -3);  // towards the user: down
  const int after_lines = view->core_view().scroll_offset().y;
  EXPECT_GT(after_lines, 0);
  EXPECT_GT(view->verticalScrollBar()->value(), 0);
  expect_consistent("three lines down");

  // Ctrl+wheel scrolls by pages, until the document's pages have all been shown.
  int last_page = view->page(), bar = view->verticalScrollBar()->value();
  for (int k = 0; k < 6; ++k) {
    wheel(view->viewport(), -1, Qt::ControlModifier);
    EXPECT_GE(view->verticalScrollBar()->value(), bar);
    EXPECT_GE(view->page(), last_page);
    bar = view->verticalScrollBar()->value();
    last_page = view->page();
    expect_consistent("a page down");
  }
  EXPECT_GT(last_page, 2);
  EXPECT_GT(view->core_view().scroll_offset().y, after_lines);
  expect_answers_in_sight("pages down");

  // Back up past the top: the origin stops at 0, page 1.
  for (int k = 0; k < 12; ++k) wheel(view->viewport(), 1, Qt::ControlModifier);
  wheel(view->viewport(), 5);
  EXPECT_EQ(view->core_view().scroll_offset().y, 0);
  EXPECT_EQ(view->page(), 1);
  expect_consistent("back at the top");
}

TEST_F(ScrollAndZoom, TheScrollBarMovesTheRecord) {
  QScrollBar* bar = view->verticalScrollBar();
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  const int one_page = view->core_view().scroll_offset().y;
  EXPECT_GT(one_page, 0);
  expect_consistent("a bar page down");
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_GT(view->core_view().scroll_offset().y, one_page);
  expect_consistent("a bar line down");
  // The thumb let go lower down scrolls further.
  const int before = view->core_view().scroll_offset().y;
  bar->setValue(bar->value() + 200);
  EXPECT_GT(view->core_view().scroll_offset().y, before);
  expect_consistent("thumb moved");
  bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  bar->setValue(0);
  EXPECT_EQ(view->core_view().scroll_offset().y, 0);
  expect_consistent("thumb at the top");
}

TEST_F(ScrollAndZoom, ZoomThroughTheCommandAndTheZoomList) {
  wheel(view->viewport(), -4);
  const shpPoint origin = view->core_view().scroll_offset();
  const int page = view->page();
  // View > Zoom asks for the percentage.
  {
    desk::ScopedModalAnswerer answer([](QDialog& d) {
      auto* zoom = qobject_cast<desk::CZoomDlg*>(&d);
      ASSERT_NE(zoom, nullptr);
      zoom->radios[0]->click();  // 200 %
      zoom->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(frame().run_command("IDM_ZOOM"));
  }
  EXPECT_EQ(view->zoom(), 200);
  EXPECT_EQ(view->core_view().scroll_offset().y, origin.y) << "zooming keeps the origin";
  EXPECT_EQ(view->page(), page);
  expect_consistent("zoomed to 200%");

  // The standard bar's zoom list shows the view's zoom and sets another.
  auto* list = frame().findChild<QComboBox*>(QStringLiteral("ZoomList"));
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->isEnabled() && list->currentText() == QStringLiteral("200%"); }, 2000))
      << list->currentText().toStdString();
  const int fifty = list->findText(QStringLiteral("50%"));
  ASSERT_GE(fifty, 0);
  list->setCurrentIndex(fifty);
  Q_EMIT list->activated(fifty);
  EXPECT_EQ(view->zoom(), 50);
  expect_consistent("zoomed to 50%");
  wheel(view->viewport(), -3);
  expect_consistent("scrolled at 50%");

  // Cancel changes nothing.
  QTimer::singleShot(50, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  frame().run_command("IDM_ZOOM");
  EXPECT_EQ(view->zoom(), 50);
}

}  // namespace
}  // namespace e2e
