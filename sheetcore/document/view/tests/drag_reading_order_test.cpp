// Moving regions with the mouse decides the order in which the engine reads definitions.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region_selection.h"

namespace {

class DragOrder : public EngineDocTest {
 protected:
  void SetUp() override {
    EngineDocTest::SetUp();
    if (HasFatalFailure()) return;
    reset_drag_state();
    x = equation(40, "(-DEFINE x 2)");
    y = equation(80, "(-DEFINE y (-POWER x 2))");
    shown = equation(120, "(-EVAL y)");
    for (eqRegion* r : {x, y, shown}) r->margin = 0;
  }
  void TearDown() override {
    reset_drag_state();
    EngineDocTest::TearDown();
  }
  // Marks one region and drags it by dy, grabbing it at its top-left corner.
  bool drag_by(eqRegion* r, int dy) {
    doc->unmark_all_regions();
    r->setSelectState(2);
    update_selection_boxes(*doc);
    const shpPoint corner = r->getBox().UL();
    return drag_regions(*doc, {corner.x, corner.y + dy}, {0, 0});
  }
  eqRegion* x = nullptr;
  eqRegion* y = nullptr;
  eqRegion* shown = nullptr;
};

TEST_F(DragOrder, DraggingADefinitionAboveItsInputUndefinesIt) {
  doc->Recalculate();
  ASSERT_EQ(text_of(shown), "4");
  // A move that keeps the reading order keeps the answer.
  ASSERT_TRUE(drag_by(y, 8));
  EXPECT_EQ(reading_order(*doc)[1], y);
  EXPECT_FALSE(y->erron());
  // y := x^2 above x := 2.
  ASSERT_TRUE(drag_by(y, -80));
  EXPECT_EQ(reading_order(*doc).front(), y);
  doc->Recalculate();
  EXPECT_TRUE(y->erron()) << text_of(y);
  EXPECT_TRUE(shown->erron());
  // And back below it.
  ASSERT_TRUE(drag_by(y, 80));
  EXPECT_EQ(reading_order(*doc)[1], y);
  doc->Recalculate();
  EXPECT_FALSE(y->erron());
  EXPECT_EQ(text_of(shown), "4");
}

TEST_F(DragOrder, EngineNoticesReachTheCurrentViewsQueue) {
  docDocumentView::reset_views();
  docDocumentView view(doc.get());
  view.on_size({800, 600});
  doc->set_doc_handle(41);
  view.make_current();
  doc->Recalculate();
  static_cast<RequestTextEq*>(x)->set_request("(-DEFINE x 3)");
  x->UpdateToComputeEngine(doc->engine());
  // The engine's own notices of the change already wait in the queue.
  const size_t from_engine = view.pending_messages();
  EXPECT_GT(from_engine, 0u);
  // The engine's notices of version 10: computing, then done; the answer waits for the queue.
  shown->NewNotifyChanged(shown->engine_handle, 1);
  shown->NewNotifyChanged(shown->engine_handle, REQUEST_VALUE_READY);
  EXPECT_NE(text_of(shown), "9");
  ASSERT_EQ(view.pending_messages(), from_engine + 1);
  // Fetching answers while the queue drains brings the engine's done notices; they are
  // drained too.
  EXPECT_GE(view.pump_messages(), static_cast<int>(from_engine + 1));
  EXPECT_EQ(view.pending_messages(), 0u);
  EXPECT_EQ(text_of(shown), "9");
  // A changed answer below the view waits for the refresh that shows it.
  shown->setBox(shpBox(0, 5000, 100, 5010, 0, 5000));
  shown->NewNotifyChanged(shown->engine_handle, 0);
  EXPECT_EQ(view.pump_messages(), 1);
  EXPECT_NE(shown->get_status() & eqRegion::ANSWER_DUE, 0u);
  docDocumentView::reset_views();
}

}  // namespace
