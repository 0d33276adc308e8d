// Recordings of a frame source: the frames in the order FRAME takes, read back from the movie
// the recorder plays; failures and stops.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "animation/avi_reader.h"
#include "desktop/animation_library.h"
#include "desktop/animation_recording.h"
#include "desktop/playback_window.h"
#include "desktop/recording_files.h"
#include "desktop/test_app.h"
#include "platform/message_texts.h"

namespace {

// Paints each frame in its own colour; may change size or stop at a frame.
class ColourFrames : public desk::AnimationFrameSource {
 public:
  bool define_frame(int frame) override {
    defined.push_back(frame);
    current = frame;
    return true;
  }
  QImage render() override {
    if (current == stop_at) stopped = true;
    QImage image(current == grow_at ? 12 : 8, 6, QImage::Format_RGB32);
    image.fill(colour(current));
    return image;
  }
  bool interrupted() override { return stopped; }
  static QRgb colour(int frame) { return qRgb(20 * frame + 5, 255 - 20 * frame, 7 * frame); }

  std::vector<int> defined;
  int current = 0, stop_at = -100, grow_at = -100;
  bool stopped = false;
};

class Recording : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    desk::set_animation_message_sink([this](const std::string& m) { messages.push_back(m); });
  }
  void TearDown() override {
    std::vector<QPointer<desk::PlaybackWindow>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<desk::PlaybackWindow*>(w)) windows.emplace_back(p);
    for (auto& w : windows) delete w.data();
    desk::unload_animation_engine();
    desk::set_recording_file_in_use("");
    desk::delete_recording_files();
    desk::set_animation_message_sink({});
  }
  std::vector<std::string> messages;
};

TEST_F(Recording, FramesFollowFrameInEitherDirection) {
  struct Case {
    int from, to;
    std::vector<int> frames;
  } cases[] = {{5, 2, {5, 4, 3, 2}}, {3, 3, {3}}, {0, 2, {0, 1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    ColourFrames source;
    desk::AnimationRecorder recorder;
    std::vector<int> shown;
    ASSERT_EQ(recorder.record({c.from, c.to, 25}, source, [&](int f) { shown.push_back(f); }),
              desk::RecordingResult::Done);
    EXPECT_EQ(shown, c.frames);
    std::vector<int> defined = c.frames;
    defined.push_back(0);  // FRAME is 0 again afterwards
    EXPECT_EQ(source.defined, defined);
    // The movie is kept while it plays, and read back frame by frame.
    ASSERT_TRUE(std::filesystem::exists(recorder.movie()));
    ASSERT_NE(desk::floating_playback_window(), nullptr);
    EXPECT_EQ(desk::floating_playback_window()->player().path(), recorder.movie());
    animation::AviReader reader;
    ASSERT_EQ(reader.open(animation::avi_file_source(recorder.movie())), animation::AviReader::Status::Ok);
    EXPECT_DOUBLE_EQ(reader.frame_rate(), 25.0);
    ASSERT_EQ(reader.frame_count(), c.frames.size());
    for (size_t i = 0; i < c.frames.size(); ++i) {
      animation::AviFrame f;
      ASSERT_TRUE(reader.frame(i, f));
      EXPECT_EQ(f.pixels[0], ColourFrames::colour(c.frames[i])) << i;
      EXPECT_EQ(f.pixels.back(), ColourFrames::colour(c.frames[i])) << i;
    }
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(Recording, FrameRatesOutsideTheRangeAreRefused) {
  for (long fps : {0L, 32001L, -5L}) EXPECT_FALSE(desk::animation_frame_rate_valid(fps)) << fps;
  for (long fps : {1L, 10L, 32000L}) EXPECT_TRUE(desk::animation_frame_rate_valid(fps)) << fps;
  ColourFrames source;
  desk::AnimationRecorder recorder;
  EXPECT_EQ(recorder.record({0, 3, 0}, source), desk::RecordingResult::InvalidRange);
  EXPECT_TRUE(source.defined.empty());
}

TEST_F(Recording, StopsAndFailuresLeaveNoMovie) {
  ColourFrames stopping;
  stopping.stop_at = 2;
  desk::AnimationRecorder recorder;
  EXPECT_EQ(recorder.record({0, 5, 10}, stopping), desk::RecordingResult::Stopped);
  EXPECT_EQ(stopping.defined, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(recorder.movie().empty());
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(desk::recording_files().empty());

  // A frame of another size cannot be written: the message, FRAME back to 0, the file gone.
  ColourFrames growing;
  growing.grow_at = 2;
  EXPECT_EQ(recorder.record({0, 5, 10}, growing), desk::RecordingResult::FrameFailed);
  EXPECT_EQ(growing.defined, (std::vector<int>{0, 1, 2, 0}));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(Msg("AnimationFrameFailed")), std::string::npos);
  EXPECT_TRUE(desk::recording_files().empty());
  EXPECT_FALSE(recorder.running());
}

TEST_F(Recording, SaveAsCopiesAndPlaysTheMovie) {
  ColourFrames source;
  desk::AnimationRecorder recorder;
  EXPECT_FALSE(recorder.save_as("/tmp/never.avi"));
  ASSERT_EQ(recorder.record({1, 2, 10}, source), desk::RecordingResult::Done);
  const std::string copy = (std::filesystem::temp_directory_path() / "animation_save_as_test.avi").string();
  ASSERT_TRUE(recorder.save_as(copy));
  EXPECT_EQ(std::filesystem::file_size(copy), std::filesystem::file_size(recorder.movie()));
  EXPECT_EQ(desk::floating_playback_window()->player().path(), copy);
  std::filesystem::remove(copy);
}

}  // namespace
