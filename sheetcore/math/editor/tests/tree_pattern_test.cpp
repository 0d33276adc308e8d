// Tree patterns: parsing, the node and subtree tests, climbing from the cursor element and the
// result slots.
#include <gtest/gtest.h>

#include "sheetcore/runtime_class.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_pattern.h"
#include "tree_text.h"

namespace {

// A tree written as text under a region root, freed at the end.
struct Held {
  explicit Held(const char* text) : root(buynode(CLOSED_EROOT)) { root->hangRight(tree_text::parse_tree(text)); }
  ~Held() { selltree(root); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  tree* top() const { return root->right; }
  // The named node, or the first node of a kind keyword written "#KIND", with a cursor side.
  tree* at(const char* what, int32_t side) const {
    tree* n = nullptr;
    if (what[0] == '#') {
      const uint32_t w = tree_text::word_of_keyword(what + 1) & NTYPE_MASK;
      std::vector<tree*> pending{top()};
      while (!pending.empty() && n == nullptr) {
        tree* t = pending.back();
        pending.pop_back();
        if (t == nullptr) continue;
        if (t->NTYPE() == w) n = t;
        pending.push_back(t->right);
        pending.push_back(t->left);
      }
    } else {
      n = tree_text::find_text(top(), what);
    }
    if (n != nullptr) n->position = side;
    return n;
  }
  tree* root;
};

constexpr int32_t L = POS_LEFT_END;
constexpr int32_t R = POS_RIGHT_END;

struct MatchCase {
  const char* pattern;
  const char* tree;
  const char* cursor;  // the node the cursor stands on
  int32_t side;
  int matches;
  const char* matched_root;  // kind keyword of the matched root ("" to skip)
};

TEST(TreePattern, MatchesAtTheCursor) {
  const MatchCase cases[] = {
      // The cursor must stand on the marked side; inside a name never matches.
      {"(OPHOLDER NAME| NAME )", "(OPHOLDER a b)", "a", R, 1, "OPHOLDER"},
      {"(OPHOLDER NAME| NAME )", "(OPHOLDER a b)", "a", L, 0, ""},
      {"(OPHOLDER NAME| NAME )", "(OPHOLDER a b)", "a", 1, 0, ""},
      {"(OPHOLDER NAME| NAME )", "(OPHOLDER a b)", "b", R, 0, ""},
      {"(OPHOLDER NAME |NAME )", "(OPHOLDER a b)", "b", L, 1, "OPHOLDER"},
      // Kinds and operand sides.
      {"(OPHOLDER NAME| NAME )", "(TIMES a b)", "a", R, 0, ""},
      {"(OPHOLDER NAME| NAME )", "(OPHOLDER a (TIMES b c))", "a", R, 0, ""},
      {" (or(TIMES,IDIVIDE,PLUS,MINUS) or(NAME,NULLO) |or(NAME,NULLO))", "(MINUS a _)", "#NULLO", L, 1, "MINUS"},
      {" (or(TIMES,IDIVIDE,PLUS,MINUS) or(NAME,NULLO) |or(NAME,NULLO))", "(DIVIDE a b)", "b", L, 0, ""},
      // A repeated element reaches the first factor of a product of any length.
      {"(OPHOLDER NAME (rlor(TIMES,IDIVIDE) |or(NULLO,NAME) expr) )", "(OPHOLDER a (TIMES (TIMES b c) d))", "b",
       L, 1, "OPHOLDER"},
      {"(OPHOLDER NAME (rlor(TIMES,IDIVIDE) |or(NULLO,NAME) expr) )", "(OPHOLDER a (TIMES (TIMES b c) d))", "c",
       L, 0, ""},
      {"(OPHOLDER NAME (or(TIMES,IDIVIDE) |or(NULLO,NAME) expr) )", "(OPHOLDER a (TIMES (TIMES b c) d))", "b", L,
       0, ""},
      // Repeat-right along right operands, over links of one type only.
      {"(SEQUENCE (rror(TIMES,OPHOLDER) expr expr|) expr)", "(SEQUENCE (TIMES a (TIMES b c)) d)", "c", R, 1,
       "SEQUENCE"},
      {"(SEQUENCE (rror(TIMES,OPHOLDER) expr expr|) expr)", "(SEQUENCE (TIMES a (OPHOLDER b c)) d)", "c", R, 0,
       ""},
      // Wildcards take leaves and subtrees; any run beginning with expr is one.
      {"(OPHOLDER expr| exprtwo)", "(OPHOLDER (PLUS a b) (POWER c d))", "#PLUS", R, 1, "OPHOLDER"},
      {"(OPHOLDER exprone| expr)", "(OPHOLDER a b)", "a", R, 1, "OPHOLDER"},
      // Unary elements: a postfix operand on the left, a prefix operand on the right, and no
      // side test below a unary parent.
      {"(or(TIMES,IDIVIDE) expr ( FACTORIAL |expr) ) ", "(TIMES a (FACTORIAL b))", "b", L, 1, "TIMES"},
      {" (OPHOLDER (or(UMINUS,SQRT) NAME|) NAME) ", "(OPHOLDER (UMINUS - a) b)", "a", R, 1, "OPHOLDER"},
      {" (OPHOLDER (or(UMINUS,SQRT) NAME|) NAME) ", "(OPHOLDER (SQRT - a) b)", "a", R, 1, "OPHOLDER"},
      // A cursor after a whole operator element.
      {"(FACTORIAL expr)|", "(PLUS a (FACTORIAL b))", "#FACTORIAL", R, 1, "FACTORIAL"},
      {"|(POWER NAME expr)", "(POWER x 2)", "#POWER", L, 1, "POWER"},
      {"|(POWER NAME expr)", "(POWER (PARENS - x) 2)", "#POWER", L, 0, ""},
      // Parentheses match whether open or closed (group bits are ignored).
      {"(PAIR expr (PARENS expr) )|", "(PAIR f (OPEN_PARENS - x))", "#PAIR", R, 1, "PAIR"},
      {"(PAIR expr (PARENS expr) )|", "(PAIR f (PARENS - x))", "#PAIR", R, 1, "PAIR"},
      // Climbing needs a parent for every level of the pattern.
      {"(OPHOLDER NAME| NAME )", "a", "a", R, 0, ""},
  };
  for (const MatchCase& c : cases) {
    Held h(c.tree);
    tree* parent = nullptr;
    tree* matched = nullptr;
    int left = -1;
    TreePattern p(c.pattern, &parent, &matched, &left);
    ASSERT_TRUE(p.well_formed()) << c.pattern;
    tree* at = h.at(c.cursor, c.side);
    ASSERT_NE(at, nullptr) << c.tree;
    EXPECT_EQ(p.match_at(at), c.matches) << c.pattern << " on " << c.tree << " at " << c.cursor;
    if (c.matches == 1 && c.matched_root[0] != '\0') {
      ASSERT_NE(matched, nullptr);
      EXPECT_STREQ(node_type_name(matched->type), c.matched_root) << c.pattern;
      EXPECT_EQ(parent, matched->parent);
      EXPECT_EQ(left, parent != nullptr && parent->left == matched ? 1 : 0);
    }
  }
}

TEST(TreePattern, GroupBitsDoNotPreventAMatch) {
  Held h("(OPHOLDER a b)");
  h.top()->type |= STICKY_CLOSED;
  TreePattern p("(OPHOLDER NAME| NAME )");
  EXPECT_EQ(p.match_at(h.at("a", R)), 1);
}

TEST(TreePattern, ResultSlotsNameTheRootsPlaceInTheTree) {
  Held h("(PLUS x (OPHOLDER a b))");
  tree* parent = nullptr;
  tree* matched = nullptr;
  int left = -1;
  TreePattern p("(OPHOLDER NAME| NAME )", &parent, &matched, &left);
  ASSERT_EQ(p.match_at(h.at("a", R)), 1);
  EXPECT_EQ(matched, h.top()->right);
  EXPECT_EQ(parent, h.top());
  EXPECT_EQ(left, 0);
}

TEST(TreePattern, ParsesElementsKindsAndMarks) {
  TreePattern p(" (OPHOLDER NAME| (FACTORIAL NAME)) ");
  ASSERT_TRUE(p.well_formed());
  const PatternNode* root = p.root();
  EXPECT_EQ(root->kind, static_cast<uint32_t>(nw::OPHOLDER));
  ASSERT_NE(root->left, nullptr);
  EXPECT_EQ(p.cursor_element(), root->left);
  EXPECT_FALSE(root->left->cursor_before);
  ASSERT_NE(root->right, nullptr);
  EXPECT_EQ(root->right->kind, static_cast<uint32_t>(nw::FACTORIAL));
  EXPECT_NE(root->right->left, nullptr);
  EXPECT_EQ(root->right->right, nullptr);  // a unary element has one sub-element

  TreePattern list("(rlor(TIMES, IDIVIDE ,OPHOLDER) |expr expr)");
  ASSERT_TRUE(list.well_formed());
  EXPECT_TRUE(list.root()->repeat_left);
  EXPECT_FALSE(list.root()->repeat_right);
  EXPECT_EQ(list.root()->kind_count, 3);
  EXPECT_EQ(list.root()->kind, static_cast<uint32_t>(nw::TIMES));
  EXPECT_TRUE(list.cursor_element()->wildcard);
  EXPECT_TRUE(list.cursor_element()->cursor_before);
}

TEST(TreePattern, KindNamesByPrefixLastMatchWins) {
  EXPECT_EQ(pattern_kind_word("IDIVIDE"), static_cast<uint32_t>(nw::IDIVIDE));
  EXPECT_EQ(pattern_kind_word("NOPE"), 0u);
  // "PARENSX" begins with PARENS: the whole run is consumed as that name.
  TreePattern p("(PARENSX NAME|)");
  EXPECT_EQ(p.root()->kind, static_cast<uint32_t>(nw::PARENS));
}

int g_asserts = 0;
void count_assert(const char*, const char*, int) { ++g_asserts; }

TEST(TreePattern, MalformedTextIsReportedAndNeverMatches) {
  g_asserts = 0;
  const ts_assert_hook old = set_assert_hook(&count_assert);
  TreePattern unclosed("(OPHOLDER NAME| NAME");
  EXPECT_FALSE(unclosed.well_formed());
  EXPECT_GE(g_asserts, 1);
  TreePattern unmarked("(OPHOLDER NAME NAME)");
  EXPECT_FALSE(unmarked.well_formed());
  Held h("(OPHOLDER a b)");
  EXPECT_EQ(unmarked.match_at(h.at("a", R)), 0);
  TreePattern empty("   ");
  EXPECT_EQ(empty.root(), nullptr);
  EXPECT_EQ(empty.match_at(h.at("a", R)), 0);
  set_assert_hook(old);
}

TEST(TreePattern, SameTextIsByteWise) {
  EXPECT_TRUE(same_pattern_text(" (A) ", " (A) "));
  EXPECT_FALSE(same_pattern_text(" (A) ", "(A)"));
}

}  // namespace
