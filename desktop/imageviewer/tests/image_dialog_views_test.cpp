// The image viewer's windows on the offscreen platform: dragging in the histogram sends the
// window, Apply when not continuous; the colormap dialog's buttons and count repaint its strip;
// the picker sets the button's colour; the tool bar shows the pixel and comes back in place.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "desktop/image_colormap_dialog.h"
#include "desktop/image_colour_button.h"
#include "desktop/image_histogram_dialog.h"
#include "desktop/image_toolbar.h"
#include "desktop/image_toolbar_model.h"
#include "desktop/test_app.h"

namespace {

using namespace desk;

std::vector<uint32_t> histogram_bins() {
  std::vector<uint32_t> bins(256, 0);
  for (int i = 0; i < 256; i += 8) bins[static_cast<size_t>(i)] = static_cast<uint32_t>(i + 1);
  return bins;
}

TEST(ImageHistogramDialogView, DragSendsTheWindowAndApplyWhenNotContinuous) {
  test_app();
  const std::vector<uint32_t> bins = histogram_bins();
  auto* dialog = new ImageHistogramDialog({256, 1, 256, bins.data()}, 100, 150);
  QSignalSpy sent(dialog, &ImageHistogramDialog::setWinLevel);
  QSignalSpy closing(dialog, &ImageHistogramDialog::histClosing);
  dialog->resize(320, 220);
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  ImageHistogramWidget* h = dialog->histogram();
  h->repaint();  // lays the histogram out
  const int low_x = dialog->model().histogram().x_of(100);
  QTest::mousePress(h, Qt::LeftButton, {}, QPoint(low_x, 50));
  QTest::mouseMove(h, QPoint(low_x + 20, 50));
  QTest::mouseRelease(h, Qt::LeftButton, {}, QPoint(low_x + 20, 50));
  ASSERT_GE(sent.count(), 1);
  EXPECT_GT(sent.last().at(0).toDouble(), 100.0);
  EXPECT_FALSE(dialog->apply_button()->isEnabled());
  dialog->continuous_box()->setChecked(false);
  EXPECT_TRUE(dialog->apply_button()->isEnabled());
  const int before = static_cast<int>(sent.count());
  dialog->apply_button()->click();
  EXPECT_EQ(sent.count(), before + 1);
  // Closed by its close box: it goes, announcing it once.
  QPointer<ImageHistogramDialog> guard(dialog);
  dialog->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
  EXPECT_EQ(closing.count(), 1);
}

TEST(ImageColormapDialogView, ButtonsAndCountDriveTheStrip) {
  test_app();
  const std::vector<uint32_t> bins = histogram_bins();
  ImageColormapDialog dialog({256, 1, 256, bins.data()}, 0x000000, 0xFFFFFF, 256, 0, 255);
  dialog.resize(300, 300);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.findChild<QSpinBox*>("Colours")->setValue(2);
  dialog.findChild<desk::ImageColourButton*>("Low")->set_colour(0x0000FF);  // red
  EXPECT_EQ(dialog.model().colours(), 2);
  EXPECT_EQ(dialog.model().low_colour(), 0x0000FFu);
  const QImage strip = dialog.findChild<desk::ImageColourStrip*>("Strip")->grab().toImage();
  EXPECT_EQ(strip.pixelColor(1, strip.height() / 2), QColor(255, 0, 0));
  EXPECT_EQ(strip.pixelColor(strip.width() - 2, strip.height() / 2), QColor(255, 255, 255));
  QTest::mouseMove(dialog.findChild<desk::ImageColourStrip*>("Strip"), QPoint(0, 5));
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.findChild<QLineEdit*>("Level")->text() == "0"; }));
}

TEST(ImageColourButtonView, PickerChoiceSetsTheColourOnce) {
  test_app();
  ImageColourButton button("Colour");
  QSignalSpy changed(&button, &ImageColourButton::colourChanged);
  button.choose_picker_command(108 + 16);
  EXPECT_EQ(button.colour(), 0x0000FFu);
  button.choose_picker_command(108 + 16);
  EXPECT_EQ(changed.count(), 1);
  button.choose_picker_command(500);
  EXPECT_EQ(changed.count(), 1);
}

TEST(ImageToolBarView, ShowsThePixelAndReturnsToItsPlace) {
  test_app();
  reset_toolbar_place();
  {
    ImageToolBar bar;
    bar.feedback(toolbar_position(5, 7), 0x0000FF);
    EXPECT_EQ(bar.fields()[0]->text(), "5");
    EXPECT_EQ(bar.fields()[1]->text(), "7");
    EXPECT_EQ(bar.fields()[2]->text(), "255");
    EXPECT_EQ(bar.fields()[4]->text(), "0");
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    bar.move(123, 77);
    EXPECT_TRUE(QTest::qWaitFor([] { return remembered_toolbar_place().has_value(); }));
    bar.close();  // hidden, not gone
    EXPECT_FALSE(bar.isVisible());
  }
  ImageToolBar second;
  second.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
  const auto place = remembered_toolbar_place();
  ASSERT_TRUE(place);
  EXPECT_EQ(second.pos(), QPoint(place->x, place->y));
  reset_toolbar_place();
}

}  // namespace
