// The equation region's clipboard renderings: the whole region only from its top node, the
// current node as text and as an archived sub-expression, and the marked part as a picture
// cut from the region's own drawing.
#include "sheetmath/eq_clipboard.h"

#include <gtest/gtest.h>

#include <string>

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "clipboard/clipboard_formats.h"
#include "clipboard/region_offer.h"
#include "treeserial/storage_objects.h"
#include "doc_fixture.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

// The first node (pre-order) whose text or kind keyword is `what`.
tree* find(tree* t, const char* what) {
  if (t == nullptr) return nullptr;
  if ((t->text != nullptr && std::string(t->text) == what) || (t->text == nullptr && node_type_name(t->type) == std::string(what)))
    return t;
  if (tree* l = find(t->left, what)) return l;
  return find(t->right, what);
}

class EqClipboard : public DocTest {
 protected:
  eqRegion* region(const char* text) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    eq->setBox(shpBox(20, 30, 30, 40, 20, 40));
    doc->insert_region(eq, 1, false, false);
    return eq;
  }
  static std::string subexpression(eqRegion* eq, int* answer = nullptr) {
    tsData out;
    const int produced = eq->getClipboardData(RCK_SUBEXPRESSION, &out, 0, nullptr);
    if (answer != nullptr) *answer = produced;
    if (produced != 1) return "none";
    tree* read = read_tree_from_storage(out.storage);
    const std::string text = print_tree(read);
    selltree(read);
    return text;
  }
};

TEST_F(EqClipboard, WholeRegionOnlyFromTheTopNode) {
  eqRegion* eq = region("(PLUS a (TIMES b c))");
  eq->setCurrentNode(find(eq->topNode(), "b"));
  tsData inside;
  EXPECT_EQ(eq->getClipboardData(RCK_REGION, &inside, 1, nullptr), 0);
  EXPECT_TRUE(inside.storage.bytes.empty());

  eq->setCurrentNode(eq->topNode());
  tsData whole;
  ASSERT_EQ(eq->getClipboardData(RCK_REGION, &whole, 1, nullptr), 1);
  std::unique_ptr<tsObject> read = read_from_storage(whole.storage, doc.get(), nullptr, &eqRegion::tsclasseqRegion);
  auto* copy = dynamic_cast<eqRegion*>(read.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(print_tree(copy->topNode()), "(PLUS a (TIMES b c))");
  read.release();
  copy->destroy();
}

TEST_F(EqClipboard, CurrentNodeAsText) {
  eqRegion* eq = region("(COMPUTE (PLUS a (DIVIDE b c)) (ODISP - -))");
  tsData out;
  eq->setCurrentNode(find(eq->topNode(), "a"));
  ASSERT_EQ(eq->getClipboardData(RCK_TEXT, &out, 0, nullptr), 1);
  EXPECT_STREQ(out.text.get(), "a");
  // An answer slot without an answer and a fraction (no text form) give nothing.
  for (const char* node : {"ODISP", "DIVIDE"}) {
    SCOPED_TRACE(node);
    tsData none;
    eq->setCurrentNode(find(eq->topNode(), node));
    EXPECT_EQ(eq->getClipboardData(RCK_TEXT, &none, 0, nullptr), 0);
  }
}

struct SubCase {
  const char* tree;
  const char* current;  // a text or a keyword found in the tree; "" for the top node
  const char* copied;   // "none" when nothing is produced
};

class EqSubexpression : public EqClipboard, public ::testing::WithParamInterface<SubCase> {};

TEST_P(EqSubexpression, CopiesTheNodeOrAnswersNothing) {
  const SubCase& c = GetParam();
  eqRegion* eq = region(c.tree);
  tree* current = *c.current != 0 ? find(eq->topNode(), c.current) : eq->topNode();
  ASSERT_NE(current, nullptr);
  eq->setCurrentNode(current);
  EXPECT_EQ(subexpression(eq), c.copied);
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, EqSubexpression,
    ::testing::Values(SubCase{"(PLUS a (TIMES b c))", "TIMES", "(TIMES b c)"},
                      // An answer display copies its answer.
                      SubCase{"(COMPUTE x (ODISP (PLUS 1 2) -))", "ODISP", "(PLUS 1 2)"},
                      // A definition at the top copies (its parent is the closed root).
                      SubCase{"(DEFINE f (PLUS a 1))", "", "(DEFINE f (PLUS a 1))"},
                      // A placeholder inside copies; the region's plot gives nothing.
                      SubCase{"(PLUS a _)", "NULLO", "_"}, SubCase{"(PLOT a b)", "", "none"}));

TEST_F(EqClipboard, SubexpressionRules) {
  eqRegion* eq = region("(DEFINE f (PLUS a 1))");
  eq->setCurrentNode(eq->topNode());
  tsData query;
  EXPECT_EQ(eq->getClipboardData(RCK_SUBEXPRESSION, nullptr, 0, nullptr), 1);
  // Below a root whose word is exactly 0x400D a definition is not copied.
  eq->get_eqn()->type = (eq->get_eqn()->type & ~0xFFFFu) | 0x400Du;
  EXPECT_EQ(subexpression(eq), "none");

  // The copy is no longer marked as filled in automatically; the original keeps its mark and
  // is remembered as the cut source.
  eqRegion* other = region("(PLUS a (TIMES b c))");
  tree* times = find(other->topNode(), "TIMES");
  times->setAttr(nattr::AUTO_FILLED);
  other->setCurrentNode(times);
  tsData out;
  ASSERT_EQ(other->getClipboardData(RCK_SUBEXPRESSION, &out, 0, nullptr), 1);
  tree* read = read_tree_from_storage(out.storage);
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->tstAttr(nattr::AUTO_FILLED));
  EXPECT_TRUE(times->tstAttr(nattr::AUTO_FILLED));
  EXPECT_EQ(other->cut_source(), times);
  selltree(read);

  // With a marked part the smallest subtree holding both ends is copied.
  other->mark() = {find(other->topNode(), "b"), find(other->topNode(), "c"), eqMarkRecord::MARKED};
  EXPECT_EQ(subexpression(other), "(TIMES b c)");
}

