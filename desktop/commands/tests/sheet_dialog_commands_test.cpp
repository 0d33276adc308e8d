// The Properties, Lock Area, Unlock Area, Go to Page and Trace Error commands: when they are offered and what they ask of
// the window side.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "sheetcore/page_model.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree_factory.h"
#include "test_control/scale_control.h"
#include "testsupport/test_collector.h"
#include "values/views.h"

namespace desk::testing {
namespace {

constexpr int kProperties = 580, kLock = 565, kUnlock = 609, kProtect = 646;

using SheetDialogCommands = CommandFixture;

TEST_F(SheetDialogCommands, PropertiesNeedsARegionOutsideLockedAreas) {
  CommandContext c = with_document();
  EXPECT_FALSE(enabled(kProperties, c)) << "free space, nothing marked";
  docRegion* r = add(100);
  core().set_current_region(r);
  EXPECT_TRUE(enabled(kProperties, c));
  target.dialog_answer = true;
  EXPECT_TRUE(run_command(kProperties, c));
  EXPECT_EQ(target.calls, std::vector<std::string>{"properties dialog"});
  // The region inside a locked area is not offered.
  core().set_cursor({16, 90});
  core().tsSETLOCK_CMD();
  core().set_cursor({16, 105});
  std::string pw = "pw";
  ASSERT_EQ(core().lock_cmd(pw, 0), 1);
  EXPECT_FALSE(enabled(kProperties, c));
  EXPECT_FALSE(enabled(kProperties, without_document()));
}

TEST_F(SheetDialogCommands, LockAndUnlockFollowTheAreaAtTheCursor) {
  CommandContext c = with_document();
  EXPECT_FALSE(enabled(kLock, c));
  EXPECT_FALSE(enabled(kUnlock, c));
  core().set_cursor({16, 96});
  core().tsSETLOCK_CMD();
  core().set_cursor({16, 120});
  EXPECT_TRUE(enabled(kLock, c));
  EXPECT_FALSE(enabled(kUnlock, c));
  EXPECT_FALSE(run_command(kLock, c)) << "cancelled";
  std::string pw = "pw";
  ASSERT_EQ(core().lock_cmd(pw, 0), 1);
  EXPECT_FALSE(enabled(kLock, c));
  EXPECT_TRUE(enabled(kUnlock, c));
  target.dialog_answer = true;
  EXPECT_TRUE(run_command(kUnlock, c));
  EXPECT_EQ(target.calls, (std::vector<std::string>{"lock dialog", "unlock dialog"}));
}

// A control takes no mouse in a locked area or a protected worksheet: a lock, an unlock or a
// change of protection asks the hosted controls again (-514); a cancelled dialog does not.
TEST_F(SheetDialogCommands, LocksAndProtectionAskHostedControlsAgain) {
  auto* eq = RegionObj<eqRegion>::create();
  eq->setBox(shpBox(40, 300, 200, 380, 40, 300));
  core().insert_region(eq, 1, false, false);
  ASSERT_TRUE(eq->make_component_from_expression(PROGID_TestScaleControl));
  auto* eq_item = dynamic_cast<CLWEqItem*>(eq->component_control_item());
  ASSERT_NE(eq_item, nullptr);
  CLWItem* item = eq_item->component_item();
  ASSERT_NE(item, nullptr);
  const std::vector<int32_t> asked_once{-514};

  CommandContext c = with_document();
  core().set_cursor({16, 96});
  core().tsSETLOCK_CMD();
  core().set_cursor({16, 120});
  item->ambient_changes.clear();
  EXPECT_FALSE(run_command(kLock, c)) << "cancelled";
  EXPECT_TRUE(item->ambient_changes.empty());
  target.dialog_answer = true;
  EXPECT_TRUE(run_command(kLock, c));
  EXPECT_EQ(item->ambient_changes, asked_once);

  std::string pw = "pw";
  ASSERT_EQ(core().lock_cmd(pw, 0), 1);
  item->ambient_changes.clear();
  EXPECT_TRUE(run_command(kUnlock, c));
  EXPECT_EQ(item->ambient_changes, asked_once);

  // Protection without a password is lifted at once.
  core().put_protected(2);
  item->ambient_changes.clear();
  EXPECT_TRUE(run_command(kProtect, c));
  EXPECT_EQ(core().get_protected(), 0);
  EXPECT_EQ(item->ambient_changes, asked_once);
}

TEST_F(SheetDialogCommands, HeadersAndFootersNeedAWorksheetProtectedNoMoreThanItsRegions) {
  constexpr int kHeaderFooter = 621;
  EXPECT_FALSE(enabled(kHeaderFooter, without_document()));
  CommandContext c = with_document();
  struct Case {
    int level;
    bool offered;
  };
  for (const Case& k : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}}) {
    core().put_protected(k.level);
    EXPECT_EQ(enabled(kHeaderFooter, c), k.offered) << "level " << k.level;
  }
  core().put_protected(0);
  EXPECT_FALSE(run_command(kHeaderFooter, c)) << "cancelled";
  target.dialog_answer = true;
  EXPECT_TRUE(run_command(kHeaderFooter, c));
  EXPECT_EQ(target.calls, (std::vector<std::string>{"header footer dialog", "header footer dialog"}));
}

