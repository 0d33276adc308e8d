#include "sheetcore/window_proxy.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "draw_testing/recording_context.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/application_host.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"

namespace {

RecordFilePtr file_with(const std::string& bytes) {
  RecordFilePtr f = begun_memory_record_file();
  f->write(bytes.data(), 1, bytes.size());
  f->close();
  f->position = 0;
  f->status = 0;
  return f;
}

std::vector<std::string> records_of(TSRY_FILE* f) {
  f->close();
  f->position = 0;
  f->status = 0;
  std::vector<std::string> lines;
  char line[256];
  while (!readrec(f, line)) lines.emplace_back(line);
  return lines;
}

// Every window made, kept by the test; the region owns it.
std::vector<StandInMediaWindow*> g_made;
bool g_creation_fails = false;
// Where the view the windows are made in shows the worksheet.
ViewPlacement g_view_of_windows;
std::unique_ptr<MediaWindow> recorded_window(docDocument*) {
  auto w = std::make_unique<StandInMediaWindow>(shpPoint{200, 150}, !g_creation_fails);
  w->set_placement(g_view_of_windows);
  g_made.push_back(w.get());
  return w;
}

// A window layer in miniature: its media windows are made by the test's maker.
class MediaHost final : public HeadlessApplicationHost, public MediaWindowMaker {
 public:
  MediaWindowMaker* media_windows() override { return this; }
  std::unique_ptr<MediaWindow> make(docDocument* doc) override { return factory(doc); }
  std::unique_ptr<MediaWindow> (*factory)(docDocument*) = recorded_window;
};

class WindowProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_made.clear();
    g_creation_fails = false;
    g_view_of_windows = {};
    attach_application_host(&media);
    doc->set_grid(8, 16);
  }
  void TearDown() override {
    doc.reset();
    attach_application_host(nullptr);
  }

  MediaHost media;

  // A window proxy on the worksheet with its top-left corner and align point at `at`.
  WindowProxy* placed(shpPoint at) {
    WindowProxy* w = RegionObj<WindowProxy>::create();
    w->setBox(shpBox(at.x, at.y, at.x + 10, at.y + 10, at.x, at.y));
    doc->insert_region(w, 1, false, false);
    return w;
  }

  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
};

