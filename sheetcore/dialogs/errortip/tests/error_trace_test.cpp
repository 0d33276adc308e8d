// The error trace over a worksheet of equations whose errors are chained by hand: the steps
// found through the node numbers of each region, the buttons, moving, the warning step of a
// collapsed area and closing, which leaves the worksheet as it was before the trace.
#include "sheetdialogs/error_trace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sheetcore/application_host.h"
#include "sheetcore/area_bar.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "testsupport/test_collector.h"
#include "tree_text.h"
#include "values/views.h"

namespace errortrace {
namespace {

using M = ErrorTrace::Move;

class ErrorTraceTest : public ::testing::Test {
 protected:
  void SetUp() override { gc = ts::testing::test_collector(); }

  eqRegion* equation(const char* text, int top, docDocument* into = nullptr) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    eq->setBox(shpBox(20, top, 120, top + 20, 20, top + 10));
    (into != nullptr ? into : doc.get())->insert_region(eq, into != nullptr ? 0 : 1, false, false);
    return eq;
  }
  // The error of `key` at the node, with the errors after it.
  sAnyval* error_at(eqRegion* region, tree* node, sAnyval* next = nullptr, const char* key = "undefined") {
    const int32_t location = region->node_handles().handle_for(node);
    return reinterpret_cast<sAnyval*>(aError::mk(gc, key, location, 0, reinterpret_cast<Anyval*>(next), nullptr));
  }
  // The first operand of a region's expression ("a" of (DEFINE f (PLUS a 1))).
  static tree* operand(eqRegion* r) { return r->topNode()->right != nullptr ? r->topNode()->right->left : nullptr; }

