// The paragraph command over a typed text region: the selection's values shown, the region's
// box width as the limit of the indents, OK applied as one undo step, Cancel and refusals changing nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "sheetdialogs/paragraph_command.h"
#include "sheetdialogs/paragraph_model.h"
#include "text_fixture.h"

namespace paragraph_command_test {

class ParagraphCommand : public TextEditing {
 protected:
  int left() {
    int values[6];
    tArray<int> tabs;
    TextStyle* style = nullptr;
    txt::get_parprop(*region, 0, 0, values, &tabs, &style, 0);
    return values[0];
  }
};

TEST_F(ParagraphCommand, OkIndentsTheSelectedParagraphAsOneUndoStep) {
  type("abc");
  steps.clear();
  const shpBox box = region->getBox();
  int32_t limit = 0;
  ASSERT_EQ(run_paragraph_command(*doc, [&](ParagraphModel& m) {
              EXPECT_EQ(m.text[ParagraphModel::left_field], "0") << "an unset indent shows as 0";
              limit = m.max_twips();
              m.text[ParagraphModel::left_field] = "0.1";  // the region is only as wide as "abc"
              return true;
            }),
            1);
  EXPECT_EQ(limit, ParagraphModel::region_limit(box.right() - box.left(), txt::pixels_per_inch()))
      << "the region's width bounds the fields";
  EXPECT_EQ(left(), std::lround(144.0 * txt::pixels_per_inch() / 1440));
  EXPECT_EQ(codes(), std::vector<unsigned>{txt::EK_PARPROPS});
  EXPECT_TRUE(doc->is_changed());
}

TEST_F(ParagraphCommand, CancelRefusalAndNoTextRegionChangeNothing) {
  type("abc");
  steps.clear();
  doc->document_changed(0);
  const int was = left();
  EXPECT_EQ(run_paragraph_command(*doc, [](ParagraphModel& m) {
              m.text[ParagraphModel::left_field] = "2";
              return false;
            }),
            0);
  EXPECT_EQ(run_paragraph_command(*doc, [](ParagraphModel& m) {
              m.text[ParagraphModel::left_field] = "60";  // far wider than the region
              return true;
            }),
            0);
  EXPECT_EQ(left(), was);
  EXPECT_TRUE(steps.empty());
  EXPECT_FALSE(doc->is_changed());
  doc->go_into_limbo();
  bool asked = false;
  EXPECT_EQ(run_paragraph_command(*doc, [&](ParagraphModel&) { return asked = true; }), 0);
  EXPECT_FALSE(asked) << "no current text region";
}

}  // namespace paragraph_command_test
