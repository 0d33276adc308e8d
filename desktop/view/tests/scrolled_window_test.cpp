// What the window shows after scrolls, which move its pixels and paint only what they uncover,
// equals what it shows after painting the whole view at the same origin (read from the screen).
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <functional>
#include <vector>

#include "view_fixture.h"

namespace desk::testing {
namespace {

class ScrolledWindow : public ViewFixture {
 protected:
  // The view's part of the screen once everything drawn is shown.
  static QImage on_screen(CTessaryView& view) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.showing_pending(); }));
    QWidget* port = view.viewport();
    const QPoint at = port->mapTo(port->window(), QPoint(0, 0));
    return view.screen()->grabWindow(port->window()->winId(), at.x(), at.y(), port->width(), port->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
};

TEST_F(ScrolledWindow, ScrollsShowWhatAWholePaintShows) {
  auto doc = open_example();
  auto view = shown_view(doc.get(), 420, 260);
  QScrollBar* down = view->verticalScrollBar();
  QScrollBar* across = view->horizontalScrollBar();
  const auto wheel = [&](int delta) {
    QWheelEvent e(QPointF(50, 50), view->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &e);
  };
  struct Step {
    const char* name;
    std::function<void()> act;
  } const steps[] = {
      {"a page down", [&] { down->triggerAction(QAbstractSlider::SliderPageStepAdd); }},
      {"lines down", [&] { for (int i = 0; i < 3; ++i) down->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
      {"a line up", [&] { down->triggerAction(QAbstractSlider::SliderSingleStepSub); }},
      {"the wheel", [&] { wheel(-240); }},
      {"across", [&] { across->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
      {"a page up", [&] { down->triggerAction(QAbstractSlider::SliderPageStepSub); }},
  };
  (void)on_screen(*view);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const shpPoint before = view->core_view().scroll_offset();
    step.act();
    const QImage scrolled = on_screen(*view);
    EXPECT_NE(view->core_view().scroll_offset(), before);
    view->refresh();
    const QImage whole = on_screen(*view);
    EXPECT_TRUE(scrolled == whole) << "the screen after the scroll differs from a whole paint";
  }
}

// Scrolls one after another without a whole paint between them (the image's rows turn round
// further each time, past their end), each shown before the next.
TEST_F(ScrolledWindow, ScrollsInARowShowWhatAWholePaintShows) {
  auto doc = open_example();
  auto view = shown_view(doc.get(), 420, 260);
  QScrollBar* down = view->verticalScrollBar();
  (void)on_screen(*view);
  const QAbstractSlider::SliderAction actions[] = {
      QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderPageStepAdd,
      QAbstractSlider::SliderSingleStepSub, QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderSingleStepAdd};
  for (const QAbstractSlider::SliderAction action : actions) {
    down->triggerAction(action);
    (void)on_screen(*view);
  }
  ASSERT_NE(view->core_view().client_top_row(), 0) << "the scrolls painted the view whole";
  const QImage scrolled = on_screen(*view);
  view->refresh();
  const QImage whole = on_screen(*view);
  EXPECT_TRUE(scrolled == whole) << "the screen after the scrolls differs from a whole paint";
}

}  // namespace
}  // namespace desk::testing
