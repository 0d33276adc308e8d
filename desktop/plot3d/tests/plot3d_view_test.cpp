// The 3-D plot control in its window: painted, turned by a scripted drag, zoomed by the wheel
// and kept spinning after a Shift release (offscreen platform; the plot draws through Mesa).
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>

#include "desktop/plot3d_drop_data.h"
#include "desktop/plot3d_view.h"
#include "desktop/test_app.h"
#include "platform/class_table.h"
#include "platform/dispatch.h"
#include "platform/safearray.h"
#include "plot3d/plot_window_services.h"

namespace {

constexpr DISPID kTilt = 3, kTwist = 4, kRotation = 5, kRadius = 23;
constexpr const char* kPlot3DProgId = "Orvantis.Plot3D.1";

double get(IDispatch* d, DISPID id) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ts::Variant r;
  EXCEPINFO e{};
  uint32_t arg = 0;
  EXPECT_EQ(d->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &r, &e, &arg), S_OK);
  EXPECT_EQ(r.change_type(VT_R8), S_OK);
  return r.dblVal;
}

// A bowl of 16 x 16 heights handed to the plot as a script would.
void add_bowl(IDispatch* d) {
  SAFEARRAYBOUND bounds[2] = {{16, 0}, {16, 0}};
  ts::Variant grid;
  grid.vt = VT_ARRAY | VT_R8;
  grid.parray = SafeArrayCreate(VT_R8, 2, bounds);
  void* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(grid.parray, &data), S_OK);
  for (int k = 0; k < 256; ++k) static_cast<double*>(data)[k] = (k % 16 - 8) * (k % 16 - 8) + (k / 16 - 8) * (k / 16 - 8);
  SafeArrayUnaccessData(grid.parray);
  DISPPARAMS params{&grid, nullptr, 1, 0};
  ts::Variant r;
  EXCEPINFO e{};
  uint32_t arg = 0;
  ASSERT_EQ(d->Invoke(73, IID_NULL, 0, DISPATCH_METHOD, &params, &r, &e, &arg), S_OK);  // AddSurface
}

class Plot3DWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    ASSERT_EQ(ts::create_object(kPlot3DProgId, IID_IDispatch, reinterpret_cast<void**>(plot.ReleaseAndGetAddressOf())), S_OK)
        << "the 3-D plot module is not registered";
    view = std::make_unique<desk::Plot3DView>(plot.Get());
    view->resize(200, 200);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  }
  void TearDown() override { view.reset(); }

  ts::ComPtr<IDispatch> plot;
  std::unique_ptr<desk::Plot3DView> view;
};

TEST_F(Plot3DWindow, PaintsTheFaceWithItsBorder) {
  const QImage image = view->grab().toImage();
  ASSERT_EQ(image.width(), 200);
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::white));
}

TEST_F(Plot3DWindow, PaintsASurfaceItWasGiven) {
  add_bowl(plot.Get());
  const QImage image = view->grab().toImage();
  int drawn = 0;
  for (int y = 50; y < 150; ++y)
    for (int x = 50; x < 150; ++x) drawn += image.pixelColor(x, y) != QColor(Qt::white);
  EXPECT_GT(drawn, 2000);
}

TEST_F(Plot3DWindow, DragFromTheCentreToTheRightEdgeTurnsThePlot) {
  const double twist = get(plot.Get(), kTwist), tilt = get(plot.Get(), kTilt), rotation = get(plot.Get(), kRotation);
  QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  QTest::mouseMove(view.get(), QPoint(150, 100));
  QTest::mouseMove(view.get(), QPoint(199, 100));
  QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(199, 100));
  // The first turn about the screen's vertical axis is one about the plot's up axis.
  EXPECT_NEAR(get(plot.Get(), kTwist) - twist, std::atan(99.0 / 200.0) * 180 / M_PI, 1e-3);
  EXPECT_NEAR(get(plot.Get(), kTilt), tilt, 1e-3);
  EXPECT_NEAR(get(plot.Get(), kRotation), rotation, 1e-3);
  EXPECT_FALSE(view->spinning());
}

TEST_F(Plot3DWindow, WheelAwayZoomsOut) {
  const double radius = get(plot.Get(), kRadius);
  QWheelEvent wheel(QPointF(100, 100), view->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.get(), &wheel);
  EXPECT_NEAR(get(plot.Get(), kRadius), radius / 1.1, 1e-6);
}

TEST_F(Plot3DWindow, ShiftReleaseAfterAFastMoveKeepsTheWindowSpinningUntilTheNextPress) {
  QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 100));
  QTest::mouseMove(view.get(), QPoint(90, 100));
  QTest::mouseMove(view.get(), QPoint(120, 100));
  QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::ShiftModifier, QPoint(120, 100));
  EXPECT_TRUE(view->spinning());
  EXPECT_TRUE(view->spin_timer_active());
  const double twist = get(plot.Get(), kTwist);
  QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !view->spin_timer_active(); }, 2000));
  EXPECT_FALSE(view->spinning());
  // The press keeps the turn the spin had reached.
  EXPECT_GT(std::abs(get(plot.Get(), kTwist) - twist), 1e-3);
  QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
}

}  // namespace

