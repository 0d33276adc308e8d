#include <gtest/gtest.h>

#include "sheetcore/cursor_moves.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"

namespace {

class ScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    docDocumentView::reset_views();
    view.setBox(shpBox(0, 0, kW, kH, 0, 0));
  }
  void TearDown() override { docDocumentView::reset_views(); }
  docRegion* add_region(int left, int top, int right, int bottom) {
    auto* r = RegionObj<docRegion>::create();
    r->setBox(shpBox(left, top, right, bottom, left, top));
    doc.insert_region(r, 1, false, false);
    return r;
  }
  static constexpr int kW = 400, kH = 300;
  CTessaryDoc framework;
  docDocument doc{false, &framework};
  docDocumentView view{&doc};
};

TEST_F(ScrollTest, WindowAndDocumentPoints) {
  const struct {
    int zoom;
    shpPoint origin, window, document;
  } cases[] = {
      {50, {0, 0}, {100, 40}, {200, 80}},
      {50, {1000, 16}, {100, 40}, {1200, 96}},
      {200, {8, 8}, {101, 41}, {58, 28}},
      {100, {30, 40}, {0, 0}, {30, 40}},
  };
  for (const auto& c : cases) {
    view.set_zoom(c.zoom);
    view.set_scroll_offset(c.origin);
    EXPECT_EQ(view.window_to_doc(c.window), c.document) << c.zoom;
    EXPECT_EQ(view.doc_to_window(c.document), view.zoom_point(view.doc_to_view(c.document)));
  }
  const struct {
    int zoom, length, zoomed;
  } lengths[] = {{300, 10, 30}, {100, 10, 10}, {50, 15, 7}, {75, 10, 7}};
  for (const auto& l : lengths) {
    view.set_zoom(l.zoom);
    EXPECT_EQ(view.zoom_length(l.length), l.zoomed) << l.zoom;
  }
}

TEST_F(ScrollTest, ZoomKeepsTheWindowSize) {
  view.set_zoom(50);
  EXPECT_EQ(view.getBox().right(), 2 * kW);
  EXPECT_EQ(view.getBox().bottom(), 2 * kH);
  view.set_zoom(200);
  EXPECT_EQ(view.getBox().right(), kW / 2);
  EXPECT_EQ(view.placement().zoom, 200);
}

TEST_F(ScrollTest, AbsoluteAndRelativeScrollsStayOnTheWorksheet) {
  const struct {
    int y, x, mode;
    shpPoint from, to;
  } cases[] = {
      {700000, 0, 0, {0, 0}, {0, kWorksheetExtent - kH}},
      {-5, -5, 0, {0, 100}, {0, 0}},
      {0, 700000, 0, {0, 0}, {kWorksheetExtent - kW, 0}},
      {50, 20, 1, {10, 100}, {30, 150}},
      {-500, 0, 1, {0, 100}, {0, 0}},
      {0, 0, 1, {7, 9}, {7, 9}},
  };
  for (const auto& c : cases) {
    view.set_scroll_offset(c.from);
    view.scroll_view_to(c.y, c.x, c.mode);
    EXPECT_EQ(view.scroll_offset(), c.to) << c.y << " " << c.x << " mode " << c.mode;
    EXPECT_EQ(view.visible_doc_box().top(), c.to.y);
  }
}

TEST_F(ScrollTest, ScrollByAmountStopsAtTheDocumentsEdges) {
  // Nothing above the top.
  EXPECT_EQ(view.scroll_vertical_by(-10, 1), 0);
  EXPECT_EQ(view.scroll_offset().y, 0);
  // An empty document scrolls down one grid step at a time.
  EXPECT_EQ(view.scroll_vertical_by(100, 1), 1);
  EXPECT_EQ(view.scroll_offset().y, kGridH);
  view.set_scroll_offset({0, 30});
  EXPECT_EQ(view.scroll_vertical_by(-100, 1), 1);
  EXPECT_EQ(view.scroll_offset().y, 0);
  // Without do-it only the answer.
  add_region(0, 0, 50, 1000);
  EXPECT_EQ(view.scroll_vertical_by(400, 0), 1);
  EXPECT_EQ(view.scroll_offset().y, 0);
  // The top may reach the document's bottom, not pass it.
  view.scroll_vertical_by(700, 1);
  EXPECT_EQ(view.scroll_offset().y, 700);
  view.scroll_vertical_by(700, 1);
  EXPECT_EQ(view.scroll_offset().y, 1000);
  view.scroll_vertical_by(700, 1);
  EXPECT_EQ(view.scroll_offset().y, 1000 + kGridH);
  EXPECT_EQ(view.scroll_horizontal_by(-1, 1), 0);
  view.scroll_horizontal_by(500, 1);
  EXPECT_EQ(view.scroll_offset().x, 50);
}

