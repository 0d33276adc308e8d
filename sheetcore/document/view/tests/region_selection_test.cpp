#include "sheetcore/region_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/inside_selection.h"
#include "sheetcore/program_services.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"

namespace {

// A region of any kind and stretch rule that records the selections made inside it.
class TestRegion : public docRegion, public InsideSelection {
 public:
  int region_type() const override { return kind; }
  int allowable_stretches() const override { return stretches; }
  bool origional_handbook_region() const override { return from_handbook; }
  bool from_handbook = false;
  void internal_select(int mode, shpPoint local) override { calls.push_back({mode, local}); }
  int kind = RK_PLAIN;
  int stretches = 0;
  struct Call {
    int mode;
    shpPoint local;
  };
  std::vector<Call> calls;
};

class SizedRegion : public TestRegion, public PreferredSize {
 public:
  shpPoint preferred_size() const override { return preferred; }
  shpPoint preferred{100, 100};
};

std::vector<shpBox> g_hooked;
void record_band(const shpBox& band, docDocumentView*) { g_hooked.push_back(band); }

class SelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_drag_state();
    docDocumentView::reset_views();
    g_hooked.clear();
    view.on_size({800, 600});
  }
  void TearDown() override {
    reset_drag_state();
    docDocumentView::reset_views();
  }
  template <class T = TestRegion>
  T* add(int left, int top, int right, int bottom, int kind = RK_PLAIN) {
    auto* r = RegionObj<T>::create();
    r->kind = kind;
    r->setBox(shpBox(left, top, right, bottom, left, top));
    doc.insert_region(r, 1, false, false);
    return r;
  }
  void lock_area(int top, int bottom) {
    LockBoxList& locks = doc.locked_areas();
    locks.lock(locks.add_area({0, top}, {8000, bottom}), "pw", 0);
  }
  std::vector<docRegion*> marked() {
    std::vector<docRegion*> out;
    for (const SelectionBox& b : doc.selection().boxes()) out.push_back(b.region);
    return out;
  }
  // A band from one window point to another through the view's mouse entry points.
  void band(shpPoint from, shpPoint to) {
    view.mouse_down(from);
    view.drag_select_move(to);
  }
  CTessaryDoc framework;
  docDocument doc{false, &framework};
  docDocumentView view{&doc};
};

TEST_F(SelectionTest, WhatLiesUnderThePoint) {
  TestRegion* r = add(100, 100, 200, 150);
  r->stretches = 4;
  EXPECT_EQ(get_region_info(doc, {120, 120}), SI_NOTHING);  // no selection, nothing current
  doc.set_current_region(r);
  // The window rectangle is the box grown by the margin of 5: (95, 95) to (205, 155).
  const struct {
    shpPoint p;
    int info;
  } cases[] = {
      {{94, 120}, SI_NOTHING}, {{95, 120}, SI_BORDER},  {{98, 120}, SI_BORDER},  {{99, 120}, SI_INSIDE},
      {{150, 99}, SI_INSIDE},  {{150, 98}, SI_BORDER},  {{201, 120}, SI_INSIDE}, {{202, 120}, SI_BORDER},
      {{203, 153}, SI_CORNER}, {{150, 153}, SI_BOTTOM}, {{203, 125}, SI_RIGHT},  {{206, 156}, SI_NOTHING},
  };
  for (const auto& c : cases) EXPECT_EQ(get_region_info(doc, c.p), c.info) << c.p.x << "," << c.p.y;
  r->set_embedding_region(add(0, 0, 10, 10));
  EXPECT_EQ(get_region_info(doc, {150, 120}), SI_NOTHING);  // a slave reports nothing

  doc.set_current_region(nullptr);
  doc.selection().append(r, shpBox(100, 100, 200, 150, 100, 100));
  EXPECT_EQ(get_region_info(doc, {200, 150}), SI_MARKED);  // edges inclusive
  EXPECT_EQ(get_region_info(doc, {201, 150}), SI_NOTHING);
}

