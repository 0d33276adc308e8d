// Copy, Cut and Paste between two documents through the host clipboard: whole equations and
// parts of equations, into free space, into another equation's placeholder and into text.
#include "clipboard/worksheet_clipboard.h"

#include <gtest/gtest.h>

#include "clipboard/text_copy.h"
#include "paste_fixture.h"
#include "sheetdialogs/symbolic_command.h"
#include "treeserial/storage_objects.h"
#include "sheetcore/clipboard.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

// The first node (pre-order) whose text or kind keyword is `what`.
tree* node(tree* t, const char* what) {
  if (t == nullptr) return nullptr;
  if ((t->text != nullptr && std::string(t->text) == what) ||
      (t->text == nullptr && node_type_name(t->type) == std::string(what)))
    return t;
  if (tree* l = node(t->left, what)) return l;
  return node(t->right, what);
}

class WorksheetClipboard : public PasteTest {
 protected:
  void TearDown() override { reset_clipboard_contents(); }
  static eqRegion* equation(docDocument& d, const char* text, int top = 40) {
    auto* eq = RegionObj<eqRegion>::create();
    const shpBox box(20, top, 60, top + 16, 20, top + 12);
    eq->Init(&box);
    eq->set_expression(tree_text::parse_tree(text));
    d.insert_region(eq, 1, false, false);
    d.set_current_region(eq);
    eq->setCurrentNode(eq->topNode());
    return eq;
  }
  static std::vector<docRegion*> all(docDocument& d) {
    std::vector<docRegion*> out;
    d.get_all_regions(out);
    return out;
  }
  static void free_space(docDocument& d, shpPoint at) {
    d.set_current_region(nullptr);
    d.move_limbo_cursor(at, 0);
  }

  CTessaryDoc other_framework;
  std::unique_ptr<docDocument> other = std::make_unique<docDocument>(false, &other_framework);
};

TEST_F(WorksheetClipboard, AWholeEquationPastesIntoAnotherDocumentsFreeSpace) {
  equation(*doc, "(DEFINE a (PLUS 3 b))");
  ASSERT_TRUE(copy_to_clipboard(*doc));
  EXPECT_TRUE(sink.clipboard().has("Equation Region")) << "the host clipboard holds the region";
  free_space(*other, {100, 200});
  ASSERT_EQ(paste_from_clipboard(*other), 1);
  const std::vector<docRegion*> pasted = all(*other);
  ASSERT_EQ(pasted.size(), 1u);
  eqRegion* eq = pasted[0]->castToEq();
  ASSERT_NE(eq, nullptr);
  EXPECT_EQ(print_tree(eq->expression()), "(DEFINE a (PLUS 3 b))");
  EXPECT_EQ(print_tree(all(*doc)[0]->castToEq()->expression()), "(DEFINE a (PLUS 3 b))") << "copy leaves it";
}

