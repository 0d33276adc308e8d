// The viewer's windows as hosted viewers reach them, on the offscreen platform: the histogram
// window tells its viewer the window and its closing once, the colormap dialog hands back what
// was confirmed, the tool bar runs the viewer's commands and reads out its pixel, and a viewer
// that goes away is told nothing more.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <utility>
#include <vector>

#include "desktop/image_colormap_dialog.h"
#include "desktop/image_histogram_dialog.h"
#include "desktop/image_toolbar.h"
#include "desktop/image_viewer_windows.h"
#include "desktop/test_app.h"

namespace {

using namespace desk;

class RecordingOwner final : public IImageviewWindowOwner {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  HRESULT SetWinLevel(double low, double high) override {
    windows.emplace_back(low, high);
    return S_OK;
  }
  HRESULT HistClosing() override {
    ++closings;
    return S_OK;
  }
  HRESULT RunCommand(uint32_t id) override {
    commands.push_back(id);
    return S_OK;
  }
  std::vector<std::pair<double, double>> windows;
  int closings = 0;
  std::vector<uint32_t> commands;
};

template <class W>
W* top_level() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<W*>(w); found != nullptr && w->isVisible()) return found;
  return nullptr;
}

class ImageViewerWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_app();
    counts.assign(256, 0);
    counts[40] = 7;
  }
  void TearDown() override { service->Forget(&owner); }
  ts::ComPtr<IImageviewWindows> service = make_image_viewer_windows();
  RecordingOwner owner;
  std::vector<uint32_t> counts;
};

TEST_F(ImageViewerWindowsTest, TheHistogramWindowSendsItsWindowAndClosesOnce) {
  ASSERT_EQ(service->ToggleHistogram(&owner, counts.data(), 20, 200), S_OK);
  auto* dialog = top_level<ImageHistogramDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->model().histogram().low(), 20);
  EXPECT_EQ(dialog->model().histogram().high(), 200);
  dialog->continuous_box()->setChecked(false);
  dialog->apply_button()->click();
  ASSERT_EQ(owner.windows.size(), 1u);
  EXPECT_EQ(owner.windows[0], std::make_pair(20.0, 200.0));
  // The viewer's command again closes it; the viewer hears of it once.
  QPointer<ImageHistogramDialog> watched(dialog);
  ASSERT_EQ(service->ToggleHistogram(&owner, counts.data(), 20, 200), S_OK);
  ASSERT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }));
  EXPECT_EQ(owner.closings, 1);
  // And opens a new one after.
  ASSERT_EQ(service->ToggleHistogram(&owner, counts.data(), 0, 255), S_OK);
  EXPECT_NE(top_level<ImageHistogramDialog>(), nullptr);
}

TEST_F(ImageViewerWindowsTest, AForgottenViewerHearsNothingFromItsClosingWindows) {
  ASSERT_EQ(service->ToggleHistogram(&owner, counts.data(), 0, 255), S_OK);
  QPointer<ImageHistogramDialog> dialog(top_level<ImageHistogramDialog>());
  ASSERT_FALSE(dialog.isNull());
  ASSERT_EQ(service->ShowToolBar(&owner, 1), S_OK);
  ASSERT_EQ(service->Forget(&owner), S_OK);
  EXPECT_TRUE(dialog.isNull());
  EXPECT_EQ(owner.closings, 0);
  EXPECT_EQ(service->ToolBarVisible(&owner), S_FALSE);
  EXPECT_EQ(top_level<ImageToolBar>(), nullptr);
}

TEST_F(ImageViewerWindowsTest, TheColormapDialogHandsBackOnlyWhatWasConfirmed) {
  ImageviewColormap values{0x000000, 0xFFFFFF, 256, 10, 100};
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<ImageColormapDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->colours_box()->setValue(16);
    dialog->reject();
  });
  ASSERT_EQ(service->RunColormap(counts.data(), &values), S_FALSE);
  EXPECT_EQ(values.colours, 256);
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<ImageColormapDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->model().window_low(), 10);
    dialog->colours_box()->setValue(16);
    dialog->model().set_low_colour(0x0000FF);
    dialog->accept();
  });
  ASSERT_EQ(service->RunColormap(counts.data(), &values), S_OK);
  EXPECT_EQ(values.colours, 16);
  EXPECT_EQ(values.low_colour, 0x0000FFu);
  EXPECT_EQ(values.high_colour, 0xFFFFFFu);
  EXPECT_EQ(values.window_low, 10);
  EXPECT_EQ(values.window_high, 100);
}

TEST_F(ImageViewerWindowsTest, TheToolBarRunsTheViewersCommandsAndShowsItsPixel) {
  EXPECT_EQ(service->ToolBarVisible(&owner), S_FALSE);
  ASSERT_EQ(service->ShowToolBar(&owner, 1), S_OK);
  auto* bar = top_level<ImageToolBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(service->ToolBarVisible(&owner), S_OK);
  Q_EMIT bar->command(33200);
  ASSERT_EQ(owner.commands, std::vector<uint32_t>{33200});
  ASSERT_EQ(service->ToolBarFeedback(&owner, (7u << 16) | 5u, 0x0000FF), S_OK);
  const std::vector<QString> shown = {bar->fields()[0]->text(), bar->fields()[1]->text(), bar->fields()[2]->text(),
                                      bar->fields()[3]->text(), bar->fields()[4]->text()};
  EXPECT_EQ(shown, (std::vector<QString>{"5", "7", "255", "0", "0"}));
  // The close box hides it; showing again brings back the same bar.
  bar->close();
  EXPECT_EQ(service->ToolBarVisible(&owner), S_FALSE);
  ASSERT_EQ(service->ShowToolBar(&owner, 1), S_OK);
  EXPECT_EQ(top_level<ImageToolBar>(), bar);
  ASSERT_EQ(service->ShowToolBar(&owner, 0), S_OK);
  EXPECT_EQ(service->ToolBarVisible(&owner), S_FALSE);
}

}  // namespace