TEST_F(SelectionTest, HitCodesAndPointerShapes) {
  const int infos[] = {SI_LEFT, SI_RIGHT, SI_TOP, SI_CORNER_TL, SI_CORNER_BL, SI_BOTTOM, SI_CORNER_TR, SI_CORNER};
  for (int hit = 10; hit <= 17; ++hit) EXPECT_EQ(info_for_hit_code(hit), infos[hit - 10]) << hit;
  EXPECT_EQ(info_for_hit_code(1), SI_NOTHING);
  const struct {
    int info;
    PointerShape shape;
  } shapes[] = {{SI_NOTHING, PS_ARROW},   {SI_INSIDE, PS_NORMAL},       {SI_BORDER, PS_DRAG},
                {SI_MARKED, PS_DRAG},     {SI_RIGHT, PS_SIZE_WE},       {SI_BOTTOM, PS_SIZE_NS},
                {SI_CORNER, PS_SIZE_NWSE}, {SI_CORNER_TR, PS_SIZE_NESW}, {42, PS_ARROW}};
  for (const auto& s : shapes) EXPECT_EQ(pointer_shape_for(s.info), s.shape) << s.info;
}

TEST_F(SelectionTest, BandMarksOverlappingRegionsAndEndsTheSelection) {
  TestRegion* a = add(20, 20, 80, 40);
  TestRegion* b = add(20, 100, 80, 120);
  TestRegion* c = add(300, 20, 380, 40);
  band({10, 10}, {100, 110});
  EXPECT_EQ(doc.selection().kind(), selection_type::REGIONS);
  EXPECT_EQ(marked(), (std::vector<docRegion*>{a, b}));
  EXPECT_EQ(doc.first_marked(), a);
  EXPECT_EQ(doc.last_marked(), b);
  // Shrinking the band unmarks what it leaves.
  view.drag_select_move({100, 50});
  EXPECT_EQ(marked(), std::vector<docRegion*>{a});
  EXPECT_EQ(b->getSelectState(), 0);
  view.drag_select_end({100, 50});
  EXPECT_EQ(doc.selection().kind(), selection_type::NONE);
  EXPECT_FALSE(doc.mouse_selection_active());
  EXPECT_EQ(c->getSelectState(), 0);
}

TEST_F(SelectionTest, BandsRespectLockedAreas) {
  lock_area(200, 300);
  TestRegion* above = add(20, 20, 80, 40);
  TestRegion* inside = add(20, 220, 80, 240);
  TestRegion* below = add(20, 400, 80, 420);
  // Dragged down from above the area: nothing at or below its top.
  band({10, 10}, {100, 500});
  EXPECT_EQ(marked(), std::vector<docRegion*>{above});
  view.drag_select_end({100, 500});
  // From below it upward: nothing above its bottom.
  band({10, 500}, {100, 5});
  EXPECT_EQ(marked(), std::vector<docRegion*>{below});
  view.drag_select_end({100, 5});
  EXPECT_EQ(inside->getSelectState(), 0);
  // Started inside the locked area (the press itself is refused there): nothing.
  doc.selection().set_anchor({10, 250});
  doc.selection().set_kind(selection_type::REGIONS);
  view.mouse_down({10, 350});
  doc.selection().set_anchor({10, 250});
  view.drag_select_move({100, 500});
  EXPECT_TRUE(marked().empty());
  view.drag_select_end({100, 500});

  // Protection level 3 leaves protected regions out.
  doc.put_protected(3);
  above->set_protected(true);
  band({10, 10}, {100, 50});
  EXPECT_TRUE(marked().empty());
}

TEST_F(SelectionTest, HookBandReportsItsRectangle) {
  add(20, 20, 80, 40);
  doc.set_doc_handle(3);
  view.make_current();
  // The attached host lends a watcher of bands, which watches while `watching` is set.
  bool watching = false;
  HeadlessApplicationHost host;
  ScopedApplicationHost attached(host);
  program_services_of(host)->band_watcher = {[&] { return watching; }, record_band};
  band({10, 10}, {100, 60});
  EXPECT_EQ(doc.selection().kind(), selection_type::REGIONS) << "not watching: the band selects";
  view.drag_select_end({100, 60});
  EXPECT_TRUE(g_hooked.empty());
  watching = true;
  band({10, 10}, {100, 60});
  EXPECT_EQ(doc.selection().kind(), selection_type::HOOK_BAND);
  EXPECT_TRUE(marked().empty());  // the band marks nothing
  EXPECT_EQ(drag_state().band_drawn, 1);
  view.drag_select_end({100, 60});
  ASSERT_EQ(g_hooked.size(), 1u);
  EXPECT_EQ(g_hooked[0], shpBox(doc.selection().anchor(), {100, 60}, doc.selection().anchor()));
  erase_drag_rectangle();
  EXPECT_EQ(drag_state().band_drawn, 0);
  EXPECT_EQ(drag_state().hook_view, nullptr);
}