TEST_F(ScrollTest, DraggedPointsScrollTheView) {
  add_region(0, 0, 5000, 5000);
  view.set_scroll_offset({100, 100});
  const struct {
    int32_t x, y;
    int answer;
    int32_t x_after, y_after;
    shpPoint origin;
  } cases[] = {
      {kW - 1, 10, 1, kW - 1, 10, {100 + 2 * kGridW, 100}},  // x = w - 1 scrolls right
      {10, kH - 1, 0, 10, kH - 1, {100, 100}},              // y = h - 1 does not scroll down
      {10, kH, 1, 10, kH - 1, {100, 100 + 2 * kGridH}},
      {-3, -3, 1, 0, 0, {100 - 2 * kGridW, 100 - 2 * kGridH}},
  };
  for (const auto& c : cases) {
    view.set_scroll_offset({100, 100});
    view.clear_scrolled_during_drag();
    int32_t x = c.x, y = c.y;
    EXPECT_EQ(view.auto_scroll_to_point(x, y, 1), c.answer) << c.x << "," << c.y;
    EXPECT_EQ(shpPoint(x, y), shpPoint(c.x_after, c.y_after));
    EXPECT_EQ(view.scroll_offset(), c.origin) << c.x << "," << c.y;
    EXPECT_EQ(view.scrolled_during_drag(), c.answer == 1);
  }
}

TEST_F(ScrollTest, DragScrollZones) {
  const struct {
    shpPoint p;
    int zone;
  } cases[] = {
      {{200, 5}, 0},   {{200, 295}, 1}, {{395, 150}, 2}, {{5, 150}, 3},   {{395, 5}, 4},
      {{5, 5}, 5},     {{395, 295}, 6}, {{5, 295}, 7},   {{200, 150}, 8}, {{500, 150}, 8},
  };
  for (const auto& c : cases) EXPECT_EQ(view.drag_scroll_zone(c.p), c.zone) << c.p.x << "," << c.p.y;
  view.setBox(shpBox(0, 0, 15, 300, 0, 0));
  EXPECT_EQ(view.drag_scroll_zone({5, 5}), 8);  // narrower than the zone
}

TEST_F(ScrollTest, ImplicitTabStops) {
  doc.set_grid(10, 10);
  const struct {
    int32_t x, next, prev;
  } cases[] = {{60, 120, 0}, {65, 120, 60}, {0, 60, 0}, {119, 120, 60}};
  for (const auto& c : cases) {
    doc.set_cursor({c.x, 40});
    move_cursor_to_next_tab(doc);
    EXPECT_EQ(doc.cursor_delta(), shpPoint(c.next, 40)) << c.x;
    doc.set_cursor({c.x, 40});
    move_cursor_to_prev_tab(doc);
    EXPECT_EQ(doc.cursor_delta().x, c.prev) << c.x;
  }
  // The document's own stops come first: at least one grid step to the right.
  doc.default_tab_stops() = {{70, 'L'}, {75, 'L'}, {200, 'L'}};
  doc.set_cursor({60, 40});
  move_cursor_to_next_tab(doc);
  EXPECT_EQ(doc.cursor_delta().x, 70);
  doc.set_cursor({70, 40});
  move_cursor_to_next_tab(doc);
  EXPECT_EQ(doc.cursor_delta().x, 200);  // 75 lies less than a step away (and snaps off the grid)
  move_cursor_to_prev_tab(doc);
  EXPECT_EQ(doc.cursor_delta().x, 80);  // 75, snapped to the grid
}

TEST_F(ScrollTest, LeavingARegionPutsTheFreeCursorBesideIt) {
  doc.set_grid(10, 10);
  docRegion* r = add_region(100, 200, 180, 240);
  r->setBox(shpBox(100, 200, 180, 240, 100, 230));
  const struct {
    void (*leave)(docDocument&);
    shpPoint at;
  } cases[] = {
      {exit_cursor_down_in_document, {100, 250}},
      {exit_cursor_up_in_document, {100, 250}},
      {exit_cursor_left_in_document, {90, 230}},
      {[](docDocument& d) { exit_cursor_right_in_document(d); }, {240, 230}},
  };
  for (const auto& c : cases) {
    doc.enter_region(r);
    ASSERT_EQ(doc.current_region(), r);
    c.leave(doc);
    EXPECT_EQ(doc.current_region(), nullptr);
    EXPECT_EQ(doc.cursor_delta(), c.at);
  }
  doc.set_cursor({50, 50});
  exit_cursor_down_in_document(doc);
  EXPECT_EQ(doc.cursor_delta(), shpPoint(50, 60));
}

TEST_F(ScrollTest, PagesAndGotoPage) {
  doc.set_page_model(std::make_unique<tsPageModel>(624, 500));
  add_region(0, 0, 100, 40);
  add_region(0, 1900, 100, 1940);
  doc.initialize_vert_boundary_array(true);
  ASSERT_GE(doc.vertical_boundaries().size(), 3u);
  const long second = doc.find_v_dist(1);
  view.scroll_pages_down(1);
  EXPECT_EQ(view.scroll_offset().y, second - 2);
  EXPECT_EQ(view.current_page_number(), doc.get_page_number_of(doc.cursor_delta().y));
  view.goto_page(1);
  EXPECT_EQ(view.scroll_offset().y, 0);
  framework.hints().clear();
  view.goto_page(1);  // the current page: only the views are updated
  EXPECT_EQ(view.scroll_offset().y, 0);
  EXPECT_EQ(framework.hints(), std::vector<int>{HINT_RESULTS});
  view.goto_page(3);
  EXPECT_EQ(view.scroll_offset().y, doc.find_v_dist(2) - 2);
}

}  // namespace
