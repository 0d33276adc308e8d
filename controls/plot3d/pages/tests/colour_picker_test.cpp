// The colour button and the quick colour picker, with the custom colours in a scratch home.
#include "plot3d/pages/colour_picker.h"

#include <gtest/gtest.h>

#include "testsupport/scoped_home.h"
#include "valuehelpers/registry_dword.h"

namespace plot3d::pages {
namespace {

class ColourPicker : public ::testing::Test {
 protected:
  void SetUp() override { reset_colour_table(); }
  void TearDown() override { reset_colour_table(); }
  ts::testing::ScopedHome home_;
  std::vector<Colour> picked_;
  std::function<void(Colour)> listener() {
    return [this](Colour c) { picked_.push_back(c); };
  }
};

TEST_F(ColourPicker, ColourTable) {
  const auto& t = colour_table();
  EXPECT_EQ(t[0], rgb(0, 0, 0));
  EXPECT_EQ(t[9], rgb(255, 99, 0));
  EXPECT_EQ(t[28], rgb(0, 255, 244));
  EXPECT_EQ(t[39], rgb(255, 255, 255));
  for (size_t k = 40; k < 48; ++k) EXPECT_EQ(t[k], rgb(128, 128, 128));
}

TEST_F(ColourPicker, ButtonReportsOnlyChanges) {
  ColouredButton b;
  int updates = 0, modified = 0;
  b.onUpdate = [&](Colour) { ++updates; };
  b.onPageModified = [&] { ++modified; };
  b.set_colour(kDefaultButtonColour);
  EXPECT_EQ(updates, 0);
  EXPECT_FALSE(b.changed);
  b.set_colour(rgb(1, 2, 3));
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(b.changed);
  b.changed = false;
  b.colour_picked(rgb(1, 2, 3));
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(b.changed);
  EXPECT_EQ(modified, 1) << "a pick marks the page modified";
}

TEST_F(ColourPicker, FixedAndCustomSwatchesPickAndClose) {
  QuickColourPicker p(listener());
  p.show(100, 100);
  EXPECT_TRUE(p.open());
  EXPECT_FALSE(p.command(5));
  EXPECT_TRUE(p.command(QuickColourPicker::kFirstFixedCommand + 16));
  EXPECT_EQ(picked_, std::vector<Colour>{rgb(255, 0, 0)});
  EXPECT_FALSE(p.open());
  p.show(0, 0);
  EXPECT_TRUE(p.command(QuickColourPicker::kFirstCustomCommand + 3));
  EXPECT_EQ(picked_.back(), rgb(128, 128, 128));
}

TEST_F(ColourPicker, CustomColoursCycleThroughEightSlotsAndPersist) {
  {
    QuickColourPicker p(listener());
    EXPECT_EQ(p.last_custom_slot(), -1);
    for (int k = 0; k < 9; ++k) {
      p.show(0, 0);
      p.more_colours(rgb(k, 0, 0));
    }
    EXPECT_EQ(p.last_custom_slot(), 0) << "the ninth colour overwrites slot 0";
    p.show(0, 0);
    p.more_colours(std::nullopt);
    EXPECT_TRUE(p.open()) << "a cancelled dialog leaves the picker open";
  }
  EXPECT_EQ(picked_.size(), 9u);
  EXPECT_EQ(read_registry_dword(kPickerSettingsKey, kLastCustomSlotValue, -1), 0);
  // A new picker in a fresh table reads the slots back.
  reset_colour_table();
  QuickColourPicker again(listener());
  EXPECT_EQ(again.last_custom_slot(), 0);
  again.show(0, 0);
  EXPECT_EQ(colour_table()[40], rgb(8, 0, 0));
  EXPECT_EQ(colour_table()[41], rgb(1, 0, 0));
  EXPECT_EQ(colour_table()[47], rgb(7, 0, 0));
}

TEST_F(ColourPicker, ShorterStoredValueReplacesOnlyWhatItCovers) {
  HKEY key = open_registry_subkey(kPickerSettingsKey, KEY_WRITE);
  ASSERT_NE(key, nullptr);
  const uint8_t two[8] = {1, 2, 3, 0, 4, 5, 6, 0};
  ASSERT_EQ(RegSetValueExA(key, kCustomColoursValue, 0, REG_BINARY, two, sizeof two), ERROR_SUCCESS);
  RegCloseKey(key);
  QuickColourPicker p(listener());
  p.show(0, 0);
  EXPECT_EQ(colour_table()[40], rgb(1, 2, 3));
  EXPECT_EQ(colour_table()[41], rgb(4, 5, 6));
  EXPECT_EQ(colour_table()[42], rgb(128, 128, 128));
}

TEST_F(ColourPicker, TearingOffAndClosing) {
  QuickColourPicker p(listener());
  p.show(100, 100);
  p.moved_to(112, 116);  // 20 pixels
  EXPECT_FALSE(p.torn_off());
  EXPECT_EQ(p.title(), "");
  p.focus_lost(true, false);
  EXPECT_TRUE(p.open()) << "the focus went to the more-colours button";
  p.focus_lost(false, true);
  EXPECT_TRUE(p.open()) << "the focus went to another program";
  p.focus_lost(false, false);
  EXPECT_FALSE(p.open());

  p.show(100, 100);
  p.moved_to(121, 100);  // 21 pixels
  EXPECT_TRUE(p.torn_off());
  EXPECT_EQ(p.title(), "Color");
  p.focus_lost(false, false);
  EXPECT_TRUE(p.open()) << "a torn-off picker survives losing the focus";
  p.key(27);
  EXPECT_FALSE(p.open());
}

}  // namespace
}  // namespace plot3d::pages
