// Movie regions of worksheets shown in the program window: their playback windows sit in the
// worksheet's view, play the recorded movie and close with their worksheet.
#include <gtest/gtest.h>

#include <QPointer>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "avi_fixture.h"
#include "desktop/animation_library.h"
#include "desktop/application_shell.h"
#include "desktop/document_manager.h"
#include "desktop/main_frame.h"
#include "desktop/playback_window.h"
#include "desktop/profile_store.h"
#include "desktop/qt_application_host.h"
#include "desktop/tessary_view.h"
#include "desktop/test_app.h"
#include "desktop/window_document_host.h"
#include "desktop/worksheet_playback.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/window_proxy.h"

namespace {

QImage movie_picture(const Frame& f, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = f.picture.data() + (static_cast<size_t>(y) * width + x) * 3;
      image.setPixel(x, y, qRgb(p[0], p[1], p[2]));
    }
  return image;
}

class WorksheetPlayback : public AviTest {
 protected:
  void SetUp() override {
    AviTest::SetUp();
    desk::test_app();
    ASSERT_TRUE(dir_q_.isValid());
    settings_ = std::make_unique<QSettings>(dir_q_.filePath(QStringLiteral("bars.ini")), QSettings::IniFormat);
    desk::ApplicationShell::Options options;
    options.profile = &profile_;
    options.settings = settings_.get();
    options.recovery_folder = dir_q_.filePath(QStringLiteral("recovery"));
    options.show_splash = false;
    options.offer_recovery = false;
    shell_ = std::make_unique<desk::ApplicationShell>(std::move(options));
    desk::install_worksheet_playback(*shell_, maker_);
    ASSERT_TRUE(shell_->start({}));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell_->main_frame()));
  }
  void TearDown() override {
    shell_.reset();
    docDocumentView::reset_views();
    desk::unload_animation_engine();
    AviTest::TearDown();
  }

  // A movie region at (x, y) of `doc`, shown until its window is live.
  WindowProxy* movie_region(CTessaryDoc* doc, const std::string& file, int x, int y) {
    WindowProxy* region = RegionObj<WindowProxy>::create();
    // Relative to the working folder: the file locator keeps no root of an absolute path.
    region->set_media_location(Locator(std::filesystem::relative(file).string()));
    region->setBox(shpBox(x, y, x + 10, y + 10, x, y));
    doc->core()->insert_region(region, 1, false, false);
    CTessaryView* view = view_of(doc);
    EXPECT_NE(view, nullptr);
    if (view == nullptr) return region;
    view->refresh();
    EXPECT_TRUE(QTest::qWaitFor([&] { return region->window() != nullptr && region->window()->is_live(); }, 5000));
    return region;
  }
  static CTessaryView* view_of(CTessaryDoc* doc) {
    desk::WindowDocumentHost* host = desk::WindowDocumentHost::of(*doc);
    return host != nullptr ? host->first_view() : nullptr;
  }

  QTemporaryDir dir_q_;
  desk::MemoryProfileStore profile_;
  std::unique_ptr<QSettings> settings_;
  desk::WorksheetPlaybackWindows maker_;
  std::unique_ptr<desk::ApplicationShell> shell_;
};

