// Stretching, cut and delete at the cursor, insertion into placeholders and matrices, and the
// selection a drag makes.
#include "cursor_fixture.h"
#include "graphs/d2_graph_format.h"
#include "sheetmath/plot_selection.h"
#include "sheetmath/sketch_node.h"

namespace {

using EquationEdits = CursorTest;

struct ResizableItem : HostedItem {
  bool resizable = true;
  int dw = 0, dh = 0;
  bool allows_resizing() const override { return resizable; }
  void resize_by(int w, int h) override {
    dw += w;
    dh += h;
  }
};

TEST_F(EquationEdits, StretchKindsPerTopNode) {
  d2_graph_format xy(0), polar(1);
  struct Case {
    const char* tree;
    d2_graph_format* format;
    int stretches;
  } cases[] = {
      {"(PLOT a b)", &polar, STRETCH_CORNER_PROPORTIONAL},
      {"(PLOT a b)", &xy, STRETCH_BOTH_PROPORTIONAL},
      {"(SKETCH - -)", nullptr, STRETCH_BOTH},
      {"(PLUS a b)", nullptr, 0},
      {"(VEXO - x)", nullptr, 0},
  };
  for (const Case& c : cases) {
    make(c.tree);
    if (c.format != nullptr) top()->options = reinterpret_cast<uintptr_t>(c.format);
    EXPECT_EQ(region->allowable_stretches(), c.stretches) << c.tree;
    // Wrapped in an error the top node still decides.
    region->eqErrCode(top(), "undefined");
    EXPECT_EQ(region->allowable_stretches(), c.stretches) << c.tree << " in an error";
    region->remerr();
    top()->options = 0;
  }
  // A slave region stretches nothing.
  make("(SKETCH - -)");
  region->SetFlag(RF_SLAVE, RF_SLAVE);
  EXPECT_EQ(region->allowable_stretches(), 0);
}

TEST_F(EquationEdits, ComponentStretchesWhenItsControlAllows) {
  make("(LOOMWORK _ (BIND GUIPLACE x))");
  tree* gui = named(top(), "GUIPLACE");
  gui->ConvertToGUINode();
  EXPECT_EQ(region->allowable_stretches(), 0);  // no item
  ResizableItem item;
  SetEqItem(gui, &item);
  EXPECT_EQ(region->allowable_stretches(), STRETCH_BOTH_PROPORTIONAL);
  shpBox b = region->getBox();
  region->resize(shpBox(b.left(), b.top(), b.right() + 30, b.bottom() - 4, b.left(), b.alignPtY()));
  EXPECT_EQ(item.dw, 30);
  EXPECT_EQ(item.dh, -4);
  item.resizable = false;
  EXPECT_EQ(region->allowable_stretches(), 0);
  SetEqItem(gui, nullptr);
}

TEST_F(EquationEdits, PlotResizeInGridUnits) {
  make("(PLOT a b)");
  d2_graph_format format(0);
  format.width = 21;
  format.height = 15;
  top()->options = reinterpret_cast<uintptr_t>(&format);
  region->setBox(shpBox(0, 0, 100, 80, 0, 40));
  // Without a document the grid unit is 1: every pixel counts.
  region->resize(shpBox(0, 0, 110, 75, 0, 40));
  EXPECT_EQ(format.width, 31);
  EXPECT_EQ(format.height, 10);
  // Shrinking to zero or below keeps the old size.
  const shpBox now = region->getBox();
  region->resize(shpBox(0, 0, now.right() - 500, now.bottom() - 500, 0, 0));
  EXPECT_EQ(format.width, 31);
  EXPECT_EQ(format.height, 10);
  // The region takes the new box and keeps its anchor line.
  EXPECT_EQ(region->getBox().right(), now.right() - 500);
  top()->options = 0;
}

TEST_F(EquationEdits, SketchResizeKeepsAtLeastOneGridUnit) {
  make("(SKETCH - -)");
  const sketch::Grid grid{1, 1};
  ASSERT_TRUE(sketch::apply_sketch_description(top(), "mag=1,1 center=0.5,0.5 size=40,30 box=n", grid));
  sketch::Format before;
  ASSERT_TRUE(sketch::sketch_node_format(top(), &before, grid));
  region->setBox(shpBox(0, 0, 40, 30, 0, 15));
  region->resize(shpBox(0, 0, 50, 20, 0, 15));
  sketch::Format f;
  ASSERT_TRUE(sketch::sketch_node_format(top(), &f, grid));
  EXPECT_EQ(f.width, before.width + 10);
  EXPECT_EQ(f.height, before.height - 10);
  EXPECT_EQ(sketch::sketch_size_from_picture(top()->text), 0);
  region->resize(shpBox(0, 0, -100, -100, 0, 0));
  ASSERT_TRUE(sketch::sketch_node_format(top(), &f, grid));
  EXPECT_EQ(f.width, 1);
  EXPECT_EQ(f.height, 1);
}

TEST_F(EquationEdits, CutAndDeleteLeaveAPlaceholderAtTheCursor) {
  make("(PLUS a (TIMES b c))");
  tree* times = top()->right;
  region->setCurrentNode(times);
  tree* copy = region->prepareForCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent, nullptr);
  EXPECT_EQ(print_tree(copy), "(TIMES b c)");
  selltree(copy);

