// Movies the recorder writes, played in the playback window through the animation library as
// the program loads it, read back from what the window shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSlider>
#include <QTest>
#include <fstream>

#include "avi_fixture.h"
#include "desktop/animation_library.h"
#include "desktop/animation_player.h"
#include "desktop/animation_windows.h"
#include "desktop/playback_window.h"
#include "desktop/recording_files.h"
#include "desktop/test_app.h"
#include "platform/message_texts.h"

namespace {

void record(const std::string& file, const std::vector<Frame>& frames, int rate) {
  ASSERT_EQ(InitAVIStream(frames[0].header(), file.c_str(), rate), 0);
  for (const Frame& f : frames) ASSERT_EQ(WriteAVIStream(f.header()), 0);
  ASSERT_EQ(CloseAVIStream(), 0);
}

QImage picture_of(const Frame& f, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = f.picture.data() + (static_cast<size_t>(y) * width + x) * 3;
      image.setPixel(x, y, qRgb(p[0], p[1], p[2]));
    }
  return image;
}

class Playback : public AviTest {
 protected:
  void SetUp() override {
    AviTest::SetUp();
    desk::test_app();
    desk::set_animation_message_sink([this](const std::string& m) { messages_.push_back(m); });
  }
  void TearDown() override {
    std::vector<QPointer<desk::PlaybackWindow>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<desk::PlaybackWindow*>(w)) windows.emplace_back(p);
    for (QPointer<desk::PlaybackWindow>& w : windows) delete w.data();
    desk::unload_animation_engine();
    desk::set_animation_message_sink({});
    AviTest::TearDown();
  }
  std::vector<std::string> messages_;
};

TEST_F(Playback, RecordedMoviesPlayFrameByFrame) {
  for (int bits : {8, 24}) {
    SCOPED_TRACE(bits);
    std::vector<Frame> frames{make_frame(40, 30, bits, 11)};
    std::vector<RGBQUAD> palette;
    if (bits == 8) {
      const auto* table = reinterpret_cast<const RGBQUAD*>(frames[0].bytes.data() + 40);
      palette.assign(table, table + 256);
    }
    for (unsigned seed : {12u, 13u, 14u}) frames.push_back(make_frame(40, 30, bits, seed, seed == 13, bits == 8 ? &palette : nullptr));
    const std::string file = path("movie" + std::to_string(bits) + ".avi");
    record(file, frames, 50);

    ASSERT_TRUE(desk::play_animation_file(file.c_str())) << (messages_.empty() ? "" : messages_.back());
    desk::PlaybackWindow* window = desk::floating_playback_window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->pos(), QPoint(10, 10));
    EXPECT_EQ(window->player().source(), desk::AnimationPlayer::Source::Frames);
    ASSERT_EQ(window->player().frame_count(), 4u);
    EXPECT_EQ(window->shown_frame(), picture_of(frames[0], 40, 30));

    window->trackbar()->setValue(2);
    EXPECT_EQ(window->shown_frame(), picture_of(frames[2], 40, 30));

    // Playing runs to the last frame and stops there.
    window->trackbar()->setValue(0);
    window->play();
    EXPECT_TRUE(window->playing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->playing(); }, 5000));
    EXPECT_EQ(window->player().position(), 3u);
    EXPECT_EQ(window->trackbar()->value(), 3);
    EXPECT_EQ(window->shown_frame(), picture_of(frames[3], 40, 30));
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(Playback, AnotherFileReplacesTheFloatingWindow) {
  const std::string file = path("a.avi");
  record(file, {make_frame(8, 8, 24, 1)}, 10);
  ASSERT_TRUE(desk::play_animation_file(file.c_str()));
  QPointer<desk::PlaybackWindow> first = desk::floating_playback_window();
  ASSERT_TRUE(desk::play_animation_file(file.c_str()));
  desk::PlaybackWindow* second = desk::floating_playback_window();
  EXPECT_NE(second, first.data());
  ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 2000));
  // Without a file the window is empty; a missing file leaves it empty and answers false.
  desk::show_playback_window();
  ASSERT_NE(desk::floating_playback_window(), nullptr);
  EXPECT_EQ(desk::floating_playback_window()->player().source(), desk::AnimationPlayer::Source::None);
  EXPECT_FALSE(desk::play_animation_file(path("missing.avi").c_str()));
  ASSERT_NE(desk::floating_playback_window(), nullptr);
  EXPECT_TRUE(desk::floating_playback_window()->shown_frame().isNull());
}

