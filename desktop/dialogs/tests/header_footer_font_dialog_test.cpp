// The font dialog of header and footer parts under the offscreen platform: the record's values
// shown, the alignment disabled for full-width parts, OK writing the choice and Cancel nothing.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "desktop/header_footer_font_dialog.h"
#include "desktop/modal_runner.h"
#include "desktop/test_app.h"
#include "sheetcore/header_footer_dialog.h"

namespace desk {
namespace header_footer_font_dialog_test {

class HeaderFooterFontDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    test_app();
    record.face = "Arial";
    record.point_size_tenths = 120;
    record.bold = true;
    record.alignment = 2;
  }
  HFFontDialog record;
};

TEST_F(HeaderFooterFontDialog, OkWritesTheChosenFontAndAlignment) {
  std::string chosen_face;
  ScopedModalAnswerer answer([&](QDialog& d) {
    auto& dialog = dynamic_cast<CHFFontDlg&>(d);
    EXPECT_DOUBLE_EQ(dialog.size->value(), 12);
    EXPECT_TRUE(dialog.bold->isChecked());
    EXPECT_FALSE(dialog.italic->isChecked());
    EXPECT_TRUE(dialog.alignments[2]->isChecked());
    for (QRadioButton* r : dialog.alignments) EXPECT_TRUE(r->isEnabled());
    dialog.size->setValue(9.5);
    dialog.bold->click();
    dialog.italic->click();
    dialog.alignments[1]->click();
    chosen_face = dialog.face->currentFont().family().toStdString();
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  ASSERT_TRUE(run_header_footer_font_dialog(nullptr, record));
  EXPECT_EQ(record.face, chosen_face);
  EXPECT_EQ(record.point_size_tenths, 95);
  EXPECT_FALSE(record.bold);
  EXPECT_TRUE(record.italic);
  EXPECT_EQ(record.alignment, 1);
}

TEST_F(HeaderFooterFontDialog, FullWidthPartsKeepTheirAlignment) {
  record.alignment_enabled = false;
  ScopedModalAnswerer answer([](QDialog& d) {
    auto& dialog = dynamic_cast<CHFFontDlg&>(d);
    for (QRadioButton* r : dialog.alignments) EXPECT_FALSE(r->isEnabled());
    d.accept();
  });
  ASSERT_TRUE(run_header_footer_font_dialog(nullptr, record));
  EXPECT_EQ(record.alignment, 2);
}

TEST_F(HeaderFooterFontDialog, CancelLeavesTheRecord) {
  ScopedModalAnswerer answer([](QDialog& d) {
    auto& dialog = dynamic_cast<CHFFontDlg&>(d);
    dialog.size->setValue(30);
    dialog.alignments[0]->click();
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  });
  EXPECT_FALSE(run_header_footer_font_dialog(nullptr, record));
  EXPECT_EQ(record.point_size_tenths, 120);
  EXPECT_EQ(record.alignment, 2);
  EXPECT_EQ(record.face, "Arial");
}

}  // namespace header_footer_font_dialog_test
}  // namespace desk