// Pixels of a bitmap (rows bottom-up) at x, y counted from the top.
uint32_t pixel_from_top(const ts_dibitmap& b, uint32_t x, uint32_t y) { return b.GetPixel(x, b.Height() - 1 - y); }

TEST_F(EqClipboard, MarkedPartIsCutFromTheRegionsDrawing) {
  eqRegion* eq = region("(PLUS (DIVIDE a b) (TIMES c d))");
  tsData whole;
  ASSERT_EQ(eq->getClipboardData(RCK_BITMAP, &whole, 1, nullptr), 1);
  const shpBox own = eq->getBox();
  ASSERT_EQ(whole.bitmap->Width(), static_cast<uint32_t>(own.right() - own.left()));
  ASSERT_EQ(whole.bitmap->Height(), static_cast<uint32_t>(own.bottom() - own.top()));

  tree* d = find(eq->topNode(), "d");
  eq->mark() = {find(eq->topNode(), "c"), d, eqMarkRecord::MARKED};
  tsData part;
  ASSERT_EQ(eq->getClipboardData(RCK_BITMAP, &part, 0, nullptr), 1);
  EXPECT_EQ(eq->mark().state, eqMarkRecord::MARKED);  // hidden only while drawn
  const shpBox m = eq->get_marked_box();
  ASSERT_EQ(part.bitmap->Width(), static_cast<uint32_t>(m.right() - m.left()));
  ASSERT_EQ(part.bitmap->Height(), static_cast<uint32_t>(m.bottom() - m.top()));
  EXPECT_GT(m.left(), 0);
  whole.bitmap->LockBitmap();
  part.bitmap->LockBitmap();
  int ink = 0;
  for (uint32_t y = 0; y < part.bitmap->Height(); ++y)
    for (uint32_t x = 0; x < part.bitmap->Width(); ++x) {
      const uint32_t p = pixel_from_top(*part.bitmap, x, y);
      ink += p != pixel_from_top(*part.bitmap, 0, 0) ? 1 : 0;
      // The layout may leave the last column of a box on the region's edge.
      if (x + static_cast<uint32_t>(m.left()) >= whole.bitmap->Width()) continue;
      ASSERT_EQ(p, pixel_from_top(*whole.bitmap, x + static_cast<uint32_t>(m.left()), y + static_cast<uint32_t>(m.top())))
          << x << "," << y;
    }
  EXPECT_GT(ink, 0);
  whole.bitmap->UnlockBitmap();
  part.bitmap->UnlockBitmap();

  // The recorded picture has the marked part's size; asked for the whole region, the region's.
  tsData picture, region_picture;
  ASSERT_EQ(eq->getClipboardData(RCK_METAFILE, &picture, 0, nullptr), 1);
  EXPECT_EQ(picture.metafile->pixel_size().x, m.right() - m.left());
  EXPECT_EQ(picture.metafile->pixel_size().y, m.bottom() - m.top());
  EXPECT_NE(picture.metafile->svg().find("<svg"), std::string::npos);
  ASSERT_EQ(eq->getClipboardData(RCK_METAFILE, &region_picture, 1, nullptr), 1);
  EXPECT_EQ(region_picture.metafile->pixel_size().x, own.right() - own.left());
}