TEST_F(WorksheetClipboard, APartGoesIntoAPlaceholderWithParenthesesWhereNeeded) {
  const struct {
    const char* source;
    const char* part;  // the node made current before copying
    const char* target;
    const char* expected;
  } cases[] = {
      {"(DEFINE a (PLUS x y))", "PLUS", "(TIMES _ c)", "(TIMES (PARENS - (PLUS x y)) c)"},
      {"(DEFINE a (TIMES x y))", "TIMES", "(MINUS c _)", "(MINUS c (TIMES x y))"},
      {"(DEFINE a (PLUS x y))", "x", "(MINUS c _)", "(MINUS c x)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    eqRegion* from = equation(*doc, c.source);
    from->setCurrentNode(node(from->expression(), c.part));
    ASSERT_NE(from->getCurrentNode(), nullptr);
    ASSERT_TRUE(copy_to_clipboard(*doc));
    EXPECT_FALSE(sink.clipboard().has("Equation Region")) << "only the part travels";
    eqRegion* to = equation(*other, c.target);
    tree* placeholder = to->expression()->left->kind() == nk::NULLO ? to->expression()->left : to->expression()->right;
    to->setCurrentNode(placeholder);
    ASSERT_EQ(paste_from_clipboard(*other), 1);
    EXPECT_EQ(print_tree(to->expression()), c.expected);
  }
}

TEST_F(WorksheetClipboard, CutLeavesAPlaceholderAndPastesBack) {
  eqRegion* eq = equation(*doc, "(TIMES (PLUS a b) c)");
  eq->setCurrentNode(node(eq->expression(), "PLUS"));
  ASSERT_TRUE(cut_to_clipboard(*doc));
  EXPECT_EQ(print_tree(eq->expression()), "(TIMES _ c)");
  ASSERT_EQ(eq->getCurrentNode()->kind(), nk::NULLO) << "the cursor is on the placeholder";
  ASSERT_EQ(paste_from_clipboard(*doc), 1);
  EXPECT_EQ(print_tree(eq->expression()), "(TIMES (PARENS - (PLUS a b)) c)");
}

TEST_F(WorksheetClipboard, AnEquationPastedIntoTextIsEmbeddedAndJoinsTheDocument) {
  equation(*doc, "(DEFINE r (PLUS 1 2))");
  ASSERT_TRUE(copy_to_clipboard(*doc));
  ASSERT_EQ(paste_text_as_text_region(text_object("ab"), *other, 0, 0), 1);
  auto* text = dynamic_cast<TextRegion*>(other->first_region());
  ASSERT_NE(text, nullptr);
  other->set_current_region(text);
  text->SetCurrentSelection(txtSelection(text, 1, 1));
  ASSERT_EQ(paste_from_clipboard(*other), 1);
  EXPECT_EQ(text->text(), std::string("a\x01" "b"));
  ASSERT_EQ(text->embedded().object_count(), 1);
  docRegion* embedded = text->embedded().find_at(1)->object.region();
  ASSERT_NE(embedded->castToEq(), nullptr);
  EXPECT_EQ(print_tree(embedded->castToEq()->expression()), "(DEFINE r (PLUS 1 2))");
  EXPECT_TRUE(other->isInDOList(embedded)) << "a region of the document, calculated with it";
}

TEST_F(WorksheetClipboard, EquationsInPastedTextJoinTheDocumentAfterTheTextInOneUndoStep) {
  auto* source = RegionObj<TextRegion>::create();
  source->Attach(doc.get());
  source->insert_text("Hi there");
  auto* eq = RegionObj<eqRegion>::create();
  const shpBox box(0, 0, 40, 16, 0, 12);
  eq->Init(&box);
  eq->set_expression(tree_text::parse_tree("(PLUS q 1)"));
  ASSERT_EQ(source->insert_equation(2, eq), 1);
  auto offered = std::make_shared<ClipDataSource>();
  ASSERT_TRUE(offer_region_clipboard_formats(*offered, doc.get(), *source, 0, false, false));
  source->destroy();
  write_to_host_clipboard(*offered, sink.clipboard());

  ASSERT_EQ(paste_text_as_text_region(text_object("ab"), *other, 100, 200), 1);
  auto* text = dynamic_cast<TextRegion*>(other->first_region());
  ASSERT_NE(text, nullptr);
  other->set_current_region(text);
  text->SetCurrentSelection(txtSelection(text, 2, 2));
  const size_t units = other_framework.undo_manager().units().size();
  ASSERT_EQ(paste_from_clipboard(*other), 1);
  EXPECT_EQ(text->text(), std::string("abHi\x01 there"));
  EXPECT_EQ(other_framework.undo_manager().units().size(), units + 1) << "one undo step";
  EmbedData* entry = text->embedded().find_at(4);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->attached, 1);
  docRegion* pasted = entry->object.region();
  ASSERT_NE(pasted->castToEq(), nullptr);
  EXPECT_EQ(print_tree(pasted->castToEq()->expression()), "(PLUS q 1)");
  EXPECT_TRUE(other->isInDOList(pasted));
  EXPECT_TRUE(pasted->slave_region());
  EXPECT_EQ(pasted->get_embedding_region(), text);
  EXPECT_EQ(pasted->getBox().alignPtY(), text->getBox().alignPtY() + 10) << "moved below the text's alignment";
}

// Another program's "Tree Node" may hold a whole equation, root and all.
TEST_F(WorksheetClipboard, AWholeEquationsTreeBringsOnlyItsExpression) {
  tree* root = new_region_root();
  selltree(root->right);
  root->hangRight(tree_text::parse_tree("(PLUS p q)"));
  auto source = std::make_shared<ClipDataSource>();
  source->CacheData(clipboard_formats().tree_node, tree_to_storage(root));
  selltree(root);
  write_to_host_clipboard(*source, sink.clipboard());

  free_space(*other, {40, 40});
  ASSERT_EQ(paste_from_clipboard(*other), 1);
  eqRegion* made = all(*other)[0]->castToEq();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(print_tree(made->get_eqn()->right), "(PLUS p q)") << "one root";

  eqRegion* into = equation(*other, "(TIMES _ c)", 200);
  into->setCurrentNode(into->expression()->left);
  ASSERT_EQ(paste_from_clipboard(*other), 1);
  EXPECT_EQ(print_tree(into->expression()), "(TIMES (PARENS - (PLUS p q)) c)");
}