  HeadlessApplicationHost host;
  ScopedApplicationHost attached{host};
  ItsAllocator* gc = nullptr;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
};

TEST_F(ErrorTraceTest, PathsLeadBackToTheirNode) {
  tree* root = tree_text::parse_tree("(PLUS (TIMES a b) (MINUS c d))");
  tree* c = root->right->left;
  EXPECT_EQ(path_to_root(c), "LR");
  EXPECT_EQ(follow_path(root, path_to_root(c)), c);
  EXPECT_EQ(follow_path(root, ""), root);
  EXPECT_EQ(follow_path(root, "LLLR"), root->right->left) << "a missing child stops the walk";
}

TEST_F(ErrorTraceTest, StepsThroughTheChainAndClosesBackOnTheTracedError) {
  eqRegion* a = equation("(DEFINE f (PLUS a 1))", 20);
  eqRegion* b = equation("(DEFINE g (PLUS b 2))", 60);
  eqRegion* c = equation("(COMPUTE (PLUS c 3) _)", 100);
  b->setCurrentNode(b->topNode()->right);  // where B's cursor stood before the trace
  tree* c_node = c->topNode()->left->left;
  c->HandleError(error_at(c, c_node, error_at(b, operand(b), error_at(a, operand(a)))));
  ASSERT_TRUE(c->erron());

  ErrorTrace trace(*doc, *c);
  ASSERT_EQ(trace.steps().size(), 3u);
  EXPECT_EQ(trace.usable(), 3);
  EXPECT_EQ(trace.message(), "undefined");
  EXPECT_EQ(trace.steps()[0].region, c);
  EXPECT_EQ(trace.steps()[0].node, c_node);
  EXPECT_EQ(trace.steps()[1].region, b);
  EXPECT_EQ(trace.steps()[2].region, a);
  EXPECT_EQ(trace.steps()[2].node, operand(a));
  EXPECT_FALSE(trace.enabled(M::first));
  EXPECT_FALSE(trace.enabled(M::previous));
  EXPECT_TRUE(trace.enabled(M::next));
  EXPECT_TRUE(trace.enabled(M::last));

  shpBox revealed;
  trace.reveal = [&](const shpBox& box) { revealed = box; };
  ASSERT_TRUE(trace.move(M::next));
  EXPECT_EQ(trace.current(), 1);
  EXPECT_TRUE(b->erron()) << "the step's node is marked";
  EXPECT_EQ(doc->current_region(), b);
  EXPECT_EQ(b->getCurrentNode(), operand(b));
  EXPECT_EQ(revealed.left(), operand(b)->box.left() + 20);
  ASSERT_TRUE(trace.move(M::last));
  EXPECT_TRUE(a->erron());
  EXPECT_FALSE(trace.enabled(M::next));
  EXPECT_TRUE(trace.enabled(M::first));

  trace.close();
  EXPECT_FALSE(a->erron());
  EXPECT_FALSE(b->erron()) << "the trace's marks are gone";
  EXPECT_EQ(b->getCurrentNode(), b->topNode()->right) << "B's cursor is back where it stood";
  EXPECT_TRUE(c->erron()) << "the traced error stays";
  EXPECT_EQ(doc->current_region(), c);
  EXPECT_EQ(c->getCurrentNode(), c_node);
}

TEST_F(ErrorTraceTest, AnErrorARegionShowsOfItselfOutlastsTheTrace) {
  eqRegion* b = equation("(DEFINE g (PLUS b 2))", 60);
  eqRegion* c = equation("(COMPUTE (PLUS c 3) _)", 100);
  b->HandleError(error_at(b, operand(b), nullptr, "NotDefined"));
  c->HandleError(error_at(c, c->topNode()->left, error_at(b, operand(b))));
  ErrorTrace trace(*doc, *c);
  ASSERT_EQ(trace.usable(), 2);
  ASSERT_TRUE(trace.move(M::last));
  trace.close();
  EXPECT_TRUE(b->erron()) << "B's own error is not the trace's to take away";
  EXPECT_NE(b->GetError(), nullptr);
}

TEST_F(ErrorTraceTest, AStepInACollapsedAreaEndsTheTraceAndCannotBeEntered) {
  eqRegion* a = equation("(DEFINE f (PLUS a 1))", 20);
  auto* bar = RegionObj<AreaBar>::create();
  bar->setBox(shpBox(0, 60, 600, 76, 0, 60));
  eqRegion* folded = equation("(DEFINE h (PLUS e 5))", 0, bar->shadow());
  doc->insert_region(bar, 1, true, false);
  eqRegion* c = equation("(COMPUTE (PLUS c 3) _)", 100);
  c->HandleError(error_at(c, c->topNode()->left, error_at(folded, operand(folded), error_at(a, operand(a)))));

  ErrorTrace trace(*doc, *c);
  EXPECT_EQ(trace.usable(), 2);
  EXPECT_TRUE(trace.steps()[1].hidden);
  EXPECT_EQ(trace.steps()[1].region, folded);
  EXPECT_EQ(trace.steps()[2].region, nullptr) << "the trace ends at the collapsed area";
  EXPECT_TRUE(trace.enabled(M::next));
  EXPECT_FALSE(trace.move(M::next));
  EXPECT_EQ(trace.current(), 0);
  EXPECT_FALSE(folded->erron());
  trace.close();
  EXPECT_EQ(doc->current_region(), c);
}

TEST_F(ErrorTraceTest, UnfoundAndMissingErrorsLeaveNothingToStepThrough) {
  eqRegion* c = equation("(COMPUTE (PLUS c 3) _)", 100);
  {
    ErrorTrace none(*doc, *c);
    EXPECT_TRUE(none.steps().empty());
    EXPECT_FALSE(none.move(M::last));
    none.close();
  }
  tree* gone = tree_text::parse_tree("x");
  eqRegion* other = equation("(DEFINE g (PLUS b 2))", 60);
  const int32_t stale = other->node_handles().handle_for(gone);
  selltree(gone);
  c->HandleError(error_at(c, c->topNode()->left,
                          reinterpret_cast<sAnyval*>(aError::mk(gc, "undefined", stale, 0, nullptr, nullptr))));
  ErrorTrace one(*doc, *c);
  EXPECT_EQ(one.steps().size(), 2u);
  EXPECT_EQ(one.usable(), 1);
  for (M m : {M::first, M::previous, M::next, M::last}) EXPECT_FALSE(one.enabled(m));
}

}  // namespace
}  // namespace errortrace
