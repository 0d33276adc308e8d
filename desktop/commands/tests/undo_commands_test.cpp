// Undo and Redo: enabled while the history has a step, the step's name in the menu text, and
// one step back or forward on the worksheet.
#include "command_fixture.h"

namespace desk::testing {
namespace {

using UndoCommands = CommandFixture;

constexpr int kUndo = 57643;
constexpr int kRedo = 57644;

TEST_F(UndoCommands, MenuTextsNameTheStepAndTheCommandsWalkTheHistory) {
  CommandContext c = with_document();
  EXPECT_FALSE(enabled(kUndo, c));
  EXPECT_EQ(command_state(kUndo, c).text, "&Undo");
  EXPECT_FALSE(enabled(kRedo, c));

  docRegion* r = add(100);
  r->setSelectState(2);
  core().set_marked_run(r, r);
  core().delete_regions_cmd();
  ASSERT_EQ(core().first_region(), nullptr);
  EXPECT_TRUE(enabled(kUndo, c));
  EXPECT_EQ(command_state(kUndo, c).text, "&Undo Delete Regions");

  EXPECT_TRUE(run_command(kUndo, c));
  EXPECT_EQ(core().first_region(), r) << "the deleted region is back";
  EXPECT_FALSE(enabled(kUndo, c));
  EXPECT_EQ(command_state(kRedo, c).text, "&Redo Delete Regions");

  EXPECT_TRUE(run_command(kRedo, c));
  EXPECT_EQ(core().first_region(), nullptr);
  EXPECT_FALSE(enabled(kRedo, c));
}

}  // namespace
}  // namespace desk::testing
