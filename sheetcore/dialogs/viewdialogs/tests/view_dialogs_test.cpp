#include <gtest/gtest.h>

#include <string>

#include "platform/message_texts.h"
#include "sheetdialogs/view_dialogs.h"

namespace {

using viewdlg::GotoPageDialog;
using viewdlg::NumberDialog;
using viewdlg::ZoomDialog;

class ViewDialogs : public ::testing::Test {
 protected:
  void SetUp() override { viewdlg::reset_view_dialog_memory(); }
  void TearDown() override { viewdlg::reset_view_dialog_memory(); }
};

TEST_F(ViewDialogs, ZoomTakesPresetsAndCustomValuesInRange) {
  struct Case {
    int opening;
    int radio;
    const char* typed;
    bool closes;
    int result;
  };
  const Case cases[] = {
      {100, ZoomDialog::kCustom, "150", true, 150}, {100, ZoomDialog::kCustom, "401", false, 0},
      {100, ZoomDialog::kCustom, "9", false, 0},    {100, ZoomDialog::kCustom, "abc", false, 0},
      {100, ZoomDialog::kCustom, "12x", false, 0},  {100, 0, nullptr, true, 200},
      {100, 1, nullptr, true, 0},                   {130, ZoomDialog::kCustom, "130", true, 0},
  };
  for (const Case& c : cases) {
    ZoomDialog z(c.opening);
    z.choose(c.radio);
    if (c.typed != nullptr) z.entry = c.typed;
    const std::string message = z.confirm();
    EXPECT_EQ(message.empty(), c.closes) << c.typed;
    EXPECT_EQ(z.result(), c.result) << c.typed;
    if (!c.closes) {
      EXPECT_EQ(message, Msg("ZoomLimits"));
      EXPECT_EQ(z.entry, std::to_string(c.opening)) << "the opening percentage again";
    }
  }
}

TEST_F(ViewDialogs, ZoomOpensOnThePresetOrTheCustomEntry) {
  ZoomDialog preset(75);
  EXPECT_EQ(preset.radio, 2);
  EXPECT_FALSE(preset.entry_enabled());
  ZoomDialog custom(120);
  EXPECT_EQ(custom.radio, ZoomDialog::kCustom);
  EXPECT_TRUE(custom.entry_enabled());
  EXPECT_EQ(custom.entry, "120");
}

TEST_F(ViewDialogs, GoToPageRemembersTheLastPageAsLast) {
  {
    GotoPageDialog g(5, 1);
    EXPECT_EQ(g.entry, "1");
    g.entry = "6";
    EXPECT_EQ(g.confirm(), std::string("Type a page number from 1 to 5."));
    EXPECT_EQ(g.entry, "1");
    g.entry = "0";
    EXPECT_FALSE(g.confirm().empty());
    g.choose(GotoPageDialog::last);
    EXPECT_EQ(g.confirm(), "");
    EXPECT_EQ(g.result(), 5);
  }
  GotoPageDialog grown(7, 5);
  EXPECT_EQ(grown.entry, "7") << "the last page of the grown worksheet";
  EXPECT_EQ(grown.confirm(), "");
  EXPECT_EQ(grown.result(), 7);
  GotoPageDialog again(7, 7);
  EXPECT_EQ(again.confirm(), "");
  EXPECT_EQ(again.result(), 0) << "the page last gone to while still on it";
}

TEST_F(ViewDialogs, OrderAndDigitsAreRememberedAndRefusedOutOfRange) {
  struct Case {
    NumberDialog::Kind kind;
    const char* typed;
    const char* result;  // null: refused
  };
  const Case cases[] = {
      {NumberDialog::series_order, "0", nullptr},  {NumberDialog::series_order, "-3", nullptr},
      {NumberDialog::series_order, "8", "Order := 8"}, {NumberDialog::evalf_digits, "4000", "Digits:=4000"},
      {NumberDialog::evalf_digits, "4001", nullptr}, {NumberDialog::evalf_digits, "x", nullptr},
  };
  for (const Case& c : cases) {
    NumberDialog d(c.kind);
    const std::string before = d.entry;
    d.entry = c.typed;
    const std::string message = d.confirm();
    if (c.result == nullptr) {
      EXPECT_FALSE(message.empty()) << c.typed;
      EXPECT_EQ(d.entry, before) << "the previous value is shown again";
    } else {
      EXPECT_EQ(d.result(), c.result);
      EXPECT_EQ(NumberDialog(c.kind).entry, std::string(c.typed)) << "remembered for the next run";
    }
  }
  EXPECT_EQ(NumberDialog(NumberDialog::series_order).entry, "8");
}

TEST_F(ViewDialogs, CustomColoursKeepSixteenNewOnes) {
  viewdlg::remember_custom_color(0x0000FF);  // basic
  viewdlg::remember_custom_color(0xFF0000FF);  // basic in the low 24 bits
  EXPECT_EQ(viewdlg::custom_colors()[0], 0xFFFFFFu);
  for (uint32_t i = 1; i <= 17; ++i) viewdlg::remember_custom_color(0x123400 + i);
  viewdlg::remember_custom_color(0x123401);  // kept already
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(viewdlg::custom_colors()[i], 0x123401 + i);
}

TEST_F(ViewDialogs, CustomColoursTheUserEditsAreKeptWithoutFlagBits) {
  viewdlg::set_custom_color(3, 0x02ABCDEF);
  viewdlg::set_custom_color(16, 0x111111);
  viewdlg::set_custom_color(-1, 0x111111);
  EXPECT_EQ(viewdlg::custom_colors()[3], 0xABCDEFu);
  viewdlg::remember_custom_color(0x222222);
  EXPECT_EQ(viewdlg::custom_colors()[0], 0x222222u) << "the first white place";
  EXPECT_EQ(viewdlg::custom_colors()[3], 0xABCDEFu);
  for (size_t i : {1u, 2u, 4u, 15u}) EXPECT_EQ(viewdlg::custom_colors()[i], 0xFFFFFFu);
}

}  // namespace
