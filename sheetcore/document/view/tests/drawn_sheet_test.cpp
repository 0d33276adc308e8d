// A worksheet of equations built from trees, calculated by the engine and painted by its view
// into the client image at two zooms, as a PNG.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region_selection.h"
#include "sheetmath/eq_region.h"
#include "tree_text.h"

namespace {

class ViewedSheet : public EngineDocTest {
 protected:
  void SetUp() override {
    EngineDocTest::SetUp();
    if (HasFatalFailure()) return;
    docDocumentView::reset_views();
    reset_drag_state();
  }
  void TearDown() override {
    reset_drag_state();
    docDocumentView::reset_views();
    EngineDocTest::TearDown();
  }
  eqRegion* math(int x, int baseline, const char* text) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    eq->setBox(shpBox(x, baseline, x + 10, baseline + 10, x, baseline));
    doc->insert_region(eq, 1, true, false);
    return eq;
  }
  // Ink (not white) inside a document box as the view shows it.
  static int ink_in(docDocumentView& view, const shpBox& b) {
    auto* image = dynamic_cast<winGraphicsContext*>(view.client_gc());
    const shpPoint from = view.doc_to_window(b.UL()), to = view.doc_to_window(b.LR());
    int ink = 0;
    for (int y = from.y; y <= to.y; ++y)
      for (int x = from.x; x <= to.x; ++x)
        if (image->device_pixel(x, y) != 0xFFFFFFu) ++ink;
    return ink;
  }
};

TEST_F(ViewedSheet, CalculatedEquationsArePaintedAtEachZoom) {
  eqRegion* x = math(40, 40, "(DEFINE x 2)");
  eqRegion* square = math(40, 100, "(COMPUTE (POWER x 2) _)");
  doc->Recalculate();
  docDocumentView view(doc.get());
  view.on_size({600, 400});
  for (int zoom : {100, 50}) {
    SCOPED_TRACE(zoom);
    view.set_zoom(zoom);
    ASSERT_EQ(view.paint_client(), 1);
    for (eqRegion* eq : {x, square}) EXPECT_GT(ink_in(view, eq->getBox()), 10);
    // Below the equations the image stays blank.
    EXPECT_EQ(ink_in(view, shpBox(300, 300, 340, 340, 300, 300)), 0);
  }
  const std::string png = view.client_png();
  EXPECT_EQ(png.substr(1, 3), "PNG");

  // Dragged above its input the answer becomes an error; the refresh after recalculation and a
  // repaint show the region again.
  const int before = ink_in(view, square->getBox());
  doc->unmark_all_regions();
  square->setSelectState(2);
  update_selection_boxes(*doc);
  shpBox group;
  ASSERT_EQ(doc->get_marked_regions_box(group, 0), 1);
  const int top = square->getBox().top();
  ASSERT_TRUE(drag_regions(*doc, {group.left(), group.top() - 80}, {0, 0}));
  EXPECT_EQ(square->getBox().top(), top - 80);
  EXPECT_EQ(reading_order(*doc).front(), square);
  doc->Recalculate();
  doc->UpdateAllViews(HINT_RESULTS);
  view.pump_messages();
  view.paint_client();
  EXPECT_TRUE(square->erron());
  EXPECT_GT(ink_in(view, square->getBox()), 0);
  EXPECT_GT(before, 0);
}

}  // namespace