TEST_F(Playback, UnusableLibrariesAreRefusedWithTheReason) {
  EXPECT_FALSE(desk::load_animation_library("no_such_animation.dll"));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].rfind(std::string(Msg("AnimateCannotFindServer")) + "\nin ", 0), 0u) << messages_[0];
  EXPECT_NE(messages_[0].find("no_such_animation"), std::string::npos);
  // A module lacking the entry points.
  EXPECT_FALSE(desk::load_animation_library("tstext.dll"));
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[1], Msg("AnimateServerLoadError"));
  EXPECT_FALSE(desk::animation_library_loaded());
  EXPECT_TRUE(desk::load_animation_library());
  EXPECT_TRUE(desk::animation_library_loaded());
}

TEST_F(Playback, WorksheetWindowsCloseWithTheirDocument) {
  const int doc = 0, other = 0;
  ASSERT_TRUE(desk::load_animation_library());
  const desk::AnimationEntryPoints& e = desk::animation_entry_points();
  HWND a = nullptr, b = nullptr, c = nullptr;
  QWidget host;
  e.AnimationWindowCreate(&host, nullptr, 5, 6, 0x40000000u | 0x10000000u, nullptr, &a);
  e.AnimationWindowCreate(&host, nullptr, 5, 6, 0x40000000u, nullptr, &b);
  e.AnimationWindowCreate(&host, nullptr, 5, 6, 0x40000000u, nullptr, &c);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(desk::playback_window_of(a)->parentWidget(), &host);
  EXPECT_FALSE(desk::playback_window_of(a)->isWindow());
  desk::register_document_playback_window(&doc, desk::playback_window_of(a));
  desk::register_document_playback_window(&doc, desk::playback_window_of(b));
  desk::register_document_playback_window(&doc, desk::playback_window_of(a));
  desk::register_document_playback_window(&other, desk::playback_window_of(c));
  EXPECT_EQ(desk::document_playback_window_count(&doc), 2u);
  desk::close_playback_windows_of(&doc);
  EXPECT_EQ(desk::playback_window_of(a), nullptr);
  EXPECT_EQ(desk::playback_window_of(b), nullptr);
  EXPECT_NE(desk::playback_window_of(c), nullptr);
  EXPECT_EQ(desk::document_playback_window_count(&doc), 0u);
  EXPECT_EQ(e.AnimationWindowOpen(a, "x.avi"), ANIMATION_PLAYBACK_UNAVAILABLE);
}

TEST_F(Playback, PlayerOpensWhatItCan) {
  const std::string good = path("good.avi");
  record(good, {make_frame(4, 4, 24, 1)}, 10);
  std::vector<uint8_t> bytes = file_bytes(good);
  const std::string damaged = path("damaged.avi");
  std::ofstream(damaged, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 60);
  const std::string sound = path("sound.wav");
  std::ofstream(sound) << "RIFF....WAVEfmt ";
  struct Case {
    std::string file;
    intptr_t result;
    desk::AnimationPlayer::Source source;
  } cases[] = {
      {good, 0, desk::AnimationPlayer::Source::Frames},
      {sound, 0, desk::AnimationPlayer::Source::Media},
      {damaged, desk::kMciInvalidFile, desk::AnimationPlayer::Source::None},
      {path("none.avi"), desk::kMciFileNotFound, desk::AnimationPlayer::Source::None},
      {dir_, desk::kMciFileNotFound, desk::AnimationPlayer::Source::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    desk::AnimationPlayer player;
    EXPECT_EQ(player.open(c.file), c.result);
    EXPECT_EQ(player.source(), c.source);
    EXPECT_EQ(player.error().empty(), c.result == 0);
  }
}

TEST(PlaybackFilter, PairsBecomeQtFilters) {
  EXPECT_EQ(desk::qt_filter_from_pairs("Movies (*.avi)|*.avi|All files (*.*)|*.*|"),
            "Movies (*.avi) (*.avi);;All files (*.*) (*)");
  EXPECT_EQ(desk::qt_filter_from_pairs("Media|*.avi;*.wav|"), "Media (*.avi *.wav)");
  EXPECT_EQ(desk::qt_filter_from_pairs(""), "");
  EXPECT_EQ(desk::qt_filter_from_pairs("odd"), "");
}

TEST_F(AviTest, RecordingFilesInUseStayForALaterCleanUp) {
  const std::string a = path("a.avi"), b = path("b.avi");
  std::ofstream(a) << "a";
  std::ofstream(b) << "b";
  desk::add_recording_file(a);
  desk::add_recording_file(b);
  ASSERT_EQ(desk::recording_files(), (std::vector<std::string>{b, a}));
  desk::set_recording_file_in_use(b);
  desk::delete_recording_files();
  EXPECT_EQ(desk::recording_files(), std::vector<std::string>{b});
  EXPECT_FALSE(std::filesystem::exists(a));
  desk::set_recording_file_in_use("");
  desk::delete_recording_files();
  EXPECT_TRUE(desk::recording_files().empty());
  EXPECT_FALSE(std::filesystem::exists(b));
}

}  // namespace