TEST_F(EqClipboard, QueriesAndUnknownKinds) {
  eqRegion* eq = region("(PLUS a b)");
  for (int kind : {RCK_METAFILE, RCK_NATIVE, RCK_BITMAP}) EXPECT_EQ(eq->getClipboardData(kind, nullptr, 1, nullptr), 1) << kind;
  tsData out;
  for (int kind : {1, 4, 11, 18, 99}) EXPECT_EQ(eq->getClipboardData(kind, &out, 1, nullptr), 0) << kind;
}

}  // namespace

namespace {

// The clipboard offer with the equation's renderings: the current node goes as a tree and as
// text, the region only from its top node.
class EqClipboardOffer : public EqClipboard {
 protected:
  void SetUp() override { set_region_data_renderer(&render_equation_region_data); }
  void TearDown() override { reset_region_data_renderer(); }
  static const ClipMedium* medium(const ClipDataSource& source, ClipFormat format) {
    for (const ClipDataSource::Entry& e : source.entries())
      if (e.format == format) return &e.medium;
    return nullptr;
  }
};

TEST_F(EqClipboardOffer, CurrentNodeGoesAsTreeAndText) {
  eqRegion* eq = region("(PLUS a (TIMES b c))");
  eq->setCurrentNode(find(eq->topNode(), "b"));
  ClipDataSource source;
  ASSERT_TRUE(offer_region_clipboard_formats(source, doc.get(), *eq, 0, false, true));
  const ClipMedium* text = medium(source, CF_TEXT);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(text->bytes.data()), "b");
  const ClipMedium* node = medium(source, clipboard_formats().tree_node);
  ASSERT_NE(node, nullptr);
  tree* read = read_tree_from_storage(*node);
  EXPECT_EQ(print_tree(read), "b");
  selltree(read);
  // Inside the expression the region itself is not offered; from the top node it is.
  EXPECT_EQ(medium(source, clipboard_formats().equation_region), nullptr);
  eq->setCurrentNode(eq->topNode());
  ClipDataSource whole;
  ASSERT_TRUE(offer_region_clipboard_formats(whole, doc.get(), *eq, 0, false, true));
  EXPECT_NE(medium(whole, clipboard_formats().equation_region), nullptr);
  EXPECT_NE(medium(whole, CF_BITMAP), nullptr);
}

}  // namespace
