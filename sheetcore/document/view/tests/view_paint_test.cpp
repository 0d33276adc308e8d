#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/busy_section.h"
#include "sheetcore/answer_cycle.h"
#include "sheetcore/application_host.h"
#include "draw/graphics_context.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"
#include "pixel_colours.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "sheetcore/tessary_doc.h"

namespace {

// A region that paints its box black.
class BlockRegion : public docRegion {
 public:
  void show(dspGraphicsContext* gc) override {
    const shpBox b = getBox();
    gc->dspRectangle(shpRect(0, 0, b.width() + 1, b.height() + 1), tsryRGBcolor(0, 0, 0));
  }
};

// An equation whose answers are counted instead of fetched; one of them may ask for an
// interruption while its answer arrives.
class CountingEq : public eqRegion {
 public:
  void GetAnswerFromComputeEngine(ICEngServer2*) override {
    ++fetched;
    and_status(~uint32_t{ANSWER_DUE});
    if (interrupts) request_interrupt();
  }
  int fetched = 0;
  bool interrupts = false;
};

class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    docDocumentView::reset_views();
    reset_busy_state();
    view.on_size({400, 300});
  }
  void TearDown() override {
    docDocumentView::reset_views();
    reset_busy_state();
  }
  template <class T>
  T* add(int left, int top, int right, int bottom) {
    auto* r = RegionObj<T>::create();
    r->setBox(shpBox(left, top, right, bottom, left, top));
    doc.insert_region(r, 1, false, false);
    return r;
  }
  CountingEq* answer_due(int top) {
    auto* eq = add<CountingEq>(0, top, 50, top + 10);
    eq->or_status(eqRegion::ANSWER_DUE);
    return eq;
  }
  uint32_t pixel(int x, int y) {
    return dynamic_cast<winGraphicsContext*>(view.client_gc())->device_pixel(x, y);
  }
  CTessaryDoc framework;
  docDocument doc{false, &framework};
  docDocumentView view{&doc};
};

TEST_F(PaintTest, PaintsTheVisiblePartAtTheZoom) {
  add<BlockRegion>(200, 80, 240, 100);
  const struct {
    int zoom;
    shpPoint origin, inside, outside;
  } cases[] = {
      {100, {0, 0}, {220, 90}, {250, 90}},
      {50, {0, 0}, {110, 45}, {125, 45}},
      {100, {100, 40}, {120, 50}, {150, 50}},
      {200, {160, 60}, {100, 60}, {100, 90}},
  };
  for (const auto& c : cases) {
    view.set_zoom(c.zoom);
    view.set_scroll_offset(c.origin);
    ASSERT_EQ(view.paint_client(), 1) << c.zoom;
    EXPECT_EQ(pixel(c.inside.x, c.inside.y), kBlack) << c.zoom << " at " << c.origin.x;
    EXPECT_EQ(pixel(c.outside.x, c.outside.y), kWhite) << c.zoom << " at " << c.origin.x;
  }
  const std::string png = view.client_png();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(view.paint(view.client_gc(), nullptr, nullptr, false), 0);
}

// Two views of one worksheet at their own zoom and scroll origin: each paints an area of its
// own window with its own placement, whichever view moved last.
TEST_F(PaintTest, EachViewPaintsAClippedAreaAtItsOwnZoomAndOrigin) {
  add<BlockRegion>(200, 80, 240, 100);
  docDocumentView second{&doc};
  second.on_size({400, 300});
  view.set_zoom(100);
  view.set_scroll_offset({0, 0});
  second.set_zoom(200);
  second.set_scroll_offset({180, 70});
  const struct {
    const char* name;
    docDocumentView* shown_in;
    shpRect clip;      // around the region in that view's window
    shpPoint inside;   // a window pixel of the region there
  } cases[] = {
      {"first view", &view, {190, 70, 250, 110}, {220, 90}},
      {"second view", &second, {30, 10, 130, 70}, {80, 40}},
  };
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      dspGraphicsContext* gc = c.shown_in->client_gc();
      ASSERT_NE(gc, nullptr);
      gc->dspRectangle(shpRect(0, 0, 400, 300), tsryRGBcolor(255, 255, 255));
      const RectRegion clip(c.clip);
      ASSERT_EQ(c.shown_in->paint(gc, &c.clip, &clip, false), 1);
      EXPECT_EQ(dynamic_cast<winGraphicsContext*>(gc)->device_pixel(c.inside.x, c.inside.y), kBlack);
    }
    // The first view moves last: the second one still paints at its own placement.
    view.set_scroll_offset({0, 0});
  }
}

