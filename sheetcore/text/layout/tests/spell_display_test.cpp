// The spelling check's word shown in a text region that is not being edited: the selected range
// inverted line by line while the region is in the spelling display mode, and nothing once it
// leaves that mode, on paper or without a range.
#include <string>
#include <vector>

#include "sheettext/text_drawing.h"
#include "text_layout_fixture.h"

namespace {

class SpellDisplay : public TextLayoutTest {
 protected:
  // The inverted rectangles (left, top, right, bottom) of one drawing.
  std::vector<std::vector<int32_t>> inverted(TextRegion* t) {
    layout(t);
    ic.clear();
    textlayout::show(*t, &ic);
    std::vector<std::vector<int32_t>> out;
    for (const RecordedOp& op : ic.of("dspInvertRect")) out.push_back(op.args);
    return out;
  }
  void show_word(TextRegion* t, int32_t start, int32_t end) {
    t->SetCurrentSelection(txtSelection(t, start, end));
    t->spell_display = 1;
  }
};

TEST_F(SpellDisplay, TheWordIsInvertedOnItsLines) {
  const struct {
    const char* text;
    int32_t start, end;
    std::vector<std::vector<int32_t>> rects;
  } cases[] = {
      {"ab cd", 3, 5, {{24, 0, 40, 16}}},
      {"ab cd", 5, 3, {{24, 0, 40, 16}}},
      {"ab\rcd", 1, 4, {{8, 0, 16, 16}, {0, 16, 8, 32}}},
      {"ab\rcd\ref", 1, 7, {{8, 0, 16, 16}, {0, 16, 16, 32}, {0, 32, 8, 48}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.start) + ".." + std::to_string(c.end));
    TextRegion* t = region(c.text);
    show_word(t, c.start, c.end);
    const auto rects = inverted(t);
    ASSERT_EQ(rects.size(), c.rects.size());
    for (size_t i = 0; i < rects.size(); ++i) {
      // The right edge of a whole line is the laid-out width at least.
      if (i + 1 < rects.size() && rects.size() > 1) {
        EXPECT_EQ(rects[i][0], c.rects[i][0]);
        EXPECT_EQ(rects[i][1], c.rects[i][1]);
        EXPECT_GE(rects[i][2], c.rects[i][2]);
        EXPECT_EQ(rects[i][3], c.rects[i][3]);
      } else {
        EXPECT_EQ(rects[i], c.rects[i]);
      }
    }
  }
}

TEST_F(SpellDisplay, NothingIsMarkedOutsideTheMode) {
  TextRegion* t = region("ab cd");
  t->SetCurrentSelection(txtSelection(t, 0, 2));
  EXPECT_TRUE(inverted(t).empty()) << "a selection alone is not the spelling check's";
  show_word(t, 0, 2);
  EXPECT_EQ(inverted(t).size(), 1u);
  t->leave_spell_check_display_mode();
  EXPECT_EQ(t->spell_display, 0);
  EXPECT_TRUE(inverted(t).empty());
  show_word(t, 2, 2);
  EXPECT_TRUE(inverted(t).empty()) << "an empty range";
  show_word(t, 0, 2);
  ic.printer = true;
  EXPECT_TRUE(inverted(t).empty()) << "on paper";
  ic.printer = false;
  // A copy does not take the mode.
  TextRegion copy;
  copy = *t;
  EXPECT_EQ(copy.spell_display, 0);
}

}  // namespace
