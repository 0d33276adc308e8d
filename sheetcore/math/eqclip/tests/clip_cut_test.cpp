// Cutting inside an equation: a subexpression leaves a placeholder in one undo step; answers,
// whole definitions and evaluations and anything inside an answer stay as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/busy_section.h"
#include "doc_fixture.h"
#include "platform/message_texts.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/eq_undo_recorder.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

struct CutUndo : eqUndoRecorder {
  void record(const tree* top, int, int) override { snapshots.push_back(print_tree(top)); }
  std::vector<std::string> snapshots;
};

// The first node (pre-order) whose text or kind keyword is `what`.
tree* cut_test_node(tree* t, const char* what) {
  if (t == nullptr) return nullptr;
  if ((t->text != nullptr && std::string(t->text) == what) ||
      (t->text == nullptr && node_type_name(t->type) == std::string(what)))
    return t;
  if (tree* l = cut_test_node(t->left, what)) return l;
  return cut_test_node(t->right, what);
}

using EquationCut = DocTest;

TEST_F(EquationCut, OnlySubexpressionsOutsideAnswersAreCut) {
  const struct {
    const char* tree;
    const char* at;
    const char* after;  // null: unchanged
  } cases[] = {
      {"(TIMES (PLUS a b) c)", "PLUS", "(TIMES _ c)"},
      {"(DEFINE x (PLUS a b))", "b", "(DEFINE x (PLUS a _))"},
      {"(COMPUTE (PLUS a b) (ODISP 5 -))", "ODISP", nullptr},
      {"(COMPUTE (PLUS a b) (ODISP 5 -))", "5", nullptr},
      {"(PLUS (DEFINE x 1) c)", "DEFINE", nullptr},
      {"(PLUS (COMPUTE x -) c)", "COMPUTE", nullptr},
      {"(PLUS _ c)", "_", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tree) + " at " + c.at);
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(c.tree));
    doc->insert_region(eq, 1, false, false);
    CutUndo undo;
    eq->set_undo_recorder(&undo);
    tree* at = std::string(c.at) == "_" ? eq->expression()->left : cut_test_node(eq->expression(), c.at);
    ASSERT_NE(at, nullptr);
    eq->setCurrentNode(at);
    const int cut = eq->incut_cmd(0);
    if (c.after == nullptr) {
      EXPECT_EQ(cut, 0);
      EXPECT_EQ(print_tree(eq->expression()), c.tree);
      EXPECT_TRUE(undo.snapshots.empty());
    } else {
      EXPECT_EQ(cut, 1);
      EXPECT_EQ(print_tree(eq->expression()), c.after);
      EXPECT_EQ(eq->getCurrentNode()->kind(), nk::NULLO) << "the cursor is on the placeholder";
      ASSERT_EQ(undo.snapshots.size(), 1u);
      EXPECT_EQ(undo.snapshots[0], c.tree) << "one undo step restores the cut part";
      selltree(eq->take_cut_tree());
    }
    eq->set_undo_recorder(nullptr);
    doc->remove_region(eq);
  }
}

// An equation delivered with the e-book being read: cut only inside an expression a reader may
// edit and never at its top; the status line says why. Equations the reader added, and
// worksheets that are no e-book, cut as ever.
class HandbookEquation : public eqRegion {
 public:
  bool origional_handbook_region() const override { return delivered; }
  bool delivered = true;
};

TEST_F(EquationCut, AnEquationOfTheEbookBeingReadIsCutOnlyWhereAReaderMayEdit) {
  struct Case {
    const char* tree;
    const char* at;
    bool handbook;
    bool delivered;
    const char* message;  // null: cut
  };
  const Case cases[] = {
      {"(DEFINE x (PLUS a b))", "b", true, true, nullptr},
      {"(DEFINE x (PLUS a b))", "DEFINE", true, true, "NoCuttingOriginal"},
      {"(PLUS a (TIMES b c))", "TIMES", true, true, "NoEditsAllowedHere"},
      {"(PLUS a (TIMES b c))", "TIMES", true, false, nullptr},
      {"(PLUS a (TIMES b c))", "TIMES", false, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tree) + " at " + c.at);
    doc->set_win_type(c.handbook ? 1 : 0);
    auto* eq = RegionObj<HandbookEquation>::create();
    eq->delivered = c.delivered;
    eq->set_expression(tree_text::parse_tree(c.tree));
    doc->insert_region(eq, 1, false, false);
    tree* at = cut_test_node(eq->expression(), c.at);
    ASSERT_NE(at, nullptr);
    eq->setCurrentNode(at);
    set_busy_status_text("");
    const int cut = eq->incut_cmd(0);
    if (c.message != nullptr) {
      EXPECT_EQ(cut, 0);
      EXPECT_EQ(print_tree(eq->expression()), c.tree);
      EXPECT_STREQ(busy_status_text(), Msg(c.message));
      // The check can be skipped by the caller (a top node is never cut).
      if (at != eq->expression()) EXPECT_EQ(eq->incut_cmd(1), 1);
    } else {
      EXPECT_EQ(cut, 1);
    }
    selltree(eq->take_cut_tree());
    doc->remove_region(eq);
  }
  doc->set_win_type(0);
}

}  // namespace