TEST_F(SelectionTest, SelectionInsideTheCurrentRegion) {
  TestRegion* text = add(100, 100, 300, 200, RK_TEXT);
  doc.enter_region(text);
  ASSERT_EQ(doc.current_region(), text);
  view.mouse_down({150, 120});
  EXPECT_EQ(doc.selection().kind(), selection_type::TEXT);
  view.drag_select_move({500, 150});  // clamped into the region's box
  view.drag_select_end({500, 150});
  ASSERT_GE(text->calls.size(), 3u);
  EXPECT_EQ(text->calls[0].mode, InsideSelection::START);
  EXPECT_EQ(text->calls[0].local, shpPoint(50, 20));
  EXPECT_EQ(text->calls[1].mode, InsideSelection::EXTEND);
  EXPECT_EQ(text->calls[1].local, shpPoint(200, 50));
  EXPECT_EQ(text->calls.back().mode, InsideSelection::END);
}

TEST_F(SelectionTest, ShiftAndCtrlPicks) {
  TestRegion* a = add(20, 20, 80, 40);
  TestRegion* b = add(20, 100, 80, 120);
  TestRegion* c = add(20, 200, 80, 220);
  view.ctrl_click({30, 30});
  view.ctrl_click({30, 210});
  EXPECT_EQ(marked(), (std::vector<docRegion*>{a, c}));
  view.ctrl_click({30, 30});  // toggles
  EXPECT_EQ(marked(), std::vector<docRegion*>{c});
  // From an entered region Shift marks the run between.
  doc.enter_region(a);
  view.shift_click({30, 210});
  EXPECT_EQ(doc.current_region(), nullptr);
  EXPECT_EQ(marked(), (std::vector<docRegion*>{a, b, c}));
  view.ctrl_click({500, 500});  // free space: nothing changes
  EXPECT_EQ(marked().size(), 3u);
}

TEST_F(SelectionTest, MoveLimitsFromLockedAreasAndTheWorksheetEdges) {
  TestRegion* r = add(0, 100, 50, 120);
  r->setSelectState(2);
  const struct {
    int area_top, area_bottom;  // a locked area (none when equal)
    int32_t dx, dy;
    int32_t want_dx, want_dy;  // before the reference position is added
  } cases[] = {
      {0, 0, -30, 0, 0, 0},        // the group already at the left edge
      {0, 0, 0, -150, 0, -96},     // the top rounded down to the grid stops at 0
      {120, 200, 10, 5, 10, -1},   // an area directly below: any downward move gives -1
      {120, 200, 0, 50, 0, -1},
      {40, 100, 10, -5, 10, 1},    // directly above: any upward move gives 1
      {40, 100, 0, -60, 0, 1},
      {150, 200, 0, 50, 0, 30},    // an area lower down: up to its top
      {150, 200, 0, 10, 0, 10},
      {20, 60, 0, -70, 0, -40},    // one higher up: down to its bottom
  };
  for (const auto& c : cases) {
    doc.locked_areas().clear();
    if (c.area_top != c.area_bottom) lock_area(c.area_top, c.area_bottom);
    update_selection_boxes(doc);
    init_drag_origin(doc, 10, 110, 1);
    EXPECT_EQ(drag_state().drag_flag, 1);
    EXPECT_EQ(drag_state().grabbed, r);
    int32_t dx = c.dx, dy = c.dy;
    finish_selection_drag(doc, dx, dy);
    EXPECT_EQ(dx, c.want_dx + 0) << c.area_top << ": " << c.dx << "," << c.dy;
    EXPECT_EQ(dy, c.want_dy + 100) << c.area_top << ": " << c.dx << "," << c.dy;
    EXPECT_EQ(drag_state().drag_flag, 0);
    // The stored boxes moved with the offset.
    EXPECT_EQ(doc.selection().boxes().front().box.top(), 100 + c.want_dy);
  }
  // Starting in a locked area: no drag, offsets unchanged.
  doc.locked_areas().clear();
  lock_area(140, 160);
  init_drag_origin(doc, 10, 150, 1);
  EXPECT_EQ(drag_state().drag_flag, 0);
  int32_t dx = -30, dy = 7;
  finish_selection_drag(doc, dx, dy);
  EXPECT_EQ(dx, -30);
  EXPECT_EQ(dy, 7);
}

