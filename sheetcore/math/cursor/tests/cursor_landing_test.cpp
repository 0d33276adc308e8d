// Where the cursor lands, the node under a point and presses inside an equation.
#include "cursor_fixture.h"

namespace {

using CursorLanding = CursorTest;

TEST_F(CursorLanding, MovesOffNodesItMayNotStandOn) {
  struct Case {
    const char* tree;
    const char* start;  // a name below the node asked for, or "" for the root's expression
    int up;             // how many parents above it the node asked for lies
    const char* lands;  // the tree printed where the cursor lands
  } cases[] = {
      // A BIND lands on its first non-BIND ancestor.
      {"(PLUS a (BIND b c))", "b", 1, "(PLUS a (BIND b c))"},
      {"(PLUS a (BIND (BIND b c) d))", "b", 2, "(PLUS a (BIND (BIND b c) d))"},
      // The right operand of a PAIR lands on the PAIR.
      {"(PLUS a (PAIR b c))", "c", 0, "(PAIR b c)"},
  };
  for (const Case& c : cases) {
    make(c.tree);
    tree* n = named(top(), c.start);
    for (int i = 0; i < c.up; ++i) n = n->parent;
    ASSERT_EQ(region->setCursorBox(n, SIDE_LEFT), 1) << c.tree;
    EXPECT_EQ(print_tree(region->getCurrentNode()), c.lands) << c.tree;
  }
}

TEST_F(CursorLanding, WrappersAndTheRoot) {
  make("(PLUS a b)");
  tree* plus = top();
  // An error wrapper above the expression: the cursor goes down to the wrapped expression.
  region->eqErrCode(plus, "undefined");
  tree* wrapper = region->get_eqn()->right;
  ASSERT_EQ(wrapper->kind(), nk::SERROR);
  EXPECT_EQ(region->setCursorBox(wrapper, SIDE_LEFT), 1);
  EXPECT_EQ(region->getCurrentNode(), plus);
  // The root itself: its right operand.
  EXPECT_EQ(region->setCursorBox(region->get_eqn(), SIDE_LEFT), 1);
  EXPECT_EQ(region->getCurrentNode(), wrapper);
  EXPECT_EQ(region->setCursorBox(nullptr, SIDE_LEFT), 0);
}

TEST_F(CursorLanding, SidesAndPositions) {
  make("(PLUS abc d)");
  tree* abc = named(top(), "abc");
  tree* d = named(top(), "d");
  struct Case {
    int32_t name_position;
    int side;
    int32_t taken;  // position d takes
  } cases[] = {
      {3, SIDE_LEFT, POS_RIGHT_END},   // at the end of the name the end test comes first
      {1, SIDE_LEFT, POS_LEFT_END},
      {1, SIDE_RIGHT, POS_RIGHT_END},
      {1, -10, 77},                    // neither end: nothing is set
  };
  for (const Case& c : cases) {
    region->setCurrentNode(abc);
    abc->position = c.name_position;
    d->position = 77;
    EXPECT_EQ(region->setCursorBox(d, c.side), 1);
    EXPECT_EQ(d->position, c.taken) << c.name_position << " " << c.side;
    EXPECT_EQ(region->getCurrentNode(), d);
  }
  // A node the cursor moves off takes the position the cursor had.
  make("(PLUS a (BIND b c))");
  tree* a = named(top(), "a");
  a->position = 5;
  region->setCurrentNode(a);
  region->setCursorBox(named(top(), "b")->parent, SIDE_LEFT);
  EXPECT_EQ(region->getCurrentNode(), top());
  EXPECT_EQ(top()->position, 5);
}

TEST_F(CursorLanding, NodeUnderAPoint) {
  make("(PLUS a (DIVIDE bb c))");
  tree* bb = named(top(), "bb");
  tree* c = named(top(), "c");
  int oy = -1, ox = -1;
  const shpPoint p = centre(bb);
  EXPECT_EQ(findnode(region->get_eqn(), p.y, p.x, &oy, &ox, 0, 1), bb);
  EXPECT_EQ(oy, p.y - bb->box.alignPtY());
  EXPECT_EQ(ox, p.x - bb->box.left());
  EXPECT_EQ(findnode(region->get_eqn(), centre(c).y, centre(c).x, nullptr, nullptr, 0, 1), c);
  // Far outside every node.
  EXPECT_EQ(findnode(region->get_eqn(), 5000, 5000, &oy, &ox, 0, 1), nullptr);
  EXPECT_EQ(oy, 0);
  EXPECT_EQ(ox, 0);
  // A point just left of a node is caught with a negative extension, not without.
  const tree* a = named(top(), "a");
  const int left_of = a->box.left() - 3;
  if (left_of >= 0) {
    EXPECT_EQ(findnode(region->get_eqn(), centre(a).y, left_of, nullptr, nullptr, 0, 1), top());
  }
  EXPECT_EQ(findnode(nullptr, 0, 0, nullptr, nullptr, 0, 1), nullptr);
}

TEST_F(CursorLanding, HiddenNodesAndBindsAreNeverFound) {
  // Boxes set by hand: a BIND whose own box holds nothing still lets its operands be found.
  make("(PLUS a (BIND b c))");
  tree* root = region->get_eqn();
  tree* b = named(top(), "b");
  tree* bind = b->parent;
  root->box = shpBox(0, 0, 100, 20, 0, 14);
  top()->box = shpBox(0, 0, 100, 20, 0, 14);
  named(top(), "a")->box = shpBox(0, 0, 10, 20, 0, 14);
  bind->box = shpBox(90, 14, 90, 14, 90, 14);
  b->box = shpBox(40, 0, 50, 20, 40, 14);
  named(top(), "c")->box = shpBox(60, 0, 70, 20, 60, 14);
  int oy = 0, ox = 0;
  EXPECT_EQ(findnode(root, 10, 45, &oy, &ox, 0, 1), b);
  EXPECT_EQ(oy, -4);
  EXPECT_EQ(ox, 5);
  // Between the operands the BIND itself is never the answer: the node around it is.
  EXPECT_EQ(findnode(root, 10, 55, nullptr, nullptr, 0, 1), top());
  // A hidden node's area finds the nodes around it, unless hidden nodes are searched too.
  b->setAttr(nattr::HIDDEN);
  EXPECT_EQ(findnode(root, 10, 45, nullptr, nullptr, 0, 1), top());
  EXPECT_EQ(findnode(root, 10, 45, nullptr, nullptr, 0, 0), b);
  // Extensions widen the point to the right, or to the left while that stays at 0 or more.
  EXPECT_EQ(findnode(root, 10, 52, nullptr, nullptr, 0, 0), top());
  EXPECT_EQ(findnode(root, 10, 52, nullptr, nullptr, -3, 0), b);
  EXPECT_EQ(findnode(root, 10, 37, nullptr, nullptr, 3, 0), b);
  EXPECT_EQ(findnode(root, 10, 2, nullptr, nullptr, -5, 0), named(top(), "a"));
  // An EROOT with a lone NAME answers the NAME.
  make("x");
  region->get_eqn()->box = shpBox(0, 0, 50, 20, 0, 14);
  top()->box = shpBox(60, 0, 70, 20, 60, 14);
  EXPECT_EQ(findnode(region->get_eqn(), 10, 5, nullptr, nullptr, 0, 1), top());
}

TEST_F(CursorLanding, MatrixElementsUnderAPoint) {
  make("(MATRIX 2 2 a b c d)");
  tree* first = of_kind(top(), nk::INARRAY);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(matrix_rows(first), 2);
  EXPECT_EQ(matrix_cols(first), 2);
  EXPECT_EQ(matrix_rows(top()), 0);
  for (const char* name : {"a", "b", "c", "d"}) {
    tree* e = named(top(), name);
    const shpPoint p = centre(e);
    EXPECT_EQ(find_inarray_node(first, p.y, p.x, nullptr, nullptr, 0), e) << name;
    EXPECT_EQ(findnode(region->get_eqn(), p.y, p.x, nullptr, nullptr, 0, 1), e) << name;
  }
}

TEST_F(CursorLanding, PressPutsTheCursorOnTheNodeAndRedrawsOnlyOnChange) {
  make("(PLUS a (DIVIDE bb c))");
  tree* c = named(top(), "c");
  const shpPoint p = centre(c);
  region->invalidations = 0;
  EXPECT_EQ(region->mouse_down(nullptr, p.x, p.y), c);
  EXPECT_EQ(region->getCurrentNode(), c);
  EXPECT_EQ(region->hit_offsets(), shpPoint(p.x - c->box.left(), p.y - c->box.alignPtY()));
  EXPECT_EQ(region->get_expand_mode(), 1);
  const int after_first = region->invalidations;
  EXPECT_GT(after_first, 0);
  // The same press again changes nothing and redraws nothing.
  region->mouse_down(nullptr, p.x, p.y);
  EXPECT_EQ(region->invalidations, after_first);
  // A press outside every node puts the cursor on the operand of the root's expression
  // nearest to it, on the side of the press.
  region->mouse_down(nullptr, 4000, 4000);
  EXPECT_EQ(region->getCurrentNode(), c);
  EXPECT_EQ(c->position, POS_RIGHT_END);
  EXPECT_GT(region->invalidations, after_first);
  EXPECT_EQ(region->mark().state, eqMarkRecord::NONE);
}

TEST_F(CursorLanding, PressUsesTheNodeTheEditorFound) {
  make("(PLUS a b)");
  tree* b = named(top(), "b");
  set_pre_found_click_node(b);
  const shpPoint far_from_b = centre(named(top(), "a"));
  EXPECT_EQ(region->mouse_down(nullptr, far_from_b.x, far_from_b.y), b);
}

// A hosted item that records what reaches it.
struct RecordingItem : HostedItem {
  std::vector<std::string> calls;
  bool resizable = false;
  int dw = 0, dh = 0;
  void on_enter(int) override { calls.push_back("enter"); }
  void on_leave() override { calls.push_back("leave"); }
  void on_mouse_down(const shpPoint&) override { calls.push_back("press"); }
  void on_dblclick(const shpPoint&) override { calls.push_back("double"); }
  bool allows_resizing() const override { return resizable; }
  void resize_by(int w, int h) override {
    dw += w;
    dh += h;
  }
};

TEST_F(CursorLanding, PressesAndDoubleClicksReachTheHostedItem) {
  make("(PLUS a GUIPLACE)");
  tree* gui = named(top(), "GUIPLACE");
  gui->ConvertToGUINode();
  RecordingItem item;
  SetEqItem(gui, &item);
  EXPECT_EQ(GetEqItem(gui), &item);
  EXPECT_EQ(GetEqItem(named(top(), "a")), nullptr);
  const shpPoint on_item = centre(gui);
  region->setCurrentNode(named(top(), "a"));
  region->mouse_down(nullptr, on_item.x, on_item.y);
  EXPECT_EQ(region->getCurrentNode(), gui);
  region->dblclick(on_item);
  region->mouse_down(nullptr, centre(named(top(), "a")).x, centre(named(top(), "a")).y);
  EXPECT_EQ(item.calls, (std::vector<std::string>{"press", "double", "leave"}));
  SetEqItem(gui, nullptr);
}

}  // namespace

namespace {

TEST_F(CursorLanding, CursorRectangle) {
  make("(PLUS a \"text\")");
  shpRect r;
  region->setCurrentNode(nullptr);
  EXPECT_EQ(region->getCursorLocation(r), 0);
  tree* a = named(top(), "a");
  region->setCurrentNode(a);
  EXPECT_EQ(region->getCursorLocation(r), 1);
  EXPECT_EQ(r, shpRect(a->box.left(), a->box.top(), a->box.right(), a->box.bottom()));
  // A string measures its caret: a vertical line inside the node at the cursor position.
  tree* text = of_kind(top(), nk::STRING);
  ASSERT_NE(text, nullptr);
  text->position = 2;
  region->setCurrentNode(text);
  EXPECT_EQ(region->getCursorLocation(r, &gc), 1);
  EXPECT_EQ(r.left(), r.right());
  EXPECT_GT(r.left(), text->box.left());
  EXPECT_LT(r.left(), text->box.right());
  gc.clear();
  mark();
}

}  // namespace
