// The context menus of equations: what the node under the mouse offers, with its current
// choice checked, and what choosing an entry does to the tree and the region.
#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"
#include "resources/language_resources.h"
#include "sheetmath/equation_menus.h"
#include "sheetmath/tree_services.h"

namespace {

// The menu as text: commands in order, "*" after a checked one, "|" for a separator.
std::string menu_text(const ContextMenu& menu) {
  std::string out;
  for (const ContextMenuItem& item : menu.items) {
    if (!out.empty()) out += ' ';
    if (item.is_separator()) {
      out += '|';
      continue;
    }
    out += std::to_string(item.command);
    if (item.checked) out += '*';
  }
  return out;
}

const char* const kStandard = "57635 57634 57637 | 580";

::tree* first_of_kind(::tree* t, int kind) {
  if (t == nullptr) return nullptr;
  if (t->kind() == kind) return t;
  if (::tree* l = first_of_kind(t->left, kind)) return l;
  return first_of_kind(t->right, kind);
}

class ContextMenus : public EditorTest {
 protected:
  // A document point inside the node.
  shpPoint at(const ::tree* node) const {
    const shpPoint centre{(node->box.left() + node->box.right()) / 2, (node->box.top() + node->box.bottom()) / 2};
    return centre + region->getBox().UL();
  }
  std::string menu_at(const ::tree* node) {
    ContextMenu menu;
    EXPECT_EQ(region->AddToContextMenu(menu, at(node)), 1);
    return menu_text(menu);
  }
  ::tree* node(const char* text) {
    ::tree* n = tree_text::find_text(region->expression(), text);
    EXPECT_NE(n, nullptr) << text;
    return n;
  }
  ::tree* kind(int k) {
    ::tree* n = first_of_kind(region->get_eqn(), k);
    EXPECT_NE(n, nullptr) << k;
    return n;
  }
};

TEST_F(ContextMenus, EachNodeKindOffersItsEntries) {
  const std::string standard = kStandard;
  const struct {
    const char* tree;
    const char* click;  // a node's text, or empty: the first node of `kind`
    int kind;
    int variant;
    std::string entries;
  } cases[] = {
      {"a", "a", 0, 0, standard + " | 532"},
      {"(DEFINE x 1)", "x", 0, 0, "32966* 32967 32968 | " + standard + " | 532"},
      {"(DEFINE x 1)", "", nk::DEFINE, 2, "32966 32967 32968* | " + standard + " | 532"},
      {"(GLOBEQ x 1)", "1", 0, 0, "32966* 32967 32974 | " + standard + " | 532"},
      {"(EQUALS a b)", "", nk::EQUALS, 1, "32966 32967* 32977 | " + standard + " | 532"},
      {"(LOCAL_ASSIGN a b)", "b", 0, 0, "32966* 32967 32975 | " + standard + " | 532"},
      {"(DERIVATIVE _ x)", "x", 0, 0, "32966* 137 32965 | " + standard + " | 532"},
      {"(TIMES a b)", "", nk::TIMES, 3,
       "32966 32948 32944 32949* 32945 32947 32946 32997 | " + standard + " | 532"},
      {"(TIMES a b)", "", nk::TIMES, 7,
       "32966 32948 32944 32949 32945 32947 32946 32997* | " + standard + " | 532"},
      {"(INTEGRAL (BIND lo hi) (BIND t body))", "body", 0, 0,
       "32923* | 32918 32919 32920 32921 32917 | " + standard + " | 532"},
      {"(PLUS a.b c)", "a.b", 0, 0, "32966* 32996 32993 | " + standard + " | 532"},
      {"(PLUS a.b c)", "a.b", 0, 1, "32966 32996* 32993 | " + standard + " | 532"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tree) + " at " + (*c.click ? c.click : "kind"));
    set(c.tree);
    ::tree* target = *c.click ? node(c.click) : kind(c.kind);
    ASSERT_NE(target, nullptr);
    if (c.variant != 0) SetAltAttributes(target, c.variant);
    EXPECT_EQ(menu_at(target), c.entries);
  }
}

TEST_F(ContextMenus, SolverNamesOfferTheirMethodsWithTheCurrentOneChecked) {
  set("(PAIR find x)");
  ::tree* find = node("find");
  ASSERT_TRUE(find->has_solve_options());
  // Method 0 stored, the solver choosing: conjugate gradient and automatic checked.
  EXPECT_EQ(menu_at(find), "32928* | 32924 32926* 32925 32929 32930 | 32927 32941 | " + std::string(kStandard) +
                               " | 532");
  find->options = 0x1000 | 4;
  EXPECT_EQ(menu_at(find), "32928 | 32924* 32926 32925 32929 32930 | 32927 32941 | " + std::string(kStandard) +
                               " | 532");
}

TEST_F(ContextMenus, APolynomialRootsNodeWithoutAMethodTakesLaguerre) {
  set("(PAIR polyroots v)");
  ::tree* roots = node("polyroots");
  ASSERT_TRUE(roots->has_polyroots_options());
  roots->options = 0;
  EXPECT_EQ(menu_at(roots), "32942* 32943 | " + std::string(kStandard) + " | 532");
  EXPECT_EQ(roots->options, 1u);
  roots->options = 2;
  EXPECT_EQ(menu_at(roots), "32942 32943* | " + std::string(kStandard) + " | 532");
}

