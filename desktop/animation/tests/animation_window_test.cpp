// The recording window over a frame source: the rectangle enables Animate, a recording enables
// Save As, Close during a recording only asks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <filesystem>

#include "desktop/animation_library.h"
#include "desktop/animation_window.h"
#include "desktop/playback_window.h"
#include "desktop/recording_files.h"
#include "desktop/test_app.h"

namespace {

class StillFrames : public desk::AnimationFrameSource {
 public:
  explicit StillFrames(std::function<void()> each = {}, std::vector<int>* defined = nullptr)
      : each_(std::move(each)), defined_(defined) {}
  bool define_frame(int frame) override {
    if (defined_ != nullptr) defined_->push_back(frame);
    return true;
  }
  QImage render() override {
    if (each_) each_();
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
  }
 private:
  std::function<void()> each_;
  std::vector<int>* defined_;
};

class RecordingWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    desk::set_animation_message_sink([this](const std::string& m) { messages.push_back(m); });
  }
  void TearDown() override {
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<desk::PlaybackWindow*>(w) || qobject_cast<desk::AnimationWindow*>(w)) windows.emplace_back(w);
    for (auto& w : windows) delete w.data();
    desk::unload_animation_engine();
    desk::set_recording_file_in_use("");
    desk::delete_recording_files();
    desk::set_animation_message_sink({});
  }
  std::vector<std::string> messages;
};

docDocumentView* some_view() { return reinterpret_cast<docDocumentView*>(&some_view); }

TEST_F(RecordingWindow, RectangleRangeAndSaveAs) {
  std::vector<int> defined;
  auto* window = new desk::AnimationWindow(nullptr, [&](docDocumentView* view, const shpRect& rect) {
    EXPECT_EQ(view, some_view());
    EXPECT_EQ(rect, shpRect(10, 20, 40, 50));
    auto source = std::make_unique<StillFrames>([] {}, &defined);
    return source;
  });
  EXPECT_EQ(desk::AnimationWindow::current(), window);
  EXPECT_FALSE(window->animate_button()->isEnabled());
  window->take_rectangle(shpRect(10, 20, 14, 50), some_view());
  EXPECT_FALSE(window->animate_button()->isEnabled());
  window->take_rectangle(shpRect(10, 20, 40, 50), some_view());
  EXPECT_TRUE(window->animate_button()->isEnabled());

  window->set_range(2, 0, 0);
  EXPECT_EQ(window->animate(), desk::RecordingResult::InvalidRange);
  EXPECT_EQ(messages.size(), 1u);
  window->set_range(2, 0, 12);
  EXPECT_EQ(window->animate(), desk::RecordingResult::Done);
  EXPECT_EQ(defined, (std::vector<int>{2, 1, 0, 0}));
  EXPECT_TRUE(window->save_button()->isEnabled());
  // The finished movie plays in the floating window, owned by the recording window.
  ASSERT_NE(desk::floating_playback_window(), nullptr);
  EXPECT_EQ(desk::floating_playback_window()->parentWidget(), window);
  EXPECT_EQ(desk::floating_playback_window()->player().frame_count(), 3u);

  const std::string copy = (std::filesystem::temp_directory_path() / "animation_window_test.avi").string();
  EXPECT_TRUE(window->save_as(copy));
  EXPECT_TRUE(std::filesystem::exists(copy));
  std::filesystem::remove(copy);
  delete window;
  EXPECT_EQ(desk::AnimationWindow::current(), nullptr);
}

TEST_F(RecordingWindow, CloseDuringARecordingOnlyAsksToStop) {
  desk::AnimationWindow* window = nullptr;
  int asked = 0;
  window = new desk::AnimationWindow(nullptr, [&](docDocumentView*, const shpRect&) {
    // The user presses Escape while the second frame is painted and agrees to stop.
    return std::make_unique<StillFrames>([&] {
      static int painted = 0;
      if (++painted == 2) window->reject();
    });
  });
  window->ask_stop = [&] { return ++asked, true; };
  window->take_rectangle(shpRect(0, 0, 20, 20), some_view());
  window->set_range(0, 9, 10);
  window->show();
  EXPECT_EQ(window->animate(), desk::RecordingResult::Stopped);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->save_button()->isEnabled());
}

}  // namespace
