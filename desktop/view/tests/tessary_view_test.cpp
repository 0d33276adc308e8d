#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "app/busy_section.h"
#include "desktop/drop_target.h"
#include "desktop/tessary_view.h"
#include "desktop/view_display.h"
#include "desktop/window_document_host.h"
#include "sheetcore/region.h"
#include "view_fixture.h"

namespace {

using desk::testing::ViewFixture;

class ViewTest : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    doc = open_example();
    view = shown_view(doc.get(), 640, 480);
  }
  void TearDown() override {
    view.reset();
    doc.reset();
    ViewFixture::TearDown();
  }
  docDocumentView& record() { return view->core_view(); }
  // The bar positions the record's scroll state asks for.
  int expected_vertical() {
    record().sync_scroll_bars();
    const auto& b = record().scroll_bars();
    return desk::scroll_thumb_position(b.vertical_end, b.vertical_top, b.vertical_bottom);
  }
  QPoint window_centre_of(docRegion* r) {
    const shpBox b = r->getBox();
    const shpPoint p = record().doc_to_window({(b.left() + b.right()) / 2, (b.top() + b.bottom()) / 2});
    return {p.x, p.y};
  }

  std::unique_ptr<CTessaryDoc> doc;
  std::unique_ptr<CTessaryView> view;
};

TEST_F(ViewTest, PaintsTheWorksheetThroughTheRecordsImage) {
  const QSize size = view->viewport()->size();
  // The record's box is the client area in document units.
  EXPECT_EQ(record().getBox().width(), size.width());
  EXPECT_EQ(record().getBox().height(), size.height());
  view->viewport()->repaint();
  const std::string png = record().client_png();
  ASSERT_FALSE(png.empty());
  QImage image;
  ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"));
  EXPECT_EQ(image.size(), size);
  // The example's first region is drawn: its box holds ink.
  docRegion* first = doc->core()->first_region();
  ASSERT_NE(first, nullptr);
  const shpBox b = first->getBox();
  bool ink = false;
  for (int y = b.top(); y <= b.bottom() && y < image.height() && !ink; ++y)
    for (int x = b.left(); x <= b.right() && x < image.width() && !ink; ++x) ink = image.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_TRUE(ink);
  view->grab().save(QStringLiteral("tessary_view_example.png"));
}

// The crosshair is drawn where the free cursor stands and nowhere else: a click elsewhere, or
// into a region, leaves no copy of it behind.
TEST_F(ViewFixture, TheCrosshairLeavesNoCopyWhereItWas) {
  CTessaryDoc blank(true, false);
  ASSERT_TRUE(blank.OnNewDocument());
  CTessaryView shown(&blank);
  shown.resize(640, 480);
  shown.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
  docDocument& core = *blank.core();
  const auto cross_at = [&](shpPoint doc_point) {
    const shpPoint w = shown.core_view().doc_to_window(doc_point);
    const QImage image = shown.viewport()->grab().toImage();
    return image.pixel(w.x, w.y) != qRgb(255, 255, 255);
  };
  const auto settle = [&] {
    QApplication::processEvents();
    shown.viewport()->repaint();
  };
  settle();
  const shpPoint first = core.cursor_delta();
  ASSERT_TRUE(cross_at(first));
  QTest::mouseClick(shown.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
  settle();
  const shpPoint second = core.cursor_delta();
  ASSERT_NE(second, first);
  EXPECT_TRUE(cross_at(second));
  EXPECT_FALSE(cross_at(first)) << "a copy stayed where the crosshair was";
  // Typing at the crosshair makes an equation there; a click into it takes the cursor in.
  QTest::keyClicks(&shown, QStringLiteral("a"));
  QTest::mouseClick(shown.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 320));
  settle();
  const shpPoint third = core.cursor_delta();
  EXPECT_TRUE(cross_at(third));
}

