// The Properties, Lock Area and Unlock Area commands: when they are offered and what they ask of
// the window side.
#include <gtest/gtest.h>

#include "command_fixture.h"

namespace desk::testing {
namespace {

constexpr int kProperties = 580, kLock = 565, kUnlock = 609;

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

TEST_F(SheetDialogCommands, HtmlOptionsOpenWithoutADocument) {
  CommandContext c = without_document();
  EXPECT_TRUE(run_command(32999, c));
  EXPECT_EQ(target.calls, std::vector<std::string>{"web options"});
}

}  // namespace
}  // namespace desk::testing
