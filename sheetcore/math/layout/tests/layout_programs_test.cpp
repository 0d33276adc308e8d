#include <vector>

#include "layout_fixture.h"

namespace {

using ProgramLayout = LayoutTest;

bool is_program(const tree* t) { return t && t->NTYPE() == nw::PROGRAM; }
bool is_list(const tree* t) { return t && t->NTYPE() == nw::LIST; }

// The statements of a program in order (left-nested PROGRAM nodes).
std::vector<tree*> statements(tree* p) {
  std::vector<tree*> out;
  while (is_program(p)) {
    out.insert(out.begin(), p->right);
    p = p->left;
  }
  out.insert(out.begin(), p);
  return out;
}

TEST_F(ProgramLayout, ProgramsNestToTheLeft) {
  struct Case {
    const char* what;
    bool bracketed;
  } cases[] = {{"right-nested", false}, {"right-nested in brackets", true}};
  for (const Case& c : cases) {
    tree* s1 = nm("a");
    tree* s2 = nm("b");
    tree* s3 = nm("c");
    tree* tail = node(nw::PROGRAM, s2, s3);
    TreeOwner root(node(CLOSED_EROOT, nullptr, node(nw::PROGRAM, s1, c.bracketed ? node(CLOSED_PARENS, nullptr, tail) : tail)));
    lay_out(root.root);
    tree* top = root.root->right;
    ASSERT_EQ(top, tail) << c.what;
    EXPECT_EQ(statements(top), (std::vector<tree*>{s1, s2, s3})) << c.what;
    EXPECT_EQ(top->left->right, s2);
    EXPECT_EQ(tree_node_count(root.root), 1 + 2 + 3) << c.what << ": the bracket is freed";
    EXPECT_EQ(s2->box.top() - s1->box.bottom(), H / 2);
  }
}

TEST_F(ProgramLayout, TopProgramBox) {
  TreeOwner t(node(nw::PROGRAM, nm("a"), nm("b")));
  lay_out(t.root);
  EXPECT_EQ(t.root->left->box.left(), 2 * W);
  EXPECT_EQ(t.root->right->box.top(), 4 + H / 2);
  EXPECT_EQ(t.root->box, shpBox(0, -14, 2 * W + 7 + 2 * W, 4 + H / 2 + H, 3, 0));
}

TEST_F(ProgramLayout, KeywordStatements) {
  struct Case {
    const char* what;
    tree* t;
    int32_t gap;  // condition's left minus statement's right (inline forms)
  } cases[] = {
      {"if", node(nw::IFTHEN, nm("s"), nm("c")), 5 * W},
      {"on error", node(nw::ONERROR, nm("s"), nm("c")), 11 * W},
  };
  for (const Case& c : cases) {
    lay_out(c.t);
    EXPECT_EQ(c.t->right->box.left() - c.t->left->box.right(), c.gap) << c.what;
    selltree(c.t);
  }
  tree* block = node(nw::PROGRAM, nm("a"), nm("b"));
  tree* cond = nm("c");
  TreeOwner t(node(nw::IFTHEN, block, cond));
  lay_out(t.root);
  EXPECT_EQ(cond->box.left(), 3 * W);
  EXPECT_EQ(block->box.left(), 2 * W);
  EXPECT_EQ(block->box.top(), 4 + H / 2);
  EXPECT_EQ(t.root->box.left(), 0);
}

TEST_F(ProgramLayout, Loops) {
  tree* body = nm("s");
  tree* cond = nm("c");
  TreeOwner loop(node(nw::WHILE, body, cond));
  lay_out(loop.root);
  EXPECT_EQ(cond->box.left(), 7 * W);
  EXPECT_EQ(body->box.left(), 2 * W);
  EXPECT_EQ(body->box.top(), 4 + H / 2);

  gc.glyphs[0xCE] = GLYPHMETRICS{12, 14, 0, 14, 12, 0};
  tree* range = nm("r");
  TreeOwner for_loop(node(nw::FOR, nm("s"), range));
  lay_out(for_loop.root);
  tree* header = for_loop.root->right;
  ASSERT_EQ(header->NTYPE(), nw::LOCAL_ASSIGN);
  EXPECT_EQ(header->left->NTYPE(), nw::NULLO);
  EXPECT_EQ(header->right, range);
  // The header uses the element sign (12 wide here), elsewhere the arrow.
  EXPECT_EQ(range->box.left() - header->left->box.right(), 12 + 2 * 4 + 2);
  TreeOwner assign(node(nw::LOCAL_ASSIGN, nm("x"), nm("1")));
  lay_out(assign.root);
  EXPECT_EQ(assign.root->right->box.left() - assign.root->left->box.right(), 8 + 2 * 4 + 2);
}

TEST_F(ProgramLayout, OtherwiseReturnAndKeywords) {
  struct Case {
    uint32_t word;
    bool block;
    int32_t right;
  } cases[] = {
      {nw::ELSE, true, 10 * W},          // a 39-wide block widened to 10w
      {nw::RETURN, true, 7 * W},         // 39 + 2w = 55 widened to 7w
      {nw::ELSE, false, 7 + 12 * W},     // "   otherwise"
      {nw::RETURN, false, 7 + 8 * W},    // "return  "
  };
  for (const Case& c : cases) {
    tree* value = c.block ? node(nw::PROGRAM, nm("a"), nm("b")) : nm("x");
    TreeOwner t(node(c.word, nullptr, value));
    lay_out(t.root);
    EXPECT_EQ(t.root->box.right(), c.right) << node_type_name(c.word) << " block " << c.block;
    if (c.block) {
      EXPECT_EQ(value->box.top(), -14 + 3 * H / 2);
    }
  }
  TreeOwner brk(node(nw::BREAK));
  lay_out(brk.root);
  EXPECT_EQ(brk.root->box, shpBox(0, -14, 6 * W, 4, 0, 0));
  TreeOwner cont(node(nw::CONTINUE));
  lay_out(cont.root);
  EXPECT_EQ(cont.root->box.right(), 8 * W + W);
}

TEST_F(ProgramLayout, FunctionApplicationInAKeywordList) {
  tree* f = nm("f");
  tree* args = node(CLOSED_PARENS, nullptr, nm("x"));
  tree* y = nm("y");
  tree* list = node(nw::LIST, args, y);
  tree* pair = node(nw::PAIR, f, list);
  TreeOwner t(node(nw::SOLVE, pair, buynullo()));
  lay_out(t.root);
  ASSERT_EQ(t.root->left, list);
  EXPECT_EQ(list->left, pair);
  EXPECT_EQ(pair->left, f);
  EXPECT_EQ(pair->right, args);
  EXPECT_EQ(list->right, y);
  EXPECT_EQ(pair->parent, list);
  EXPECT_EQ(list->parent, t.root);
  EXPECT_GT(y->box.left(), pair->box.right());
}

TEST_F(ProgramLayout, TopListRehangsAndHidesAnEmptyTail) {
  tree* a = nm("a");
  tree* b = nm("b");
  tree* c = nm("c");
  tree* d = nm("d");
  TreeOwner t(node(nw::LIST, node(nw::LIST, node(nw::LIST, a, b), c), d));
  lay_out(t.root);
  EXPECT_EQ(t.root->left, a);
  tree* rest = t.root->right;
  ASSERT_TRUE(is_list(rest));
  ASSERT_TRUE(is_list(rest->left));
  EXPECT_EQ(rest->left->left, b);
  EXPECT_EQ(rest->left->right, c);
  EXPECT_EQ(rest->right, d);
  EXPECT_EQ(c->box.top() - b->box.bottom(), H / 2);

  for (bool edited : {false, true}) {
    format.cursor_flag = edited;
    tree* holder = buynullo();
    TreeOwner list(node(nw::LIST, nm("x"), holder));
    lay_out(list.root);
    EXPECT_EQ(holder->tstAttr(nattr::HIDDEN), !edited);
    EXPECT_EQ(holder->box.left(), edited ? 7 + W : 0);
  }
  format.cursor_flag = 0;
}

}  // namespace
