#include "sheetcore/document_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/tsry_app.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"

namespace {

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override { docDocumentView::reset_views(); }
  void TearDown() override {
    docDocumentView::reset_views();
    TsryApp::Instance().set_current_document(-1);
  }
  void add_region(int top, int bottom, int right = 100) {
    auto* r = RegionObj<docRegion>::create();
    r->setBox(shpBox(0, top, right, bottom, 0, top));
    doc.insert_region(r, 1, false, false);
  }
  CTessaryDoc framework;
  docDocument doc{false, &framework};
  docDocumentView view{&doc};
};

TEST_F(ViewTest, ZoomConversionsTruncate) {
  const struct {
    int zoom;
    shpPoint window, document;
  } cases[] = {{200, {300, 100}, {150, 50}}, {75, {300, 100}, {400, 133}}, {100, {7, -9}, {7, -9}},
               {75, {-300, -100}, {-400, -133}}};
  for (const auto& c : cases) {
    view.set_zoom(c.zoom);
    EXPECT_EQ(view.unzoom_point(c.window), c.document) << c.zoom;
  }
  view.set_zoom(75);
  EXPECT_EQ(view.zoom_rect(shpRect(0, 0, 401, 133)), shpRect(0, 0, 300, 99));
  view.set_scroll_offset({10, 20});
  EXPECT_EQ(view.doc_to_view_rect(shpRect(10, 20, 50, 60)), shpRect(0, 0, 40, 40));
  // The view keeps them: another view of the document has its own.
  EXPECT_EQ(view.placement().zoom, 75);
  EXPECT_EQ(view.placement().origin, shpPoint(10, 20));
  EXPECT_EQ(view.placement().to_window({50, 60}), shpPoint(30, 30));
  EXPECT_EQ(view.placement().to_document({30, 30}), shpPoint(50, 60));
  // The document lists the view; the first scrolls through it.
  ASSERT_EQ(doc.first_view(), &view);
  view.frame().painted_whole(view.zoom());
  doc.first_view()->show_from({5, 6});
  EXPECT_EQ(view.scroll_offset(), shpPoint(5, 6));
  EXPECT_TRUE(view.pull_damage());
  EXPECT_TRUE(view.frame().whole_wanted()) << "its next frame draws it whole";
}

TEST_F(ViewTest, PageAndLineScrolling) {
  view.setBox(shpBox(0, 0, 300, 399, 0, 0));
  view.set_scroll_offset({0, 1000});
  EXPECT_EQ(view.scroll_page_vertical(-1, 0), -200);
  EXPECT_EQ(view.scroll_offset().y, 800);
  EXPECT_EQ(view.scroll_page_vertical(1, 0), 200);
  EXPECT_EQ(view.scroll_lines(3, 0), 3 * kGridH);
  EXPECT_EQ(view.scroll_columns(2, 0), 2 * kGridW);
  EXPECT_EQ(view.scroll_page_horizontal(1, 0), 301);
  // Never above the document's top; the free cursor moves along.
  const shpPoint cursor = doc.cursor_delta();
  const int top = view.scroll_offset().y;
  EXPECT_EQ(view.scroll_lines(-1000, 0), -top);
  EXPECT_EQ(view.scroll_offset().y, 0);
  EXPECT_EQ(doc.cursor_delta(), shpPoint(cursor.x, cursor.y - top));
}

TEST_F(ViewTest, ThumbScrolling) {
  view.setBox(shpBox(0, 0, 200, 100, 0, 0));
  add_region(0, 10, 50);  // a short document
  EXPECT_EQ(view.scroll_thumb_vertical(1, 0), 1);
  EXPECT_EQ(view.scroll_thumb_vertical(0, 0), 0);
  EXPECT_EQ(view.scroll_thumb_vertical(-1, 0), -1);
  add_region(5000, 5010, 3000);
  view.set_scroll_offset({0, 0});
  // D = 5010, c = 5010 - 50 = 4960: 100 thousandths scroll 496.
  EXPECT_EQ(view.scroll_thumb_vertical(100, 0), 496);
  // D = 3000, c = 3000 - 100 = 2900.
  EXPECT_EQ(view.scroll_thumb_horizontal(10, 0), 29);
  EXPECT_EQ(view.scroll_thumb_horizontal(-10, 0), -29);
}

TEST_F(ViewTest, SuppressedScrollingDoesNothing) {
  view.setBox(shpBox(0, 0, 200, 100, 0, 0));
  view.set_scroll_offset({100, 100});
  docDocumentView::suppress_scrolling(true);
  for (int moved : {view.scroll_columns(1, 0), view.scroll_lines(1, 0), view.scroll_page_vertical(1, 0),
                    view.scroll_page_horizontal(-1, 0), view.scroll_thumb_vertical(5, 0),
                    view.scroll_thumb_horizontal(5, 0)})
    EXPECT_EQ(moved, 0);
  EXPECT_EQ(view.scroll_offset(), shpPoint(100, 100));
}

TEST_F(ViewTest, ResizeClicksAndEndOfScroll) {
  view.set_zoom(200);
  view.on_size({640, 480});
  EXPECT_EQ(view.getBox(), shpBox(0, 0, 320, 240, 0, 0));
  view.on_r_button_dbl_clk({300, 100});
  EXPECT_EQ(view.last_click(), shpPoint(150, 50));
  view.set_scrolling(true);
  view.end_scroll();
  EXPECT_FALSE(view.scrolling());
  EXPECT_EQ(framework.hints(), (std::vector<int>{HINT_REDRAW, HINT_RESULTS, HINT_REDRAW}));
}

TEST_F(ViewTest, ActivationMovesTheCurrentMark) {
  doc.set_doc_handle(7);
  CTessaryDoc other_framework;
  docDocument other{false, &other_framework};
  other.set_doc_handle(8);
  docDocumentView second{&other};

  view.make_current();
  EXPECT_EQ(view.activation(), 2);
  EXPECT_EQ(TsryApp::Instance().current_document(), 7);
  second.make_current();
  EXPECT_EQ(view.activation(), 0);
  EXPECT_EQ(second.activation(), 2);
  EXPECT_EQ(TsryApp::Instance().current_document(), 8);

  // The view of the current document: nothing changes.
  second.set_activation(1);
  second.make_current();
  EXPECT_EQ(second.activation(), 1);
  // A view the window layer marked 1 keeps its state; the document still becomes current.
  view.set_activation(1);
  view.make_current();
  EXPECT_EQ(view.activation(), 1);
  EXPECT_EQ(TsryApp::Instance().current_document(), 7);
}

}  // namespace
