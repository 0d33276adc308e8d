#include <vector>

#include "layout_fixture.h"

namespace {

using LayoutWalk = LayoutTest;

tree* matrix_of(int rows, int cols) {
  tree* parens = buynode(CLOSED_PARENS);
  tree* prev = nullptr;
  for (int k = 0; k < rows * cols; ++k) {
    tree* cell = buynode(nw::INARRAY);
    cell->count = rows;
    set_matrix_columns(cell, cols);
    cell->hangRight(buyname("m"));
    if (prev) prev->hangLeft(cell);
    else parens->hangRight(cell);
    prev = cell;
  }
  return parens;
}

TEST_F(LayoutWalk, MatrixRowsAndColumns) {
  struct Case {
    int rows, cols;
    int32_t top, bottom;
  } cases[] = {
      {1, 3, -14, 4},                       // one row: its ascent above the baseline
      {2, 1, (H - 45) / 2 - 14, (H - 45) / 2 - 14 + 45},  // T = h / 2 + 2 rows of 18
  };
  for (const Case& c : cases) {
    TreeOwner t(matrix_of(c.rows, c.cols));
    lay_out(t.root);
    const shpBox& m = t.root->right->box;
    EXPECT_EQ(m.top(), c.top) << c.rows << "x" << c.cols;
    EXPECT_EQ(m.bottom(), c.bottom) << c.rows << "x" << c.cols;
    // Columns start at h / 4 - internal leading and step by width + 2w.
    const int32_t x0 = H / 4 - 3;
    EXPECT_EQ(m.width(), x0 + c.cols * (7 + 2 * W) - 2 * W + W / 2);
  }
}

TEST_F(LayoutWalk, MatrixElementsAreCentredInTheirColumns) {
  TreeOwner t(matrix_of(2, 2));
  tree* wide = t.root->right->left->right;  // second element: row 2, column 1
  set_node_text(wide, "wide");
  lay_out(t.root);
  tree* narrow = t.root->right->right;  // row 1, column 1
  EXPECT_EQ(narrow->box.left() + narrow->box.width() / 2, wide->box.left() + wide->box.width() / 2);
  EXPECT_GT(wide->box.top(), narrow->box.bottom());
}

TEST_F(LayoutWalk, MatrixAnswerShownAsTable) {
  struct Case {
    int rows, cols;
    bool flag;
    int own, document;
    bool table;
  } cases[] = {
      {10, 1, false, -1, 0, true},  {9, 9, false, -1, 0, false}, {20, 20, false, 1, 0, false},
      {20, 20, true, 0, 0, true},   {20, 20, true, 1, 0, false}, {2, 2, true, -1, 1, true},
      {2, 2, false, -1, 2, true},   {20, 2, false, -1, 1, false}, {2, 2, false, 2, 1, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(matrix_shown_as_table(c.rows, c.cols, c.flag, c.own, c.document), c.table)
        << c.rows << "x" << c.cols << " flag " << c.flag << " own " << c.own << " doc " << c.document;
}

TEST_F(LayoutWalk, PictureCachingThresholds) {
  TreeOwner eq(node(nw::EQUALS, nm("a"), nm("b")));
  TreeOwner plot(node(nw::PLOT, nm("a"), nm("b")));
  struct Case {
    const tree* top;
    uint32_t area;
    bool active;
    bool cache;
  } cases[] = {
      {eq.root, 59999, false, false},  {eq.root, 60000, false, true},  {eq.root, 262144, false, true},
      {eq.root, 262145, false, false}, {eq.root, 59999, true, true},   {plot.root, 100, false, true},
      {plot.root, 262144, false, true}, {plot.root, 262145, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(should_cache_region(c.top, c.area, c.active, CacheItem::None), c.cache) << c.area << " " << c.active;
}

TEST_F(LayoutWalk, PictureCachingOfAnswers) {
  tree* fourth = nm("v");
  TreeOwner t(node(nw::COMPUTE, nm("x"), node(nw::OVALUE, node(nw::ODISP, node(nw::TIMES, fourth, nullptr), nullptr), nullptr)));
  EXPECT_TRUE(should_cache_region(t.root, 1, false, CacheItem::None));
  EXPECT_TRUE(should_cache_region(t.root, 1, false, CacheItem::Picture));
  EXPECT_FALSE(should_cache_region(t.root, 1, false, CacheItem::NoPicture));
  fourth->setAttr(nattr::HIDDEN);
  EXPECT_FALSE(should_cache_region(t.root, 1, false, CacheItem::None));
  TreeOwner short_chain(node(nw::COMPUTE, nm("x"), node(nw::OVALUE, nullptr, nullptr)));
  EXPECT_TRUE(should_cache_region(short_chain.root, 1, false, CacheItem::NoPicture));
}

TEST_F(LayoutWalk, NestedErrorWrappersInnermostFirst) {
  tree* inner = node(nw::NERROR, nullptr, nm("x"));
  set_error_key(inner, "inner");
  tree* middle = node(nw::NERROR, nullptr, inner);
  set_error_key(middle, "middle");
  TreeOwner outer(node(nw::NERROR, nullptr, middle));
  set_error_key(outer.root, "outer");
  lay_out(outer.root);
  EXPECT_EQ(host.looked_up, (std::vector<std::string>{"inner"}));
  // Only the innermost reserves room; the outer ones take its box.
  EXPECT_EQ(outer.root->box, inner->box);
  EXPECT_EQ(inner->box.bottom(), 4 + 2 * H);
}

TEST_F(LayoutWalk, ScriptLevelsOfOperands) {
  // The walk records the depth each name was laid out at.
  tree* base = nm("x");
  tree* exponent = nm("n");
  tree* index = nm("i");
  tree* lit = nm("a.b");
  format.small_literal_subscript = true;
  TreeOwner t(node(nw::PLUS, node(nw::POWER, base, exponent), node(nw::SUBSCRIPT, lit, index)));
  lay_out(t.root);
  format.small_literal_subscript = false;
  EXPECT_EQ(base->script_depth, 0);
  EXPECT_EQ(exponent->script_depth, 1);
  EXPECT_EQ(lit->script_depth, 0);
  EXPECT_EQ(index->script_depth, 2);
}

TEST_F(LayoutWalk, PlacementMakesBoxesAbsolute) {
  tree* a = nm("a");
  tree* b = nm("b");
  tree* eq = node(nw::EQUALS, a, b);
  TreeOwner t(node(CLOSED_EROOT, nullptr, eq));
  lay_out(t.root);
  const int32_t b_left = b->box.left();
  place_boxes(t.root, 5);
  EXPECT_EQ(eq->box.left(), 1);
  EXPECT_EQ(a->box.left(), 1);
  EXPECT_EQ(b->box.left(), 1 + b_left);
  EXPECT_EQ(a->box.top(), -14 + 5);
  EXPECT_EQ(b->box.alignPtY(), 5);
  EXPECT_EQ(t.root->box.alignPtY(), 5);
}

TEST_F(LayoutWalk, StackTakesTheCursorFromItsElements) {
  tree* second = nm("b");
  TreeOwner t(node(nw::VSTACK, nm("a"), second));
  host.current = second;
  lay_out(t.root);
  EXPECT_EQ(host.current, t.root);
  EXPECT_EQ(host.cursor_side, -10);
}

TEST_F(LayoutWalk, VerticalStack) {
  tree* first = nm("a");
  tree* second = nm("b");
  tree* third = nm("c");
  TreeOwner t(node(nw::VSTACK, node(nw::VSTACK, first, second), third));
  lay_out(t.root);
  EXPECT_EQ(second->box.top(), first->box.bottom() + H / 4);
  EXPECT_EQ(third->box.top(), t.root->left->box.bottom() + H / 4);
  EXPECT_EQ(third->box.left(), W / 2);
  // The margin of w / 2 the stacking leaves is taken back.
  EXPECT_EQ(t.root->box.left(), 0);
}

TEST_F(LayoutWalk, DeepTreeEndsInTheRegionsError) {
  tree* t = nm("x");
  for (int k = 0; k < 100000; ++k) t = node(nw::UMINUS, nullptr, t);
  TreeOwner owner(t);
  EXPECT_THROW(lay_out(t), LayoutTooDeep);
  try {
    lay_out(t);
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "ExpressionTooDeep");
  }
}

TEST_F(LayoutWalk, DeepNegationsAreNumbersWithoutRecursion) {
  tree* t = nm("2");
  for (int k = 0; k < 200000; ++k) t = node(nw::UMINUS, nullptr, t);
  TreeOwner owner(t);
  EXPECT_TRUE(IsNumber(t));
  format.mult_style = 1;
  TreeOwner product(node(nw::TIMES, nm("3"), t));
  EXPECT_FALSE(tree_display_depends_on_editing(product.root, 0, format));
  product.root->right = nullptr;
  t->parent = nullptr;
  format.mult_style = 4;
}

TEST_F(LayoutWalk, LongChainsLayOut) {
  tree* t = nm("x");
  for (int k = 0; k < 1000; ++k) t = node(nw::PLUS, t, node(nw::DIVIDE, nm("1"), node(nw::POWER, nm("y"), nm("2"))));
  TreeOwner owner(t);
  lay_out(t);
  EXPECT_GT(t->box.width(), 1000 * 20);
}

// Every node kind with its operands present, and with each missing in turn.
TEST_F(LayoutWalk, EveryKindWithOperandsMissing) {
  for (int kind = 0; kind < NODE_KIND_COUNT; ++kind) {
    const uint32_t word = node_word_of_kind(kind);
    if (!word) continue;
    for (int missing = 0; missing < 4; ++missing) {
      tree* n = buynode(word);
      if ((word & HAS_LEFT_OPERAND) && !(missing & 1)) n->hangLeft(nm("a"));
      if ((word & HAS_RIGHT_OPERAND) && !(missing & 2)) n->hangRight(nm("b"));
      if (word == nw::INARRAY) n->count = 3;
      TreeOwner t(node(CLOSED_EROOT, nullptr, n));
      EXPECT_NO_THROW(lay_out(t.root)) << node_type_name(word) << " missing " << missing;
      place_boxes(t.root, 3);
      expect_unchanged();
    }
  }
}

// Each routine family gives the context back, also when a hosted item throws mid-walk.
TEST_F(LayoutWalk, ContextComesBackAsFound) {
  auto trees = [] {
    return std::vector<tree*>{
        node(nw::POWER, node(nw::PLUS, nm("a"), nm("b")), node(nw::SUBSCRIPT, nm("x.1"), nm("i"))),
        node(nw::DIVIDE, node(nw::DIVIDE, nm("1"), nm("2")), node(nw::ABSVAL, nullptr, nm("x"))),
        node(CLOSED_PARENS, nullptr, node(nw::TIMES, nm("a"), node(CLOSED_PARENS, nullptr, nm("b")))),
        node(nw::SUM, nm("i"), node(nw::INTEGRAL, nullptr, node(nw::BIND, nm("t"), nm("f")))),
        node(nw::LIMIT, nm("a"), node(nw::DERIVATIVE, nm("x"), nm("f"))),
        node(nw::DEFINE, node(nw::SUBSCRIPT, nm("v"), nm("i")), node(nw::SEQUENCE, nm("1"), nm("2"))),
        node(nw::COMPUTE, node(nw::MATCOL, nm("M"), nm("1")), node(nw::OVALUE, nm("3"), nm("m"))),
        node(nw::SIGMASUM, nullptr, node(nw::NTH_DERIVATIVE, nm("2"), node(nw::BIND, nm("x"), nm("f")))),
        node(nw::VBINDPROD, node(nw::BIND, nm("1"), nm("n")), node(nw::BIND, nm("i"), nm("i"))),
        node(nw::POWER, nm("x"), node(nw::PLUS, nm("a"), node(nw::GUI))),
    };
  };
  format.partial_derivative = true;
  for (bool throws : {false, true}) {
    host.item_throws = throws;
    for (tree* t : trees()) {
      TreeOwner owner(t);
      format.script_level = 1;
      mark();
      try {
        eqnupk(&gc, host, t);
      } catch (const std::runtime_error&) {
        EXPECT_TRUE(throws) << node_type_name(t->type);
      }
      expect_unchanged();
      format.script_level = 0;
    }
  }
  format.partial_derivative = false;
  host.item_throws = false;
  mark();
}

}  // namespace

namespace {

TEST_F(LayoutWalk, DisplayThatDependsOnEditing) {
  struct Case {
    const char* what;
    tree* t;
    int mult_style;
    bool depends;
  } cases[] = {
      {"plain sum", node(nw::PLUS, nm("a"), nm("b")), 4, false},
      {"empty answer cell", node(nw::COMPUTE, nm("a"), node(nw::OVALUE, buynullo(), nm("u"))), 4, true},
      {"literal subscript", node(nw::PLUS, nm("x.1"), nm("b")), 4, true},
      {"imaginary unit", node(nw::PLUS, nm("1i"), nm("b")), 4, true},
      {"dot product style", node(nw::TIMES, nm("a"), nm("b")), 4, false},
      {"thin space style", node(nw::TIMES, nm("a"), nm("b")), 3, true},
      {"automatic, two numbers", node(nw::TIMES, nm("2"), nm("3")), 1, false},
      {"automatic, number and name", node(nw::TIMES, nm("2"), nm("x")), 1, true},
      {"sketch", node(nw::SKETCH, nm("label"), nullptr), 4, true},
      {"list with an empty tail", node(nw::LIST, nm("a"), buynullo()), 4, true},
  };
  for (const Case& c : cases) {
    format.mult_style = c.mult_style;
    EXPECT_EQ(tree_display_depends_on_editing(c.t, 0, format), c.depends) << c.what;
    selltree(c.t);
  }
  format.mult_style = 4;
  TreeOwner dotted(nm("x.1"));
  EXPECT_FALSE(tree_display_depends_on_editing(dotted.root, 1, format)) << "special mode shows the dot";
  TreeOwner define(node(nw::DEFINE, nm("a"), nm("b")));
  EXPECT_FALSE(tree_display_depends_on_editing(define.root, 0, format));
  format.define_is_equals = true;
  EXPECT_TRUE(tree_display_depends_on_editing(define.root, 0, format));
  define.root->setAttr(0x100000);
  EXPECT_FALSE(tree_display_depends_on_editing(define.root, 0, format));
  format.define_is_equals = false;
}

}  // namespace
