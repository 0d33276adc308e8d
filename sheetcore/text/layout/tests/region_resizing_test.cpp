#include "sheetcore/page_model.h"
#include "sheettext/region_resizing.h"
#include "text_layout_fixture.h"

namespace {

class Resizing : public TextLayoutTest {
 protected:
  shpBox wider(TextRegion* t, int width) {
    shpBox b = t->getBox();
    b.right(b.left() + width);
    return b;
  }
};

TEST_F(Resizing, ANewWidthIsTheWrapWidthAndRewraps) {
  TextRegion* t = region("aaaa bbbb cccc", 200);
  layout(t);
  ASSERT_EQ(lines(t).size(), 1u);
  textlayout::resize(*t, wider(t, 80));
  EXPECT_EQ(t->wrap_width, 80);
  EXPECT_EQ(t->laid_width, 80);
  EXPECT_EQ(lines(t).size(), 2u);
  EXPECT_EQ(t->getBox().right() - t->getBox().left(), 80);
}

TEST_F(Resizing, WidthsBelow32AreIgnored) {
  TextRegion* t = region("aaaa bbbb cccc", 200);
  layout(t);
  const shpBox before = t->getBox();
  textlayout::resize(*t, wider(t, 31));
  EXPECT_EQ(t->getBox(), before);
  EXPECT_EQ(t->wrap_width, 200);
  textlayout::resize(*t, wider(t, 32));
  EXPECT_EQ(t->wrap_width, 32);
}

TEST_F(Resizing, MovingWithoutChangingTheWidthDoesNotRewrap) {
  TextRegion* t = region("aaaa bbbb cccc", 80);
  layout(t);
  const int32_t wrap = t->wrap_width;
  shpBox moved = t->getBox();
  moved.translate({50, 20});
  moved.right(moved.left() + wrap);
  t->set_needs_rewrap(0);
  textlayout::resize(*t, moved);
  EXPECT_EQ(t->getBox().left(), moved.left());
  EXPECT_EQ(t->wrap_width, wrap);
}

TEST_F(Resizing, TheViewsStretchReachesTheRegionThroughItsBoxLayout) {
  TextRegion* t = region("aaaa bbbb cccc", 200);
  layout(t);
  t->pack(nullptr, wider(t, 80));
  EXPECT_EQ(t->wrap_width, 80);
}

class PageWidth : public TextLayoutTest {
 protected:
  void SetUp() override {
    TextLayoutTest::SetUp();
    doc->create_page_model();
    ASSERT_NE(doc->page_model(), nullptr);
    page = doc->page_model()->printable_width();
  }
  int32_t page = 0;
};

TEST_F(PageWidth, TheRegionSpansThePrintableWidthFromTheLeftEdge) {
  TextRegion* t = in_document(region("aaaa bbbb cccc", 80));
  ASSERT_TRUE(textlayout::set_page_mode(*t, true, true));
  EXPECT_EQ(t->getBox().left(), 0);
  EXPECT_EQ(t->wrap_width, page);
  EXPECT_EQ(t->getBox().right(), page);
  EXPECT_EQ(t->push_down, 1);
}

TEST_F(PageWidth, ARegionToTheLeftRefusesIt) {
  TextRegion* left = in_document(region("left", 40));
  left->setBox(shpBox(0, 90, 8, 110, 0, 100));
  TextRegion* t = in_document(region("text", 80));
  t->setBox(shpBox(100, 90, 180, 110, 100, 100));
  EXPECT_FALSE(textlayout::can_set_page_width_mode(*t, true));
  left->setBox(shpBox(0, 500, 8, 520, 0, 510));
  EXPECT_TRUE(textlayout::can_set_page_width_mode(*t, true));
}

TEST_F(PageWidth, AResizeAwayFromThePageEdgeEndsTheMode) {
  int top = 100;
  for (const int off : {9, 10}) {
    TextRegion* t = region("text", 80);
    t->setBox(shpBox(10, top, 90, top + 16, 10, top + 13));
    in_document(t);
    top += 300;
    ASSERT_TRUE(textlayout::set_page_mode(*t, true, true));
    shpBox b = t->getBox();
    b.right(page - off);
    textlayout::resize(*t, b);
    EXPECT_EQ(t->page_width_mode, off < 10 ? 1 : 0) << off << " away";
    EXPECT_EQ(t->push_down, off < 10 ? 1 : 0) << off << " away";
  }
}

TEST_F(TextLayoutTest, AGrowingRegionWithPushDownMovesTheRegionsBelow) {
  TextRegion* t = in_document(region("aaaa", 80));
  TextRegion* below = in_document(region("below", 80));
  below->setBox(shpBox(10, 300, 90, 316, 10, 313));
  layout(t);
  t->push_down = 1;
  doc->set_current_region(t);
  t->insert_string(4, " bbbb cccc", 10);
  textlayout::wrap_lines(*t, &ic, 0, true);
  EXPECT_EQ(t->laid_height, 2 * kLine);
  EXPECT_EQ(below->getBox().top(), 300 + kLine);
}

}  // namespace

namespace {

TEST_F(TextLayoutTest, ANewRegionWrapsAtThePrintableWidthLessItsLeft) {
  tsPageModel* page = doc->page_model();
  ASSERT_NE(page, nullptr);
  const int32_t w = page->printable_width();
  auto make = [&](int left) {
    auto* t = RegionObj<TextRegion>::create();
    const shpBox box(left, 100, left, 100, left, 100);
    t->Init(page, doc->guiservice(), &doc->text_state(), &box);
    const int32_t wrap = t->wrap_width;
    t->Release();
    return wrap;
  };
  EXPECT_EQ(make(100), w - 100);
  EXPECT_EQ(make(w - 20), w);  // 32 or less would be left: the whole width
}

}  // namespace

namespace {

TEST_F(TextLayoutTest, TheCurrentTextRegionAnswersWhetherItIsEditedAndHasARange) {
  EXPECT_FALSE(textlayout::current_text_region_in_edit(*doc));
  EXPECT_TRUE(textlayout::no_text_range_selected(*doc));
  TextRegion* t = in_document(region("abc def"));
  doc->set_current_region(t);
  EXPECT_FALSE(textlayout::current_text_region_in_edit(*doc));
  t->docRegion::enter(0, 0, 0);
  EXPECT_TRUE(textlayout::current_text_region_in_edit(*doc));
  t->selection().set(InsertPoint(1, 0, 0, 0), InsertPoint(1, 0, 0, 0), SelectRange::END_MOVES);
  EXPECT_TRUE(textlayout::no_text_range_selected(*doc));
  t->selection().set(InsertPoint(1, 0, 0, 0), InsertPoint(4, 0, 0, 0), SelectRange::END_MOVES);
  EXPECT_FALSE(textlayout::no_text_range_selected(*doc));
}

}  // namespace
