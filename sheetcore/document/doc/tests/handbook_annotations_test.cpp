// Which regions count as added by the user to an e-book, and the colour they draw in.
#include "sheetcore/handbook_annotations.h"

#include <gtest/gtest.h>

#include "app/tsry_app.h"
#include "doc_fixture.h"

namespace {

class HandbookAnnotations : public DocTest {
 protected:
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

}  // namespace
