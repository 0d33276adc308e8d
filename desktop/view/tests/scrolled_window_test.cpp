// What the window shows after scrolls, which move its pixels and paint only what they uncover,
// equals what it shows after painting the whole view at the same origin (read from the screen);
// pictures of equations far from the view go and are drawn again, the same, when it comes back.
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <vector>

#include "sheetmath/eq_region.h"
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

// Equations far from the view let their pictures go; back at the top, the view shows them drawn
// anew exactly as before, with their pictures made again.
TEST_F(ScrolledWindow, PicturesFarFromTheViewGoAndComeBackTheSame) {
  // Evaluations one below the other, many windows tall, typed without an engine.
  auto doc = std::make_unique<CTessaryDoc>(true, false);
  auto view = shown_view(doc.get(), 420, 120);
  view->setFocus();
  docDocument& core = *doc->core();
  for (int i = 0; i < 30; ++i) {
    core.go_into_limbo();
    core.set_cursor({24, 24 + 40 * i});
    QTest::keyClicks(view.get(), "x+1=");
  }
  core.go_into_limbo();
  core.set_cursor({24, 8});
  QScrollBar* down = view->verticalScrollBar();
  for (int page = 0; page < 200 && view->core_view().scroll_offset().y > 0; ++page) {
    down->triggerAction(QAbstractSlider::SliderPageStepSub);
    (void)on_screen(*view);
  }
  view->refresh();
  const QImage top = on_screen(*view);
  std::vector<eqRegion*> pictured;
  for (docRegion* r = doc->core()->first_region(); r != nullptr; r = docDocument::next_region(r))
    if (eqRegion* eq = r->castToEq(); eq != nullptr && eq->has_cached_picture()) pictured.push_back(eq);
  ASSERT_FALSE(pictured.empty()) << "the paint of the top kept no picture";
  const auto kept = [&] {
    return std::count_if(pictured.begin(), pictured.end(), [](const eqRegion* eq) { return eq->has_cached_picture(); });
  };
  for (int page = 0; page < 60 && kept() > 0; ++page) {
    down->triggerAction(QAbstractSlider::SliderPageStepAdd);
    (void)on_screen(*view);
  }
  ASSERT_EQ(kept(), 0) << "pictures stay after their regions went far from the view";
  for (int page = 0; page < 200 && view->core_view().scroll_offset().y > 0; ++page) {
    down->triggerAction(QAbstractSlider::SliderPageStepSub);
    (void)on_screen(*view);
  }
  ASSERT_EQ(view->core_view().scroll_offset(), shpPoint(0, 0));
  const QImage back = on_screen(*view);
  EXPECT_TRUE(back == top) << "the top of the worksheet shows otherwise after its pictures were made again";
  EXPECT_EQ(kept(), static_cast<long>(pictured.size())) << "the paint that showed them again made no picture";
}

}  // namespace
}  // namespace desk::testing