TEST_F(WorksheetClipboard, TextTravelsAsPlainTextAndOurFormatsKeepTheirMediumKind) {
  auto source = std::make_shared<ClipDataSource>();
  source->CacheGlobalData(CF_TEXT, {'x', '=', '2', 0});
  source->CacheData(clipboard_formats().tree_node, {ClipMediumKind::storage, {1, 2, 3}});
  Clipboard host;
  write_to_host_clipboard(*source, host);
  const std::vector<uint8_t>* plain = host.get("text/plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(std::string(plain->begin(), plain->end()), "x=2");
  const ClipDataObject back(read_from_host_clipboard(host));
  const auto tree_medium = back.GetData(clipboard_formats().tree_node, ClipMediumKind::storage);
  ASSERT_NE(tree_medium, nullptr);
  EXPECT_EQ(tree_medium->bytes, (std::vector<uint8_t>{1, 2, 3}));
  const auto text = back.GetGlobalData(CF_TEXT);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->bytes, (std::vector<uint8_t>{'x', '=', '2', 0}));
  // A format with a bad kind byte, and an empty clipboard, give nothing.
  Clipboard bad;
  bad.open();
  bad.set("Tree Node", {200, 1});
  bad.close();
  EXPECT_TRUE(read_from_host_clipboard(bad)->empty());
  Clipboard empty;
  EXPECT_TRUE(read_from_host_clipboard(empty)->empty());
}

// Marked regions go as the regions, their descriptor and their picture as they lie there (a
// device-independent bitmap of the box around them), which other programs read.
TEST_F(WorksheetClipboard, MarkedRegionsAreCopiedWithTheirPicture) {
  eqRegion* first = equation(*doc, "(PLUS a b)", 40);
  eqRegion* second = equation(*doc, "(TIMES c d)", 100);
  doc->set_current_region(nullptr);
  first->setSelectState(2);
  second->setSelectState(2);
  doc->set_marked_run(first, second);
  shpRect around;
  ASSERT_NE(doc->get_marked_regions_box(around), 0);
  ASSERT_TRUE(copy_to_clipboard(*doc));
  std::vector<ClipFormat> offered;
  for (const auto& e : clipboard_contents()->entries()) offered.push_back(e.format);
  EXPECT_EQ(offered,
            (std::vector<ClipFormat>{clipboard_formats().regions, clipboard_formats().object_descriptor, CF_DIB, CF_TEXT}));
  // Other programs read the regions as lines of text.
  const std::vector<uint8_t>* text = sink.clipboard().get("text/plain");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text->begin(), text->end()), "a + b\nc*d");
  const auto picture = ClipDataObject(read_from_host_clipboard(sink.clipboard())).GetGlobalData(CF_DIB);
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->bytes.size(), 40u + static_cast<size_t>(around.width()) * around.height() * 4);
  EXPECT_EQ(picture->bytes[4] | picture->bytes[5] << 8, around.width());
  EXPECT_EQ(picture->bytes[8] | picture->bytes[9] << 8, around.height());
}

// Other programs get the copied equation as a line of text and as its picture.
TEST_F(WorksheetClipboard, ACopiedEquationReachesOtherProgramsAsTextAndPicture) {
  eqRegion* eq = equation(*doc, "(DEFINE x (DIVIDE 1 (PLUS a b)))", 40);
  eq->setCurrentNode(eq->topNode());
  doc->set_current_region(eq);
  ASSERT_TRUE(copy_to_clipboard(*doc));
  const std::vector<uint8_t>* text = sink.clipboard().get("text/plain");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text->begin(), text->end()), "x := 1/(a + b)");
  const std::vector<uint8_t>* dib = sink.clipboard().get(kDibHostFormatName);
  ASSERT_NE(dib, nullptr);
  ASSERT_GT(dib->size(), 40u);
  EXPECT_EQ((*dib)[0], 40) << "a packed bitmap's header";
  EXPECT_GT((*dib)[4] | (*dib)[5] << 8, 0);
}

TEST_F(WorksheetClipboard, NothingToCopyKeepsTheClipboard) {
  Clipboard& host = sink.clipboard();
  host.open();
  host.set("text/plain", {'k'});
  host.close();
  free_space(*doc, {0, 0});
  EXPECT_FALSE(copy_to_clipboard(*doc));
  EXPECT_TRUE(host.has("text/plain"));
  EXPECT_EQ(paste_from_clipboard(*other), 1) << "free space takes the text as a region";
}

}  // namespace

namespace {

// Substitute reads the expression of an equation copied through the host clipboard.
TEST_F(WorksheetClipboard, TheCopiedExpressionIsWhatSubstituteTakes) {
  EXPECT_EQ(symdlg::clipboard_expression(), nullptr) << "an empty clipboard";
  eqRegion* eq = equation(*doc, "(PLUS a 3)");
  eq->setCurrentNode(node(eq->topNode(), "3"));
  ASSERT_TRUE(copy_to_clipboard(*doc));
  tree* expression = symdlg::clipboard_expression();
  ASSERT_NE(expression, nullptr);
  EXPECT_EQ(print_tree(expression), "3");
  selltree(expression);
  Clipboard& host = sink.clipboard();
  ASSERT_TRUE(host.open());
  host.empty_clipboard();
  host.set("text/plain", {'w', 'o', 'r', 'd', 's'});
  host.close();
  EXPECT_EQ(symdlg::clipboard_expression(), nullptr) << "text is no expression";
}

}  // namespace