// Marked regions dragged with the mouse as a user does it: marked by a band or by Ctrl+clicks,
// pressed, moved and let go lower, where the drop puts them.
TEST_F(ViewTest, MarkedRegionsArePressedMovedAndDroppedLower) {
  const auto at = [this](int x, int y) {
    const shpPoint w = record().doc_to_window({x, y});
    return QPoint(w.x, w.y);
  };
  QWidget* port = view->viewport();
  const struct {
    const char* how;
    std::function<void(docRegion*, docRegion*)> mark;
  } cases[] = {
      {"a band over two regions",
       [&](docRegion* a, docRegion* b) {
         const QPoint from = at(b->getBox().right() + 40, a->getBox().top() + 2);
         const QPoint to = at((a->getBox().left() + a->getBox().right()) / 2, b->getBox().bottom() - 2);
         QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from);
         QTest::mouseMove(port, to);
         QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, to);
       }},
      {"Ctrl+click on each",
       [&](docRegion* a, docRegion* b) {
         for (docRegion* r : {a, b}) QTest::mouseClick(port, Qt::LeftButton, Qt::ControlModifier, window_centre_of(r));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    const int regions = region_count(*doc);
    docRegion* a = doc->core()->first_region();
    docRegion* b = docDocument::next_region(a);
    doc->core()->go_into_limbo();
    doc->core()->unmark_regions();
    c.mark(a, b);
    ASSERT_EQ(doc->core()->first_marked(), a);
    ASSERT_EQ(doc->core()->last_marked(), b);
    const int a_top = a->getBox().top(), b_top = b->getBox().top();
    const QPoint grab = window_centre_of(a), let_go = grab + QPoint(0, 300);
    // The drag as the system runs it: over the view, dropped where the pointer is let go.
    int drags = 0;
    desk::WindowDocumentHost::of(*doc)->set_drag_runner([&](std::unique_ptr<QMimeData> data, Qt::DropActions) {
      ++drags;
      view->drop_target().enter(*data, let_go, Qt::NoModifier);
      return view->drop_target().drop(*data, let_go, Qt::NoModifier);
    });
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mouseMove(port, let_go);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, let_go);
    EXPECT_EQ(drags, 1);
    EXPECT_NEAR(a->getBox().top(), a_top + 300, 12);
    EXPECT_NEAR(b->getBox().top(), b_top + 300, 12);
    EXPECT_EQ(region_count(*doc), regions) << "moved, neither copied nor lost";
  }
}

TEST_F(ViewTest, ScrollBarsAndRecordMoveTogether) {
  QScrollBar* bar = view->verticalScrollBar();
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), desk::kScrollBarEnd);
  EXPECT_EQ(record().scroll_offset().y, 0);

  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  const int after_page = record().scroll_offset().y;
  EXPECT_EQ(after_page, (record().getBox().height() + 1) / 2);
  EXPECT_EQ(bar->value(), expected_vertical());
  // The document's first view is this one, at its origin.
  ASSERT_NE(doc->core()->first_view(), nullptr);
  EXPECT_EQ(doc->core()->first_view()->shown_at().origin.y, after_page);

  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(record().scroll_offset().y, after_page + doc->core()->grid().y);
  EXPECT_EQ(bar->value(), expected_vertical());

  // A thumb let go scrolls by the distance from the record's position.
  const int before = record().scroll_offset().y;
  bar->setValue(bar->value() + 100);
  EXPECT_GT(record().scroll_offset().y, before);
  EXPECT_EQ(bar->value(), expected_vertical());

  // A wheel notch towards the user scrolls one line down; Shift scrolls sideways.
  const int y = record().scroll_offset().y;
  QWheelEvent down(QPointF(50, 50), view->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(view->viewport(), &down);
  EXPECT_EQ(record().scroll_offset().y, y + doc->core()->grid().y);
  QWheelEvent right(QPointF(50, 50), view->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(view->viewport(), &right);
  EXPECT_EQ(record().scroll_offset().x, doc->core()->grid().x);
  EXPECT_EQ(view->horizontalScrollBar()->value(),
            desk::scroll_thumb_position(record().scroll_bars().horizontal_end, record().scroll_bars().horizontal_left,
                                        record().scroll_bars().horizontal_right));

  // Origin set through the document (automation, hyperlinks) moves the view; its next frame
  // moves the bar.
  doc->core()->first_view()->show_from({0, 0});
  EXPECT_EQ(record().scroll_offset().y, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() == expected_vertical(); }));
}

