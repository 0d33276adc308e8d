#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/message_texts.h"
#include "sheet_testing/recording_host.h"
#include "sheetcore/application_host.h"

namespace {

class MoveAlign : public DocTest {
 protected:
  docRegion* add(int left, int top, int right, int bottom, int align_y = -1) {
    docRegion* r = region_at(left, top, right, bottom, align_y);
    doc->insert_region(r, 1, false, false);
    return r;
  }
  void mark(std::initializer_list<docRegion*> regions) {
    for (docRegion* r : regions) r->setSelectState(2);
    docRegion* first = nullptr;
    docRegion* last = nullptr;
    for (docRegion* r : reading_order(*doc)) {
      if (r->getSelectState() != 2) continue;
      if (first == nullptr) first = r;
      last = r;
    }
    doc->set_marked_run(first, last);
  }
  size_t undo_units() { return framework.undo_manager().units().size(); }
};

struct MoveCase {
  int left, top;
  shpPoint asked, used;
};

TEST_F(MoveAlign, MoveSnapsAndStopsAtTheEdges) {
  const MoveCase cases[] = {
      {5, 40, {-20, 0}, {-5, 0}},   // snapped to -16, then held at x = 0
      {16, 40, {17, -9}, {16, -8}},
      {16, 4, {0, -20}, {0, -4}},
      {16, 40, {7, 7}, {0, 0}},     // snaps to nothing
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.left << "," << c.top << " by " << c.asked.x << "," << c.asked.y);
    doc = std::make_unique<docDocument>(false, &framework);
    const size_t units_before = undo_units();
    docRegion* r = add(c.left, c.top, c.left + 30, c.top + 10);
    mark({r});
    shpPoint delta = c.asked;
    doc->move_cmd(delta);
    EXPECT_EQ(delta.x, c.used.x);
    EXPECT_EQ(delta.y, c.used.y);
    EXPECT_EQ(r->getBox().left(), c.left + c.used.x);
    EXPECT_EQ(r->getBox().top(), c.top + c.used.y);
    EXPECT_EQ(r->getBox().alignPtY(), c.top + c.used.y);
    const bool moved = c.used.x != 0 || c.used.y != 0;
    ASSERT_EQ(undo_units(), units_before + (moved ? 1 : 0));
    if (moved) {
      EXPECT_EQ(framework.undo_manager().units().back().name, "CMultiRgnMoveUndoUnit");
      EXPECT_EQ(framework.undo_manager().units().back().children.size(), 1u);
    }
  }
}

TEST_F(MoveAlign, MovedRegionsTakeTheirPlaceInReadingOrder) {
  docRegion* a = add(0, 40, 30, 50);
  docRegion* b = add(0, 80, 30, 90);
  docRegion* c = add(0, 120, 30, 130);
  mark({b, c});
  shpPoint delta{0, -80};
  doc->move_cmd(delta);
  EXPECT_EQ(delta.y, -80);
  EXPECT_EQ(reading_order(*doc), (std::vector<docRegion*>{b, a, c}));
  EXPECT_EQ(doc->first_marked(), b);
  EXPECT_EQ(doc->last_marked(), c);
  EXPECT_TRUE(doc->is_changed());
}

TEST_F(MoveAlign, MovedRegionsAreShownInTheFirstView) {
  docRegion* a = add(16, 40, 46, 50);
  docRegion* b = add(16, 80, 46, 100);
  mark({a, b});
  const size_t before = framework.recorder().shown().size();
  shpPoint delta{16, 32};
  doc->move_cmd(delta);
  ASSERT_EQ(framework.recorder().shown().size(), before + 1);
  const shpBox shown = framework.recorder().shown().back();
  EXPECT_EQ(shown.left(), 32);
  EXPECT_EQ(shown.top(), 72);
  EXPECT_EQ(shown.right(), 62);
  EXPECT_EQ(shown.bottom(), 132);
  // Nothing moved, nothing shown.
  delta = {-200, -200};
  doc->move_cmd(delta);
  delta = {-200, -200};
  doc->move_cmd(delta);
  EXPECT_EQ(framework.recorder().shown().size(), before + 2);
}