  EXPECT_EQ(region->incut_cmd(0), 1);
  EXPECT_EQ(print_tree(top()), "(PLUS a _)");
  EXPECT_EQ(region->getCurrentNode(), top()->right);
  EXPECT_NE(region->get_status() & eqRegion::CHANGED, 0u);
  tree* cut = region->take_cut_tree();
  EXPECT_EQ(print_tree(cut), "(TIMES b c)");
  EXPECT_EQ(region->take_cut_tree(), nullptr);

  // The cut tree goes back into the placeholder.
  EXPECT_EQ(region->insert_tree_in_NULLO(cut, SIDE_RIGHT), 1);
  EXPECT_EQ(print_tree(top()), "(PLUS a (TIMES b c))");
  EXPECT_EQ(region->getCurrentNode(), cut);
  EXPECT_EQ(cut->position, POS_RIGHT_END);
  // Not on a placeholder now: nothing is taken.
  tree* extra = buyname("z");
  EXPECT_EQ(region->insert_tree_in_NULLO(extra, SIDE_LEFT), 0);
  selltree(extra);

  // The delete key removes the marked part.
  region->mark().first = named(top(), "b");
  region->mark().last = named(top(), "c");
  region->mark().state = eqMarkRecord::PENDING_DELETE;
  EXPECT_EQ(region->delete_key_cmd(), 1);
  EXPECT_EQ(print_tree(top()), "(PLUS a _)");
  EXPECT_EQ(region->mark().state, eqMarkRecord::NONE);
  // On an empty placeholder there is nothing to delete or cut.
  EXPECT_EQ(region->delete_key_cmd(), 0);
  EXPECT_EQ(region->incut_cmd(0), 0);
}

TEST_F(EquationEdits, DeleteForCutTakesTheWholeRegionOnlyAtTheTop) {
  make("(PLUS a b)");
  region->setCurrentNode(top());
  EXPECT_TRUE(region->DeleteForCut());
  EXPECT_EQ(print_tree(top()), "(PLUS a b)");
  // Below the top: the editor's cut, and the region stays.
  region->setCurrentNode(named(top(), "b"));
  EXPECT_FALSE(region->DeleteForCut());
  EXPECT_EQ(print_tree(top()), "(PLUS a _)");
  // A pending delete of a marked part goes through the delete key (nothing is kept as cut).
  tree* old_cut = region->take_cut_tree();
  selltree(old_cut);
  region->mark().first = region->mark().last = named(top(), "a");
  region->mark().state = eqMarkRecord::PENDING_DELETE;
  region->setCurrentNode(top()->right);
  EXPECT_FALSE(region->DeleteForCut());
  EXPECT_EQ(print_tree(top()), "(PLUS _ _)");
  EXPECT_EQ(region->take_cut_tree(), nullptr);
}

TEST_F(EquationEdits, ClearDeleteState) {
  make("(PLUS a b)");
  struct Case {
    bool ends;
    int before, after;
  } cases[] = {
      {false, eqMarkRecord::MARKED, eqMarkRecord::NONE},
      {true, eqMarkRecord::PENDING_DELETE, eqMarkRecord::MARKED},
      {true, eqMarkRecord::MARKED, eqMarkRecord::MARKED},
  };
  for (const Case& c : cases) {
    region->mark().clear();
    if (c.ends) region->mark().first = region->mark().last = named(top(), "a");
    region->mark().state = c.before;
    region->set_delete_state(3);
    region->clear_delete_state();
    EXPECT_EQ(region->mark().state, c.after);
    EXPECT_EQ(region->delete_state(), 0);
  }
}

TEST_F(EquationEdits, MatrixOfPlaceholders) {
  make("(PLUS a _)");
  tree* placeholder = top()->right;
  EXPECT_EQ(region->make_array(placeholder, 0, 3), 0);
  EXPECT_EQ(region->make_array(named(top(), "a"), 2, 3), 0);
  EXPECT_EQ(region->make_array(placeholder, 100000, 100000), 0);
  ASSERT_EQ(region->make_array(placeholder, 2, 3), 1);
  tree* parens = top()->right;
  EXPECT_EQ(parens->type & 0xFFFF, CLOSED_PARENS);
  tree* first = parens->right;
  EXPECT_EQ(matrix_rows(first), 2);
  EXPECT_EQ(matrix_cols(first), 3);
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(matrix_element(first, r, c)->kind(), nk::NULLO) << r << "," << c;
  EXPECT_EQ(region->getCurrentNode(), matrix_element(first, 1, 1));
  // The new matrix is laid out and hit like any other.
  relayout();
  tree* last = matrix_element(first, 2, 3);
  EXPECT_EQ(findnode(region->get_eqn(), centre(last).y, centre(last).x, nullptr, nullptr, 0, 1), last);
}