TEST_F(SelectionTest, MovedGroupKeepsThePageBreaksX) {
  doc.set_page_model(std::make_unique<tsPageModel>(624, 800));
  TestRegion* r = add(100, 100, 150, 120);
  auto* page_break = RegionObj<PageBreak>::create();
  page_break->setBox(shpBox(0, 200, 600, 208, 0, 200));
  doc.insert_region(page_break, 1, false, false);
  auto* bar = RegionObj<Lock>::create();
  bar->setBox(shpBox(0, 300, 600, 308, 0, 300));
  doc.insert_region(bar, 1, false, false);
  for (docRegion* m : {static_cast<docRegion*>(r), static_cast<docRegion*>(page_break), static_cast<docRegion*>(bar)}) {
    m->setSelectState(2);
    m->margin = 0;
  }
  update_selection_boxes(doc);
  framework.hints().clear();
  // The pointer grabbed the group 10 units right of and 10 below its top-left corner.
  ASSERT_TRUE(drag_regions(doc, {10 + 40, 110 + 80}, {10, 10}));
  EXPECT_EQ(r->getBox().UL(), shpPoint(140, 180));
  EXPECT_EQ(page_break->getBox().UL(), shpPoint(0, 280));
  EXPECT_EQ(bar->getBox().left(), 0);  // an area bar never leaves the left margin
  EXPECT_EQ(bar->getBox().top(), 380);
  EXPECT_EQ(bar->getBox().right(), 600);
  EXPECT_NE(std::find(framework.hints().begin(), framework.hints().end(), HINT_PAGES), framework.hints().end());
  ASSERT_FALSE(framework.undo_manager().units().empty());
  EXPECT_EQ(framework.undo_manager().units().back().name, "CMultiRgnMoveUndoUnit");
  EXPECT_EQ(framework.undo_manager().units().back().children.size(), 3u);
  EXPECT_EQ(marked().size(), 3u);
  EXPECT_EQ(r->getSelectState(), 2);
}

TEST_F(SelectionTest, MovesIntoLockedAreasAreRefused) {
  TestRegion* r = add(100, 100, 150, 120);
  r->margin = 0;
  r->setSelectState(2);
  update_selection_boxes(doc);
  lock_area(300, 400);
  const struct {
    shpPoint p, grab;
  } refused[] = {{{110, 350}, {0, 0}}, {{110, 250}, {10, -60}}, {{110, 280}, {10, 0}}};
  for (const auto& c : refused) {
    EXPECT_FALSE(drag_regions(doc, c.p, c.grab)) << c.p.y;
    EXPECT_EQ(r->getBox().UL(), shpPoint(100, 100));
  }
  EXPECT_TRUE(drag_regions(doc, {110, 160}, {10, 10}));
  EXPECT_EQ(r->getBox().UL(), shpPoint(100, 150));
}

TEST_F(SelectionTest, StretchOffsets) {
  doc.set_grid(8, 8);
  const struct {
    int stretches, code;
    shpPoint pointer;
    shpPoint offset;
  } cases[] = {
      {4, SI_CORNER, {150, 80}, {50, 30}},
      {4, SI_RIGHT, {150, 80}, {50, 0}},
      {4, SI_BOTTOM, {150, 80}, {0, 30}},
      {4, SI_CORNER, {-50, -50}, {8 - 100, 8 - 50}},        // below one grid step
      {0x1000 | 256, SI_CORNER, {120, 80}, {30, 30}},       // square: the larger of both
      {0x1000 | 256, SI_RIGHT, {120, 60}, {20, 20}},
      {0x1000 | 4, SI_CORNER, {140, 60}, {40, 20}},         // keeps 2 : 1
      {0x1000 | 4, SI_CORNER, {110, 80}, {60, 30}},
  };
  for (const auto& c : cases) {
    TestRegion* r = add(0, 0, 100, 50);
    r->stretches = c.stretches;
    doc.selection().clear_boxes();
    doc.selection().append(r, r->getBox());
    init_drag_origin(doc, 100, 50, 1);
    stretch_region_box(doc, nullptr, c.pointer.x, c.pointer.y, c.code);
    EXPECT_EQ(drag_state().stretch, c.offset) << c.stretches << " code " << c.code << " at " << c.pointer.x;
    doc.remove_region(r);
  }
  // A component's preferred size sets the proportions.
  auto* sized = add<SizedRegion>(0, 0, 100, 50);
  sized->stretches = 0x1000 | 4;
  doc.selection().clear_boxes();
  doc.selection().append(sized, sized->getBox());
  init_drag_origin(doc, 100, 50, 1);
  stretch_region_box(doc, nullptr, 140, 60, SI_CORNER);
  EXPECT_EQ(drag_state().stretch, shpPoint(40, 40));
}

