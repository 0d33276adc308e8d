#include <string>
#include <vector>

#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree_factory.h"
#include "sheettext/embedded_regions.h"
#include "sheettext/text_drawing.h"
#include "text_layout_fixture.h"

namespace {

TEST_F(TextLayoutTest, BulletedParagraphsStartAfterTheRoomOfTheirBullet) {
  TextRegion* t = region("one\rtwo");
  set_paragraph(t, 0, t->get_size(), 0, 0, 0, 0, 0, 1);
  layout(t);
  // The glyph is 8 wide; the room is the next multiple of a quarter inch (24).
  EXPECT_EQ(textlayout::bullet_extra(*t, &ic, 0), 24);
  EXPECT_EQ(lines(t), (std::vector<LaidLine>{{0, 4, 24, 24}, {4, 3, 24, 24}}));
  EXPECT_EQ(caret_at(t, 0).x, 24);
  int family = 0;
  EXPECT_EQ(textlayout::get_bullet_text_and_font(*t, 0, 1, family), "\xB7");
  std::string name;
  int pitch = 0, charset = 0;
  ASSERT_EQ(doc->guiservice()->get_curr_fmly(family, name, pitch, charset), 1);
  EXPECT_EQ(name, "Symbol");
  EXPECT_EQ(charset, 2);
}

TEST_F(TextLayoutTest, NumbersCountTheNumberedParagraphsBefore) {
  TextRegion* t = region("a\rb\rc\rd");
  set_paragraph(t, 2, t->get_size(), 0, 0, 0, 0, 0, 2);
  layout(t);
  EXPECT_EQ(textlayout::fill_bullet_number(*t, 0), "0.");
  EXPECT_EQ(textlayout::fill_bullet_number(*t, 2), "1.");
  EXPECT_EQ(textlayout::fill_bullet_number(*t, 6), "3.");
  EXPECT_EQ(lines(t)[0].left, 0);
  EXPECT_EQ(lines(t)[1].left, 24);
}

TEST_F(TextLayoutTest, TheCaretAfterAFinalParagraphEndOfAListStandsAtTheBulletRoom) {
  TextRegion* t = region("a\r");
  set_paragraph(t, 0, 2, 0, 0, 0, 0, 0, 1);
  layout(t);
  EXPECT_EQ(t->laid_height, 2 * kLine);
  const InsertPoint ip = caret_at(t, 2);
  EXPECT_EQ(ip.y, kLine);
  EXPECT_EQ(ip.x, 24);
}

// A region embedded in the text: 30 wide, 40 high, its baseline 30 below its top.
class Embedded : public TextLayoutTest {
 protected:
  docRegion* embed_at(TextRegion* t, int32_t pos, int width = 30) {
    auto* r = RegionObj<docRegion>::create();
    r->setBox(shpBox(0, 0, width, 40, 0, 30));
    EXPECT_EQ(t->insert_equation(pos, r), 1);
    return r;
  }
};

TEST_F(Embedded, AnEmbeddedRegionIsOneCharacterOfItsSizeOnTheLine) {
  TextRegion* t = region("ab cd");
  embed_at(t, 3);
  layout(t);
  const std::vector<WrapData> laid = textlayout::lines_of(*t);
  ASSERT_EQ(laid.size(), 1u);
  EXPECT_EQ(laid[0].width(), 5 * kChar + 30);
  EXPECT_EQ(laid[0].height(), 41);
  EXPECT_EQ(laid[0].ascent(), 30);
  EXPECT_EQ(caret_at(t, 4).x, 3 * kChar + 30);
  EXPECT_EQ(t->embedded().find_at(3)->x, 30);
  EXPECT_EQ(t->embedded().find_at(3)->y, 41);
}

TEST_F(Embedded, LinesBreakAroundAnEmbeddedRegion) {
  TextRegion* t = region("aaaa bbbb", 80);
  embed_at(t, 5);
  layout(t);
  // "aaaa " then the region (30 wide) would pass 80 with "bbbb": the placeholder is a blank.
  EXPECT_EQ(lines(t), (std::vector<LaidLine>{{0, 6, 70, 0}, {6, 4, 32, 0}}));
}

TEST_F(Embedded, DrawingPlacesTheRegionAtItsPlaceholderInTheDocument) {
  TextRegion* t = region("ab");
  docRegion* r = embed_at(t, 1);
  layout(t);
  ic.clear();
  textlayout::draw_lines(*t, &ic);
  const shpBox host = t->getBox();
  const shpBox box = r->getBox();
  EXPECT_EQ(box.left(), host.left() + kChar);
  EXPECT_EQ(box.alignPtY(), host.top() + 30);
  shpBox placed;
  ASSERT_TRUE(textlayout::get_embedded_region_box(*t, r, placed));
  EXPECT_EQ(placed.left(), box.left());
  EXPECT_EQ(placed.alignPtY(), host.alignPtY());
}

TEST_F(Embedded, TheDocumentPositionIsAnsweredAgainAfterTheTextMoves) {
  TextRegion* t = region("ab");
  docRegion* r = embed_at(t, 1);
  layout(t);
  shpBox first;
  ASSERT_TRUE(textlayout::get_embedded_region_box(*t, r, first));
  t->insert_string(0, "xyz", 3);
  layout(t);
  shpBox second;
  ASSERT_TRUE(textlayout::get_embedded_region_box(*t, r, second));
  EXPECT_EQ(second.left(), first.left() + 3 * kChar);
}

TEST_F(Embedded, AWiderRegionWidensTheWrapWidth) {
  TextRegion* t = region("ab", 40);
  docRegion* r = embed_at(t, 1, 20);
  layout(t);
  r->setBox(shpBox(0, 0, 90, 40, 0, 30));
  textlayout::embedded_region_resize(*t, r, r->getBox());
  EXPECT_EQ(t->wrap_width, 90);
  EXPECT_EQ(t->embedded().find_at(1)->x, 90);
}

TEST_F(Embedded, ABoxEndingInsideAnOwnEmbeddedRegionDoesNotOverlapTheText) {
  TextRegion* t = region("ab");
  docRegion* r = embed_at(t, 1);
  t->embedded().find_at(1)->attached = 1;
  layout(t);
  textlayout::draw_lines(*t, &ic);
  const shpBox b = r->getBox();
  EXPECT_FALSE(t->overlaps(shpRect(b.left() - 5, b.top() - 5, b.left() + 2, b.top() + 2)));
  const shpBox host = t->getBox();
  EXPECT_TRUE(t->overlaps(shpRect(host.left() - 5, host.top() - 5, host.left() + 2, host.top() + 2)));
}

}  // namespace