namespace {

// A picture from another program dropped onto the window becomes an annotation drawn where it
// was dropped; plain text is refused.
TEST_F(Plot3DWindow, DroppedPictureIsDrawnWhereItLanded) {
  ts::ComPtr<plot3d::IPlot3DAnnotations> annotations;
  ASSERT_EQ(plot->QueryInterface(plot3d::IPlot3DAnnotations::iid, reinterpret_cast<void**>(annotations.ReleaseAndGetAddressOf())),
            S_OK);
  QImage red(30, 20, QImage::Format_RGB32);
  red.fill(QColor(255, 0, 0));
  for (bool picture : {false, true}) {
    QMimeData mime;
    if (picture) mime.setImageData(red);
    else mime.setText("abc");
    QDragEnterEvent enter(QPoint(40, 50), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &enter);
    EXPECT_EQ(enter.isAccepted(), picture);
    QDropEvent drop(QPointF(40, 50), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &drop);
    EXPECT_EQ(drop.isAccepted(), picture);
  }
  int32_t count = 0;
  ASSERT_EQ(annotations->GetAnnotationCount(&count), S_OK);
  EXPECT_EQ(count, 1);
  const QImage image = view->grab().toImage();
  EXPECT_EQ(image.pixelColor(45, 55), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(68, 68), QColor(255, 0, 0));
  EXPECT_NE(image.pixelColor(75, 55), QColor(255, 0, 0));
}

}  // namespace

namespace {

// A 30 x 20 picture dragged in with a descriptor of its size and grab point (values as the
// descriptor may carry them: negative ones count by their size).
std::unique_ptr<QMimeData> framed_picture(int32_t width, int32_t height, int32_t grab_x, int32_t grab_y) {
  std::vector<uint8_t> dib(40 + 30 * 20 * 4, 0x80);
  std::fill(dib.begin(), dib.begin() + 40, 0);
  dib[0] = 40;
  dib[4] = 30;
  dib[8] = 20;
  dib[12] = 1;
  dib[14] = 32;
  std::vector<uint8_t> descriptor(52, 0);
  descriptor[0] = 52;
  const auto put = [&descriptor](size_t at, int32_t v) {
    for (int k = 0; k < 4; ++k) descriptor[at + static_cast<size_t>(k)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
  };
  put(24, width);
  put(28, height);
  put(32, grab_x);
  put(36, grab_y);
  return std::unique_ptr<QMimeData>(desk::plot3d_mime_data({{"CF_DIB", dib}, {"Object Descriptor", descriptor}}));
}

// While a picture is dragged over the window a dotted frame of its size shows where it would
// land; it follows the pointer and goes when the drag leaves or drops, and data the plot refuses
// shows none.
TEST_F(Plot3DWindow, AFrameShowsWhereADraggedPictureWouldLand) {
  const QImage before = view->grab().toImage();
  const std::unique_ptr<QMimeData> mime = framed_picture(30, -20, -5, 4);
  const Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(QPoint(40, 50), allowed, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view.get(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  EXPECT_EQ(view->drop_feedback(), QRect(35, 46, 30, 20));
  const QImage shown = view->grab().toImage();
  int changed = 0;
  for (int x = 35; x < 64; ++x)
    if (shown.pixel(x, 46) != before.pixel(x, 46)) ++changed;
  EXPECT_GT(changed, 5);
  EXPECT_EQ(shown.pixel(50, 56), before.pixel(50, 56)) << "inside the frame";

  struct Step {
    QPoint at;
    Qt::KeyboardModifiers keys;
    Qt::DropAction action;
    QRect frame;
  } steps[] = {
      {{100, 120}, Qt::NoModifier, Qt::MoveAction, {95, 116, 30, 20}},
      {{100, 120}, Qt::ControlModifier, Qt::CopyAction, {95, 116, 30, 20}},
      {{10, 10}, Qt::ControlModifier | Qt::ShiftModifier, Qt::LinkAction, {5, 6, 30, 20}},
  };
  for (const Step& step : steps) {
    QDragMoveEvent move(step.at, allowed | Qt::LinkAction, mime.get(), Qt::LeftButton, step.keys);
    QApplication::sendEvent(view.get(), &move);
    EXPECT_EQ(move.dropAction(), step.action);
    EXPECT_EQ(view->drop_feedback(), step.frame) << step.at.x();
  }
  QDragLeaveEvent left;
  QApplication::sendEvent(view.get(), &left);
  EXPECT_TRUE(view->drop_feedback().isEmpty());
  EXPECT_EQ(view->grab().toImage().pixel(35, 46), before.pixel(35, 46));

  // Refused data shows no frame; a drop takes it away.
  QMimeData text;
  text.setText("abc");
  QDragEnterEvent refused(QPoint(40, 50), allowed, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view.get(), &refused);
  EXPECT_TRUE(view->drop_feedback().isEmpty());
  QApplication::sendEvent(view.get(), &left);
  QDragEnterEvent again(QPoint(40, 50), allowed, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view.get(), &again);
  EXPECT_FALSE(view->drop_feedback().isEmpty());
  QDropEvent drop(QPointF(40, 50), allowed, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view.get(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_TRUE(view->drop_feedback().isEmpty());
}

}  // namespace