TEST_F(PaintTest, FlushingRedrawsTheInvalidAreas) {
  BlockRegion* block = add<BlockRegion>(200, 80, 240, 100);
  view.paint_client();
  ASSERT_EQ(pixel(220, 90), kBlack);
  // The region moves away: its old and new places are invalidated and flushed with hint 3.
  const shpBox old = block->getBox();
  block->setBox(shpBox(20, 20, 60, 40, 20, 20));
  doc.invalidate_rect(shpRect(old.UL(), old.LR()), 1);
  doc.invalidate_rect(shpRect(20, 20, 60, 40), 1);
  view.on_update(HINT_REDRAW);
  EXPECT_EQ(pixel(220, 90), kWhite);
  EXPECT_EQ(pixel(40, 30), kBlack);
  EXPECT_TRUE(framework.invalidated().empty());
  EXPECT_TRUE(doc.invalid_rects().empty());
}

TEST_F(PaintTest, ExecutionIndicatorOverTheShownRegion) {
  constexpr uint32_t kGreen = 0x00ff00;
  docRegion* shown = add<docRegion>(100, 100, 200, 150);
  docRegion* hidden = add<docRegion>(100, 900, 200, 950);
  view.set_scroll_offset({50, 50});
  view.paint_client();
  view.on_update(4, 1, shown);
  EXPECT_EQ(pixel(51, 70), kGreen);  // the box's left edge, one unit inside
  view.on_update(4, 0, shown);
  EXPECT_EQ(pixel(51, 70), kWhite);
  view.on_update(4, 1, hidden);  // not visible: nothing drawn
  view.on_update(4, 1, nullptr);
  EXPECT_EQ(pixel(51, 70), kWhite);
}

TEST_F(PaintTest, RefreshFetchesAnswersOfTheShownRegions) {
  CountingEq* shown = answer_due(10);
  CountingEq* at_bottom = answer_due(300);  // top exactly at the visible bottom
  CountingEq* below = answer_due(400);
  doc.UpdateAllViews(HINT_RESULTS);
  EXPECT_EQ(shown->fetched, 0);  // the hint only asks: the view's turn fetches
  view.pump_messages();
  EXPECT_EQ(shown->fetched, 1);
  EXPECT_EQ(at_bottom->fetched, 0);
  EXPECT_EQ(below->fetched, 0);
  EXPECT_EQ(framework.hints().back(), HINT_REDRAW);
  EXPECT_EQ(busy_counter(), 0);
  // Scrolled down, the others are shown.
  view.set_scroll_offset({0, 200});
  doc.UpdateAllViews(HINT_RESULTS);
  view.pump_messages();
  EXPECT_EQ(at_bottom->fetched, 1);
  EXPECT_EQ(below->fetched, 1);
}

TEST_F(PaintTest, TheRefreshStopsWhenInterrupted) {
  CountingEq* first = answer_due(10);
  first->interrupts = true;
  CountingEq* second = answer_due(50);
  request_interrupt();  // an old request is cleared first
  doc.UpdateAllViews(HINT_RESULTS);
  view.pump_messages();
  EXPECT_EQ(first->fetched, 1);
  EXPECT_EQ(second->fetched, 0);
}

