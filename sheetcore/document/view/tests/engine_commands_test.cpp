// Commands of the window that change equations without the editor: what they put in the
// worksheet reaches the engine at once, and the answers that depend on it follow (undo and
// redo, paste, Replace All), as the worksheet saved and opened again calculates it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "clipboard/worksheet_clipboard.h"
#include "engine_fixture.h"
#include "sheetcore/document_view.h"
#include "sheetcore/key_entry.h"
#include "sheetcore/region_selection.h"
#include "sheetdialogs/find_replace.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "tree_text.h"
#include "windowed_sheet.h"

namespace {

class EngineCommands : public WindowedSheet {
 protected:
  // The region's answer once the view has taken it: on a busy machine the answer of an edit
  // may come after more than one round of messages.
  template <class Region>
  std::string settled(Region* r) {
    settle();
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (text_of(r) == "no value" && std::chrono::steady_clock::now() < bound) {
      std::this_thread::yield();
      settle();
    }
    return text_of(r);
  }
};

// x := 3 edited to x := 5 and back by undo: the engine calculates with 3 again, the answers
// below follow without a command to calculate; redo brings 5 back.
TEST_F(EngineCommands, UndoAndRedoReachTheEngine) {
  eqRegion* x = typed({40, 40}, "x:3");
  eqRegion* y = typed({40, 100}, "1+x^2=");
  ASSERT_NE(x, nullptr);
  ASSERT_NE(y, nullptr);
  settle();
  ASSERT_EQ(settled(y), "10");
  // The 3 replaced by a 5 in the editor.
  view->mouse_down(x->getBox().LR());
  ASSERT_EQ(doc->current_region(), x);
  view->send_key(KEY_BACKSPACE, 0, 0, 0);
  view->send_key('5', 0, 0, 0);
  view->mouse_down({500, 380});
  ASSERT_EQ(settled(y), "26");
  view->cmd_undo();
  view->cmd_undo();
  settle();
  EXPECT_EQ(settled(y), "10") << "undo did not reach the engine";
  view->cmd_redo();
  view->cmd_redo();
  settle();
  EXPECT_EQ(settled(y), "26") << "redo did not reach the engine";
  view->cmd_undo();
  view->cmd_undo();
  settle();
  ASSERT_EQ(settled(y), "10");
  // What the engine holds is what the worksheet shows, and what a calculation keeps.
  eqRegion* z = typed({40, 160}, "x=");
  settle();
  EXPECT_EQ(settled(z), "3");
  view->cmd_calculate_worksheet();
  EXPECT_EQ(settled(y), "10");
}

// Undoing the deletion of a definition puts it back into the calculation.
TEST_F(EngineCommands, UndoingADeletionCalculatesTheRegionAgain) {
  eqRegion* a = typed({40, 40}, "a:6");
  typed({160, 40}, "c:1");
  eqRegion* b = typed({40, 100}, "a*2=");
  settle();
  ASSERT_EQ(settled(b), "12");
  mark_by_band({20, 20}, {300, 60});
  ASSERT_EQ(doc->first_marked(), a);
  view->cmd_delete_regions();
  settle();
  EXPECT_TRUE(b->erron());
  view->cmd_undo();
  settle();
  EXPECT_FALSE(b->erron());
  EXPECT_EQ(settled(b), "12");
}

// A pasted evaluation shows its answer at once.
TEST_F(EngineCommands, APastedEvaluationIsCalculated) {
  eqRegion* a = typed({40, 40}, "a:6");
  eqRegion* b = typed({40, 100}, "a*2=");
  settle();
  ASSERT_EQ(settled(b), "12");
  mark_by_band({20, 20}, {200, 120});
  ASSERT_EQ(doc->first_marked(), a);
  ASSERT_EQ(doc->last_marked(), b);
  ASSERT_TRUE(copy_to_clipboard(*doc));
  view->mouse_down({40, 200});
  ASSERT_EQ(paste_from_clipboard(*doc), 1);
  doc->UpdateAllViews(HINT_REDRAW);  // what the window's Paste command asks
  view->mouse_down({500, 380});
  settle();
  eqRegion* pasted = nullptr;
  for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
    if (r->getBox().top() > 150 && r->castToEq() != nullptr && r->castToEq()->topNode()->NTYPE() == nw::COMPUTE)
      pasted = r->castToEq();
  ASSERT_NE(pasted, nullptr);
  EXPECT_FALSE(pasted->erron());
  EXPECT_EQ(settled(pasted), "12");
}

// Replace All changes evaluations the user never entered: each one shows its new answer.
TEST_F(EngineCommands, EvaluationsChangedByReplaceAllAreCalculated) {
  typed({40, 40}, "a:6");
  eqRegion* first = typed({40, 100}, "c+0=");
  eqRegion* second = typed({40, 160}, "c*2=");
  settle();
  ASSERT_TRUE(first->erron());
  findrep::FindReplace replace(*doc);
  EXPECT_EQ(replace.OnReplaceAll("c", "a", true, true, false, true), 2);
  doc->UpdateAllViews(HINT_REDRAW);
  settle();
  EXPECT_FALSE(first->erron());
  EXPECT_EQ(settled(first), "6");
  EXPECT_EQ(settled(second), "12");
}

}  // namespace