TEST_F(MoveAlign, MoveIsRefusedInHandbooksAndUnderProtection) {
  docRegion* r = add(16, 40, 40, 50);
  r->set_protected(true);
  mark({r});
  const auto refuse = [&](const char* why) {
    SCOPED_TRACE(why);
    shpPoint delta{16, 16};
    doc->move_cmd(delta);
    EXPECT_EQ(r->getBox().left(), 16);
    EXPECT_EQ(undo_units(), 0u);
  };
  doc->set_win_type(1);
  refuse("handbook");
  doc->set_win_type(0);
  doc->put_protected(3);
  refuse("protection 3");
  doc->put_protected(2);
  refuse("protection 2 with a protected region marked");
  r->set_protected(false);
  shpPoint delta{16, 16};
  doc->move_cmd(delta);
  EXPECT_EQ(r->getBox().left(), 32);
}

TEST_F(MoveAlign, AlignAcrossSideBySideDoesNotAsk) {
  sheet_testing::RecordingHost sink(MessageAnswer::no);
  ScopedApplicationHost scoped(sink);
  docRegion* a = add(0, 20, 50, 30, 25);
  docRegion* b = add(100, 50, 150, 70, 60);
  mark({a, b});
  doc->align_cmd(-2);
  EXPECT_TRUE(sink.texts.empty());
  // (25 + 60) / 2 = 42, snapped to 40.
  EXPECT_EQ(a->getBox().alignPtY(), 40);
  EXPECT_EQ(b->getBox().alignPtY(), 40);
  EXPECT_EQ(a->getBox().top(), 35);
  EXPECT_EQ(b->getBox().top(), 30);
  EXPECT_EQ(a->getSelectState(), 2);
  EXPECT_EQ(b->getSelectState(), 2);
  ASSERT_EQ(undo_units(), 1u);
  EXPECT_EQ(framework.undo_manager().units()[0].name, "CAlignRegionsUndoUnit");
  EXPECT_EQ(framework.undo_manager().units()[0].children.size(), 2u);
}

TEST_F(MoveAlign, AlignAcrossStackedRegionsAsksFirst) {
  for (MessageAnswer answer : {MessageAnswer::no, MessageAnswer::yes}) {
    SCOPED_TRACE(static_cast<int>(answer));
    doc = std::make_unique<docDocument>(false, &framework);
    sheet_testing::RecordingHost sink(answer);
    ScopedApplicationHost scoped(sink);
    docRegion* a = add(0, 16, 50, 26);
    docRegion* b = add(20, 48, 70, 58);
    mark({a, b});
    doc->align_cmd(-2);
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], Msg("AlignMayOverlap"));
    const bool yes = answer == MessageAnswer::yes;
    EXPECT_EQ(a->getBox().top(), yes ? 32 : 16);
    EXPECT_EQ(b->getBox().top(), yes ? 32 : 48);
  }
}

TEST_F(MoveAlign, AlignDownLeavesBarsWhereTheyAre) {
  docRegion* a = add(10, 16, 40, 26);
  auto* brk = RegionObj<PageBreak>::create();
  brk->setBox(shpBox(0, 40, 600, 48, 0, 40));
  doc->insert_region(brk, 1, false, false);
  docRegion* b = add(50, 64, 80, 74);
  docRegion* c = add(90, 96, 120, 106);
  mark({a, brk, b, c});
  doc->align_cmd(-3);
  // (10 + 90) / 2 = 50, snapped to 48.
  for (docRegion* r : {a, b, c}) EXPECT_EQ(r->getBox().left(), 48);
  EXPECT_EQ(brk->getBox().left(), 0);
  EXPECT_EQ(brk->getBox().top(), 40);
  EXPECT_EQ(reading_order(*doc), (std::vector<docRegion*>{a, brk, b, c}));
}

TEST_F(MoveAlign, AlignIsRefusedWithTheCursorInALockedArea) {
  docRegion* a = add(10, 16, 40, 26);
  docRegion* b = add(50, 64, 80, 74);
  mark({a, b});
  doc->locked_areas().lock(doc->locked_areas().add_area({0, 0}, {8000, 100}), "pw", 0);
  doc->set_cursor({8, 40});
  doc->align_cmd(-3);
  EXPECT_EQ(a->getBox().left(), 10);
  EXPECT_EQ(b->getBox().left(), 50);
}

