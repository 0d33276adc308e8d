// What the view's image shows while the window's commands run, with the document's hints
// handed to the view as the window's document host hands them: the editing cursor and the unit
// placeholder of the equation being edited, the band and outlines of marked regions, and
// nothing left of regions cut or deleted.
#include <gtest/gtest.h>

#include <string>

#include "clipboard/worksheet_clipboard.h"
#include "engine_fixture.h"
#include "pixel_colours.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/document_view.h"
#include "sheetcore/key_entry.h"
#include "sheetcore/region_selection.h"
#include "sheetdialogs/result_format_model.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "tree_print.h"
#include "tree_text.h"
#include "windowed_sheet.h"

namespace {

class WindowPaint : public WindowedSheet {
 protected:
  // Pixels of a colour, or of anything but white, inside a document box (edges included), as
  // the window's next frame shows them.
  int count_in(const shpBox& b, uint32_t colour, bool other_than = false) {
    draw_frame();
    auto* image = dynamic_cast<winGraphicsContext*>(view->client_gc());
    int n = 0;
    for (int y = b.top(); y <= b.bottom(); ++y)
      for (int x = b.left(); x <= b.right(); ++x) {
        const uint32_t p = image->device_pixel(x, y);
        n += other_than ? p != colour : p == colour;
      }
    return n;
  }
  int ink_in(const shpBox& b) { return count_in(b, kWhite, true); }
  static shpBox grown(const shpBox& b, int by) {
    return shpBox(b.left() - by, b.top() - by, b.right() + by, b.bottom() + by, b.alignPtX(), b.alignPtY());
  }
  // A node's box in document coordinates.
  static shpBox node_box(eqRegion* eq, const tree* n) {
    shpBox b = n->box;
    b.translate(eq->getBox().UL());
    return b;
  }

};

// The cursor follows the keys in the equation being edited, and its answer's unit placeholder
// shows while it is edited; both go when the equation is left.
TEST_F(WindowPaint, TheEquationBeingEditedShowsItsCursorAndUnitPlaceholder) {
  eqRegion* eq = type_at({40, 48}, "2+3");
  ASSERT_NE(eq, nullptr);
  EXPECT_GT(count_in(grown(eq->getBox(), 2), kBlue), 3) << "no cursor after typing";
  view->send_key(KEY_LEFT, 0, 0, 0);
  EXPECT_GT(count_in(grown(eq->getBox(), 2), kBlue), 3) << "no cursor after a move";
  view->send_key(KEY_RIGHT, 0, 0, 0);
  view->send_key('=', 0, 0, 0);
  view->mouse_down({300, 300});  // leaves it: calculated
  ASSERT_EQ(doc->current_region(), nullptr);
  EXPECT_EQ(text_of(eq), "5");
  EXPECT_EQ(count_in(grown(eq->getBox(), 2), kBlue), 0) << "a cursor left behind";
  const tree* top = eq->topNode();
  ASSERT_EQ(top->NTYPE(), nw::COMPUTE);
  ASSERT_EQ(top->right->NTYPE(), nw::OVALUE);
  const tree* placeholder = top->right->right;
  ASSERT_EQ(placeholder->NTYPE(), nw::NULLO);
  EXPECT_EQ(ink_in(node_box(eq, placeholder)), 0) << "the placeholder of a region not being edited";

  // A click on the answer enters the region again: its placeholder is drawn.
  view->mouse_down(node_box(eq, top->right->left).alignPt());
  ASSERT_EQ(doc->current_region(), eq);
  EXPECT_GT(ink_in(node_box(eq, placeholder)), 2) << "no unit placeholder while editing";
  EXPECT_GT(count_in(grown(eq->getBox(), 2), kBlue), 3) << "no cursor after a click";
}

// Drawing the cursor after every key leaves the editing as it was: the keys give the tree
// they give without a window.
TEST_F(WindowPaint, KeysTypedBetweenRepaintsGiveTheirTree) {
  const struct {
    const char* keys;
    const char* tree;
  } cases[] = {
      {"f(x):x+1", "(DEFINE (PAIR f (PARENS - x)) (PLUS x 1))"},
      {"g(a,b):a*b", "(DEFINE (PAIR g (PARENS - (SEQUENCE a b))) (TIMES a b))"},
  };
  for (const auto& c : cases) {
    eqRegion* eq = type_at({40, 48}, c.keys);
    ASSERT_NE(eq, nullptr);
    EXPECT_EQ(print_tree(eq->topNode()), c.tree) << c.keys;
    view->mouse_down({300, 300});
    doc->delete_regions();
  }
}

// The band drawn while regions are marked by dragging, and the outlines of the marked regions
// after it, over repaints of the whole view and of parts of it.
TEST_F(WindowPaint, TheBandAndTheOutlinesOfMarkedRegionsAreShown) {
  eqRegion* a = math(60, 60, "(DEFINE a 1)");
  eqRegion* b = math(60, 120, "(DEFINE b 2)");
  view->paint_client();
  const shpBox outline_a = a->getBox();
  auto edge_ink = [&](const shpBox& box) {
    // The outline's right edge, which the region's own drawing never covers.
    return ink_in(shpBox(box.right(), box.top(), box.right(), box.bottom(), box.right(), box.top()));
  };
  const int unmarked = edge_ink(outline_a);
  view->mouse_down({20, 40});
  view->drag_select_move({300, 100});
  EXPECT_EQ(a->getSelectState(), 2);
  EXPECT_EQ(b->getSelectState(), 0);
  // The band's right edge in empty space.
  EXPECT_GT(ink_in(shpBox(300, 50, 300, 90, 300, 50)), 5) << "no band while dragging";
  EXPECT_GT(edge_ink(outline_a), unmarked + 2) << "no outline while dragging";
  view->drag_select_move({300, 160});
  EXPECT_EQ(b->getSelectState(), 2);
  EXPECT_GT(ink_in(shpBox(300, 110, 300, 150, 300, 110)), 5) << "the band did not follow";
  view->drag_select_end({300, 160});
  EXPECT_EQ(ink_in(shpBox(300, 50, 300, 150, 300, 50)), 0) << "the band stays after the release";
  for (eqRegion* r : {a, b}) EXPECT_GT(edge_ink(r->getBox()), unmarked + 2) << "outline gone after the release";
  // Repainted wholly and in part, the outlines stay.
  view->paint_client();
  for (eqRegion* r : {a, b}) EXPECT_GT(edge_ink(r->getBox()), unmarked + 2) << "outline gone after a full repaint";
  a->invalidate_self(1);
  view->on_update(HINT_REDRAW);
  for (eqRegion* r : {a, b}) EXPECT_GT(edge_ink(r->getBox()), unmarked + 2) << "outline gone after a repaint of a part";
}

// Regions cut to the clipboard or deleted leave nothing on the view, their error messages
// included.
TEST_F(WindowPaint, RegionsCutOrDeletedLeaveNothingBehind) {
  for (const bool cut : {true, false}) {
    SCOPED_TRACE(cut ? "cut" : "deleted");
    doc->delete_regions();
    view->paint_client();
    eqRegion* fine = math(60, 60, "(COMPUTE (PLUS 1 2) _)");
    eqRegion* wrong = math(60, 140, "(COMPUTE (PLUS nowhere 2) _)");
    doc->Recalculate();
    doc->UpdateAllViews(HINT_RESULTS);
    settle();
    view->paint_client();
    ASSERT_TRUE(wrong->erron());
    const shpBox shown_fine = fine->getBox(), shown_wrong = wrong->getBox();
    ASSERT_GT(ink_in(shown_fine), 10);
    ASSERT_GT(ink_in(shown_wrong), 10);
    mark_by_band({20, 40}, {400, 250});
    ASSERT_EQ(doc->first_marked(), fine);
    if (cut) {
      ASSERT_TRUE(cut_to_clipboard(*doc));
      doc->UpdateAllViews(HINT_REDRAW);  // what the window's Cut command asks
    } else {
      view->cmd_delete_regions();
    }
    ASSERT_EQ(doc->first_region(), nullptr);
    EXPECT_EQ(ink_in(grown(shown_fine, 6)), 0);
    EXPECT_EQ(ink_in(grown(shown_wrong, 6)), 0);
  }
}

// The result format's OK shows the answers in the new format at the view's next turn: laid out
// again, their new places drawn.
TEST_F(WindowPaint, ANewResultFormatIsShownAtOnce) {
  eqRegion* third = math(60, 60, "(COMPUTE (DIVIDE 2 3) _)");
  doc->Recalculate();
  doc->UpdateAllViews(HINT_RESULTS);
  settle();
  view->paint_client();
  ASSERT_EQ(text_of(third), "0.6666666666666666");
  const shpBox before = third->getBox();
  const shpBox beyond(before.right() + 2, before.top(), before.right() + 40, before.bottom(), before.right(), before.top());
  ASSERT_EQ(ink_in(beyond), 0);
  ResultFormatSheet sheet(*doc);
  sheet.model().display_precision = 6;
  ASSERT_EQ(sheet.ok(), "");
  settle();  // the window's next turn
  EXPECT_GT(third->getBox().right(), before.right()) << "not laid out again";
  EXPECT_GT(ink_in(beyond), 10) << "the longer answer is not drawn";
}

}  // namespace
