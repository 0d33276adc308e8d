// While a plot draws, the window's repaints wait: a window whose repaint (an update carrying
// its region, a full update, an exposure) came in meanwhile is drawn again once the drawing is
// done, and nothing the waiting held is read after it was freed.
#include <gtest/gtest.h>

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>

#include "desktop/plot3d_interrupt_prompt.h"
#include "desktop/test_app.h"
#include "platform/unknown.h"

namespace {

class CountingWidget final : public QWidget {
 public:
  int paints = 0;
  int presses = 0, releases = 0;
  QRegion last;
  // An update asked for inside a paint: the widget posts it, with its region, for later.
  bool update_while_painting = false;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
  void paintEvent(QPaintEvent* e) override {
    ++paints;
    last = e->region();
    if (update_while_painting) {
      update_while_painting = false;
      update(10, 10, 30, 20);
    }
  }
};

TEST(Plot3DInterruptPrompt, RepaintsHeldWhileAPlotDrawsComeAfterIt) {
  desk::test_app();
  ts::ComPtr<plot3d::IPlot3DInterruptPrompt> prompt(desk::make_plot3d_interrupt_prompt(nullptr));
  CountingWidget widget;
  widget.resize(120, 80);
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  ASSERT_TRUE(QTest::qWaitFor([&] { return widget.paints > 0; }));
  const int before = widget.paints;
  // What a resize of the main window leaves pending while the plot's drawing polls for Escape:
  // an update with its region posted from inside a paint, and an update request.
  widget.update_while_painting = true;
  widget.repaint();
  QCoreApplication::postEvent(&widget, new QEvent(QEvent::UpdateRequest));
  const int painted = widget.paints;
  EXPECT_EQ(prompt->EscapePressed(), S_FALSE);
  EXPECT_GT(painted, before);
  EXPECT_EQ(widget.paints, painted) << "no repaint while the drawing holds the window";
  // Once the drawing is done the widget is drawn again, whole.
  EXPECT_TRUE(QTest::qWaitFor([&] { return widget.paints > painted; }));
  EXPECT_EQ(widget.last.boundingRect(), widget.rect());
  // More events later reach the widget as usual.
  const int drawn = widget.paints;
  widget.update();
  EXPECT_TRUE(QTest::qWaitFor([&] { return widget.paints > drawn; }));
  EXPECT_EQ(prompt->EscapePressed(), S_FALSE);
}

TEST(Plot3DInterruptPrompt, APressWaitsButTheReleaseOfADragAlreadyRunningGoesThrough) {
  desk::test_app();
  ts::ComPtr<plot3d::IPlot3DInterruptPrompt> prompt(desk::make_plot3d_interrupt_prompt(nullptr));
  CountingWidget widget;
  widget.resize(120, 80);
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  const QPointF at(20, 20);
  QCoreApplication::postEvent(&widget, new QMouseEvent(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                                                       Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(&widget, new QMouseEvent(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier));
  EXPECT_EQ(prompt->EscapePressed(), S_FALSE);
  EXPECT_EQ(widget.presses, 0);
  // A plot's drag that started before its drawing ends: the control gets its release.
  EXPECT_EQ(widget.releases, 1);
}

}  // namespace
