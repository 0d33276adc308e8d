#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>

#include "desktop/math_styles_dialog.h"
#include "desktop/modal_runner.h"
#include "desktop/test_app.h"
#include "display/font_styles.h"
#include "platform/message_texts.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/colour_font_choice.h"

namespace desk {
namespace {

class MathStylesView : public ::testing::Test {
 protected:
  void SetUp() override {
    test_app();
    core().set_equation_color(tsryRGBcolor(0, 0, 0));
  }
  docDocument& core() { return *doc.core(); }

  HeadlessApplicationHost host;
  ScopedApplicationHost attached{host};
  CTessaryDoc doc{true, true};
};

TEST_F(MathStylesView, BlankNameStaysOpenOnThatStyleThenOkRenames) {
  QStringList boxes;
  int oks = 0;
  ScopedModalAnswerer answer([&](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      boxes << box->text();
      box->accept();
      return;
    }
    auto& d = dynamic_cast<MathStylesDialog&>(dialog);
    EXPECT_EQ(d.styles->count(), 9);
    EXPECT_EQ(d.styles->currentIndex(), 0);
    EXPECT_FALSE(d.name->isEnabled());  // the variables style keeps its name
    EXPECT_EQ(d.colour->currentIndex(), 0);  // black
    d.styles->setCurrentIndex(5);
    EXPECT_TRUE(d.name->isEnabled());
    d.name->selectAll();
    QTest::keyClick(d.name, Qt::Key_Backspace);
    d.styles->setCurrentIndex(1);
    d.buttons->button(QDialogButtonBox::Ok)->click();
    ++oks;
    EXPECT_EQ(d.result(), 0);  // still open
    EXPECT_EQ(d.styles->currentIndex(), 5);
    EXPECT_EQ(d.name->text(), "");
    QTest::keyClicks(d.name, "Vectors");
    EXPECT_EQ(d.styles->itemText(5), "Vectors");
    d.colour->setCurrentIndex(9);  // red
    d.buttons->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_TRUE(run_math_styles(nullptr, core()));
  EXPECT_EQ(oks, 1);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0], QString::fromUtf8(Msg("TagsBlank")));
  EXPECT_EQ(core().font_styles()[7].name, "Vectors");
  EXPECT_EQ(core().get_equation_color(), tsryRGBcolor(255, 0, 0));
}

TEST_F(MathStylesView, FontDialogSetsTheStyleOnlyOnOk) {
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "ok" : "cancel");
    const int points_before = core().font_styles()[4].points;
    ScopedModalAnswerer answer([&](QDialog& dialog) {
      if (auto* font = qobject_cast<MathStyleFontDialog*>(&dialog)) {
        EXPECT_EQ(font->windowTitle(), QString::fromStdString(core().font_styles()[4].name));
        font->points->setValue(23);
        font->bold->setChecked(true);
        font->underline->setChecked(true);
        font->colour->setCurrentIndex(12);  // blue
        font->buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        return;
      }
      auto& d = dynamic_cast<MathStylesDialog&>(dialog);
      d.styles->setCurrentIndex(2);  // style 4
      d.font->click();
      d.buttons->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(run_math_styles(nullptr, core()));
    const font_style& s = core().font_styles()[4];
    EXPECT_EQ(s.points, ok ? 23 : points_before);
    EXPECT_EQ(s.bold, ok ? 1 : s.bold);
    if (ok) {
      EXPECT_EQ(s.underline, 1);
      tsryRGBcolor c;
      ASSERT_GT(s.color_id, 0);
      ASSERT_NE(core().guiservice()->get_curr_colr(s.color_id, c), 0);
      EXPECT_EQ(c, tsryRGBcolor(0, 0, 255));
    }
  }
}

TEST(ColourCombo, SelectsOnlyStandardColours) {
  test_app();
  std::unique_ptr<QComboBox> combo(make_colour_combo(nullptr));
  EXPECT_EQ(combo->count(), 16);
  EXPECT_EQ(combo->itemText(1), QString::fromUtf8(Msg("CCMaroon")));
  select_colour(combo.get(), static_cast<long>(rgb_value(0, 128, 128)));
  EXPECT_EQ(combo->currentIndex(), 6);
  EXPECT_EQ(selected_colour(combo.get()), static_cast<long>(rgb_value(0, 128, 128)));
  select_colour(combo.get(), static_cast<long>(rgb_value(1, 2, 3)));
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_EQ(selected_colour(combo.get()), -1);
}

}  // namespace
}  // namespace desk