TEST_F(ViewTest, ZoomKeepsWindowRecordAndDocumentInStep) {
  QSignalSpy zoomed(view.get(), &CTessaryView::zoomChanged);
  const QSize size = view->viewport()->size();
  view->set_zoom(200);
  EXPECT_EQ(record().zoom(), 200);
  EXPECT_EQ(doc->core()->first_view()->shown_at().zoom, 200);
  // The window keeps its size: the record sees half as much of the worksheet.
  EXPECT_NEAR(record().getBox().width(), size.width() / 2, 1);
  EXPECT_EQ(zoomed.count(), 1);

  view->set_zoom(0);  // no zoom at all is ignored
  EXPECT_EQ(view->zoom(), 200);
  view->set_zoom(5000);
  EXPECT_EQ(view->zoom(), desk::kMaxZoom);
  view->set_zoom(50);
  EXPECT_EQ(view->zoom(), 50);
  view->viewport()->repaint();
  // The client image follows the window, not the worksheet.
  QImage image;
  const std::string png = record().client_png();
  ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"));
  EXPECT_NEAR(image.width(), size.width(), 2);
}

// Two windows on one worksheet: zooming or scrolling one leaves the other where it was, and
// the document's requests (hyperlinks, automation) still go to the first.
TEST_F(ViewTest, TwoViewsOfOneWorksheetKeepTheirOwnZoomAndOrigin) {
  std::unique_ptr<CTessaryView> second = shown_view(doc.get(), 640, 480);
  docDocumentView& other = second->core_view();
  const struct {
    const char* name;
    std::function<void()> act;
    int first_zoom, second_zoom;
    int first_y, second_y;
  } steps[] = {
      {"zoom the second", [&] { second->set_zoom(200); }, 100, 200, 0, 0},
      {"scroll the second", [&] { second->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); },
       100, 200, 0, -1},
      {"zoom the first", [&] { view->set_zoom(50); }, 50, 200, 0, -1},
      {"the document scrolls the first", [&] { doc->core()->first_view()->show_from({0, 40}); }, 50, 200, 40, -1},
  };
  int second_y = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    if (s.second_y < 0) {
      EXPECT_GT(other.scroll_offset().y, 0);
      if (second_y == 0) second_y = other.scroll_offset().y;
      EXPECT_EQ(other.scroll_offset().y, second_y);
    } else {
      EXPECT_EQ(other.scroll_offset().y, s.second_y);
    }
    EXPECT_EQ(record().zoom(), s.first_zoom);
    EXPECT_EQ(other.zoom(), s.second_zoom);
    EXPECT_EQ(record().scroll_offset().y, s.first_y);
    EXPECT_EQ(doc->core()->first_view()->shown_at().zoom, s.first_zoom) << "the document's first view";
  }
  second.reset();
}

TEST_F(ViewTest, ClicksSelectRegionsAndFreeSpace) {
  docRegion* first = doc->core()->first_region();
  ASSERT_NE(first, nullptr);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, window_centre_of(first));
  EXPECT_EQ(doc->core()->current_region(), first);

  // Far below every region: free space, no current region, the cursor where the click was.
  const QPoint free(20, view->viewport()->height() - 10);
  bool occupied = false;
  for (docRegion* r = first; r != nullptr; r = docDocument::next_region(r)) {
    const shpPoint p = record().window_to_doc({free.x(), free.y()});
    occupied = occupied || (r->getBox().top() <= p.y && p.y <= r->getBox().bottom());
  }
  if (!occupied) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, free);
    EXPECT_EQ(doc->core()->current_region(), nullptr);
  }

  // Ctrl-click marks the region without entering it; the document host gave the view every hint.
  docRegion* second = docDocument::next_region(first);
  ASSERT_NE(second, nullptr);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, window_centre_of(second));
  EXPECT_NE(second->getSelectState(), 0);
}