TEST_F(SelectionTest, StretchThroughTheViewResizesTheRegion) {
  TestRegion* r = add(100, 100, 200, 150);
  r->stretches = 4;
  doc.enter_region(r);
  view.mouse_down({203, 153});
  EXPECT_EQ(view.last_pointer_code(), SI_CORNER);
  EXPECT_EQ(drag_state().grabbed, r);
  view.drag_stretch_move({233, 173});
  EXPECT_EQ(drag_state().stretch, shpPoint(30, 20));
  view.drag_stretch_end({233, 173});
  EXPECT_EQ(r->getBox(), shpBox(100, 100, 230, 170, 100, 100));
  EXPECT_EQ(view.last_pointer_code(), SI_NOTHING);
  EXPECT_EQ(drag_state().drag_flag, 0);
  EXPECT_TRUE(doc.selection().boxes().empty());
  // A grabbed region removed during the drag is not touched; nothing grabbed: nothing resized.
  TestRegion* gone = add(300, 300, 350, 350);
  gone->stretches = 4;
  doc.enter_region(gone);
  view.mouse_down({353, 353});
  ASSERT_EQ(drag_state().grabbed, gone);
  doc.go_into_limbo();
  doc.remove_region(gone);
  EXPECT_FALSE(doc.selection().contains(gone));
  resize_selected_region(doc, nullptr, {400, 400}, SI_CORNER);
  EXPECT_EQ(drag_state().grabbed, nullptr);
  reset_drag_state();
  resize_selected_region(doc, nullptr, {400, 400}, SI_CORNER);
  EXPECT_EQ(r->getBox().LR(), shpPoint(230, 170));
}

TEST_F(SelectionTest, SelectionsOutOfOrderOnlyReport) {
  TestRegion* a = add(20, 20, 80, 40);
  ::testing::internal::CaptureStderr();
  end_selection(doc, nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Warning: in end_selection when not currently_selecting\n");
  doc.selection().set_kind(selection_type::REGIONS);
  extend_selection(doc, nullptr, 100, 100);  // nothing selecting: nothing marked
  EXPECT_EQ(a->getSelectState(), 0);
  EXPECT_EQ(get_region_info(doc, {30, 30}), SI_NOTHING);
  EXPECT_EQ(is_inside_of_blue_box(doc, {30, 30}), 0);
  EXPECT_EQ(is_inside_of_invert_sel_box(doc, {30, 30}), 0);
}

TEST_F(SelectionTest, ClearingOutlines) {
  TestRegion* own = add(20, 20, 80, 40);
  TestRegion* handbook = add(20, 100, 80, 120);
  handbook->from_handbook = true;
  clear_all_selection_boxes(doc, nullptr, 0);  // nothing marked: nothing happens
  EXPECT_TRUE(framework.invalidated().empty());
  for (TestRegion* r : {own, handbook}) r->setSelectState(2);
  update_selection_boxes(doc);
  framework.invalidated().clear();
  clear_all_selection_boxes(doc, nullptr, 0);
  ASSERT_EQ(framework.invalidated().size(), 1u);  // the handbook's region repaints
  EXPECT_EQ(framework.invalidated()[0].rect.top(), 100);
  drag_state().stretch = {5, 5};
  clear_all_selection_boxes(doc, nullptr, 1);
  EXPECT_EQ(drag_state().stretch, shpPoint(0, 0));
  drag_state().stretch = {5, 5};
  drag_state().drag_flag = 1;
  clear_all_selection_boxes(doc, nullptr, 1);  // during a drag the offset stays
  EXPECT_EQ(drag_state().stretch, shpPoint(5, 5));
  std::set<int> kinds;
  doc.selection().collect_region_kinds(kinds);
  EXPECT_EQ(kinds, std::set<int>{RK_PLAIN});
}

}  // namespace