TEST_F(SheetDialogCommands, HtmlOptionsOpenWithoutADocument) {
  CommandContext c = without_document();
  EXPECT_TRUE(run_command(32999, c));
  EXPECT_EQ(target.calls, std::vector<std::string>{"web options"});
}

TEST_F(SheetDialogCommands, GotoPageAsksWithThePagesAndScrollsToTheAnswer) {
  constexpr int kGotoPage = 620;
  EXPECT_FALSE(enabled(kGotoPage, without_document()));
  core().set_page_model(std::make_unique<tsPageModel>(624, 500));
  add(0);
  add(1900);  // the fourth page down
  CommandContext c = with_document();
  ASSERT_TRUE(enabled(kGotoPage, c));
  target.goto_answer = 0;
  EXPECT_FALSE(run_command(kGotoPage, c)) << "nothing to change";
  EXPECT_EQ(view.scroll_offset().y, 0);
  int across = 0, down = 0;
  core().get_number_of_pages(across, down);
  ASSERT_GE(down, 3);
  EXPECT_EQ(target.calls.back(), "ask goto page " + std::to_string(down) + " 1");
  target.goto_answer = 3;
  EXPECT_TRUE(run_command(kGotoPage, c));
  EXPECT_EQ(view.scroll_offset().y, core().find_v_dist(2) - 2) << "page 3 at the top of the view";
}

TEST_F(SheetDialogCommands, LineCountsMoveTheRegionsBelowTheCursor) {
  constexpr int kInsertLines = 557, kDeleteLines = 526;
  docRegion* below = add(100);
  core().set_cursor({16, 50});
  CommandContext c = with_document();
  ASSERT_TRUE(enabled(kInsertLines, c));
  target.line_count_answer = 0;
  EXPECT_FALSE(run_command(kInsertLines, c)) << "cancelled";
  EXPECT_EQ(below->getBox().top(), 100);
  EXPECT_EQ(target.calls.back(), "insert lines up to " + std::to_string(view.get_insertlines_max()));
  target.line_count_answer = 3;
  EXPECT_TRUE(run_command(kInsertLines, c));
  EXPECT_EQ(below->getBox().top(), 130) << "three grid lines";
  ASSERT_TRUE(enabled(kDeleteLines, c));
  target.line_count_answer = 2;
  EXPECT_TRUE(run_command(kDeleteLines, c));
  EXPECT_EQ(below->getBox().top(), 110);
  EXPECT_EQ(target.calls.back().rfind("delete lines up to ", 0), 0u);
}

TEST_F(SheetDialogCommands, TraceErrorNeedsAnEquationShowingAnError) {
  constexpr int kTraceError = 32959;
  CommandContext c = with_document();
  EXPECT_FALSE(enabled(kTraceError, c)) << "free space";
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(buyname("x"));
  eq->setBox(shpBox(10, 100, 60, 120, 10, 110));
  core().insert_region(eq, 1, false, false);
  core().set_current_region(eq);
  EXPECT_FALSE(enabled(kTraceError, c)) << "no error";
  eq->HandleError(reinterpret_cast<sAnyval*>(
      aError::mk(ts::testing::test_collector(), "undefined", 0, 0, nullptr, nullptr)));
  ASSERT_TRUE(enabled(kTraceError, c));
  EXPECT_FALSE(enabled(kTraceError, without_document()));
  EXPECT_TRUE(run_command(kTraceError, c));
  EXPECT_EQ(target.calls, std::vector<std::string>{"error trace"});
}

TEST_F(SheetDialogCommands, EquationDebugViewNeedsACurrentEquation) {
  constexpr int kDebugView = 32862;
  CommandContext c = with_document();
  EXPECT_FALSE(enabled(kDebugView, c)) << "free space";
  EXPECT_FALSE(run_command(kDebugView, c));
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(buyname("x"));
  eq->setBox(shpBox(10, 100, 60, 120, 10, 110));
  core().insert_region(eq, 1, false, false);
  core().set_current_region(eq);
  ASSERT_TRUE(enabled(kDebugView, c));
  EXPECT_TRUE(run_command(kDebugView, c));
  EXPECT_EQ(target.calls, std::vector<std::string>{"equation debug view"});
}

TEST_F(SheetDialogCommands, HelpInAnEquationIsHelpOnItsNodeOrOnTheMessageItShows) {
  constexpr int kHelp = 57670;
  CommandContext c = with_document();
  ASSERT_TRUE(run_command(kHelp, c));
  EXPECT_EQ(target.calls, std::vector<std::string>{"help"}) << "free space";
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(buyname("x"));
  eq->setBox(shpBox(10, 100, 60, 120, 10, 110));
  core().insert_region(eq, 1, false, false);
  core().set_current_region(eq);
  eq->setCurrentNode(eq->expression());
  target.calls.clear();
  ASSERT_TRUE(run_command(kHelp, c));
  EXPECT_EQ(target.calls, std::vector<std::string>{"node help"});
  eq->HandleError(reinterpret_cast<sAnyval*>(
      aError::mk(ts::testing::test_collector(), "undefined", 0, 0, nullptr, nullptr)));
  target.calls.clear();
  ASSERT_TRUE(run_command(kHelp, c));
  EXPECT_EQ(target.calls, std::vector<std::string>{"message help undefined"}) << "an equation showing an error";
}

}  // namespace
}  // namespace desk::testing
