// The math-region key in a text region: an empty equation embedded at the caret, a region of
// the document, and the editing moved into it.
#include "sheetcore/region_kinds.h"
#include "text_fixture.h"

namespace {

constexpr int kMathRegionKey = -283;

TEST_F(TextEditing, TheMathRegionKeyEmbedsAnEquationAtTheCaretAndEntersIt) {
  type("ab");
  caret(1);
  doc->key(kMathRegionKey, nullptr);
  EXPECT_EQ(region->text(), std::string("a\x01" "b"));
  ASSERT_EQ(region->embedded().object_count(), 1);
  docRegion* equation = doc->current_region();
  ASSERT_NE(equation, nullptr);
  EXPECT_EQ(equation->region_type(), RK_EQUATION);
  EXPECT_TRUE(doc->isInDOList(equation));
  EXPECT_EQ(equation->get_embedding_region(), region);
  EXPECT_NE(region->embedded().find_at(1), nullptr) << "at the caret";
  expect_maps_consistent();
  // Keys now go to the equation.
  doc->key('x', nullptr);
  EXPECT_EQ(region->text(), std::string("a\x01" "b"));
}

TEST_F(TextEditing, TheMathRegionKeyAtTheEndOfTheText) {
  type("abc");
  doc->key(kMathRegionKey, nullptr);
  EXPECT_EQ(region->text(), std::string("abc\x01"));
  EXPECT_EQ(region->embedded().object_count(), 1);
  expect_maps_consistent();
}

}  // namespace
