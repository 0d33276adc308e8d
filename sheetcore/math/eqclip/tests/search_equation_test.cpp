// Find and Replace inside equations: which leaves a text finds (names, numbers, strings; never
// operators or answers), in which order, and what a replacement leaves in the tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doc_fixture.h"
#include "sheetcore/search_client.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/eq_search.h"
#include "sheetmath/eq_undo_recorder.h"
#include "sheetmath/tree.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

struct CountingUndo : eqUndoRecorder {
  void record(const tree* top, int, int) override { snapshots.push_back(print_tree(top)); }
  std::vector<std::string> snapshots;
};

class EquationSearch : public DocTest {
 protected:
  void TearDown() override {
    for (eqRegion* r : regions_) r->set_undo_recorder(nullptr);
    reset_pending_equation_match();
  }
  eqRegion* region(const char* text, int top = 30) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    eq->setBox(shpBox(20, top, 30, top + 10, 20, top + 10));
    doc->insert_region(eq, 1, false, false);
    eq->setCurrentNode(eq->topNode());
    eq->set_undo_recorder(&undo);
    regions_.push_back(eq);
    return eq;
  }
  // Every match in turn from one end: "text@offset" each.
  static std::vector<std::string> all_matches(eqRegion* eq, const char* text, bool forward, bool match_case,
                                              bool whole_word) {
    std::vector<std::string> found;
    std::unique_ptr<Selection> at = eq->start_search(forward ? 0 : 2);
    while (at != nullptr && found.size() < 20) {
      at = eq->search(*at, text, forward ? 1 : 0, match_case ? 1 : 0, whole_word ? 1 : 0, 0, 1);
      if (at == nullptr) break;
      const auto& s = static_cast<const eqSelection&>(*at);
      found.push_back(std::string(s.begin()->text_or_empty()) + "@" + std::to_string(s.start()));
    }
    return found;
  }

  CountingUndo undo;
  std::vector<eqRegion*> regions_;
};

TEST_F(EquationSearch, FindsNamesNumbersAndStringsButNotOperatorsOrAnswers) {
  using V = std::vector<std::string>;
  const struct {
    const char* tree;
    const char* text;
    bool forward, match_case, whole_word;
    V expected;
  } cases[] = {
      {"(PLUS x1 ax)", "x", true, false, false, {"x1@0", "ax@1"}},
      {"(PLUS x1 ax)", "x", true, false, true, {}},
      {"(PLUS x1 (PLUS ax x))", "x", true, false, true, {"x@0"}},
      {"(PLUS x1 ax)", "x", false, false, false, {"ax@1", "x1@0"}},
      {"(PLUS Xa xb)", "x", true, false, false, {"Xa@0", "xb@0"}},
      {"(PLUS Xa xb)", "x", true, true, false, {"xb@0"}},
      {"(PLUS Xa xb)", "XA", true, false, true, {"Xa@0"}},
      {"(TIMES 123 y12)", "12", true, false, false, {"123@0", "y12@1"}},
      {"(TIMES 123 12)", "12", true, false, true, {"12@0"}},
      {"(PLUS a b)", "+", true, false, false, {}},
      {"(PLUS a b)", "PLUS", true, false, false, {}},
      {"(PLUS \"a b\" \"ab\")", "b", true, false, true, {"\"a b\"@3"}},
      {"(PLUS \"a b\" \"ab\")", "b", true, false, false, {"\"a b\"@3", "\"ab\"@2"}},
      {"(PLUS \"b\" c)", "b", true, false, true, {"\"b\"@1"}},
      {"(COMPUTE (PLUS x y) (ODISP x -))", "x", true, false, false, {"x@0"}},
      {"(COMPUTE (PLUS x y) (ODISP x -))", "x", false, false, false, {"x@0"}},
      {"(PLUS a b)", "abc", true, false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tree) + " / " + c.text);
    eqRegion* eq = region(c.tree);
    EXPECT_EQ(all_matches(eq, c.text, c.forward, c.match_case, c.whole_word), c.expected);
  }
}

