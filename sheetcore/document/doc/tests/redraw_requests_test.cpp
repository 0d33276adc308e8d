#include <gtest/gtest.h>

#include <stdexcept>

#include "doc_fixture.h"
#include "draw_testing/recording_context.h"

namespace {

class TextStub : public docRegion {
 public:
  int region_type() const override { return RK_TEXT; }
  bool empty_region() const override { return empty; }
  bool empty = true;
};

// A picture whose redraw throws, to end the walk.
class ThrowingPicture : public BitmapRegion {
 public:
  void redraw_self() override { throw std::runtime_error("redraw"); }
};

class RedrawTest : public DocTest {
 protected:
  docRegion* add(docRegion* r) {
    doc->insert_region(r, 1, false, false);
    return r;
  }
  // The left edges of the invalidated window rectangles, in order.
  std::vector<int32_t> invalidated_lefts() {
    std::vector<int32_t> out;
    for (const auto& i : framework.invalidated()) out.push_back(i.rect.left());
    return out;
  }
  std::vector<int32_t> outlined_rights(const RecordingContext& gc) {
    std::vector<int32_t> out;
    for (const RecordedOp& op : gc.of("dspPolyline")) out.push_back(op.args[2]);
    return out;
  }
  RecordingContext gc;
};

// Regions at x = 0, 100, 200, 300 on one row; the box catches the first three.
TEST_F(RedrawTest, DrawRegionsInBoxStopsAtTheLastMarkedRegion) {
  struct Case {
    int last_marked;  // index, -1 for none
    shpBox box;
    std::vector<int32_t> outlined;  // right edges
  };
  const Case cases[] = {
      {-1, shpBox(0, 0, 250, 100, 0, 0), {50, 150, 250}},
      {1, shpBox(0, 0, 250, 100, 0, 0), {50, 150}},        // last marked wholly inside
      {1, shpBox(0, 0, 120, 100, 0, 0), {50}},             // last marked only overlapping
      {0, shpBox(150, 0, 400, 100, 0, 0), {}},             // the walk ends before the box
      {3, shpBox(0, 0, 400, 100, 0, 0), {50, 150, 250, 350}},
  };
  std::vector<docRegion*> r;
  for (int x : {0, 100, 200, 300}) r.push_back(add(region_at(x, 10, x + 50, 30)));
  for (const Case& c : cases) {
    gc.clear();
    doc->set_marked_run(c.last_marked < 0 ? nullptr : r[0], c.last_marked < 0 ? nullptr : r[c.last_marked]);
    doc->set_current_region(r[2]);
    EXPECT_EQ(doc->draw_regions_in_box(&gc, c.box), 1);
    EXPECT_EQ(outlined_rights(gc), c.outlined) << "last marked " << c.last_marked;
    EXPECT_EQ(doc->current_region(), r[2]);
  }
}

TEST_F(RedrawTest, DrawMarkedRegionsOutlinesStateTwoOnly) {
  docRegion* a = add(region_at(0, 10, 50, 30));
  docRegion* b = add(region_at(0, 40, 60, 60));
  docRegion* c = add(region_at(0, 70, 70, 90));
  EXPECT_EQ(doc->draw_marked_regions(&gc), 0);
  doc->set_marked_run(a, c);
  a->setSelectState(2);
  c->setSelectState(2);
  b->setSelectState(0);
  EXPECT_EQ(doc->draw_marked_regions(&gc), 1);
  EXPECT_EQ(outlined_rights(gc), (std::vector<int32_t>{50, 70}));
}

TEST_F(RedrawTest, LargeRedrawOnlyForFlaggedRegionsInTheBox) {
  eqRegion* flagged = static_cast<eqRegion*>(add(region_at<eqRegion>(0, 10, 50, 30)));
  eqRegion* plain = static_cast<eqRegion*>(add(region_at<eqRegion>(100, 10, 150, 30)));
  BitmapRegion* asks = static_cast<BitmapRegion*>(add(region_at<BitmapRegion>(200, 10, 250, 30)));
  BitmapRegion* quiet = static_cast<BitmapRegion*>(add(region_at<BitmapRegion>(300, 10, 350, 30)));
  eqRegion* outside = static_cast<eqRegion*>(add(region_at<eqRegion>(0, 500, 50, 520)));
  flagged->set_status(eqRegion::LAYOUT_DEFERRED | eqRegion::CHANGED);
  outside->set_status(eqRegion::LAYOUT_DEFERRED);
  plain->set_status(0);
  asks->request_large_redraw(true);
  (void)quiet;
  framework.invalidated().clear();
  doc->redraw_large_regions(shpBox(0, 0, 400, 100, 0, 0));
  // Each region's window rectangle: its box and the margin of 5 around it.
  EXPECT_EQ(invalidated_lefts(), (std::vector<int32_t>{-5, 195}));
  EXPECT_EQ(flagged->get_status(), uint32_t{eqRegion::CHANGED});
  EXPECT_EQ(outside->get_status(), uint32_t{eqRegion::LAYOUT_DEFERRED});
}

TEST_F(RedrawTest, AFailingRedrawEndsTheWalk) {
  auto* thrower = static_cast<ThrowingPicture*>(add(region_at<ThrowingPicture>(0, 10, 50, 30)));
  auto* after = static_cast<BitmapRegion*>(add(region_at<BitmapRegion>(100, 10, 150, 30)));
  thrower->request_large_redraw(true);
  after->request_large_redraw(true);
  framework.invalidated().clear();
  EXPECT_NO_THROW(doc->redraw_large_regions(shpBox(0, 0, 400, 100, 0, 0)));
  EXPECT_TRUE(framework.invalidated().empty());
  EXPECT_EQ(reading_order(*doc).size(), 2u);
}

TEST_F(RedrawTest, InvalidateOutsideBoxOnlyWhenSomethingIsMarked) {
  docRegion* in = add(region_at(0, 10, 50, 30));
  add(region_at(200, 10, 250, 30));
  framework.invalidated().clear();
  doc->invalidate_regions_outside_box(shpBox(0, 0, 100, 100, 0, 0));
  EXPECT_TRUE(framework.invalidated().empty());
  doc->set_marked_run(in, in);
  doc->invalidate_regions_outside_box(shpBox(0, 0, 100, 100, 0, 0));
  EXPECT_EQ(invalidated_lefts(), (std::vector<int32_t>{195}));
}

TEST_F(RedrawTest, MarkedRegionsBoxes) {
  docRegion* a = add(region_at(10, 10, 50, 30));
  docRegion* b = add(region_at(20, 40, 60, 60));
  docRegion* c = add(region_at(30, 70, 90, 80));
  std::vector<shpBox> boxes;
  EXPECT_EQ(doc->get_marked_regions_boxes(boxes), 0);
  EXPECT_TRUE(boxes.empty());
  doc->set_marked_run(b, b);
  EXPECT_EQ(doc->get_marked_regions_boxes(boxes), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].left(), 20);
  boxes.clear();
  a->setSelectState(2);
  doc->set_marked_run(a, c);  // c is the run's end: included without state 2
  EXPECT_EQ(doc->get_marked_regions_boxes(boxes), 1);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], a->getBox());
  EXPECT_EQ(boxes[1], c->getBox());
}

