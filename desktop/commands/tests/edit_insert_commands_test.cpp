// The view's editing, navigation, insert, Find and Replace and Symbolics commands, each run by
// its identifier on a worksheet: what it does there, what it asks the window side, and when it
// is off.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "sheetcore/document_host.h"
#include "sheetcore/framework_document.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace desk::testing {
namespace {

// A target that also answers Find and Replace, the symbolic numbers and Go to Page.
class EditingTarget : public FakeTarget {
 public:
  void find_replace_dialog(CTessaryDoc&, bool find_only) override { calls.push_back(find_only ? "find" : "replace"); }
  std::optional<std::string> ask_symbolic_number(bool digits) override {
    calls.push_back(digits ? "ask digits" : "ask order");
    return number_answer;
  }
  int ask_line_count(bool insert, int most) override {
    calls.push_back((insert ? "insert lines up to " : "delete lines up to ") + std::to_string(most));
    return line_answer;
  }
  int line_answer = 0;
  int ask_goto_page(int page_count, int current_page) override {
    calls.push_back("ask page " + std::to_string(page_count) + " " + std::to_string(current_page));
    return page_answer;
  }
  std::optional<std::string> number_answer;
  int page_answer = 0;
};

class EditCommands : public CommandFixture {
 protected:
  CommandContext context() { return {&doc, &view, &editing}; }
  bool run(const char* name) {
    const CommandInfo* info = find_command(name);
    EXPECT_NE(info, nullptr) << name;
    if (info == nullptr) return false;
    CommandContext c = context();
    return run_command(info->id, c);
  }
  int regions() {
    int n = 0;
    for (docRegion* r = core().first_region(); r != nullptr; r = docDocument::next_region(r)) ++n;
    return n;
  }
  EditingTarget editing;
};

TEST_F(EditCommands, ArrowCommandsMoveTheFreeCursorAsTheirKeysDo) {
  const struct {
    const char* name;
    int dx, dy;  // the sign of the move
  } cases[] = {{"IDM_DOWN", 0, 1}, {"IDM_UP", 0, -1}, {"IDM_RIGHT", 1, 0}, {"IDM_LEFT", -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    core().set_cursor({100, 100});
    ASSERT_TRUE(run(c.name));
    const shpPoint at = core().cursor_delta();
    EXPECT_EQ((at.x > 100) - (at.x < 100), c.dx);
    EXPECT_EQ((at.y > 100) - (at.y < 100), c.dy);
  }
}

TEST_F(EditCommands, RegionCommandsGoToTheFirstAndLastRegion) {
  docRegion* first = add(100);
  add(200);
  docRegion* last = add(300);
  // The free cursor goes beside the region: nearer to it than to the other end.
  const auto nearer_to = [&](docRegion* r, docRegion* other) {
    const int32_t y = core().cursor_delta().y;
    return std::abs(y - r->getBox().top()) < std::abs(y - other->getBox().top());
  };
  core().set_cursor({10, 200});
  ASSERT_TRUE(run("IDM_ENDREGION"));
  EXPECT_TRUE(nearer_to(last, first)) << core().cursor_delta().y;
  ASSERT_TRUE(run("IDM_HOMEREGION"));
  EXPECT_TRUE(nearer_to(first, last)) << core().cursor_delta().y;
}

TEST_F(EditCommands, PageCommandsScrollTheView) {
  const int32_t top = view.scroll_offset().y;
  ASSERT_TRUE(run("IDM_PAGEDOWN"));
  const int32_t one_page = view.scroll_offset().y;
  EXPECT_GT(one_page, top);
  ASSERT_TRUE(run("IDM_XPAGEDOWN"));
  EXPECT_GT(view.scroll_offset().y, one_page) << "Ctrl+Page Down does the same";
  ASSERT_TRUE(run("IDM_PAGEUP"));
  ASSERT_TRUE(run("IDM_XPAGEUP"));
  EXPECT_EQ(view.scroll_offset().y, top);
}

TEST_F(EditCommands, TabRecordsNoUndoStepAndLeavesAStoppedRecorderStopped) {
  UndoManager& undo = doc.undo_manager();
  const size_t steps = undo.units().size();
  ASSERT_TRUE(run("IDM_TAB"));
  ASSERT_TRUE(run("IDM_BACKTAB"));
  EXPECT_EQ(undo.units().size(), steps);
  EXPECT_FALSE(undo.blocked()) << "recording is on again after the move";
  undo.Enable(false);
  ASSERT_TRUE(run("IDM_TAB"));
  EXPECT_TRUE(undo.blocked()) << "a recorder someone else stopped stays stopped";
  undo.Enable(true);
  ASSERT_TRUE(run("IDM_DOWN"));
  EXPECT_FALSE(undo.blocked());
}

TEST_F(EditCommands, InsertCommandsMakeTheirObjectAtTheFreeCursor) {
  for (const char* name : {"IDM_CREATERECTGRAPH", "IDM_CREATEPOLAR", "IDM_CREATESURFACE", "IDM_CREATECONTOUR",
                           "IDM_INDEFINTG", "IDM_LIMIT", "IDM_PI", "IDM_INFINITY", "IDM_IMAG",
                           "IDM_INSERTLAMDA"}) {
    SCOPED_TRACE(name);
    core().go_into_limbo();
    core().set_cursor({20, 40 + 60 * regions()});
    const int before = regions();
    CommandContext c = context();
    EXPECT_TRUE(command_state(find_command(name)->id, c).enabled);
    ASSERT_TRUE(run(name));
    EXPECT_EQ(regions(), before + 1);
    ASSERT_NE(core().current_region(), nullptr);
    EXPECT_NE(core().current_region()->castToEq(), nullptr) << "a new equation holds it";
  }
}

TEST_F(EditCommands, AMathRegionAtAFreeCrosshairIsAnEmptyEquationTheNextKeysGoInto) {
  add(20);
  core().go_into_limbo();
  core().set_cursor({20, 200});
  CommandContext c = context();
  ASSERT_TRUE(command_state(605, c).enabled);
  ASSERT_TRUE(run("IDM_TEXTEQN"));
  ASSERT_EQ(regions(), 2);
  docRegion* made = core().current_region();
  ASSERT_NE(made, nullptr);
  ASSERT_NE(made->castToEq(), nullptr);
  EXPECT_TRUE(made->empty_region());
  EXPECT_EQ(made->getBox().top(), 200);
  view.send_key('x', 0, 0, 0);
  ASSERT_EQ(core().current_region(), made);
  ASSERT_NE(made->castToEq()->expression(), nullptr);
  EXPECT_STREQ(made->castToEq()->expression()->text_or_empty(), "x");
  // Next to a region, or with regions marked, nothing is made.
  core().go_into_limbo();
  core().set_cursor({20, 25});
  EXPECT_FALSE(run("IDM_TEXTEQN"));
  EXPECT_EQ(regions(), 2);
}

TEST_F(EditCommands, InsertLinesAtAFreeCrosshairAboveRegionsAndNotBelowTheLast) {
  add(200);
  core().go_into_limbo();
  CommandContext c = context();
  const int insert_lines = find_command("IDM_INSERTLINES")->id;
  core().set_cursor({20, 100});
  EXPECT_TRUE(command_state(insert_lines, c).enabled);
  EXPECT_TRUE(command_state(find_command("IDM_INSERTLINE")->id, c).enabled);
  core().set_cursor({20, 400});
  EXPECT_FALSE(command_state(insert_lines, c).enabled) << "nothing below to move down";
}

TEST_F(EditCommands, InsertCommandsAreOffInLockedOrProtectedWorksheets) {
  core().put_protected(2);
  CommandContext c = context();
  for (const char* name : {"IDM_CREATERECTGRAPH", "IDM_PI", "IDM_CHEM"})
    EXPECT_FALSE(command_state(find_command(name)->id, c).enabled) << name;
  core().put_protected(0);
  for (const char* name : {"IDM_CREATERECTGRAPH", "IDM_PI", "IDM_CHEM"})
    EXPECT_TRUE(command_state(find_command(name)->id, c).enabled) << name;
}

TEST_F(EditCommands, FindReplaceAndGoToPageAskTheWindowSide) {
  ASSERT_TRUE(run("ID_EDIT_FIND"));
  ASSERT_TRUE(run("ID_EDIT_REPLACE"));
  EXPECT_EQ(editing.calls, (std::vector<std::string>{"find", "replace"}));

  editing.calls.clear();
  editing.page_answer = 0;
  EXPECT_FALSE(run("IDM_GOTO_PAGE")) << "Cancel";
  ASSERT_EQ(editing.calls.size(), 1u);
  EXPECT_EQ(editing.calls[0].rfind("ask page ", 0), 0u);
  add(3000);
  editing.page_answer = 2;
  const int32_t top = view.scroll_offset().y;
  EXPECT_TRUE(run("IDM_GOTO_PAGE"));
  EXPECT_GT(view.scroll_offset().y, top) << "page 2 comes to the top";

  CommandContext none = without_document();
  for (const char* name : {"ID_EDIT_FIND", "ID_EDIT_REPLACE", "IDM_GOTO_PAGE", "IDM_DOWN", "IDM_PI"})
    EXPECT_FALSE(command_state(find_command(name)->id, none).enabled) << name;
}

TEST_F(EditCommands, LineCountsMoveTheRegionsBelowTheCursor) {
  docRegion* below = add(200);
  add(20);
  core().set_cursor({10, 100});
  const int most = view.get_deletelines_max();
  ASSERT_GT(most, 2);
  editing.line_answer = 0;
  EXPECT_FALSE(run("IDM_INSERTLINES")) << "Cancel";
  EXPECT_EQ(below->getBox().top(), 200);
  editing.line_answer = 3;
  ASSERT_TRUE(run("IDM_INSERTLINES"));
  EXPECT_EQ(below->getBox().top(), 230) << "three lines of the 10-point grid";
  ASSERT_TRUE(run("IDM_DELETELINES"));
  EXPECT_EQ(below->getBox().top(), 200);
  EXPECT_EQ(editing.calls.back(), "delete lines up to " + std::to_string(most + 3));
  // No room: no dialog.
  core().set_cursor({10, 210});
  editing.calls.clear();
  EXPECT_FALSE(run("IDM_DELETELINES"));
  EXPECT_TRUE(editing.calls.empty());
}

TEST_F(EditCommands, RepaginatingRecordsTheStepBackToStandardPages) {
  add(100);
  doc.undo_manager().DiscardAll();
  ASSERT_TRUE(run("IDM_SMART_REPAG"));
  ASSERT_EQ(doc.undo_manager().units().size(), 1u);
  EXPECT_EQ(doc.undo_manager().units()[0].name, "CRepaginateUndoUnit");
}

// The Symbolics menu reaches the worksheet's symbolic kernel through its engine.
class SymbolicCommands : public EditCommands {
 protected:
  CommandContext with_engine() { return {&sheet, &sheet_view, &editing}; }
  eqRegion* current_equation(const char* name) {
    auto* eq = RegionObj<eqRegion>::create();
    tree* sum = buynode(nw::PLUS);
    sum->left = buytextnode(nw::NAME, name);
    sum->right = buytextnode(nw::NAME, name);
    sum->left->parent = sum->right->parent = sum;
    eq->set_expression(sum);
    eq->setBox(shpBox(20, 40, 100, 56, 20, 52));
    sheet.core()->insert_region(eq, 1, true, false);
    sheet.core()->set_current_region(eq);
    eq->setCurrentNode(eq->topNode());
    return eq;
  }
  int sheet_regions() {
    int n = 0;
    for (docRegion* r = sheet.core()->first_region(); r != nullptr; r = docDocument::next_region(r)) ++n;
    return n;
  }
  CTessaryDoc sheet{true, true};
  docDocumentView sheet_view{sheet.core()};
};

TEST_F(SymbolicCommands, OffWithoutAnEquationOrAnEngine) {
  CommandContext no_engine = context();
  add(100);
  core().enter_region(core().first_region());
  for (int id : {595, 534, 603, 569, 538})
    EXPECT_FALSE(command_state(id, no_engine).enabled) << id;
  CommandContext c = with_engine();
  EXPECT_FALSE(command_state(595, c).enabled) << "no current equation";
}

TEST_F(SymbolicCommands, SimplifyAndTheNumberDialogs) {
  ASSERT_NE(sheet.core()->engine(), nullptr);
  current_equation("x");
  CommandContext c = with_engine();
  ASSERT_TRUE(command_state(595, c).enabled);
  EXPECT_FALSE(command_state(569, c).enabled) << "not a matrix";
  const int before = sheet_regions();
  EXPECT_TRUE(run_command(595, c));
  EXPECT_GT(sheet_regions(), before) << "the answer is put below the equation";

  // Cancelling the digits dialog runs nothing.
  editing.calls.clear();
  editing.number_answer = std::nullopt;
  const int after_simplify = sheet_regions();
  EXPECT_FALSE(run_command(534, c));
  EXPECT_EQ(editing.calls, std::vector<std::string>{"ask digits"});
  EXPECT_EQ(sheet_regions(), after_simplify);
  editing.number_answer = "Digits:=30";
  sheet.core()->set_current_region(sheet.core()->first_region());
  EXPECT_TRUE(run_command(534, c));
}

}  // namespace
}  // namespace desk::testing