TEST_F(EquationSearch, SelectionsOfOtherRegionsAndTheLastStopFindNothing) {
  eqRegion* a = region("(PLUS x y)");
  eqRegion* b = region("(PLUS x z)", 80);
  std::unique_ptr<Selection> start = a->start_search(0);
  EXPECT_EQ(b->search(*start, "x", 1, 0, 0, 0, 1), nullptr);
  EXPECT_EQ(a->start_search(1), nullptr);
  std::unique_ptr<Selection> last = a->search(*a->start_search(2), "y", 0, 0, 0, 0, 1);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(a->search(*last, "x", 1, 0, 0, 0, 1), nullptr) << "nothing after the last name";
  EXPECT_NE(a->search(*last, "x", 0, 0, 0, 0, 1), nullptr) << "backward from it";
}

TEST_F(EquationSearch, ReplacingChangesOnlyTheMatchedCharactersInOneUndoStep) {
  const struct {
    const char* tree;
    const char* find;
    bool whole_word;
    const char* with;
    const char* expected;
  } cases[] = {
      {"(PLUS x1 b)", "1", false, "2", "(PLUS x2 b)"},
      {"(PLUS x1 b)", "x1", true, "speed", "(PLUS speed b)"},
      {"(PLUS ab b)", "b", true, "c", "(PLUS ab c)"},
      {"(PLUS \"a b\" c)", "b", true, "bee", "(PLUS \"a bee\" c)"},
      {"(PLUS x1 b)", "x", false, "", "(PLUS 1 b)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tree);
    eqRegion* eq = region(c.tree);
    undo.snapshots.clear();
    std::unique_ptr<Selection> match = eq->search(*eq->start_search(0), c.find, 1, 0, c.whole_word ? 1 : 0, 0, 1);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(eq->can_replace(*match, c.find, 0, c.whole_word ? 1 : 0), 1);
    eq->SetCurrentSelection(*match);
    std::unique_ptr<Selection> done = eq->replace(*match, c.with, 0);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(print_tree(eq->expression()), c.expected);
    ASSERT_EQ(undo.snapshots.size(), 1u);
    EXPECT_EQ(undo.snapshots[0], c.tree) << "the undo unit holds the tree before the replacement";
    EXPECT_NE(eq->get_status() & eqRegion::CHANGED, 0u) << "the equation is calculated again";
    std::string text;
    ASSERT_EQ(done->get_selected_text(text), 1);
    const auto& s = static_cast<const eqSelection&>(*done);
    EXPECT_EQ(text.substr(static_cast<size_t>(s.start()), static_cast<size_t>(s.end_offset() - s.start())), c.with);
  }
}

TEST_F(EquationSearch, StringsStayStringsAndTheCursorFollowsTheNewLeaf) {
  eqRegion* eq = region("(PLUS \"ab\" x)");
  tree* old_leaf = eq->expression()->left;
  eq->setCurrentNode(old_leaf);
  std::unique_ptr<Selection> match = eq->search(*eq->start_search(0), "a", 1, 0, 0, 0, 1);
  ASSERT_NE(match, nullptr);
  std::unique_ptr<Selection> done = eq->replace(*match, "z", 0);
  ASSERT_NE(done, nullptr);
  tree* leaf = eq->expression()->left;
  EXPECT_EQ(leaf->NTYPE(), nw::STRING);
  EXPECT_STREQ(leaf->text, "\"zb\"");
  EXPECT_EQ(eq->getCurrentNode(), leaf);
  // The old match is gone from the tree: it can no longer be replaced.
  EXPECT_EQ(eq->can_replace(*match, "a", 0, 0), 0);
  EXPECT_EQ(eq->replace(*match, "q", 0), nullptr);
}

TEST_F(EquationSearch, TheWorksheetsSearchReachesEquations) {
  region("(PLUS alpha b)");
  eqRegion* second = region("(DEFINE speed (TIMES alpha 2))", 90);
  DocumentSearch search(*doc);
  std::unique_ptr<Selection> first = search.search(*search.start_search(0), "alpha", 1, 0, 1, 0, 1);
  ASSERT_NE(first, nullptr);
  std::unique_ptr<Selection> next = search.search(*first, "alpha", 1, 0, 1, 0, 1);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->as_doc_selection()->region(), second);
  EXPECT_EQ(search.search(*next, "alpha", 1, 0, 1, 0, 1), nullptr);
  EXPECT_EQ(search.search(*search.start_search(0), "alpha", 1, 0, 1, 0, 0), nullptr) << "math not asked for";
  std::unique_ptr<Selection> done = search.replace(*next, "beta", 0);
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(print_tree(second->expression()), "(DEFINE speed (TIMES beta 2))");
}

}  // namespace
