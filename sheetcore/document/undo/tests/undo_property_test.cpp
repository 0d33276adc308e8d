// Random edits of a small worksheet: undoing every step gives back the saved bytes of the
// original, redoing every step those of the edited worksheet.
#include <gtest/gtest.h>

#include "undo_fixture.h"

namespace {

using UndoPropertyTest = UndoSheetTest;

TEST_F(UndoPropertyTest, UndoingEverythingRestoresTheSavedBytesAndRedoingReplaysThem) {
  constexpr int kSequences = 1000;
  constexpr int kEdits = 20;
  int changed = 0;
  for (int seed = 1; seed <= kSequences; ++seed) {
    std::mt19937 rng(static_cast<unsigned>(seed));
    std::unique_ptr<docDocument> doc = fixture();
    const std::vector<uint8_t> original = saved_bytes(*doc);
    for (int i = 0; i < kEdits; ++i) edit(*doc, rng);
    const std::vector<uint8_t> edited = saved_bytes(*doc);
    if (edited != original) ++changed;
    UndoManager& manager = framework.undo_manager();
    int steps = 0;
    while (manager.UndoTo(nullptr) == S_OK) ++steps;
    ASSERT_TRUE(manager.undo_stack().empty()) << "seed " << seed;
    ASSERT_EQ(saved_bytes(*doc), original) << "undoing " << steps << " steps, seed " << seed;
    while (manager.RedoTo(nullptr) == S_OK) {
    }
    ASSERT_TRUE(manager.redo_stack().empty()) << "seed " << seed << ", stuck at " << manager.redo_stack().front()->name();
    ASSERT_EQ(saved_bytes(*doc), edited) << "redoing, seed " << seed;
  }
  EXPECT_GT(changed, kSequences * 9 / 10) << "the edits change the worksheet";
}

}  // namespace

