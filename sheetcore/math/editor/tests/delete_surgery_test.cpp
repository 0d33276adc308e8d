// The tree operations the deletion rules share, and the operator removals at the cursor.
#include "delete_fixture.h"

namespace {

using DeleteSurgery = DeleteTest;

tree* styled(const char* text, int style) {
  tree* n = buyname(text);
  n->font_style = style;
  return n;
}

TEST_F(DeleteSurgery, MergeNamesKeepsTheCursorAtTheJoinAndTheLeftStyle) {
  struct Case {
    const char* a;  // "_" a placeholder
    int a_style;
    const char* b;
    int b_style;
    const char* text;  // "_" a placeholder
    int style;
    int32_t position;
  } cases[] = {
      {"ab", 0, "cd", 0, "abcd", 0, 2},     {"a", 1, "b", 0, "ab", 0, 1},   {"a", 1, "b", 2, "ab", 1, 1},
      {"a", 2, "b", 3, "ab", 2, 1},         {"_", 0, "b", 2, "b", 2, BEFORE}, {"a", 3, "_", 0, "a", 3, AFTER},
      {"_", 0, "_", 0, "_", 0, 0},
  };
  for (const Case& c : cases) {
    tree* a = c.a[0] == '_' ? buynullo() : styled(c.a, c.a_style);
    tree* b = c.b[0] == '_' ? buynullo() : styled(c.b, c.b_style);
    tree* m = eqRegion::MergeNames(a, b);
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m, a);
    EXPECT_NE(m, b);
    if (c.text[0] == '_') {
      EXPECT_EQ(m->kind(), nk::NULLO);
    } else {
      EXPECT_STREQ(m->text_or_empty(), c.text);
      EXPECT_EQ(m->font_style, c.style) << c.a << "+" << c.b;
      EXPECT_EQ(m->position, c.position) << c.a << "+" << c.b;
    }
    selltree(a);
    selltree(b);
    selltree(m);
  }
}

TEST_F(DeleteSurgery, MergingAnEmptyLeftNamePutsTheCursorBeforeTheResult) {
  tree* a = buyname("");
  tree* b = buyname("q");
  tree* m = eqRegion::MergeNames(a, b);
  EXPECT_STREQ(m->text_or_empty(), "q");
  EXPECT_EQ(m->position, BEFORE);
  selltree(a);
  selltree(b);
  selltree(m);
}

TEST_F(DeleteSurgery, ChainsNestToTheLeft) {
  struct Case {
    const char* before;
    const char* at;
    const char* after;
  } cases[] = {
      {"(OPHOLDER a (OPHOLDER b c))", "#OPHOLDER", "(OPHOLDER (OPHOLDER a b) c)"},
      {"(OPHOLDER a (TIMES b c))", "#OPHOLDER", "(OPHOLDER a (TIMES b c))"},
      {"(PLUS a (PLUS (PLUS b c) d))", "#PLUS", "(PLUS (PLUS (PLUS a b) c) d)"},
      {"(PLUS (PLUS a (PLUS b c)) d)", "#PLUS", "(PLUS (PLUS (PLUS a b) c) d)"},
      {"(TIMES a (TIMES b (TIMES c d)))", "#TIMES", "(TIMES (TIMES (TIMES a b) c) d)"},
  };
  for (const Case& c : cases) {
    make(c.before);
    make_chain_left_associative(locate(c.at));
    EXPECT_EQ(tree_now(), c.after) << c.before;
  }
}

TEST_F(DeleteSurgery, ParenthesesOnlyWhereTheNodeBindsMoreWeakly) {
  struct Case {
    const char* before;
    const char* at;
    int added;
    const char* after;
  } cases[] = {
      {"(TIMES (PLUS a b) c)", "#PLUS", 1, "(TIMES (PARENS - (PLUS a b)) c)"},
      {"(PLUS (TIMES a b) c)", "#TIMES", 0, "(PLUS (TIMES a b) c)"},
      {"(POWER x (PLUS a b))", "#PLUS", 0, "(POWER x (PLUS a b))"},
      {"(TIMES (PARENS - (PLUS a b)) c)", "#PARENS", 0, "(TIMES (PARENS - (PLUS a b)) c)"},
  };
  for (const Case& c : cases) {
    make(c.before);
    ASSERT_EQ(tree_now(), c.before);
    EXPECT_EQ(add_parens_if_weaker(locate(c.at)), c.added) << c.before;
    EXPECT_EQ(tree_now(), c.after) << c.before;
  }
}

