// Presses that drag or keep the selection, context-help clicks, the equation's part of the
// Delete, Copy and Cut tests, and custom operator displays cleared across the document.
#include <gtest/gtest.h>

#include "app/busy_section.h"
#include "sheetcore/application_host.h"
#include "doc_fixture.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_services.h"
#include "tree_text.h"

namespace {

class LinkedRegion : public docRegion {
 public:
  int region_type() const override { return RK_TEXT; }
  docRegionAttribute* attribute_at(const shpPoint&) override { return &link; }
  void apply_region_attribute(docRegionAttribute&) override { ++followed; }
  docRegionAttribute link{1, "link"};
  int followed = 0;
};

using EquationPresses = DocTest;

TEST_F(EquationPresses, PressOnTheCurrentRegionsBorderStartsADrag) {
  auto* r = region_at<LinkedRegion>(40, 40, 200, 80);
  doc->insert_region(r, 1, false, false);
  doc->set_current_region(r);
  const shpBox w = r->getWindowBox();
  const shpPoint border{w.left() + 1, w.top() + 12};
  doc->mouse_pick_cmd(nullptr, border.x, border.y, 0);
  ASSERT_EQ(framework.drags().size(), 1u);
  EXPECT_EQ(framework.drags()[0], border);
  EXPECT_EQ(doc->current_region(), r);
  EXPECT_FALSE(doc->mouse_selection_active());
  // Inside the region: an ordinary pick.
  doc->mouse_pick_cmd(nullptr, 100, 60, 0);
  EXPECT_EQ(framework.drags().size(), 1u);
  EXPECT_TRUE(doc->mouse_selection_active());
}

TEST_F(EquationPresses, RightPressKeepsTheSelectionItLiesOn) {
  auto* a = region_at(40, 40, 200, 80);
  auto* b = region_at(40, 300, 200, 340);
  doc->insert_region(a, 1, false, false);
  doc->insert_region(b, 1, false, false);
  a->setSelectState(2);
  doc->set_marked_run(a, a);
  doc->selection().set_kind(selection_type::REGIONS);
  doc->selection().append(a, a->getBox());
  // On the marked region: nothing happens, the selection stays for the context menu.
  doc->tsONRBUTTONDOWN(nullptr, {100, 60});
  EXPECT_EQ(a->getSelectState(), 2);
  EXPECT_EQ(doc->first_marked(), a);
  EXPECT_EQ(doc->current_region(), nullptr);
  // Elsewhere in free space: a right-button pick, which drops the mark.
  doc->tsONRBUTTONDOWN(nullptr, {500, 500});
  EXPECT_EQ(doc->first_marked(), nullptr);
  EXPECT_FALSE(doc->mouse_selection_active());  // a right press starts no selection rectangle
  // On a region: it is entered, and then a rectangle may start.
  doc->tsONRBUTTONDOWN(nullptr, {100, 320});
  EXPECT_EQ(doc->current_region(), b);
}

class ContextHelpHost final : public HeadlessApplicationHost {
 public:
  int context_help_mode() override { return 1; }
};

TEST_F(EquationPresses, ClickInContextHelpModeFollowsNoLink) {
  auto* r = region_at<LinkedRegion>(40, 40, 200, 80);
  doc->insert_region(r, 1, false, false);
  doc->enable_single_click_navigation(1);
  {
    ContextHelpHost help;
    ScopedApplicationHost attached(help);
    doc->mouse_pick_cmd(nullptr, 100, 60, 0);
  }
  reset_busy_state();
  EXPECT_EQ(r->followed, 0);
  EXPECT_EQ(doc->current_region(), r);
  doc->set_current_region(nullptr);
  doc->mouse_pick_cmd(nullptr, 100, 60, 0);
  EXPECT_EQ(r->followed, 1);
}

class EquationGreying : public DocTest {
 protected:
  // An equation region holding the tree, current, with the cursor on the node named `at`.
  eqRegion* equation(const char* text, const char* at) {
    eq = RegionObj<eqRegion>::create();
    eq->setBox(shpBox(10, 10, 100, 40, 10, 25));
    eq->set_expression(tree_text::parse_tree(text));
    doc->insert_region(eq, 1, false, false);
    doc->set_current_region(eq);
    eq->setCurrentNode(at != nullptr ? find(eq->get_eqn(), at) : nullptr);
    return eq;
  }
  static tree* find(tree* t, const char* text) {
    tree* found = nullptr;
    t->visit([&](tree* n) {
      if (found == nullptr && n->text != nullptr && std::string(n->text) == text) found = n;
      return false;
    });
    return found;
  }
  eqRegion* eq = nullptr;
};

TEST_F(EquationGreying, DeleteCopyAndCutAtTheEquationsCursor) {
  struct Case {
    const char* tree;
    const char* at;  // the name the cursor stands on; "^" its parent; null none
    int check, copy, cut;
  } cases[] = {
      {"(PLUS a b)", "a", 0, 0, 0},                      // an ordinary operand
      {"(PLUS a _)", nullptr, 0, 0, 1},                  // no cursor node: Cut greyed
      {"(VSTACK (PLUS a b) c)", "c", 1, 1, 1},           // a program line below a stack
      {"(COMPUTE (PLUS a b) (OVALUE (ODISP (TIMES p q) -) _))", "p", 0, 0, 1},  // in a result
      {"(COMPUTE x (OVALUE (ODISP (TIMES p GUIPLACE) -) _))", "^p", 0, 1, 1},  // product with a placeholder
      {"(COMPUTE x (OVALUE (ODISP (TIMES p q) -) _))", "^p", 0, 0, 1},         // product without one
  };
  for (const Case& c : cases) {
    doc = std::make_unique<docDocument>(false, &framework);
    const bool parent = c.at != nullptr && c.at[0] == '^';
    equation(c.tree, c.at != nullptr ? c.at + (parent ? 1 : 0) : nullptr);
    if (tree* gui = find(eq->get_eqn(), "GUIPLACE")) gui->ConvertToGUINode();
    if (parent) eq->setCurrentNode(eq->getCurrentNode()->parent);
    EXPECT_EQ(doc->check_delete(), c.check) << c.tree << " at " << (c.at ? c.at : "-");
    EXPECT_EQ(doc->should_gray_IDM_COPY(), c.copy) << c.tree << " at " << (c.at ? c.at : "-");
    EXPECT_EQ(doc->should_gray_IDM_CUT(), c.cut) << c.tree << " at " << (c.at ? c.at : "-");
  }
  // The empty placeholder of a fresh equation: nothing to delete, cut greyed.
  doc = std::make_unique<docDocument>(false, &framework);
  equation("_", nullptr);
  eq->setCurrentNode(eq->get_eqn()->right);
  EXPECT_EQ(doc->check_delete(), 1);
  EXPECT_EQ(doc->should_gray_IDM_CUT(), 1);
}

TEST_F(EquationGreying, ClearCustomOperatorBitsClearsEveryEquation) {
  eqRegion* first = equation("(TIMES a b)", "a");
  eqRegion* second = equation("(PLUS c (TIMES d e))", "c");
  SetAltAttributes(first->topNode(), 3);
  SetAltAttributes(second->topNode()->right, 5);
  framework.hints().clear();
  doc->ClearCustomOperatorBits();
  EXPECT_EQ(first->topNode()->MakeAltDisplayCode(), 0);
  EXPECT_EQ(second->topNode()->right->MakeAltDisplayCode(), 0);
  EXPECT_EQ(framework.hints(), (std::vector<int>{HINT_REDRAW}));
}

}  // namespace
