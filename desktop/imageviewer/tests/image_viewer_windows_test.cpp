// The viewer's windows as hosted viewers reach them, on the offscreen platform: the histogram
// window tells its viewer the window and its closing once, the colormap dialog hands back what
// was confirmed, the tool bar runs the viewer's commands and reads out its pixel, its buttons
// follow the states the viewer answers, its first place is the centre of the active window, and
// a viewer that goes away is told nothing more.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <map>
#include <utility>
#include <vector>

#include "desktop/image_colormap_dialog.h"
#include "desktop/image_histogram_dialog.h"
#include "desktop/image_toolbar.h"
#include "desktop/image_toolbar_model.h"
#include "desktop/image_viewer_windows.h"
#include "desktop/test_app.h"
#include "imageviewer/picture_wizard_steps.h"
#include "imageviewer/view_commands.h"
#include "imageviewer/viewer_command_states.h"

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

// An owner that answers its commands' states from a table (unknown commands: not known) and
// takes the tools as a viewer does: one at a time.
class StatefulOwner final : public IImageviewWindowOwner, public IImageviewCommandStates {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (riid == IImageviewCommandStates::iid) {
      *object = static_cast<IImageviewCommandStates*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  HRESULT SetWinLevel(double, double) override { return S_OK; }
  HRESULT HistClosing() override { return S_OK; }
  HRESULT RunCommand(uint32_t id) override {
    ++asked_after_command[id];
    if (id >= imageviewer::cmd::kToolPan && id <= imageviewer::cmd::kToolPoint) tool = id;
    return S_OK;
  }
  HRESULT CommandState(uint32_t id, int32_t* enabled, int32_t* checked) override {
    if (id >= imageviewer::cmd::kToolPan && id <= imageviewer::cmd::kToolPoint) {
      *enabled = 1;
      *checked = id == tool ? 1 : 0;
      return S_OK;
    }
    const auto it = states.find(id);
    if (it == states.end()) {
      *enabled = *checked = 0;
      return S_FALSE;
    }
    *enabled = it->second.first ? 1 : 0;
    *checked = it->second.second ? 1 : 0;
    return S_OK;
  }
  uint32_t tool = imageviewer::cmd::kToolPoint;
  std::map<uint32_t, std::pair<bool, bool>> states;
  std::map<uint32_t, int> asked_after_command;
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
    dialog->findChild<QSpinBox*>("Colours")->setValue(16);
    dialog->reject();
  });
  ASSERT_EQ(service->RunColormap(counts.data(), &values), S_FALSE);
  EXPECT_EQ(values.colours, 256);
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<ImageColormapDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->model().window_low(), 10);
    dialog->findChild<QSpinBox*>("Colours")->setValue(16);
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

class ImageToolBarStates : public ::testing::Test {
 protected:
  void SetUp() override {
    test_app();
    reset_toolbar_place();
  }
  void TearDown() override {
    service->Forget(&owner);
    reset_toolbar_place();
  }
  ImageToolBar* show() {
    EXPECT_EQ(service->ShowToolBar(&owner, 1), S_OK);
    return top_level<ImageToolBar>();
  }
  ts::ComPtr<IImageviewWindows> service = make_image_viewer_windows();
  StatefulOwner owner;
};

TEST_F(ImageToolBarStates, TheButtonsFollowTheViewersAnswers) {
  namespace cmd = imageviewer::cmd;
  owner.states[cmd::kZoomIn] = {false, false};
  owner.states[cmd::kFlipHoriz] = {true, true};
  owner.states[cmd::kFlipVert] = {true, false};
  ImageToolBar* bar = show();
  ASSERT_NE(bar, nullptr);
  // Four bars of buttons, then the two read-outs.
  ASSERT_EQ(bar->bars().size(), 6u);
  EXPECT_NE(bar->bars()[0]->actions().indexOf(bar->action(cmd::kZoomIn)), -1);
  EXPECT_NE(bar->bars()[3]->actions().indexOf(bar->action(cmd::kToolPoint)), -1);
  EXPECT_FALSE(bar->action(cmd::kZoomIn)->isEnabled());
  EXPECT_TRUE(bar->action(cmd::kFlipHoriz)->isChecked());
  EXPECT_FALSE(bar->action(cmd::kFlipVert)->isChecked());
  EXPECT_TRUE(bar->action(cmd::kToolPoint)->isChecked());
  // A command the viewer does not know keeps its button as it is.
  EXPECT_TRUE(bar->action(cmd::kCopy)->isEnabled());
  // Clicking a flip the viewer refuses leaves it as the viewer says.
  bar->action(cmd::kFlipVert)->trigger();
  EXPECT_EQ(owner.asked_after_command[cmd::kFlipVert], 1);
  EXPECT_FALSE(bar->action(cmd::kFlipVert)->isChecked());
  // The state changes elsewhere: the bar catches up while it shows.
  owner.states[cmd::kZoomIn] = {true, false};
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->action(cmd::kZoomIn)->isEnabled(); }));
}

TEST_F(ImageToolBarStates, TheFiveToolsFormOneGroupWithOnePressed) {
  namespace cmd = imageviewer::cmd;
  ImageToolBar* bar = show();
  ASSERT_NE(bar, nullptr);
  const uint32_t tools[] = {cmd::kToolPoint, cmd::kToolRectangle, cmd::kToolRow, cmd::kToolColumn, cmd::kToolPan};
  const auto pressed = [&] {
    int n = 0;
    for (uint32_t id : tools) n += bar->action(id)->isChecked() ? 1 : 0;
    return n;
  };
  for (uint32_t id : tools) {
    bar->action(id)->trigger();
    EXPECT_TRUE(bar->action(id)->isChecked()) << id;
    EXPECT_EQ(pressed(), 1) << id;
  }
  // Pressing the pressed tool again keeps it pressed.
  bar->action(cmd::kToolPan)->trigger();
  EXPECT_TRUE(bar->action(cmd::kToolPan)->isChecked());
  EXPECT_EQ(pressed(), 1);
}

TEST_F(ImageToolBarStates, TheFirstBarStartsAtTheCentreOfTheActiveWindowThenWhereItWasLeft) {
  QWidget window;
  window.setGeometry(100, 80, 400, 300);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ImageToolBar* bar = show();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(bar));
  EXPECT_EQ(bar->pos(), window.mapToGlobal(window.rect().center()));
  bar->move(20, 30);
  ASSERT_TRUE(QTest::qWaitFor([] { return remembered_toolbar_place() == ToolbarPlace{20, 30}; }));
  // The close box hides it; a second viewer's bar comes where the first was left.
  bar->close();
  StatefulOwner second;
  ASSERT_EQ(service->ShowToolBar(&second, 1), S_OK);
  ImageToolBar* other = top_level<ImageToolBar>();
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, bar);
  EXPECT_EQ(other->pos(), QPoint(20, 30));
  service->Forget(&second);
}

}  // namespace
