// The colour box under the offscreen platform: its title by kind, the Default button, the custom
// colours kept from one use to the next, and the colour stored with the palette flag.
#include <QPushButton>
#include <gtest/gtest.h>

#include "desktop/colour_chooser.h"
#include "desktop/modal_runner.h"
#include "desktop/test_app.h"
#include "sheetdialogs/colour_font_choice.h"
#include "sheetdialogs/view_dialogs.h"

namespace desk {
namespace colour_chooser_test {

class ColourChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    test_app();
    viewdlg::reset_view_dialog_memory();
  }
  void TearDown() override { viewdlg::reset_view_dialog_memory(); }
};

TEST_F(ColourChooser, TitleByKind) {
  struct Case {
    int kind;
    const char* title;
  };
  const Case cases[] = {{0, "Background Color"}, {1, "Text Color"},      {2, "Equation Color"},
                        {3, "Annotation Color"}, {4, "Highlight Color"}, {-1, "Color"}, {5, "Color"}};
  for (const Case& c : cases) {
    QString seen;
    ScopedModalAnswerer answer([&](QDialog& d) { seen = d.windowTitle(); });
    uint32_t colour = rgb_value(1, 2, 3);
    bool is_default = true;
    EXPECT_FALSE(choose_color(nullptr, c.kind, colour, is_default)) << "closed as cancelled";
    EXPECT_EQ(seen.toStdString(), c.title) << c.kind;
    EXPECT_FALSE(is_default);
    EXPECT_EQ(colour, rgb_value(1, 2, 3));
  }
}

TEST_F(ColourChooser, ChosenColourIsStoredWithThePaletteFlag) {
  ScopedModalAnswerer answer([](QDialog& d) {
    auto& box = dynamic_cast<CColorChooserDlg&>(d);
    EXPECT_EQ(box.currentColor(), QColor(10, 20, 30)) << "red in the low byte";
    box.setCurrentColor(QColor(200, 100, 50));
    box.accept();
  });
  uint32_t colour = rgb_value(10, 20, 30);
  bool is_default = true;
  ASSERT_TRUE(choose_color(nullptr, 0, colour, is_default));
  EXPECT_EQ(colour, rgb_value(200, 100, 50) | kPaletteColourFlag);
  EXPECT_FALSE(is_default);
}

TEST_F(ColourChooser, OkWithTheSameColourIsNoChange) {
  ScopedModalAnswerer answer([](QDialog& d) { d.accept(); });
  uint32_t colour = rgb_value(10, 20, 30);
  bool is_default = true;
  EXPECT_FALSE(choose_color(nullptr, 1, colour, is_default));
  EXPECT_EQ(colour, rgb_value(10, 20, 30));
}

TEST_F(ColourChooser, DefaultButtonEndsTheBoxAndAsksForTheDefault) {
  ScopedModalAnswerer answer([](QDialog& d) {
    auto& box = dynamic_cast<CColorChooserDlg&>(d);
    ASSERT_NE(box.default_button, nullptr);
    box.setCurrentColor(QColor(200, 100, 50));
    box.default_button->click();
    EXPECT_EQ(d.result(), QDialog::Rejected) << "the box is closed";
  });
  uint32_t colour = rgb_value(10, 20, 30);
  bool is_default = false;
  EXPECT_TRUE(choose_color(nullptr, 4, colour, is_default));
  EXPECT_TRUE(is_default);
  EXPECT_EQ(colour, rgb_value(10, 20, 30)) << "the caller uses its own default colour";
}

TEST_F(ColourChooser, CustomColoursRememberTheGivenColourAndTheUsersEdits) {
  ScopedModalAnswerer answer([](QDialog& d) {
    EXPECT_EQ(QColorDialog::customColor(0), QColor(10, 20, 30)) << "the given colour is offered";
    EXPECT_EQ(QColorDialog::customColor(1), QColor(Qt::white));
    QColorDialog::setCustomColor(5, QColor(7, 8, 9));
    d.reject();
  });
  uint32_t colour = rgb_value(10, 20, 30);
  bool is_default = false;
  EXPECT_FALSE(choose_color(nullptr, 0, colour, is_default));
  EXPECT_EQ(viewdlg::custom_colors()[0], rgb_value(10, 20, 30));
  EXPECT_EQ(viewdlg::custom_colors()[5], rgb_value(7, 8, 9)) << "kept for the next use";

  ScopedModalAnswerer again([](QDialog& d) {
    EXPECT_EQ(QColorDialog::customColor(5), QColor(7, 8, 9));
    EXPECT_EQ(QColorDialog::customColor(1), QColor(Qt::white)) << "a basic colour is not added";
    d.reject();
  });
  colour = rgb_value(255, 0, 0);
  EXPECT_FALSE(choose_color(nullptr, 0, colour, is_default));
}

}  // namespace colour_chooser_test
}  // namespace desk