TEST_F(MoveAlign, OneRegionSelected) {
  docRegion* a = add(0, 16, 30, 26);
  docRegion* b = add(0, 48, 30, 58);
  EXPECT_EQ(doc->one_region_selected(), nullptr);
  mark({b});
  EXPECT_EQ(doc->one_region_selected(), b);
  mark({a, b});
  EXPECT_EQ(doc->one_region_selected(), nullptr);
}

// y := x^2 above x := 2 is an error until moving or aligning puts it after x.
class MoveAlignEngine : public EngineDocTest {
 protected:
  void mark(eqRegion* r) {
    r->setSelectState(2);
    doc->set_marked_run(r, r);
  }
};

TEST_F(MoveAlignEngine, MovingAnEquationAboveAnotherDefinesItFirst) {
  eqRegion* x = equation(40, "(-DEFINE x 2)");
  eqRegion* y = equation(80, "(-DEFINE y (-POWER x 2))");
  eqRegion* use = equation(160, "(-EVAL y)");
  doc->Recalculate();
  ASSERT_EQ(text_of(use), "4");
  mark(x);
  shpPoint delta{0, 80};
  doc->move_cmd(delta);
  ASSERT_EQ(delta.y, 80);
  EXPECT_EQ(reading_order(*doc), (std::vector<docRegion*>{y, x, use}));
  doc->Recalculate();
  EXPECT_TRUE(use->erron()) << text_of(use);
  delta = {0, -120};
  doc->move_cmd(delta);
  EXPECT_EQ(reading_order(*doc).front(), x);
  doc->Recalculate();
  EXPECT_EQ(text_of(use), "4");
}

TEST_F(MoveAlignEngine, AligningPutsDefinitionsInReadingOrder) {
  eqRegion* x = equation(40, "(-DEFINE x 2)");
  auto* y = RegionObj<RequestTextEq>::create();
  y->set_request("(-DEFINE y (-POWER x 2))");
  y->setBox(shpBox(200, 16, 300, 26, 200, 16));
  doc->insert_region(y, 1, true, false);
  eqRegion* use = equation(120, "(-EVAL y)");
  doc->Recalculate();
  ASSERT_TRUE(use->erron());
  x->setSelectState(2);
  y->setSelectState(2);
  doc->set_marked_run(y, x);
  doc->align_cmd(-2);
  EXPECT_EQ(x->getBox().alignPtY(), 24);
  EXPECT_EQ(y->getBox().alignPtY(), 24);
  EXPECT_EQ(reading_order(*doc), (std::vector<docRegion*>{x, y, use}));
  doc->Recalculate();
  EXPECT_EQ(text_of(use), "4");
}

}  // namespace

namespace {

// A collapsed area's equations stay in the engine; expanded, they answer again.
TEST_F(MoveAlignEngine, HiddenDefinitionsStayDefined) {
  doc->set_cursor({16, 96});
  doc->tsSETLOCK_CMD();
  auto* x = static_cast<RequestTextEq*>(equation(112, "(-DEFINE x 2)"));
  auto* use = static_cast<RequestTextEq*>(equation(200, "(-EVAL (-POWER x 2))"));
  doc->Recalculate();
  ASSERT_EQ(text_of(use), "4");
  const shpBox x_box = x->getBox();
  const shpBox use_box = use->getBox();
  doc->set_cursor({16, 120});
  doc->tsCOLLAPSE_LOCKREGIONPAIR();
  EXPECT_EQ(doc->region_from_handle(x->handle()), nullptr);
  use->set_request("(-EVAL (-POWER x 3))");
  use->UpdateToComputeEngine(doc->engine());
  doc->Recalculate();
  EXPECT_EQ(text_of(use), "8");
  doc->set_current_region(reading_order(*doc)[0]);
  doc->tsEXPAND_INCLUDE();
  EXPECT_EQ(doc->region_from_handle(x->handle()), x);
  EXPECT_EQ(as_rect(x->getBox()), as_rect(x_box));
  EXPECT_EQ(as_rect(use->getBox()), as_rect(use_box));
  x->set_request("(-DEFINE x 5)");
  x->UpdateToComputeEngine(doc->engine());
  doc->Recalculate();
  EXPECT_EQ(text_of(use), "125");
}

}  // namespace
