// Random edits of a small worksheet: undoing every step gives back the saved bytes of the
// original, redoing every step those of the edited worksheet.
#include <gtest/gtest.h>

#include <functional>

#include "undo_fixture.h"

namespace {

using UndoPropertyTest = UndoSheetTest;

// Runs `sequences` seeded sequences of `edits` edits: undoing all gives back the original bytes,
// redoing all the edited ones. Answers how many sequences changed the worksheet.
int run_sequences(UndoSheetTest& test, const std::function<std::unique_ptr<docDocument>()>& make,
                  const std::function<void(docDocument&, std::mt19937&)>& edit, UndoManager& manager,
                  int sequences, int edits) {
  int changed = 0;
  for (int seed = 1; seed <= sequences; ++seed) {
    std::mt19937 rng(static_cast<unsigned>(seed));
    std::unique_ptr<docDocument> doc = make();
    const std::vector<uint8_t> original = saved_bytes(*doc);
    for (int i = 0; i < edits; ++i) edit(*doc, rng);
    const std::vector<uint8_t> edited = saved_bytes(*doc);
    if (edited != original) ++changed;
    int steps = 0;
    while (manager.UndoTo(nullptr) == S_OK) ++steps;
    EXPECT_TRUE(manager.undo_stack().empty()) << "seed " << seed << ", stuck at " << manager.undo_stack().front()->name();
    const std::vector<uint8_t> undone = saved_bytes(*doc);
    EXPECT_EQ(undone, original) << "undoing " << steps << " steps, seed " << seed << ": "
                                << first_difference(undone, original);
    while (manager.RedoTo(nullptr) == S_OK) {
    }
    EXPECT_TRUE(manager.redo_stack().empty()) << "seed " << seed << ", stuck at " << manager.redo_stack().front()->name();
    const std::vector<uint8_t> redone = saved_bytes(*doc);
    EXPECT_EQ(redone, edited) << "redoing, seed " << seed << ": " << first_difference(redone, edited);
    if (test.HasFailure()) return changed;
  }
  (void)test;
  return changed;
}

TEST_F(UndoPropertyTest, UndoingEverythingRestoresTheSavedBytesAndRedoingReplaysThem) {
  constexpr int kSequences = 1000;
  const int changed = run_sequences(
      *this, [this] { return fixture(); }, [this](docDocument& doc, std::mt19937& rng) { edit(doc, rng); },
      framework.undo_manager(), kSequences, 20);
  EXPECT_GT(changed, kSequences * 9 / 10) << "the edits change the worksheet";
}

TEST_F(UndoPropertyTest, SequencesWithAreaEditsUndoAndRedoToTheSameBytes) {
  constexpr int kSequences = 1000;
  const int changed = run_sequences(
      *this, [this] { return fixture(); },
      [this](docDocument& doc, std::mt19937& rng) { edit(doc, rng, -1, true); }, framework.undo_manager(),
      kSequences, 20);
  EXPECT_GT(changed, kSequences * 9 / 10) << "the edits change the worksheet";
}

}  // namespace