TEST_F(WindowProxyTest, SizeLinesGiveTheBoxAndTheWindowSize) {
  struct Case {
    const char* line;
    shpPoint box, window;
    int keep;
  } cases[] = {
      {"12 4", {96, 64}, {96, 64}, 0},  // the older line counts grid steps (8 by 16)
      {"96 64 80 40 1", {96, 64}, {80, 40}, 1},
      {"0 0", {0, 0}, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    WindowProxy* w = placed({16, 32});
    w->set_keep_size(7);
    RecordFilePtr in = file_with(std::string("/m/a.avi\n/m/s.tsw\n") + c.line + "\n");
    ASSERT_EQ(w->read(in.get()), 1) << c.line;
    const shpBox b = w->getBox();
    EXPECT_EQ(b, shpBox(16, 32, 16 + c.box.x, 32 + c.box.y, 16, 32)) << c.line;
    EXPECT_EQ(w->window_size(), c.window) << c.line;
    EXPECT_EQ(w->keep_size(), c.keep) << c.line;
    EXPECT_EQ(w->resize(b), c.keep) << c.line;
  }
}

TEST_F(WindowProxyTest, MalformedOrMissingRecordsAreRefused) {
  for (const char* body : {"", "/m/a.avi\n", "/m/a.avi\n/m/s.tsw\n", "a\nb\nwide high\n", "a\nb\n-3 4\n",
                           "a\nb\n5 5 -1 4 0\n", "a\nb\n99999999 2\n", "a\nb\n2147483647 2147483647\n"}) {
    WindowProxy* w = placed({0, 0});
    RecordFilePtr in = file_with(body);
    EXPECT_EQ(w->read(in.get()), 0) << body;
    EXPECT_EQ(w->getBox().getExtent(), shpPoint(10, 10)) << body;
  }
}

// A window proxy read from a legacy body and written again gives back the same three records,
// and a worksheet moved with its media finds the media beside it.
TEST_F(WindowProxyTest, LegacyRecordsWriteBackWhatWasRead) {
  struct Case {
    const char* worksheet_now;
    const char* saved_media;
    const char* saved_worksheet;
    const char* media_now;
  } cases[] = {
      {"C:\\w\\sheet.tsw", "C:\\w\\media\\clip.avi", "C:\\w\\sheet.tsw", "C:\\w\\media\\clip.avi"},
      {"D:\\u\\new\\sheet.tsw", "C:\\w\\media\\clip.avi", "C:\\w\\sheet.tsw", "D:\\u\\new\\media\\clip.avi"},
      {"D:\\u\\sheet.tsw", "C:\\w\\clip.avi", "C:\\w\\deep\\sheet.tsw", "D:\\clip.avi"},
  };
  for (const Case& c : cases) {
    doc->set_file_name(Locator(std::string(c.worksheet_now)));
    WindowProxy* w = placed({8, 16});
    const std::string size = "96 64 90 60 0";
    RecordFilePtr in = file_with(std::string(c.saved_media) + "\n" + c.saved_worksheet + "\n" + size + "\n");
    ASSERT_EQ(w->read(in.get()), 1);
    RecordFilePtr out = begun_memory_record_file();
    ASSERT_EQ(w->write(out.get()), 1);
    EXPECT_EQ(records_of(out.get()), (std::vector<std::string>{c.media_now, c.worksheet_now, size}))
        << c.worksheet_now;
  }
}

TEST_F(WindowProxyTest, NothingIsWrittenWithoutBothPlaces) {
  WindowProxy* w = placed({0, 0});
  RecordFilePtr out = begun_memory_record_file();
  doc->set_file_name(Locator(std::string("C:\\w\\sheet.tsw")));
  EXPECT_EQ(w->write(out.get()), 0) << "no media place";
  doc->set_file_name(Locator());
  w->set_media_location(Locator(std::string("C:\\w\\a.avi")));
  EXPECT_EQ(w->write(out.get()), 0) << "a worksheet never saved";
  // A place longer than a record would be read back cut and spoil the records after it.
  doc->set_file_name(Locator(std::string("C:\\w\\sheet.tsw")));
  w->set_media_location(Locator("C:\\" + std::string(260, 'm') + ".avi"));
  EXPECT_EQ(w->write(out.get()), 0) << "a place past the record length";
  EXPECT_TRUE(records_of(out.get()).empty());
}

TEST_F(WindowProxyTest, TheFirstShowingOpensTheWindowAndFitsTheRegionToIt) {
  g_view_of_windows = {{0, 100}, 100};
  doc->set_file_name(Locator(std::string("C:\\w\\sheet.tsw")));
  WindowProxy* w = placed({40, 180});
  w->set_media_location(Locator(std::string("C:\\w\\clip.avi")));
  RecordingContext screen;
  w->show(&screen);
  ASSERT_EQ(g_made.size(), 1u);
  StandInMediaWindow* win = g_made[0];
  EXPECT_EQ(win->style(), kMediaChildStyle);
  EXPECT_EQ(win->opened(), "C:\\w\\clip.avi");
  EXPECT_TRUE(win->visible());
  // Frame 200 x 150 at the align point in window coordinates; the region is 8 larger.
  EXPECT_EQ(w->getBox(), shpBox(40, 180, 248, 338, 40, 180));
  EXPECT_EQ(w->window_size(), shpPoint(208, 158));
  EXPECT_EQ(win->window_rect(), shpRect(44, 84, 244, 234));
  EXPECT_TRUE(w->flags() & 0x10) << "marked edited";
  EXPECT_TRUE(screen.ops.empty()) << "the region draws nothing itself";

  // Moving the region by 10 to the right moves the window by 10.
  shpBox moved = w->getBox();
  moved.translate({10, 0});
  w->setBox(moved);
  EXPECT_EQ(win->window_rect(), shpRect(54, 84, 254, 234));

  // At zoom 200 the window's corners are twice as far from the view's origin.
  win->set_placement({{0, 100}, 200});
  w->setBox(moved);
  EXPECT_EQ(win->window_rect(), shpRect(108, 168, 508, 468));

  w->setBox(shpBox(50, 180, 60, 190, 50, 180));
  w->restore_size();
  EXPECT_EQ(w->getBox(), shpBox(50, 180, 258, 338, 50, 180));
}

TEST_F(WindowProxyTest, ScreensRefreshTheWindowPrintersNever) {
  WindowProxy* w = placed({0, 0});
  RecordingContext screen, printer;
  printer.printer = true;
  w->show(&printer);
  ASSERT_EQ(g_made.size(), 1u);
  const int invalidations = g_made[0]->invalidations();
  w->show(&printer);
  EXPECT_EQ(g_made[0]->invalidations(), invalidations);
  EXPECT_EQ(g_made[0]->updates(), 0);
  EXPECT_TRUE(printer.ops.empty());
  w->show(&screen);
  EXPECT_EQ(g_made[0]->invalidations(), invalidations + 1);
  EXPECT_EQ(g_made[0]->updates(), 1);
  EXPECT_EQ(g_made.size(), 1u) << "one window for the region's life";
}

TEST_F(WindowProxyTest, AWindowThatCannotBeMadeIsTriedAgainAtTheNextDrawing) {
  WindowProxy* w = placed({0, 0});
  RecordingContext screen;
  g_creation_fails = true;
  w->show(&screen);
  EXPECT_EQ(w->window(), nullptr);
  g_creation_fails = false;
  w->show(&screen);
  EXPECT_EQ(g_made.size(), 2u);
  ASSERT_NE(w->window(), nullptr);
  EXPECT_TRUE(w->window()->is_live());
}

TEST_F(WindowProxyTest, EnteringAndLeavingRefreshTheWindowUnlessNested) {
  WindowProxy* top = placed({0, 0});
  RecordingContext screen;
  top->show(&screen);
  const int shown = g_made[0]->reshows();
  EXPECT_EQ(top->enter(1, 1, 0), 1);
  EXPECT_TRUE(top->is_current());
  top->leave();
  EXPECT_FALSE(top->is_current());
  EXPECT_EQ(g_made[0]->reshows(), shown + 2);

  // Inside another region: opened at the first showing, then left alone.
  auto* holder = RegionObj<Include>::create();
  auto* inner = RegionObj<WindowProxy>::create();
  holder->addKid(inner);
  RecordFilePtr in = file_with("/m/a.avi\n/m/s.tsw\n2 2\n");
  ASSERT_EQ(inner->read(in.get()), 1);
  EXPECT_TRUE(inner->nested());
  inner->show(&screen);
  ASSERT_EQ(g_made.size(), 2u);
  StandInMediaWindow* win = g_made[1];
  const int invalidations = win->invalidations();
  const int reshows = win->reshows();
  inner->show(&screen);
  EXPECT_EQ(inner->enter(1, 1, 0), 0);
  inner->leave();
  EXPECT_FALSE(inner->is_current());
  EXPECT_EQ(win->invalidations(), invalidations);
  EXPECT_EQ(win->updates(), 0);
  EXPECT_EQ(win->reshows(), reshows);
  holder->destroy();
}

TEST_F(WindowProxyTest, TheRegionsOwnAnswers) {
  WindowProxy* w = placed({0, 0});
  docRegion* as_region = w;
  EXPECT_EQ(as_region->castToWindowProxy(), w);
  EXPECT_EQ(as_region->region_type(), RK_WINDOW_PROXY);
  EXPECT_STREQ(as_region->getType(), "WIP");
  EXPECT_EQ(as_region->allowable_stretches(), 0x1004);
  EXPECT_EQ(as_region->getClipboardData(), nullptr);
  EXPECT_EQ(w->kind_number(), 26u);
  std::ostringstream out;
  w->printf(out);
  EXPECT_EQ(out.str(), "WindowProxy region\n");
  PageBreak other;
  EXPECT_EQ(other.castToWindowProxy(), nullptr);
}

bool g_closed = false;
struct WatchedWindow : StandInMediaWindow {
  void close() override {
    g_closed = true;
    StandInMediaWindow::close();
  }
};

TEST_F(WindowProxyTest, ALiveWindowIsClosedWithTheRegion) {
  media.factory = [](docDocument*) -> std::unique_ptr<MediaWindow> { return std::make_unique<WatchedWindow>(); };
  g_closed = false;
  RecordingContext screen;
  auto* w = RegionObj<WindowProxy>::create();
  w->show(&screen);
  ASSERT_NE(w->window(), nullptr);
  w->destroy();
  EXPECT_TRUE(g_closed);

  media.factory = [](docDocument*) -> std::unique_ptr<MediaWindow> { return nullptr; };
  auto* without = RegionObj<WindowProxy>::create();
  without->show(&screen);
  EXPECT_EQ(without->window(), nullptr) << "no window when none can be made";
  without->destroy();
}

TEST_F(WindowProxyTest, TheArchiveBodyKeepsTheMediaPlaceAndSizes) {
  auto* w = RegionObj<WindowProxy>::create();
  w->set_media_location(Locator(std::string("C:\\w\\clip.avi")));
  w->set_keep_size(1);
  RecordFilePtr in = file_with("C:\\w\\clip.avi\n/w/s.tsw\n40 30 32 22 1\n");
  ASSERT_EQ(w->read(in.get()), 1);

  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  {
    tsArchive ar(f.get());
    ar.Write_Header(31100);
    ar << static_cast<const tsObject*>(w);
  }
  f->Rewind();
  tsArchive ar(f.get());
  ASSERT_TRUE(ar.Read_Header());
  WindowProxy* copy = nullptr;
  ar >> copy;
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->tsGetRuntimeClass()->m_lpszUniqueName, "WindowProxy");
  EXPECT_EQ(copy->keep_size(), 1);
  EXPECT_EQ(copy->window_size(), shpPoint(32, 22));
  EXPECT_EQ(copy->kind_number(), 26u);
  EXPECT_FALSE(copy->nested());
  std::string place;
  copy->media_location().locator().WriteNoProtocol(place, 0);
  EXPECT_EQ(place, "C:\\w\\clip.avi");
  copy->destroy();
  w->destroy();
}

}  // namespace
