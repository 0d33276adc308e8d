#include <gtest/gtest.h>

#include "paste_fixture.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree_factory.h"
#include "tree_print.h"

namespace {

TEST(ClipText, ReadUpToTheTerminatorOrTheBlockSize) {
  const struct {
    std::vector<uint8_t> block;
    std::string text;
  } cases[] = {
      {{'a', 'b', 0, 'c'}, "ab"},
      {{'a', 'b', 'c'}, "abc"},  // no terminator: never read past the block
      {{}, ""},
      {{0}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(clip_text({ClipMediumKind::global, c.block}), c.text);
}

TEST(ClipText, LineEndsBecomeCarriageReturns) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a\r\nb", "a\rb"}, {"a\nb", "a\rb"}, {"a\rb", "a\rb"}, {"\r\n\n\r", "\r\r\r"}, {"a\n\r\nb\r", "a\r\rb\r"},
  };
  for (const auto& c : cases) EXPECT_EQ(convert_crlf_to_cr_then_lf_to_cr(c.in), c.out) << c.in;
}

using PasteText = PasteTest;

TEST_F(PasteText, TextRegionGetsCarriageReturnsAndOneUndoUnit) {
  ASSERT_EQ(paste_text_as_text_region(text_object("one\r\ntwo\nthree"), *doc, 20, 30), 1);
  ASSERT_EQ(regions(), 1u);
  auto* text = dynamic_cast<TextRegion*>(doc->first_region());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "one\rtwo\rthree");
  EXPECT_EQ(text->getBox().left() % kGridW, 0) << "snapped to the grid";
  ASSERT_EQ(undo_units().size(), 1u);
  EXPECT_EQ(undo_units()[0].name, "CRgnCreateUndoUnit");
}

TEST_F(PasteText, TextRegionRefusedBesideALockedArea) {
  lock_rows(100, 200);
  EXPECT_EQ(paste_text_as_text_region(text_object("text"), *doc, 300, 150), 0);
  EXPECT_EQ(regions(), 0u);
  EXPECT_TRUE(undo_units().empty());
  EXPECT_EQ(paste_text_as_text_region(text_object("text"), *doc, 300, 320), 1) << "below the area";
}

TEST_F(PasteText, NothingToPasteIsFailure) {
  const ClipDataObject dib_only = single_format_object(CF_DIB, {ClipMediumKind::global, {1}});
  EXPECT_EQ(paste_text_as_text_region(dib_only, *doc, 0, 0), 0);
  EXPECT_EQ(paste_text_as_value_region(dib_only, *doc, 0, 0), 0);
  const ClipDataObject text_as_storage = single_format_object(CF_TEXT, {ClipMediumKind::storage, {'a', 0}});
  EXPECT_EQ(paste_text_as_text_region(text_as_storage, *doc, 0, 0), 0);
  EXPECT_EQ(regions(), 0u);
  EXPECT_TRUE(undo_units().empty());
}

TEST_F(PasteText, IntoATextRegionAtItsInsertionPoint) {
  ASSERT_EQ(paste_text_as_text_region(text_object("ab"), *doc, 0, 0), 1);
  auto* text = dynamic_cast<TextRegion*>(doc->first_region());
  ASSERT_NE(text, nullptr);
  text->SetCurrentSelection(txtSelection(text, 1, 1));
  EXPECT_EQ(paste_text_into_text_region(text_object("XY"), *text), 1);
  EXPECT_EQ(text->text(), "aXYb");
  EXPECT_EQ(paste_text_into_text_region(text_object(""), *text), 0);
}

class PasteValues : public PasteTest {
 protected:
  PasteValues() : PasteTest(true) {}
  // 4097 x 4097 cells: past the engine's array limit.
  static std::string too_large_table() { return std::string(4096, '\t') + std::string(4096, '\n'); }
};

TEST_F(PasteValues, ATableTooLargeMakesNoRegion) {
  ASSERT_NE(doc->allocator(), nullptr);
  EXPECT_EQ(paste_text_as_value_region(text_object(too_large_table()), *doc, 0, 0), 0);
  EXPECT_EQ(regions(), 0u);
  EXPECT_TRUE(undo_units().empty());
  ASSERT_FALSE(sink.texts.empty());
  EXPECT_EQ(sink.texts.back(), "Matrix too large");
}

TEST_F(PasteValues, TablesNumbersAndWordsBecomeValueRegions) {
  ASSERT_NE(doc->allocator(), nullptr) << (sink.texts.empty() ? "" : sink.texts.back());
  const struct {
    const char* text;
    const char* tree;
  } cases[] = {
      {"1\t2\r\n3\t4", "(PARENS - [1 3 2 4])"},
      {"42", "42"},
      {"word", "\"word\""},
  };
  size_t made = 0;
  for (const auto& c : cases) {
    ASSERT_EQ(paste_text_as_value_region(text_object(c.text), *doc, 0, 40 * static_cast<int>(made)), 1) << c.text;
    ++made;
    ASSERT_EQ(regions(), made);
    auto* eq = dynamic_cast<eqRegion*>(doc->last_region());
    ASSERT_NE(eq, nullptr);
    EXPECT_EQ(print_tree(eq->expression()), c.tree) << c.text;
  }
  EXPECT_EQ(undo_units().size(), made) << "one unit per paste";
}

TEST_F(PasteValues, ValueFillsAnEmptyPlaceholderOrNothingIsPasted) {
  ASSERT_NE(doc->allocator(), nullptr);
  auto* eq = RegionObj<eqRegion>::create();
  const shpBox box(0, 0, 40, 16, 0, 0);
  eq->Init(&box);
  tree* define = buynode(nw::DEFINE);
  define->hangLeft(buytextnode(nw::NAME, "m"));
  define->hangRight(buynullo());
  eq->set_expression(define);
  doc->insert_region(eq, 1, false, false);
  const std::string before = print_tree(eq->expression());
  EXPECT_EQ(paste_text_as_value_into_equation(text_object(""), *doc, *eq, eq->expression()->right), 0)
      << "no text";
  EXPECT_EQ(paste_text_as_value_into_equation(text_object("5"), *doc, *eq, eq->expression()->left), 0)
      << "not a placeholder";
  EXPECT_EQ(paste_text_as_value_into_equation(text_object(too_large_table()), *doc, *eq, eq->expression()->right), 0)
      << "a table past the array limit";
  ASSERT_FALSE(sink.texts.empty());
  EXPECT_EQ(sink.texts.back(), "Matrix too large");
  EXPECT_EQ(print_tree(eq->expression()), before);
  EXPECT_TRUE(undo_units().empty());
  ASSERT_EQ(paste_text_as_value_into_equation(text_object("1\t2\n3\t4"), *doc, *eq, eq->expression()->right), 1);
  EXPECT_EQ(print_tree(eq->expression()->right), "(PARENS - [1 3 2 4])");
  EXPECT_EQ(undo_units().size(), 1u);
}

}  // namespace