TEST_F(EquationEdits, DragGrowsTheCursorBoxStepByStep) {
  make("(PLUS a (TIMES b c))");
  tree* a = named(top(), "a");
  tree* c = named(top(), "c");
  region->internal_select(nullptr, InsideSelection::START, centre(c).x, centre(c).y);
  EXPECT_EQ(region->getCurrentNode(), c);
  // Each step to the left is a Shift+Left: the first only starts the extension, then the
  // product, then the whole sum.
  region->internal_select(nullptr, InsideSelection::EXTEND, centre(a).x, centre(a).y);
  EXPECT_EQ(region->getCurrentNode(), c);
  EXPECT_EQ(region->mark().state, eqMarkRecord::PENDING_DELETE);
  region->internal_select(nullptr, InsideSelection::EXTEND, centre(a).x, centre(a).y);
  EXPECT_EQ(region->getCurrentNode(), c->parent);
  region->internal_select(nullptr, InsideSelection::EXTEND, centre(a).x, centre(a).y);
  EXPECT_EQ(region->getCurrentNode(), top());
  EXPECT_EQ(region->getSelectionBox(), shpBox());  // no two-ended mark: the cursor box shows it
  region->internal_select(nullptr, InsideSelection::END, centre(a).x, centre(a).y);
  EXPECT_TRUE(region->mark().saved.empty());
  EXPECT_EQ(region->mark().drag_origin, shpPoint(0, 0));
  // A drag that never leaves the cursor's node selects nothing.
  region->internal_select(nullptr, InsideSelection::START, centre(c).x, centre(c).y);
  region->internal_select(nullptr, InsideSelection::EXTEND, centre(c).x, centre(c).y);
  region->internal_select(nullptr, InsideSelection::END, centre(c).x, centre(c).y);
  EXPECT_EQ(region->mark().state, eqMarkRecord::NONE);
  EXPECT_FALSE(region->is_inside_of_invert_sel_box(centre(c)));
}

// A graph object that records the selection events routed to it.
struct RecordingGraph : GraphDisplayObject, GraphSelectionRoute {
  std::vector<int> modes;
  void route_selection(dspGraphicsContext*, int mode, int, int) override { modes.push_back(mode); }
};

TEST_F(EquationEdits, DragInsideAPlotGoesToTheGraph) {
  make("(PLOT a b)");
  d2_graph_format format(0);
  auto* graph = new RecordingGraph;
  format.graph.reset(graph);
  top()->options = reinterpret_cast<uintptr_t>(&format);
  region->setCurrentNode(top());
  // No data yet: nothing reaches the graph.
  region->internal_select(nullptr, InsideSelection::EXTEND, 1, 1);
  EXPECT_TRUE(graph->modes.empty());
  top()->set_value(&format);  // any value marks the plot as holding data
  for (int mode : {InsideSelection::START, InsideSelection::EXTEND, InsideSelection::END})
    region->internal_select(nullptr, mode, centre(named(top(), "a")).x, centre(named(top(), "a")).y);
  // The press puts the cursor on an operand; only events with the cursor on the plot go on.
  region->setCurrentNode(top());
  region->internal_select(nullptr, InsideSelection::EXTEND, 2, 2);
  EXPECT_EQ(graph->modes.back(), InsideSelection::EXTEND);
  EXPECT_EQ(region->mark().state, eqMarkRecord::NONE);
  // Wrapped in an error, the plot takes no graph selection, and a plot no expression selection.
  region->eqErrCode(top(), "undefined");
  const size_t before = graph->modes.size();
  region->internal_select(nullptr, InsideSelection::EXTEND, 2, 2);
  EXPECT_EQ(graph->modes.size(), before);
  region->remerr();
  top()->set_value(nullptr);
  top()->options = 0;
}

TEST_F(EquationEdits, Services) {
  make("(PLUS abc b)");
  EXPECT_EQ(eq_region_top_text(nullptr), nullptr);
  EXPECT_EQ(eq_region_font_id(nullptr), 0);
  EXPECT_EQ(operator_of_current_node(nullptr), 0u);
  tree* abc = named(top(), "abc");
  abc->font_style = 4;
  region->setCurrentNode(abc);
  EXPECT_STREQ(eq_region_top_text(region.get()), "abc");
  EXPECT_EQ(eq_region_font_id(region.get()), 4);
  EXPECT_EQ(operator_of_current_node(region.get()), uint32_t{nw::NAME});
  region->setCurrentNode(nullptr);
  EXPECT_EQ(operator_of_current_node(region.get()), 0u);
  EXPECT_EQ(ecb_graph_node(region->get_eqn()), nullptr);
  EXPECT_EQ(ecb_graph_node(nullptr), nullptr);
  make("(PLOT a b)");
  region->eqErrCode(top(), "undefined");
  EXPECT_EQ(ecb_graph_node(region->get_eqn()), region->topNode());
  region->remerr();
}

}  // namespace
