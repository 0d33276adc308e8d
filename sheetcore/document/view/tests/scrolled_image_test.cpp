// The view's image after scrolls, whose pixels move with the origin and only what they uncover is
// painted, equals a whole paint of the same origin in another view: at zooms whose moves are
// whole pixels and others, with the free cursor, an equation being edited and marked regions.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "windowed_sheet.h"

namespace {

struct ScrollCase {
  const char* name;
  int zoom;
  // What the view does before the comparison.
  std::function<void(docDocumentView&)> scroll;
  // Whether the pixels moved (else the image was painted whole).
  bool moved;
};

class ScrolledImage : public WindowedSheet {
 protected:
  void SetUp() override {
    WindowedSheet::SetUp();
    if (HasFatalFailure()) return;
    // Equations with answers down two pages and across the page's right edge, one being left.
    for (int i = 0; i < 12; ++i) typed({40 + (i % 3) * 230, 48 + i * 150}, "x" + std::to_string(i) + ":" + std::to_string(i) + "+1");
    for (int i = 0; i < 12; ++i) typed({520 + (i % 2) * 180, 120 + i * 150}, "x" + std::to_string(i) + "=");
    // The last click is let go: no selection shows.
    view->drag_select_end({500, 380});
    settle();
    ASSERT_FALSE(doc->shows_selection_feedback());
  }
  // The image's differing pixels from a whole paint of the same origin and zoom.
  int differences() {
    docDocumentView whole(doc.get());
    whole.on_size({600, 400});
    whole.set_zoom(view->zoom());
    whole.set_scroll_offset(view->scroll_offset());
    whole.paint_client();
    const auto* a = dynamic_cast<const winGraphicsContext*>(view->drawn_client_gc());
    const auto* b = dynamic_cast<const winGraphicsContext*>(whole.drawn_client_gc());
    if (a == nullptr || b == nullptr) return -1;
    const winGraphicsContext::Pixels pa = a->image_pixels(), pb = b->image_pixels();
    if (pa.width != pb.width || pa.height != pb.height || whole.client_top_row() != 0) return -1;
    // The window's rows as the image holds them (turned round after scrolls).
    const int top = view->client_top_row();
    int n = 0;
    for (int y = 0; y < pa.height; ++y) {
      const unsigned char* row = pa.bits + ((y + top) % pa.height) * pa.bytes_per_line;
      for (int x = 0; x < pa.width; ++x) n += std::memcmp(row + 4 * x, pb.bits + y * pb.bytes_per_line + 4 * x, 4) != 0;
    }
    return n;
  }
};

TEST_F(ScrolledImage, MovedPixelsAndWhatTheyUncoverEqualAWholePaint) {
  const std::vector<ScrollCase> cases = {
      {"half a page down", 100, [](docDocumentView& v) { v.scroll_page_vertical(1, 1); }, true},
      {"two half pages down", 100, [](docDocumentView& v) { v.scroll_page_vertical(2, 1); }, false},
      {"lines down then up", 100, [](docDocumentView& v) { v.scroll_lines(7, 1); v.scroll_lines(-3, 1); }, true},
      {"columns across", 100, [](docDocumentView& v) { v.scroll_columns(9, 1); }, true},
      {"both ways at once", 100, [](docDocumentView& v) { v.set_scroll_offset(v.scroll_offset() + shpPoint(37, 181)); }, true},
      {"to a point", 100, [](docDocumentView& v) { v.scroll_view_to(300, 60, 0); }, true},
      {"past the window", 100, [](docDocumentView& v) { v.scroll_lines(80, 1); }, false},
      // Each scroll drawn before the next: the image's rows turn round further, past their end.
      {"down and up, each drawn", 100,
       [](docDocumentView& v) {
         for (const int lines : {9, 13, -5, 30, -41}) {
           v.scroll_lines(lines, 1);
           v.end_scroll();
           (void)v.take_client_changes();
         }
         v.scroll_lines(7, 1);
       },
       true},
      {"rows turned, then across", 100,
       [](docDocumentView& v) {
         v.scroll_lines(11, 1);
         v.end_scroll();
         (void)v.take_client_changes();
         v.scroll_columns(6, 1);
       },
       true},
      {"whole pixels at 150%", 150, [](docDocumentView& v) { v.set_scroll_offset(v.scroll_offset() + shpPoint(0, 120)); }, true},
      {"parts of pixels at 150%", 150, [](docDocumentView& v) { v.set_scroll_offset(v.scroll_offset() + shpPoint(0, 121)); }, false},
      {"lines at 75%", 75, [](docDocumentView& v) { v.scroll_lines(8, 1); }, true},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    view->set_scroll_offset({0, 0});
    view->set_zoom(c.zoom);
    view->paint_client();
    (void)view->take_client_changes();
    ASSERT_EQ(differences(), 0) << "the whole paint itself differs";
    c.scroll(*view);
    view->end_scroll();
    const docDocumentView::ClientChanges changes = view->take_client_changes();
    EXPECT_EQ(!changes.whole, c.moved);
    if (c.moved) EXPECT_NE(changes.moved, shpPoint());
    EXPECT_EQ(differences(), 0);
  }
}

// With the image's rows turned round, what is drawn into it afterwards lands on the window's
// rows: answers laid out again across the rows' wrap, the cursor's cross, drawing through the
// client context, and its PNG.
TEST_F(ScrolledImage, DrawingAfterTurnedRowsEqualsAWholePaint) {
  view->paint_client();
  view->scroll_lines(9, 1);
  view->end_scroll();
  (void)view->take_client_changes();
  ASSERT_NE(view->client_top_row(), 0) << "the rows did not turn";
  ASSERT_EQ(differences(), 0);
  // Every answer shown laid out again, repainted part by part.
  for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
    if (r->calculates()) r->set_calc_status(r->calc_status() | docRegion::DISPLAY_CHANGED);
  doc->UpdateAllViews(HINT_RESULTS);
  settle();
  EXPECT_NE(view->client_top_row(), 0);
  EXPECT_EQ(differences(), 0) << "answers laid out again";
  // The cross moved by a click in free space, drawn as the whole paint draws it.
  view->mouse_down({300, 210});
  view->drag_select_end({300, 210});
  settle();
  EXPECT_EQ(differences(), 0) << "the moved cross";
  // The PNG shows the window's rows.
  docDocumentView whole(doc.get());
  whole.on_size({600, 400});
  whole.set_scroll_offset(view->scroll_offset());
  view->scroll_lines(4, 1);
  view->end_scroll();
  (void)view->take_client_changes();
  whole.set_scroll_offset(view->scroll_offset());
  whole.paint_client();
  ASSERT_NE(view->client_top_row(), 0);
  EXPECT_EQ(view->client_png(), whole.client_png());
  // Drawing through the client context turns the rows back first.
  (void)view->client_gc();
  EXPECT_EQ(view->client_top_row(), 0);
  EXPECT_EQ(differences(), 0) << "rows turned back";
}

TEST_F(ScrolledImage, TheCursorsAndMarkedRegionsAreDrawnAsAWholePaintDrawsThem) {
  // The free cursor's cross stays where it was in the window.
  ASSERT_EQ(doc->current_region(), nullptr);
  (void)view->take_client_changes();
  view->scroll_lines(5, 1);
  view->end_scroll();
  EXPECT_FALSE(view->take_client_changes().whole);
  EXPECT_EQ(differences(), 0) << "the free cursor";
  // An equation being edited with its editing cursor.
  type_at({60, view->scroll_offset().y + 60}, "1+2");
  ASSERT_NE(doc->current_region(), nullptr);
  draw_frame();
  view->scroll_lines(2, 1);
  view->end_scroll();
  (void)view->take_client_changes();
  EXPECT_EQ(differences(), 0) << "the equation being edited";
  // Marked regions' outlines are drawn over the worksheet: all is painted again.
  view->mouse_down({590, 390});
  view->drag_select_end({590, 390});
  doc->tsSELECT_ALL_CMD();
  settle();
  view->paint_client();
  (void)view->take_client_changes();
  view->scroll_lines(3, 1);
  view->end_scroll();
  EXPECT_TRUE(view->take_client_changes().whole);
  EXPECT_EQ(differences(), 0) << "marked regions";
}

}  // namespace