TEST_F(DeleteSurgery, FirstNameOfAnExpression) {
  struct Case {
    const char* tree;
    const char* name;  // "" none
  } cases[] = {
      {"(TIMES (POWER (PARENS - (PLUS a b)) 2) c)", "a"},
      {"(PLUS (SEQUENCE a b) c)", ""},
      {"(PLUS (POWER x 2) y)", "x"},
      {"(SUBSCRIPT (PAIR f (PARENS - x)) 2)", ""},
      {"(PAIR (SUBSCRIPT f 2) (PARENS - x))", "f"},
      {"(UMINUS - a)", ""},
      {"_", ""},
  };
  for (const Case& c : cases) {
    make(c.tree);
    tree* n = first_name_leaf(top());
    if (c.name[0] == '\0')
      EXPECT_EQ(n, nullptr) << c.tree;
    else
      EXPECT_EQ(n, named(top(), c.name)) << c.tree;
  }
}

TEST_F(DeleteSurgery, ParenthesesAroundASpanAreTheSameInEitherOrder) {
  for (bool swap : {false, true}) {
    make("(PLUS x (TIMES a b))");
    tree* a = named(top(), "a");
    tree* b = named(top(), "b");
    tree* p = swap ? region->insert_parens_around(b, a) : region->insert_parens_around(a, b);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(region->getCurrentNode(), p);
    EXPECT_EQ(tree_now(), "(PLUS x (PARENS - (TIMES a b)))");
  }
  // A span that is no whole subexpression is closed as typing its parentheses would.
  for (bool swap : {false, true}) {
    make("(PLUS (TIMES x a) b)");
    tree* a = named(top(), "a");
    tree* b = named(top(), "b");
    tree* p = swap ? region->insert_parens_around(b, a) : region->insert_parens_around(a, b);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(region->getCurrentNode(), p);
    EXPECT_EQ(tree_now(), "(TIMES x (PARENS - (PLUS a b)))");
  }
  // Parentheses standing before the span are not taken for the new ones.
  make("(PLUS (PARENS - c) (PLUS (TIMES x a) b))");
  tree* p = region->insert_parens_around(named(top(), "a"), named(top(), "b"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(print_tree(p), "(PARENS - (PLUS a b))");
}

TEST_F(DeleteSurgery, EmptyingANodeFreesItsSubtree) {
  start("(PLUS x (TIMES a b))", "a", AFTER);
  region->ConvertNodeToNullo(locate("#TIMES"));
  EXPECT_EQ(tree_now(), "(PLUS x _)");
  EXPECT_EQ(cursor_now(), "|_");
}

TEST_F(DeleteSurgery, BoundVariableOperandsHoldTheirPlace) {
  make("(TIMES (SUM i x) y)");
  tree* times = top();
  EXPECT_EQ(bound_operand_contains(times, named(top(), "x")), 1);
  EXPECT_EQ(bound_operand_contains(times, named(top(), "y")), 0);
  EXPECT_EQ(bound_operand_contains(times, locate("#SUM")), 0);
  region->setCurrentNode(named(top(), "x"));
  EXPECT_EQ(region->delete_upnode(named(top(), "y"), named(top(), "x"), 0), 1);
  EXPECT_EQ(tree_now(), "(TIMES (SUM i x) y)");
}

TEST_F(DeleteSurgery, RemovingUnaryOperators) {
  // The argument parentheses of f(x): the application becomes f ▫ x.
  start("(PAIR f (PARENS - x))", "#PARENS", BEFORE);
  EXPECT_EQ(region->removeUnaryOperator(), 0);
  EXPECT_EQ(tree_now(), "(OPHOLDER f x)");
  // A matrix keeps its parentheses.
  start("(MATRIX 1 2 a b)", "#PARENS", BEFORE);
  EXPECT_EQ(region->removeUnaryOperator(), 1);
  EXPECT_EQ(tree_now(), "(PARENS - [a b])");
  start("(PLUS c (UMINUS - a))", "#UMINUS", BEFORE);
  EXPECT_EQ(region->removeUnaryOperator(), 0);
  EXPECT_EQ(tree_now(), "(PLUS c a)");
  EXPECT_EQ(cursor_now(), "|a");
}

TEST_F(DeleteSurgery, AnEvaluationLosesItsAnswerSide) {
  start("(COMPUTE x (TIMES 5 m))", "x", AFTER);
  EXPECT_EQ(region->delete_unary(nullptr, 0, DEL_BACK), 1);
  EXPECT_EQ(tree_now(), "x");
}

TEST_F(DeleteSurgery, TheOperatorJoiningTwoPlacesBecomesThePlaceholder) {
  start("(PLUS a (TIMES b c))", "a", AFTER);
  EXPECT_EQ(region->delete_upnode(named(top(), "b"), named(top(), "a"), 0), 2);
  EXPECT_EQ(tree_now(), "(OPHOLDER a (TIMES b c))");
  // A sequence stays unless asked.
  start("(SEQUENCE a b)", "a", AFTER);
  EXPECT_EQ(region->delete_upnode(named(top(), "b"), named(top(), "a"), 0), 0);
  EXPECT_EQ(tree_now(), "(SEQUENCE a b)");
}

TEST_F(DeleteSurgery, NamesThatWouldBeTooLongOrOfOtherStylesAreNotJoined) {
  const std::string n200(200, 'a');
  const std::string n35(35, 'b');
  const std::string n36(36, 'b');
  for (const auto& [right, joined] : {std::pair{n35, true}, std::pair{n36, false}}) {
    const std::string text = "(DIVIDE " + n200 + " " + right + ")";
    start(text.c_str(), right.c_str(), BEFORE);
    region->delete_cmd(DEL_BACK);
    EXPECT_EQ(top()->kind() == nk::NAME, joined) << right.size();
    if (joined) {
      EXPECT_EQ(std::string(top()->text_or_empty()), n200 + right);
    }
  }
  start("(DIVIDE a@2 b@3)", "b", BEFORE);
  set_busy_status_text("");
  region->delete_cmd(DEL_BACK);
  EXPECT_NE(top()->kind(), nk::NAME);
  EXPECT_STRNE(busy_status_text(), "");
  start("(DIVIDE a@1 b@3)", "b", BEFORE);
  region->delete_cmd(DEL_BACK);
  EXPECT_EQ(print_tree(top()), "ab");
}

}  // namespace

namespace {

// A region as the handbook delivered it.
struct HandbookRegion : CountingRegion {
  bool origional_handbook_region() const override { return true; }
};

TEST_F(DeleteSurgery, AHandbookRegionKeepsItsOperatorsAndItsTop) {
  auto r = std::make_unique<HandbookRegion>();
  r->set_expression(tree_text::parse_tree("(DEFINE x (PLUS a (DIVIDE b c)))"));
  r->pack(&gc);
  tree* top = r->get_eqn()->right;
  int flag = -1;
  struct Case {
    const char* at;  // "" the top node
    int32_t side;
    int key;
    int allowed;
    int flag;
  } cases[] = {
      {"a", BEFORE, DEL_BACK, 0, 1},     // the operator before the right side's first name
      {"a", AFTER, DEL_BACK, 1, 0},      // inside the right side
      {"c", AFTER, DEL_FORWARD, 1, 0},   // a name at the end: names are not refused forwards
      {"", AFTER, DEL_BACK, 0, 0},       // the top node itself
  };
  for (const Case& c : cases) {
    tree* n = c.at[0] != '\0' ? named(top, c.at) : top;
    n->position = c.side;
    r->setCurrentNode(n);
    flag = -1;
    EXPECT_EQ(r->ReaderDeletable(c.key, flag), c.allowed) << c.at;
    EXPECT_EQ(flag, c.flag) << c.at;
  }
  // A region not from the handbook is never refused.
  make("(DEFINE x (PLUS a b))");
  region->setCurrentNode(region->get_eqn()->right);
  EXPECT_EQ(region->ReaderDeletable(DEL_BACK, flag), 1);
}

}  // namespace