TEST_F(WorksheetPlayback, MovieRegionPlaysInsideTheView) {
  std::vector<Frame> frames;
  for (unsigned seed : {21u, 22u, 23u}) frames.push_back(make_frame(40, 30, 24, seed));
  const std::string file = path("region.avi");
  ASSERT_EQ(InitAVIStream(frames[0].header(), file.c_str(), 50), 0);
  for (const Frame& f : frames) ASSERT_EQ(WriteAVIStream(f.header()), 0);
  ASSERT_EQ(CloseAVIStream(), 0);

  CTessaryDoc* doc = shell_->documents().active_document();
  ASSERT_NE(doc, nullptr);
  WindowProxy* region = movie_region(doc, file, 40, 60);
  desk::PlaybackWindow* window = desk::region_playback_window(region->window());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

  // A child of the worksheet's view, inside the region's box (4 units in on every side).
  EXPECT_FALSE(window->isWindow());
  EXPECT_EQ(window->parentWidget(), view_of(doc)->viewport());
  const ViewPlacement shown = view_of(doc)->core_view().placement();
  const int zoom = shown.percent();
  const shpBox box = region->getBox();
  EXPECT_EQ(window->pos(), QPoint(zoom * (box.left() + 4 - shown.origin.x) / 100,
                                  zoom * (box.top() + 4 - shown.origin.y) / 100));
  EXPECT_GT(box.width(), 40);
  EXPECT_GT(box.height(), 30);

  ASSERT_EQ(window->player().frame_count(), 3u);
  EXPECT_EQ(window->shown_frame(), movie_picture(frames[0], 40, 30));
  window->trackbar()->setValue(1);
  EXPECT_EQ(window->shown_frame(), movie_picture(frames[1], 40, 30));
  window->trackbar()->setValue(0);
  window->play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->playing(); }, 5000));
  EXPECT_EQ(window->player().position(), 2u);
  EXPECT_EQ(window->shown_frame(), movie_picture(frames[2], 40, 30));

  // Zooming the view takes the window along with its region.
  CTessaryView* view = view_of(doc);
  view->set_zoom(200);
  const auto on_region = [&] {
    const shpPoint o = view->core_view().scroll_offset();
    const int z = view->core_view().zoom();
    return QPoint(z * (box.left() + 4 - o.x) / 100, z * (box.top() + 4 - o.y) / 100);
  };
  EXPECT_NE(window->pos(), on_region());
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->pos() == on_region(); }, 5000)) << window->pos().x();
}

TEST_F(WorksheetPlayback, WindowsCloseWithTheirWorksheetOnly) {
  const std::string file = path("small.avi");
  const Frame frame = make_frame(8, 8, 24, 5);
  ASSERT_EQ(InitAVIStream(frame.header(), file.c_str(), 10), 0);
  ASSERT_EQ(WriteAVIStream(frame.header()), 0);
  ASSERT_EQ(CloseAVIStream(), 0);

  CTessaryDoc* first = shell_->documents().active_document();
  ASSERT_NE(first, nullptr);
  // A missing movie leaves an empty window in its place.
  WindowProxy* a = movie_region(first, file, 20, 20);
  WindowProxy* b = movie_region(first, path("missing.avi"), 20, 200);
  CTessaryDoc* second = shell_->documents().NewDocument();
  ASSERT_TRUE(second != nullptr && first != second);
  ASSERT_TRUE(QTest::qWaitFor([&] { return view_of(second) != nullptr; }, 5000));
  WindowProxy* c = movie_region(second, file, 20, 20);
  QPointer<desk::PlaybackWindow> wa = desk::region_playback_window(a->window());
  QPointer<desk::PlaybackWindow> wb = desk::region_playback_window(b->window());
  QPointer<desk::PlaybackWindow> wc = desk::region_playback_window(c->window());
  ASSERT_TRUE(wa && wb && wc);
  EXPECT_EQ(wa->player().source(), desk::AnimationPlayer::Source::Frames);
  EXPECT_EQ(wb->player().source(), desk::AnimationPlayer::Source::None);
  EXPECT_EQ(desk::document_playback_window_count(first), 2u);

  shell_->documents().DiscardDocument(first);
  ASSERT_TRUE(QTest::qWaitFor([&] { return wa.isNull() && wb.isNull(); }, 5000));
  EXPECT_EQ(desk::document_playback_window_count(first), 0u);
  ASSERT_FALSE(wc.isNull());
  EXPECT_TRUE(c->window()->is_live());
  EXPECT_TRUE(shell_->host().messages().empty());
}

}  // namespace