TEST_F(ViewTest, ADragOutOfTheWindowScrollsUntilItComesBack) {
  view->core_view().scroll_view_to(doc->core()->getBox().bottom() + 50, 0, 0);
  view->refresh();
  QWidget* port = view->viewport();
  const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), port->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  held, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &e);
  };
  send(QEvent::MouseButtonPress, QPoint(30, 30), Qt::LeftButton);
  ASSERT_TRUE(doc->core()->mouse_selection_active());
  send(QEvent::MouseMove, QPoint(60, 60), Qt::LeftButton);
  EXPECT_FALSE(view->auto_scrolling());

  const int top = view->core_view().scroll_offset().y;
  send(QEvent::MouseMove, QPoint(60, port->height() + 30), Qt::LeftButton);
  EXPECT_TRUE(view->auto_scrolling());
  // The drag goes on by itself: the view keeps scrolling down without further moves.
  const int after_move = view->core_view().scroll_offset().y;
  EXPECT_TRUE(QTest::qWaitFor([&] { return view->core_view().scroll_offset().y > after_move; }, 2000));
  EXPECT_GT(view->core_view().scroll_offset().y, top);
  EXPECT_EQ(view->verticalScrollBar()->value(), expected_vertical());

  send(QEvent::MouseMove, QPoint(60, 60), Qt::LeftButton);
  EXPECT_FALSE(view->auto_scrolling());
  send(QEvent::MouseMove, QPoint(60, port->height() + 30), Qt::LeftButton);
  EXPECT_TRUE(view->auto_scrolling());
  send(QEvent::MouseButtonRelease, QPoint(60, port->height() + 30), Qt::NoButton);
  EXPECT_FALSE(view->auto_scrolling());
  EXPECT_FALSE(doc->core()->mouse_selection_active());
}

TEST_F(ViewTest, KeysReachTheRecord) {
  // A free spot below the regions.
  view->core_view().scroll_view_to(doc->core()->getBox().bottom() + 50, 0, 0);
  view->refresh();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
  ASSERT_EQ(doc->core()->current_region(), nullptr);
  const shpPoint start = doc->core()->cursor_delta();
  const shpPoint grid = doc->core()->grid();
  QTest::keyClick(view.get(), Qt::Key_Right);
  QTest::keyClick(view.get(), Qt::Key_Down);
  EXPECT_EQ(doc->core()->cursor_delta().x, start.x + grid.x);
  EXPECT_EQ(doc->core()->cursor_delta().y, start.y + grid.y);
  // Page Down moves the view by a page; Ctrl+letters are the command table's, not the view's.
  const int top = view->core_view().scroll_offset().y;
  QTest::keyClick(view.get(), Qt::Key_PageDown);
  EXPECT_GT(view->core_view().scroll_offset().y, top);
  EXPECT_EQ(view->verticalScrollBar()->value(), expected_vertical());
  const shpPoint before = doc->core()->cursor_delta();
  QTest::keyClick(view.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(doc->core()->cursor_delta().x, before.x);
  EXPECT_EQ(doc->core()->cursor_delta().y, before.y);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(ViewTest, DocumentHostLivesWithTheViews) {
  desk::WindowDocumentHost* host = desk::WindowDocumentHost::of(*doc);
  ASSERT_NE(host, nullptr);
  {
    CTessaryView second(doc.get());
    EXPECT_EQ(desk::WindowDocumentHost::of(*doc), host);
    EXPECT_EQ(host->views().size(), 2u);
    EXPECT_EQ(host->first_view(), view.get());
    doc->undo_manager().Add("typing");
  }
  EXPECT_EQ(host->views().size(), 1u);
  // The undo history is the document's: closing a view loses none of it.
  ASSERT_FALSE(doc->undo_manager().units().empty());
  EXPECT_EQ(doc->undo_manager().units().back().name, "typing");
  // Invalidated window areas are drawn into the record's image once the event loop is back,
  // for the window's next paint to show.
  doc->invalidate_area(shpRect(0, 0, 20, 20), 1);
  EXPECT_FALSE(doc->invalidated().empty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return doc->invalidated().empty(); }));
  // Drags start through the host's starter.
  std::vector<shpPoint> drags;
  host->set_drag_starter([&](CTessaryDoc&, shpPoint p) { drags.push_back(p); });
  doc->initiate_drag_drop({5, 6});
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_EQ(drags[0].y, 6);
  view.reset();
  // The last view gone, the document records again.
  EXPECT_EQ(desk::WindowDocumentHost::of(*doc), nullptr);
  doc->UpdateAllViews(HINT_REDRAW);
  EXPECT_EQ(doc->hints().back(), HINT_REDRAW);
}

