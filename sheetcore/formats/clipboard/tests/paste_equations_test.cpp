#include <gtest/gtest.h>

#include "treeserial/storage_objects.h"
#include "paste_fixture.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tree_print.h"

namespace {

class PasteEquations : public PasteTest {
 protected:
  // a := 3 in an equation region at the origin.
  eqRegion* equation() {
    auto* eq = RegionObj<eqRegion>::create();
    const shpBox box(0, 0, 40, 16, 0, 0);
    eq->Init(&box);
    tree* define = buynode(nw::DEFINE);
    define->hangLeft(buytextnode(nw::NAME, "a"));
    define->hangRight(buytextnode(nw::NAME, "3"));
    eq->set_expression(define);
    return eq;
  }
  // The equation's data as offered for Copy.
  ClipDataObject copied_equation() {
    auto source = std::make_shared<ClipDataSource>();
    eqRegion* eq = equation();
    expected_ = print_tree(eq->expression());
    EXPECT_TRUE(offer_region_clipboard_formats(*source, doc.get(), *eq, 0, false, false));
    eq->destroy();
    return ClipDataObject(source);
  }
  // Only one format of a data object.
  static ClipDataObject only(const ClipDataObject& from, ClipFormat format) {
    return single_format_object(format, *from.GetData(format, ClipMediumKind::storage));
  }
  std::string expected_;
};

TEST_F(PasteEquations, AnEquationOffersItsRegionAndItsTree) {
  docDocument other(false);
  eqRegion* eq = equation();
  ClipDataSource source;
  ASSERT_TRUE(offer_region_clipboard_formats(source, &other, *eq, 0, false, false));
  // The region, its tree and its picture as a bitmap (the equation renders its own kinds).
  ASSERT_EQ(source.entries().size(), 3u);
  EXPECT_EQ(source.entries()[0].format, clipboard_formats().equation_region);
  EXPECT_EQ(source.entries()[1].format, clipboard_formats().tree_node);
  EXPECT_EQ(source.entries()[2].format, CF_BITMAP);
  eq->destroy();
}

TEST_F(PasteEquations, EquationRegionAtAPoint) {
  const ClipDataObject data = only(copied_equation(), clipboard_formats().equation_region);
  ASSERT_EQ(paste_equation_region_format(data, *doc, 80, 96), 1);
  ASSERT_EQ(regions(), 1u);
  auto* eq = dynamic_cast<eqRegion*>(doc->first_region());
  ASSERT_NE(eq, nullptr);
  EXPECT_EQ(print_tree(eq->expression()), expected_);
  EXPECT_EQ(eq->getBox().top(), 96);
  EXPECT_EQ(doc->current_region(), eq);
  EXPECT_NE(eq->get_status() & eqRegion::CHANGED, 0u);
  EXPECT_EQ(undo_units().size(), 1u);
}

TEST_F(PasteEquations, TreeBecomesANewEquationInTheBox) {
  const ClipDataObject data = only(copied_equation(), clipboard_formats().tree_node);
  EXPECT_EQ(paste_equation_region_format(data, *doc, 0, 0), 0) << "no equation region on it";
  ASSERT_EQ(paste_tree_as_equation_region(data, *doc, shpBox(16, 32, 64, 48, 16, 32)), 1);
  ASSERT_EQ(regions(), 1u);
  auto* eq = dynamic_cast<eqRegion*>(doc->first_region());
  ASSERT_NE(eq, nullptr);
  EXPECT_EQ(print_tree(eq->expression()), expected_);
  EXPECT_EQ(undo_units().size(), 1u);
  const ClipDataObject garbage =
      single_format_object(clipboard_formats().tree_node, {ClipMediumKind::storage, std::vector<uint8_t>(512, 3)});
  EXPECT_EQ(paste_tree_as_equation_region(garbage, *doc, shpBox()), 0);
}

TEST_F(PasteEquations, EquationIntoTextFromEitherFormat) {
  const ClipDataObject copied = copied_equation();
  ASSERT_EQ(paste_text_as_text_region(single_format_object(CF_TEXT, {ClipMediumKind::global, {'a', 'b'}}), *doc, 0, 0), 1);
  auto* text = dynamic_cast<TextRegion*>(doc->first_region());
  ASSERT_NE(text, nullptr);
  text->SetCurrentSelection(txtSelection(text, 1, 1));
  for (ClipFormat format : {clipboard_formats().equation_region, clipboard_formats().tree_node}) {
    ASSERT_EQ(paste_equation_into_text(*text, only(copied, format)), 1) << format;
    ASSERT_NE(text->embedded().find_at(1), nullptr);
    auto* inner = dynamic_cast<eqRegion*>(text->embedded().find_at(1)->object.region());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(print_tree(inner->expression()), expected_);
  }
  EXPECT_EQ(text->get_size(), 4);
  EXPECT_EQ(paste_equation_into_text(*text, single_format_object(CF_TEXT, {})), 0);
}

}  // namespace

