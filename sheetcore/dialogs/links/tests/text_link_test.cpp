// Links on the selected text of a text region: made over the selection, found again at the
// insertion point, removed without touching the region's own link.
#include <gtest/gtest.h>

#include "sheetcore/region_attribute.h"
#include "sheetdialogs/hyperlink_model.h"
#include "text_fixture.h"

namespace {

using TextLinks = TextEditing;

TEST_F(TextLinks, ALinkCoversTheSelectionAndIsFoundAndRemovedAtTheCaret) {
  type("see the guide");
  select(8, 13);
  {
    HyperlinkModel m(doc.get());
    EXPECT_FALSE(m.editing()) << "a selection without a link: a new link";
    m.target = "c:\\books\\guide.hbk";
    m.relative = false;
    std::string message;
    ASSERT_EQ(m.ok(message), HyperlinkModel::Close::ok) << message;
  }
  ASSERT_EQ(region->links().link_at(10, 0) > 0, true) << "the selected text carries the link";
  EXPECT_EQ(region->links().link_at(2, 0) > 0, false);
  EXPECT_EQ(chr(8, 13)[5], 1) << "the linked stretch is underlined";
  caret(10);
  HyperlinkModel again(doc.get());
  ASSERT_TRUE(again.editing());
  EXPECT_EQ(again.target, "c:\\books\\guide.hbk");
  EXPECT_EQ(again.remove_link(), HyperlinkModel::Close::cancelled);
  EXPECT_EQ(region->links().link_at(10, 0) > 0, false);
  EXPECT_NE(chr(8, 13)[5], 1) << "and loses its look";
  caret(2);
  EXPECT_FALSE(HyperlinkModel(doc.get()).editing());
}

}  // namespace