// Counts the paints a widget takes.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

// An invalidated area out of view paints nothing; one in view paints. While a calculation runs
// (its polls pump events) the changes it makes are painted at most once a frame instead of at
// every poll, and again when it ends.
TEST_F(ViewTest, CalculationChangesArePaintedOnceAFrameAndOnlyInView) {
  PaintCounter counter(view->viewport());
  // The first answers taken and their paints done before counting.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !view->answers_pending() && record().pending_messages() == 0 && counter.paints > 0; }, 10000));
  // Then quiet: a frame still due and every posted update land before counting.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view->frame_pending(); }, 10000));
  QCoreApplication::sendPostedEvents();
  const shpBox shown = record().visible_doc_box();
  const auto invalidate_at = [&](int32_t doc_y) {
    doc->core()->invalidate_rect(shpRect(shown.left(), doc_y, shown.left() + 40, doc_y + 20), 1);
  };
  counter.paints = 0;
  invalidate_at(shown.bottom() + 500);
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(view->frame_pending());
  EXPECT_EQ(counter.paints, 0) << "out of view";
  invalidate_at(shown.top() + 10);
  EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints == 1; }, 2000)) << "in view";

  counter.paints = 0;
  begin_busy();
  QElapsedTimer clock;
  clock.start();
  constexpr int polls = 20;
  for (int poll = 0; poll < polls; ++poll) {
    invalidate_at(shown.top() + 10);
    doc->core()->UpdateAllViews(HINT_REDRAW);
    QApplication::processEvents();  // what the engine's interruption poll does
  }
  const qint64 frames = clock.elapsed() / 16 + 1;
  EXPECT_LT(counter.paints, polls);
  EXPECT_LE(counter.paints, frames);
  EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 2000)) << "painted within a frame";
  const int during = counter.paints;
  end_busy();
  invalidate_at(shown.top() + 10);
  EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > during; }, 2000)) << "painted when it ends";
}

TEST_F(ViewTest, PostedNoticesArePumpedByTheEventLoop) {
  QSignalSpy pages(view.get(), &CTessaryView::pageChanged);
  // Notices of regions that are gone (a stale handle) are taken and dropped.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !record().document()->answer_cycle().due() && !view->showing_pending(); }));
  record().document()->answer_cycle().post(MSG_REGION_READY, 987654);
  record().document()->answer_cycle().post(MSG_REGION_INVALID, 987655);
  EXPECT_EQ(record().pending_messages(), 2u);
  // The first notice wakes the window on the event loop's next turn, not a frame later.
  const auto* wake = view->findChild<QTimer*>(QStringLiteral("frame_wake"));
  ASSERT_NE(wake, nullptr);
  EXPECT_TRUE(wake->isActive());
  EXPECT_EQ(wake->interval(), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return record().pending_messages() == 0; }, 20000));
  EXPECT_EQ(view->pump_notices(), 0);
  // A page move is announced once.
  view->core_view().page_down();
  view->refresh();
  EXPECT_EQ(pages.count(), view->page() != 1 ? 1 : 0);
}