namespace {

class EditEquations : public PasteEquations {
 protected:
  // An equation in the document: name := right.
  eqRegion* placed(tree* right) {
    auto* eq = RegionObj<eqRegion>::create();
    const shpBox box(0, 200, 40, 216, 0, 200);
    eq->Init(&box);
    tree* define = buynode(nw::DEFINE);
    define->hangLeft(buytextnode(nw::NAME, "b"));
    define->hangRight(right);
    eq->set_expression(define);
    doc->insert_region(eq, 1, false, false);
    return eq;
  }
};

TEST_F(EditEquations, TreeReplacesANodeOfTheEquation) {
  const ClipDataObject data = only(copied_equation(), clipboard_formats().tree_node);
  eqRegion* eq = placed(buytextnode(nw::NAME, "7"));
  tree* outside = buytextnode(nw::NAME, "x");
  EXPECT_EQ(paste_tree_into_node(*doc, data, *eq, outside), 0) << "a node of no equation";
  EXPECT_EQ(paste_tree_into_node(*doc, data, *eq, eq->get_eqn()), 0) << "the root has no place";
  selltree(outside);
  EXPECT_TRUE(undo_units().empty());
  const std::string before = print_tree(eq->expression());
  ASSERT_EQ(paste_tree_into_node(*doc, data, *eq, eq->expression()->right), 1);
  EXPECT_EQ(print_tree(eq->expression()->right), expected_);
  const std::string after = print_tree(eq->expression());
  ASSERT_EQ(undo_units().size(), 1u);
  EXPECT_EQ(undo_units()[0].name, "CEqEditUndoUnit");
  // The paste is one step: undone, the equation is as before; redone, as pasted.
  ASSERT_EQ(framework.undo_manager().UndoTo(nullptr), S_OK);
  EXPECT_EQ(print_tree(eq->expression()), before);
  ASSERT_EQ(framework.undo_manager().RedoTo(nullptr), S_OK);
  EXPECT_EQ(print_tree(eq->expression()), after);
}

TEST_F(EditEquations, TextGoesIntoStringNodesOnly) {
  eqRegion* eq = placed(buytextnode(nw::STRING, "ab"));
  const ClipDataObject text = single_format_object(CF_TEXT, {ClipMediumKind::global, {'c', 'd', 0}});
  EXPECT_EQ(paste_text_into_string_node(text, *doc, *eq, eq->expression()->left), 0) << "a name";
  ASSERT_EQ(paste_text_into_string_node(text, *doc, *eq, eq->expression()->right), 1);
  EXPECT_STREQ(eq->expression()->right->text, "abcd");
  EXPECT_EQ(undo_units().size(), 1u);
  ASSERT_EQ(framework.undo_manager().UndoTo(nullptr), S_OK);
  EXPECT_STREQ(eq->expression()->right->text, "ab");
}

TEST_F(EditEquations, TreeGoesToThePlaceholderAtTheCursor) {
  const ClipDataObject data = only(copied_equation(), clipboard_formats().tree_node);
  eqRegion* eq = placed(buynode(nw::NULLO));
  EXPECT_EQ(paste_tree_into_equation(*doc, data, *eq), 0) << "no cursor";
  eq->setCurrentNode(eq->expression()->left);
  EXPECT_EQ(paste_tree_into_equation(*doc, data, *eq), 0) << "the cursor on a name";
  EXPECT_TRUE(undo_units().empty());
  eq->setCurrentNode(eq->expression()->right);
  const ClipDataObject no_tree = single_format_object(CF_TEXT, {ClipMediumKind::global, {'x', 0}});
  EXPECT_EQ(paste_tree_into_equation(*doc, no_tree, *eq), 0);
  ASSERT_EQ(paste_tree_into_equation(*doc, data, *eq), 1);
  // A definition below a definition binds no tighter: it goes in a parenthesis.
  EXPECT_EQ(print_tree(eq->expression()->right), "(PARENS - " + expected_ + ")");
  EXPECT_EQ(eq->getCurrentNode(), eq->expression()->right->right) << "the pasted tree is current";
  ASSERT_EQ(undo_units().size(), 1u);
  EXPECT_FALSE(framework.undo_manager().blocked());

  // A blocked manager stays blocked and records nothing.
  eqRegion* other = placed(buynode(nw::NULLO));
  other->setCurrentNode(other->expression()->right);
  framework.undo_manager().Enable(false);
  ASSERT_EQ(paste_tree_into_equation(*doc, data, *other), 1);
  EXPECT_TRUE(framework.undo_manager().blocked());
  EXPECT_EQ(undo_units().size(), 1u);
  framework.undo_manager().Enable(true);
}

}  // namespace