// An ordinary region at (10..50, 100..120) and a page break at (0..20, 200..208).
TEST_F(RedrawTest, MarkedRegionsBoxWithBarsByMode) {
  docRegion* r = add(region_at(10, 100, 50, 120));
  docRegion* bar = add(region_at<PageBreak>(0, 200, 20, 208));
  doc->set_page_model(std::make_unique<tsPageModel>(600, 800));
  const shpRect untouched(1, 2, 3, 4);
  shpBox box(untouched);
  EXPECT_EQ(doc->get_marked_regions_box(box, 0), 0);
  EXPECT_EQ(static_cast<shpRect>(box), untouched);

  r->setSelectState(2);
  bar->setSelectState(2);
  doc->set_marked_run(r, bar);
  struct Case {
    unsigned char mode;
    shpRect expected;
  };
  for (const Case& c : {Case{0, shpRect(0, 100, 50, 208)}, Case{1, shpRect(0, 100, 600, 208)},
                        Case{2, shpRect(10, 100, 50, 208)}}) {
    EXPECT_EQ(doc->get_marked_regions_box(box, c.mode), 1);
    EXPECT_EQ(static_cast<shpRect>(box), c.expected) << int(c.mode);
  }
  // Bars alone answer the bars' box; a last region without state 2 is left out.
  r->setSelectState(0);
  doc->set_marked_run(bar, bar);
  EXPECT_EQ(doc->get_marked_regions_box(box, 1), 1);
  EXPECT_EQ(static_cast<shpRect>(box), shpRect(0, 200, 600, 208));
  shpRect rect;
  r->setSelectState(2);
  bar->setSelectState(0);
  doc->set_marked_run(r, bar);
  EXPECT_EQ(doc->get_marked_regions_box(rect), 1);
  EXPECT_EQ(rect, shpRect(10, 100, 50, 120));
}