TEST_F(ViewTest, EscapeInterruptsACalculationAfterAsking) {
  // Not calculating: Escape asks nothing.
  QTest::keyClick(view.get(), Qt::Key_Escape);
  EXPECT_TRUE(host.texts.empty());

  begin_busy();
  host.answer = MessageAnswer::cancel;
  QTest::keyClick(view.get(), Qt::Key_Escape);
  EXPECT_EQ(host.texts.size(), 1u);
  EXPECT_EQ(interrupt_requested(), 0);
  host.answer = MessageAnswer::ok;
  QTest::keyClick(view.get(), Qt::Key_Escape);
  EXPECT_NE(interrupt_requested(), 0);
  end_busy();
}

// The answers of a new window: its first paint asks for them, and they are refreshed after the
// paint (the refresh polls for input, which a painting window cannot take), once no other
// calculation runs.
class FirstAnswers : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    doc = open_example();
    host.pumped = [this] {
      ++polls;
      for (const QWidget* w : QApplication::allWidgets())
        if (w->testAttribute(Qt::WA_WState_InPaintEvent)) ++polls_while_painting;
    };
  }
  void TearDown() override {
    host.pumped = nullptr;
    view.reset();
    doc.reset();
    ViewFixture::TearDown();
  }
  void show_and_paint() {
    view = shown_view(doc.get(), 640, 480);
    view->viewport()->repaint();
  }

  std::unique_ptr<CTessaryDoc> doc;
  std::unique_ptr<CTessaryView> view;
  int polls = 0;
  int polls_while_painting = 0;
};

TEST_F(FirstAnswers, AreRefreshedAfterTheFirstPaintNotDuringIt) {
  show_and_paint();
  EXPECT_TRUE(QTest::qWaitFor([&] { return polls > 0 && !view->answers_pending(); }, 5000));
  EXPECT_EQ(polls_while_painting, 0);
  // Later paints ask for nothing more.
  const int after_first = polls;
  view->viewport()->repaint();
  QCoreApplication::processEvents();
  EXPECT_FALSE(view->answers_pending());
  EXPECT_EQ(polls, after_first);
}

TEST_F(FirstAnswers, AskedForDuringAnotherCalculationComeWhenItEnds) {
  begin_busy();  // another worksheet calculates
  // The request outlives the queued call and several notice ticks of the busy time.
  show_and_paint();
  // The window wakes at each poll interval while the answers wait for the calculation.
  auto* wake = view->findChild<QTimer*>(QStringLiteral("frame_wake"));
  ASSERT_NE(wake, nullptr);
  QSignalSpy woken(wake, &QTimer::timeout);
  ASSERT_TRUE(QTest::qWaitFor([&] { return woken.count() >= 4; }));
  EXPECT_TRUE(view->answers_pending());
  EXPECT_EQ(polls, 0);
  end_busy();
  EXPECT_TRUE(QTest::qWaitFor([&] { return polls > 0 && !view->answers_pending(); }, 5000));
  EXPECT_EQ(polls_while_painting, 0);
}

// Handlers that fail as a broken command would.
class ThrowingView : public CTessaryView {
 public:
  using CTessaryView::CTessaryView;

 protected:
  void keyPressEvent(QKeyEvent*) override { throw std::runtime_error("the key broke"); }
  void mousePressEvent(QMouseEvent*) override { throw 42; }
};

TEST_F(ViewTest, TheGuardCatchesAThrowingHandler) {
  view.reset();
  ThrowingView broken(doc.get());
  broken.resize(300, 200);
  broken.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&broken));
  const int regions = region_count(*doc);

  QTest::keyClick(&broken, Qt::Key_A);
  ASSERT_EQ(host.texts.size(), 1u);
  EXPECT_EQ(host.texts[0], "An internal error has occurred: the key broke");

  QTest::mouseClick(broken.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  ASSERT_EQ(host.texts.size(), 2u);
  EXPECT_EQ(host.texts[1], "An internal error has occurred");

  // The window and its worksheet still work.
  EXPECT_EQ(region_count(*doc), regions);
  broken.set_zoom(150);
  EXPECT_EQ(broken.core_view().zoom(), 150);
  broken.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_GT(broken.core_view().scroll_offset().y, 0);
}

}  // namespace
