#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tree_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string text_of(const tree* t) { return t && t->text ? t->text : "?"; }

// a + b·c under a region root.
class ReadingOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    a = name("a");
    b = name("b");
    c = name("c");
    times = op(nw::TIMES, b, c);
    plus = op(nw::PLUS, a, times);
    root = region(plus);
  }
  void TearDown() override { selltree(root); }
  tree *a, *b, *c, *times, *plus, *root;
};

TEST_F(ReadingOrder, RightAndLeftVisitEveryStopAndWrap) {
  EXPECT_EQ(a->goright(), plus);
  EXPECT_EQ(plus->goright(), b);
  EXPECT_EQ(b->goright(), times);
  EXPECT_EQ(times->goright(), c);
  EXPECT_EQ(c->goright(), a);  // wraps to the first node
  EXPECT_EQ(c->goleft(), times);
  EXPECT_EQ(times->goleft(), b);
  EXPECT_EQ(b->goleft(), plus);
  EXPECT_EQ(plus->goleft(), a);
  EXPECT_EQ(a->goleft(), c);  // wraps to the last node
  EXPECT_EQ(a->gorightleaf(), b);
  EXPECT_EQ(c->goleftleaf(), b);
  EXPECT_EQ(a->gorightsib(), times);
  EXPECT_EQ(b->gorightsib(), c);
  EXPECT_EQ(times->goleftsib(), a);
  EXPECT_EQ(a->inorder_successor(), plus);
  EXPECT_EQ(b->inorder_successor(), times);
  EXPECT_EQ(c->inorder_successor(), nullptr);  // the end
}

TEST_F(ReadingOrder, RegionQueries) {
  EXPECT_EQ(c->rootNode(), root);
  EXPECT_EQ(c->topNode(), plus);
  EXPECT_EQ(root->top_math_node(), plus);
  EXPECT_EQ(c->top_math_node_type(), uint32_t{nw::PLUS});
  EXPECT_EQ(c->main_region_expr(), root);
  EXPECT_EQ(c->compute_node_of_tree(), nullptr);
}

TEST(Navigation, NoStopsAtPowersPairsAndMatrixCells) {
  // f(x^2) + 1: the PAIR and the POWER are skipped.
  tree* x = name("x");
  tree* two = name("2");
  tree* pw = op(nw::POWER, x, two);
  tree* parens = op(CLOSED_PARENS, nullptr, pw);
  tree* f = name("f");
  tree* pair = op(nw::PAIR, f, parens);
  tree* one = name("1");
  tree* plus = op(nw::PLUS, pair, one);
  tree* root = region(plus);
  EXPECT_EQ(f->goright(), parens);
  EXPECT_EQ(parens->goright(), x);
  EXPECT_EQ(x->goright(), two);
  EXPECT_EQ(two->goright(), plus);
  EXPECT_EQ(x->goleft(), parens);
  EXPECT_EQ(parens->goleft(), f);
  for (tree* t = f; t;) {
    const uint32_t w = t->NTYPE();
    EXPECT_NE(w, uint32_t{nw::POWER});
    EXPECT_NE(w, uint32_t{nw::PAIR});
    t = t->goright();
    if (t == f) break;
  }
  EXPECT_TRUE(f->is_function());
  EXPECT_FALSE(x->is_function());
  selltree(root);
}

TEST(Navigation, ErrorWrappersAreSkippedToTheExpression) {
  tree* a = name("a");
  tree* b = name("b");
  tree* plus = op(nw::PLUS, a, b);
  tree* wrapper = buynode(nw::SERROR);
  wrapper->hangRight(plus);
  wrapper->left = b;  // cross link, not owned
  set_error_key(wrapper, "undefined");
  tree* root = region(wrapper);
  EXPECT_EQ(a->topNode(), plus);
  EXPECT_EQ(b->goright(), a);
  EXPECT_TRUE(is_error_subexpression(b));
  EXPECT_FALSE(is_error_subexpression(a));
  tree* copy = copytree(root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->right->left, copy->right->right->right);  // the link follows the copy
  EXPECT_STREQ(error_key(copy->right), "undefined");
  selltree(copy);
  selltree(root);
}

TEST(Sequences, PickOrdinalAndLength) {
  // a, b, c is SEQUENCE(SEQUENCE(a, b), c)
  tree* a = name("a");
  tree* b = name("b");
  tree* c = name("c");
  tree* inner = op(nw::SEQUENCE, a, b);
  tree* seq = op(nw::SEQUENCE, inner, c);
  EXPECT_EQ(text_of(seq->pick_from_sequence(0)), "a");
  EXPECT_EQ(text_of(seq->pick_from_sequence(2)), "c");
  EXPECT_EQ(text_of(seq->pick_from_sequence(5)), "c");  // past the end: the last
  EXPECT_EQ(a->pick_from_sequence(3), a);
  EXPECT_EQ(a->sequenceOrdinal(), 1);
  EXPECT_EQ(b->sequenceOrdinal(), 2);
  EXPECT_EQ(c->sequenceOrdinal(), 3);
  EXPECT_EQ(sequence_size(seq), 3);
  EXPECT_EQ(sequence_size(nullptr), 0);
  EXPECT_EQ(sequence_depth(seq), 3);
  EXPECT_EQ(a->listl(), 4);
  selltree(seq);
}

TEST(Matrices, ElementsRunColumnByColumn) {
  const char* names[] = {"a", "d", "b", "e", "c", "f"};  // rows (a b c), (d e f)
  tree* m = matrix(2, 3, names);
  tree* first = m->right;
  EXPECT_EQ(tree_node_count(m), 13);
  struct Row {
    int r, c;
    const char* expected;
  };
  const Row rows[] = {{1, 1, "a"}, {2, 1, "d"}, {1, 2, "b"}, {2, 3, "f"}, {3, 1, nullptr}, {1, 4, nullptr}, {0, 1, nullptr}};
  for (const Row& r : rows) {
    tree* e = matrix_element(first, r.r, r.c);
    if (!r.expected) EXPECT_EQ(e, nullptr);
    else EXPECT_EQ(text_of(e), r.expected);
  }
  EXPECT_EQ(text_of(matrix_adjacent(matrix_element(first, 1, 3), true)), "d");
  EXPECT_EQ(text_of(matrix_adjacent(matrix_element(first, 2, 1), false)), "c");
  EXPECT_EQ(matrix_adjacent(matrix_element(first, 2, 3), true), nullptr);
  EXPECT_EQ(matrix_adjacent(matrix_element(first, 1, 1), false), nullptr);
  selltree(m);
}

TEST(Searches, PreorderAndContainment) {
  tree* find = name("Find");
  tree* poly = name("polyroots2");
  tree* ode = name("odesolve");
  tree* seq = op(nw::SEQUENCE, op(nw::SEQUENCE, find, poly), ode);
  EXPECT_EQ(find_solve_name(seq), find);
  EXPECT_EQ(find_polyroots_name(seq), poly);
  EXPECT_EQ(find_ode_name(seq), ode);
  EXPECT_FALSE(poly->is_polyroots());
  EXPECT_EQ(find_kind(seq, nk::SEQUENCE), seq);
  EXPECT_TRUE(tree_contains(seq, ode));
  EXPECT_TRUE(find->has_solve_options());
  tree* solve = op(nw::SOLVE, seq, nullptr);
  EXPECT_FALSE(find->has_solve_options());
  find->options = 0xFFFFFFFF;
  find->set_default_solve_options_for_old_docs();
  EXPECT_EQ(find->options, 0xFFFFF004u);
  EXPECT_TRUE(solve->has_decoration());
  selltree(solve);
}

}  // namespace
