// The colour box of the background and highlight commands, and the font box of a header or
// footer part, run through the program's window and host.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QCheckBox>
#include <QPushButton>

#include "desktop/colour_chooser.h"
#include "desktop/header_footer_font_dialog.h"
#include "desktop/modal_runner.h"
#include "shell_fixture.h"
#include "sheetcore/document.h"
#include "sheetcore/header_footer_dialog.h"
#include "sheetcore/tessary_doc.h"

namespace {

class ColourFontBoxes : public ShellFixture {
 protected:
  docDocument& core() { return *frame().active_document()->core(); }
};

TEST_F(ColourFontBoxes, BackgroundColourBoxIsTitledAndItsDefaultGivesWhite) {
  start();
  QString title;
  {
    desk::ScopedModalAnswerer answer([&](QDialog& d) {
      auto& box = dynamic_cast<desk::CColorChooserDlg&>(d);
      title = box.windowTitle();
      box.setCurrentColor(QColor(10, 200, 30));
      box.accept();
    });
    ASSERT_TRUE(frame().run_command("IDM_BCKCOLOR"));
  }
  EXPECT_EQ(title.toStdString(), "Background Color");
  tsryRGBcolor shown = core().get_local_background_color();
  EXPECT_EQ(shown.red(), 10);
  EXPECT_EQ(shown.green(), 200);
  EXPECT_EQ(shown.blue(), 30);
  {
    desk::ScopedModalAnswerer answer([&](QDialog& d) {
      auto& box = dynamic_cast<desk::CColorChooserDlg&>(d);
      ASSERT_NE(box.default_button, nullptr);
      box.default_button->click();
    });
    ASSERT_TRUE(frame().run_command("IDM_BCKCOLOR"));
  }
  shown = core().get_local_background_color();
  EXPECT_EQ(shown.red(), 255);
  EXPECT_EQ(shown.green(), 255);
  EXPECT_EQ(shown.blue(), 255);
}

TEST_F(ColourFontBoxes, HighlightColourBoxCancelledChangesNothing) {
  start();
  const tsryRGBcolor before = core().get_region_hilight_color();
  QString title;
  desk::ScopedModalAnswerer answer([&](QDialog& d) {
    title = d.windowTitle();
    d.reject();
  });
  EXPECT_FALSE(frame().run_command("IDM_HILITECOLOR"));
  EXPECT_EQ(title.toStdString(), "Highlight Color");
  EXPECT_EQ(core().get_region_hilight_color().red(), before.red());
  EXPECT_EQ(core().get_region_hilight_color().blue(), before.blue());
}

TEST_F(ColourFontBoxes, HeaderFooterFontButtonRunsTheFontBox) {
  start();
  CHeaderFooterDlg header_footer(&core());
  header_footer.OnInitDialog();
  header_footer.on_focus(1);
  int opened = 0;
  desk::ScopedModalAnswerer answer([&](QDialog& d) {
    auto& font = dynamic_cast<desk::CHFFontDlg&>(d);
    ++opened;
    font.size->setValue(14);
    font.bold->setChecked(true);
    font.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  header_footer.choose_font();
  EXPECT_EQ(opened, 1);
  const RichCharFormat& chosen = header_footer.edit(1).default_char_format();
  EXPECT_EQ(chosen.size_twips, 280);
  EXPECT_TRUE(chosen.bold);
}

}  // namespace