namespace {

TEST_F(Embedded, AnEquationInTheTextIsLaidOutAndDrawnOnItsLine) {
  TextRegion* t = region("x = ");
  auto* eq = RegionObj<eqRegion>::create();
  const shpBox box(0, 0, 0, 0, 0, 0);
  eq->Init(&box);
  eq->set_expression(buytextnode(nw::NAME, "qq"));
  ASSERT_EQ(t->insert_equation(4, eq), 1);
  t->insert_string(5, " m", 2);
  in_document(t);
  ic.clear();
  doc->redraw(&ic, shpRect(0, 0, 2000, 2000), nullptr, false, false, nullptr, false);
  const shpBox b = eq->getBox();
  ASSERT_GT(b.right() - b.left(), 0);
  const std::vector<WrapData> laid = textlayout::lines_of(*t);
  ASSERT_EQ(laid.size(), 1u);
  EXPECT_EQ(laid[0].width(), 6 * kChar + (b.right() - b.left()));
  EXPECT_GE(laid[0].height(), b.bottom() - b.top() + 1);
  EXPECT_EQ(b.left(), t->getBox().left() + 4 * kChar);
  EXPECT_EQ(b.alignPtY(), t->getBox().alignPtY());
  EXPECT_EQ(docDocument::next_region(t), eq) << "the equation follows its text in the document";
  bool drawn = false;
  for (const RecordedOp& op : ic.ops) drawn = drawn || op.text.find("qq") != std::string::npos;
  EXPECT_TRUE(drawn);
}

}  // namespace
