// Which regions count as added by the user to an e-book, and the colour they draw in.
#include "sheetcore/handbook_annotations.h"

#include <gtest/gtest.h>

#include "app/tsry_app.h"
#include "doc_fixture.h"

namespace {

class HandbookAnnotations : public DocTest {
 protected:
  void TearDown() override {
    TsryApp::Instance().set_special_window(-1);
    TsryApp::Instance().set_current_document(-1);
  }
  docRegion* add(int y) {
    docRegion* r = region_at(0, y, 100, y + 10);
    doc->insert_region(r, 1, false, false);
    return r;
  }
};

TEST_F(HandbookAnnotations, AddedRegionsFollowTheBooksTagsAndMarks) {
  docRegion* original = add(10);
  docRegion* later = add(40);
  doc->set_handbook_region_tag_ub(original->get_region_tag());
  ASSERT_GT(later->get_region_tag(), original->get_region_tag());
  const struct {
    int mode;            // 1: read as an e-book
    bool mark_original;  // the original region marked as added (changed)
    bool original_added, later_added;
  } rows[] = {
      {0, false, false, false},
      {0, true, false, false},
      {1, false, false, true},
      {1, true, true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.mode) + (row.mark_original ? " marked" : ""));
    doc->set_win_type(row.mode);
    original->SetFlag(row.mark_original ? RF_USER_ADDED : 0, RF_USER_ADDED);
    EXPECT_EQ(user_added_to_handbook(*original), row.original_added);
    EXPECT_EQ(user_added_to_handbook(*later), row.later_added);
  }
}

TEST_F(HandbookAnnotations, TheAnnotationColourOnlyForAddedRegionsWhileShown) {
  docRegion* original = add(10);
  docRegion* later = add(40);
  doc->set_handbook_region_tag_ub(original->get_region_tag());
  doc->set_win_type(1);
  const tsryRGBcolor* set = TsryApp::Instance().GetAnnotationColor();
  const tsryRGBcolor expected = set != nullptr ? *set : tsryRGBcolor(TSRY_DARK_GREEN);
  EXPECT_FALSE(annotation_color_for(*original).has_value());
  ASSERT_TRUE(annotation_color_for(*later).has_value());
  EXPECT_EQ(*annotation_color_for(*later), expected);
  doc->ShowAnnotationColor(0);
  EXPECT_FALSE(annotation_color_for(*later).has_value()) << "the e-book shows annotations plainly";
}

// The popup worksheet current (its handle both the special and the current document): nothing
// counts as added, and every region counts as the book's own, in an e-book or not.
TEST_F(HandbookAnnotations, WhileThePopupIsCurrentNothingCountsAsAdded) {
  docRegion* original = add(10);
  docRegion* later = add(40);
  doc->set_handbook_region_tag_ub(original->get_region_tag());
  doc->ShowAnnotationColor(1);
  TsryApp& app = TsryApp::Instance();
  const int book = app.new_document_handle();
  const int popup = app.new_document_handle();
  ASSERT_NE(book, popup);
  doc->set_doc_handle(book);
  const struct {
    const char* what;
    int mode, special, current;
    bool later_added, original_own, later_own;
  } rows[] = {
      {"e-book current, no popup", 1, -1, book, true, true, false},
      {"e-book current, popup shown", 1, popup, book, true, true, false},
      {"popup current", 1, popup, popup, false, true, true},
      {"popup gone, its handle still current", 1, -1, popup, true, true, false},
      {"no document current, no popup", 1, -1, -1, true, true, false},
      {"worksheet, popup current", 0, popup, popup, false, true, true},
      {"worksheet, popup shown", 0, popup, book, false, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    doc->set_win_type(row.mode);
    app.set_special_window(row.special);
    app.set_current_document(row.current);
    EXPECT_EQ(user_added_to_handbook(*later), row.later_added);
    EXPECT_EQ(annotation_color_for(*later).has_value(), row.later_added);
    EXPECT_EQ(original->origional_handbook_region(), row.original_own);
    EXPECT_EQ(later->origional_handbook_region(), row.later_own);
  }
}

// Forgetting a document that goes: it is neither current nor the popup any more.
TEST(DocumentHandles, AGoneDocumentIsNeitherCurrentNorSpecial) {
  TsryApp& app = TsryApp::Instance();
  int handle = -1;
  {
    CTessaryDoc gone(false, false);
    handle = gone.core()->doc_handle();
    CTessaryDoc other(true, false);
    EXPECT_NE(other.core()->doc_handle(), handle) << "each window's document has its own number";
    app.set_special_window(handle);
    app.set_current_document(handle);
    EXPECT_TRUE(app.special_window_is_curwin());
  }
  EXPECT_EQ(app.get_special_window(), -1);
  EXPECT_EQ(app.current_document(), -1);
  EXPECT_FALSE(app.special_window_is_curwin());
  app.set_current_document(-1);
  EXPECT_FALSE(app.special_window_is_curwin()) << "no popup and no document are not the same";
}

}  // namespace