TEST_F(ContextMenus, TheAnswerOfAnEvaluationOffersTheEvaluationsAncestors) {
  set("(COMPUTE (TIMES a b) (OVALUE (ODISP (TIMES 2 c) _) _))");
  ::tree* answer_times = first_of_kind(region->expression()->right, nk::TIMES);
  ASSERT_NE(answer_times, nullptr);
  // Not the multiplication's variants: the evaluation has none, so the root's entries.
  EXPECT_EQ(menu_at(answer_times), std::string(kStandard) + " | 532");
  // The left side is the user's expression and offers its own.
  EXPECT_EQ(menu_at(node("a")).substr(0, 5), "32966");
}

TEST_F(ContextMenus, ChoosingAnEntryChangesTheNode) {
  set("(TIMES a b)");
  ::tree* times = kind(nk::TIMES);
  SetAltAttributes(times, 3);
  EXPECT_EQ(region->DoContextMenuAction(32946, at(times)), 1);
  EXPECT_EQ((times->attributes & nattr::ALT_DISPLAY) >> 19, 6u);
  EXPECT_NE(menu_at(times).find("32946*"), std::string::npos);
  EXPECT_EQ(region->DoContextMenuAction(32966, at(times)), 1);
  EXPECT_EQ(times->attributes & nattr::ALT_DISPLAY, 0u);

  // A command a node does not take goes up to an ancestor that does.
  set("(DEFINE x (PLUS a b))");
  EXPECT_EQ(region->DoContextMenuAction(32968, at(node("a"))), 1);
  EXPECT_EQ((kind(nk::DEFINE)->attributes & nattr::ALT_DISPLAY) >> 19, 2u);

  set("(DERIVATIVE _ x)");
  EXPECT_EQ(region->DoContextMenuAction(137, at(node("x"))), 1);
  EXPECT_EQ((kind(nk::DERIVATIVE)->attributes & nattr::ALT_DISPLAY) >> 19, 1u);
  // Nothing takes a derivative's command on a multiplication.
  set("(TIMES a b)");
  EXPECT_EQ(region->DoContextMenuAction(137, at(node("a"))), 0);
  EXPECT_EQ(kind(nk::TIMES)->attributes & nattr::ALT_DISPLAY, 0u);
}

TEST_F(ContextMenus, TheIntegrationMethodIsChosenThroughTheRegionsCommands) {
  set("(INTEGRAL (BIND lo hi) (BIND t body))", "body");
  ::tree* integral = kind(nk::INTEGRAL);
  // The node walk leaves integration methods to the region's command routing.
  EXPECT_EQ(region->DoContextMenuAction(32918, at(node("body"))), 0);
  EXPECT_EQ(region->OnCmdMsg(32918, 0, nullptr), 1);
  EXPECT_EQ(integral->options, 0u);
  EXPECT_EQ(integral->option_value, 2);
  EXPECT_EQ(menu_at(node("body")).substr(0, 17), "32923 | 32918* 32");
}

TEST_F(ContextMenus, TheRegionsOwnEntriesAct) {
  set("(PLUS a b)");
  const shpPoint p = at(node("a"));
  EXPECT_EQ(region->DoContextMenuAction(532, p), 1);
  EXPECT_NE(region->get_inhibit(), 0);
  EXPECT_TRUE(doc->is_changed());
  EXPECT_NE(menu_at(node("a")).find("532"), std::string::npos);
  ContextMenu menu;
  region->AddToContextMenu(menu, p);
  EXPECT_EQ(menu.items.back().text, load_string_resource(1024));
  EXPECT_EQ(region->DoContextMenuAction(532, p), 1);
  EXPECT_EQ(region->get_inhibit(), 0);

  EXPECT_EQ(region->DoContextMenuAction(48, p), 1);
  EXPECT_EQ(region->DoContextMenuAction(32862, p), 1);
  // The optimised result's popup is shown by the window: not handled here.
  EXPECT_EQ(region->DoContextMenuAction(594, p), 0);
  EXPECT_EQ(region->DoContextMenuAction(31000, p), 0);
  // The text regions' line break is no command of an equation.
  EXPECT_EQ(region->OnCmdMsg(642, 0, nullptr), 0);
  const bool optimise = region->should_optimize();
  EXPECT_EQ(region->DoContextMenuAction(32889, p), 1);
  EXPECT_NE(region->should_optimize(), optimise);
  EXPECT_EQ(tree(), "(PLUS a b)");
}

TEST_F(ContextMenus, AnErrorAddsItsEntriesAndClicksOutsideAddNothing) {
  set("(PLUS a b)");
  region->eqErrCode(node("b"), "undefined");
  relayout();
  EXPECT_EQ(menu_at(node("b")).substr(0, 7), "32959 |");
  EXPECT_EQ(menu_at(node("a")).substr(0, 5), "57635");

  ContextMenu menu;
  const shpPoint outside = region->getBox().UL() + shpPoint(-500, -500);
  EXPECT_EQ(region->AddToContextMenu(menu, outside), 0);
  EXPECT_TRUE(menu.items.empty());
  EXPECT_EQ(region->DoContextMenuAction(32966, outside), 0);
}

}  // namespace