// The walk pumps the user's events by the host's clock, not at every region: on the way in, then
// before a region with work once AnswerCycle::kPollEveryMs have passed since the last pump; an
// interrupt key a pump brings stops the walk there.
TEST_F(PaintTest, TheRefreshPumpsEventsByTheClock) {
  struct PacedHost final : HeadlessApplicationHost {
    bool pump_event() override {
      if (++pumps == interrupt_at) request_interrupt();
      return false;
    }
    uint32_t tick_count() override { return now; }
    uint32_t now = 0;
    int pumps = 0;
    int interrupt_at = 0;  // the pump that brings the interrupt key; 0: none
  };
  // An answer that takes `ms` of the host's clock to arrive.
  struct TimedEq : CountingEq {
    void GetAnswerFromComputeEngine(ICEngServer2* engine) override {
      CountingEq::GetAnswerFromComputeEngine(engine);
      host->now += ms;
    }
    PacedHost* host = nullptr;
    uint32_t ms = 0;
  };
  constexpr uint32_t every = AnswerCycle::kPollEveryMs;
  const struct {
    const char* what;
    uint32_t start, ms;
    int interrupt_at;
    int pumps, fetched;
  } cases[] = {
      {"answers taking no time", 1000, 0, 0, 1, 10},
      {"a quarter of the time each", 1000, every / 4, 0, 3, 10},
      {"the whole time each", 1000, every, 0, 10, 10},
      {"the clock wrapping around", 0xffffffffu - every, every, 0, 10, 10},
      {"the key in the third pump", 1000, every, 3, 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PacedHost host;
    host.now = c.start;
    host.interrupt_at = c.interrupt_at;
    ScopedApplicationHost attached(host);
    std::vector<TimedEq*> eqs;
    for (int i = 0; i < 10; ++i) {
      auto* eq = add<TimedEq>(0, 10 + 25 * i, 50, 20 + 25 * i);
      eq->or_status(eqRegion::ANSWER_DUE);
      eq->host = &host;
      eq->ms = c.ms;
      eqs.push_back(eq);
    }
    doc.UpdateAllViews(HINT_RESULTS);
    view.pump_messages();
    EXPECT_EQ(host.pumps, c.pumps);
    int fetched = 0;
    for (TimedEq* eq : eqs) fetched += eq->fetched;
    EXPECT_EQ(fetched, c.fetched);
    reset_busy_state();  // no interrupt request left for the next case
    doc.delete_regions();
  }
}

// An equation whose answer arrives while the window is resized (the engine pumps the
// window's events meanwhile); it records the width of the image it is laid out on (the image
// of the old size is gone by then).
class ResizedMeanwhileEq : public CountingEq {
 public:
  void GetAnswerFromComputeEngine(ICEngServer2* engine) override {
    CountingEq::GetAnswerFromComputeEngine(engine);
    or_status(DISPLAY_CHANGED);
    view->on_size({500, 350});
  }
  void pack(dspIC* context) override {
    if (const auto* image = dynamic_cast<const winGraphicsContext*>(context)) packed_width = image->image_pixels().width;
  }
  docDocumentView* view = nullptr;
  int packed_width = 0;
};

TEST_F(PaintTest, TheRefreshLaysOutOnTheClientImageOfTheResizedWindow) {
  auto* eq = add<ResizedMeanwhileEq>(0, 10, 50, 20);
  eq->view = &view;
  eq->or_status(eqRegion::ANSWER_DUE);
  ASSERT_NE(view.client_gc(), nullptr);  // the image of the first size
  doc.UpdateAllViews(HINT_RESULTS);
  view.pump_messages();
  ASSERT_EQ(eq->fetched, 1);
  EXPECT_EQ(eq->packed_width, 500);
}

TEST_F(PaintTest, InterruptionMarksTheShownEquations) {
  CountingEq* shown = answer_due(10);
  CountingEq* below = answer_due(500);
  view.on_update(HINT_INTERRUPTED, 0);
  EXPECT_TRUE(shown->is_interrupted());
  EXPECT_FALSE(below->is_interrupted());
}

TEST_F(PaintTest, EngineNoticesWaitInTheDocumentsCycleWhateverViewIsCurrent) {
  CountingEq* ready = answer_due(10);
  CountingEq* invalid = answer_due(20);
  CountingEq* hidden = answer_due(900);
  doc.addHandle(ready, 11);
  doc.addHandle(invalid, 12);
  doc.addHandle(hidden, 13);
  // No view is current: the document is shown, so its notices wait for a turn all the same.
  docDocumentView::reset_views();
  AnswerCycle& cycle = doc.answer_cycle();
  cycle.post(MSG_REGION_READY, 11);
  cycle.post(MSG_REGION_READY, 13);
  cycle.post(MSG_REGION_READY, 99);  // no such region
  EXPECT_EQ(ready->fetched, 0);
  EXPECT_EQ(view.pending_messages(), 3u);
  EXPECT_EQ(view.pump_messages(), 3);
  EXPECT_EQ(ready->fetched, 1);
  EXPECT_EQ(hidden->fetched, 1);  // a ready answer is fetched wherever the region lies
  hidden->or_status(eqRegion::ANSWER_DUE);
  cycle.post(MSG_REGION_INVALID, 12);
  cycle.post(MSG_REGION_INVALID, 13);  // below the view: left for later
  view.pump_messages();
  EXPECT_EQ(invalid->fetched, 1);
  EXPECT_EQ(hidden->fetched, 1);
  // A turn whose time is up still handles one notice; the rest wait for the next.
  ready->or_status(eqRegion::ANSWER_DUE);
  invalid->or_status(eqRegion::ANSWER_DUE);
  cycle.post(MSG_REGION_READY, 11);
  cycle.post(MSG_REGION_READY, 12);
  EXPECT_EQ(view.pump_messages(AnswerCycle::Clock::now()), 1);
  EXPECT_EQ(view.pending_messages(), 1u);
  EXPECT_EQ(view.pump_messages(), 1);
  EXPECT_EQ(invalid->fetched, 2);
}

TEST_F(PaintTest, NoticesOfADocumentNoViewShowsAreHandledAtOnce) {
  CTessaryDoc alone_framework;
  docDocument alone(false, &alone_framework);
  auto* eq = RegionObj<CountingEq>::create();
  eq->setBox(shpBox(0, 10, 40, 20, 0, 10));
  alone.insert_region(eq, 1, false, false);
  eq->or_status(eqRegion::ANSWER_DUE);
  alone.addHandle(eq, 5);
  alone.answer_cycle().post(MSG_REGION_READY, 5);
  EXPECT_EQ(alone.answer_cycle().pending(), 0u);
  EXPECT_EQ(eq->fetched, 1);
  {
    docDocumentView shown(&alone);
    eq->or_status(eqRegion::ANSWER_DUE);
    alone.answer_cycle().post(MSG_REGION_READY, 5);
    EXPECT_EQ(alone.answer_cycle().pending(), 1u);
    EXPECT_EQ(shown.pump_messages(), 1);
  }
  eq->or_status(eqRegion::ANSWER_DUE);
  alone.answer_cycle().post(MSG_REGION_READY, 5);  // the view closed
  EXPECT_EQ(alone.answer_cycle().pending(), 0u);
  EXPECT_EQ(eq->fetched, 3);
}

TEST_F(PaintTest, PageChangeAndReset) {
  doc.set_grid(10, 12);
  doc.set_cursor({300, 300});
  view.set_scroll_offset({50, 60});
  view.on_update(12, 0);
  EXPECT_EQ(view.scroll_offset(), shpPoint(0, 0));
  EXPECT_EQ(doc.cursor_delta(), shpPoint(10, 24));
  EXPECT_FALSE(doc.is_changed());
  EXPECT_EQ(view.reset(), 1);
  EXPECT_EQ(view.zoom(), 100);
  EXPECT_EQ(view.flags() & 3, 1);
}

}  // namespace