TEST_F(RedrawTest, CheckDeleteAndGreyingAtTheCurrentRegion) {
  auto* text = static_cast<TextStub*>(add(region_at<TextStub>(0, 10, 50, 30)));
  auto* lock = static_cast<Lock*>(add(region_at<Lock>(0, 100, 600, 108)));
  docRegion* eq = add(region_at<eqRegion>(0, 200, 50, 220));
  docRegion* plain = add(region_at(0, 300, 50, 320));
  struct Case {
    const char* name;
    docRegion* current;
    bool text_empty, locked;
    int check, copy, cut;
  };
  const Case cases[] = {
      {"empty text", text, true, false, 1, 1, 1},
      {"text", text, false, false, 0, 0, 0},
      {"open lock", lock, true, false, 0, 0, 0},
      {"locked lock", lock, true, true, 0, 1, 1},
      {"new equation: the cursor on its empty placeholder", eq, true, false, 1, 1, 1},
      {"plain", plain, true, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    text->empty = c.text_empty;
    lock->set_locked(c.locked);
    doc->set_current_region(c.current);
    EXPECT_EQ(doc->check_delete(), c.check) << c.name;
    EXPECT_EQ(doc->should_gray_IDM_COPY(), c.copy) << c.name;
    EXPECT_EQ(doc->should_gray_IDM_CUT(), c.cut) << c.name;
  }
  doc->set_current_region(nullptr);
  EXPECT_EQ(doc->check_delete(), 0);
}

TEST_F(RedrawTest, GreyingWithoutACurrentRegionFollowsTheSelection) {
  docRegion* a = add(region_at(0, 10, 50, 30));
  // Nothing marked, no selection: Copy and Cut are grey outside handbook mode.
  EXPECT_EQ(doc->should_gray_IDM_COPY(), 1);
  EXPECT_EQ(doc->should_gray_IDM_CUT(), 1);
  doc->set_win_type(1);
  EXPECT_EQ(doc->should_gray_IDM_COPY(), 0);
  doc->set_win_type(0);
  doc->selection().set_kind(selection_type::REGIONS);
  EXPECT_EQ(doc->should_gray_IDM_COPY(), 0);
  EXPECT_EQ(doc->should_gray_IDM_CUT(), 0);
  doc->selection().set_kind(selection_type::TEXT);
  EXPECT_EQ(doc->should_gray_IDM_COPY(), 1);
  EXPECT_EQ(doc->should_gray_IDM_CUT(), 1);
  // Marked regions enable both, unless protection or a locked cursor greys Cut.
  a->setSelectState(2);
  doc->set_marked_run(a, a);
  EXPECT_EQ(doc->should_gray_IDM_COPY(), 0);
  EXPECT_EQ(doc->should_gray_IDM_CUT(), 0);
  doc->put_protected(2);
  EXPECT_EQ(doc->should_gray_IDM_CUT(), 1);
  doc->put_protected(0);
  doc->locked_areas().lock(doc->locked_areas().add_area({0, 5}, {8000, 12}), "pw", 0);
  EXPECT_EQ(doc->should_gray_IDM_COPY(), 1);  // the marked region lies in a locked area
  EXPECT_EQ(doc->should_gray_IDM_CUT(), 1);
}

}  // namespace
