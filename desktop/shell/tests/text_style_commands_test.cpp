// The Text Styles and paragraph dialogs from their commands in the program's window: text typed
// into the view, the dialog answered as a user would, the text changed, and Undo restoring it.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <string>

#include "desktop/child_frame.h"
#include "desktop/modal_runner.h"
#include "desktop/paragraph_dialog.h"
#include "desktop/tessary_view.h"
#include "desktop/text_style_dialogs.h"
#include "shell_fixture.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/text_region.h"
#include "sheetcore/text_state.h"
#include "sheettext/text_properties.h"
#include "textdata/text_style.h"

namespace {

class TextStyleCommands : public ShellFixture {
 protected:
  docDocument& core() { return *frame().active_document()->core(); }
  // A text region typed into the active worksheet's view, current, its caret in the text.
  TextRegion* typed_text(const char* typed) {
    const std::vector<CChildFrame*> frames = frame().frames_of(frame().active_document());
    if (frames.empty() || frames.front()->view() == nullptr) return nullptr;
    CTessaryView* view = frames.front()->view();
    core().go_into_limbo();
    core().set_cursor({40, 60});
    QTest::keyClicks(view, QString("\"") + typed);
    docRegion* r = core().current_region();
    return r != nullptr && r->region_type() == RK_TEXT ? static_cast<TextRegion*>(r) : nullptr;
  }
  // The paragraph values at the text's start: left, right, spec, specBy, just, bullet.
  struct Paragraph {
    int values[6] = {};
    TextStyle* style = nullptr;
  };
  Paragraph paragraph(TextRegion& text) {
    Paragraph p;
    tArray<int> tabs;
    txt::get_parprop(text, 0, 0, p.values, &tabs, &p.style, 0);
    if (p.style == nullptr) p.style = text.region_style();
    return p;
  }
  int opened = 0;
};

TEST_F(TextStyleCommands, NewStyleAppliedFromTheDialogAndUndone) {
  start();
  TextRegion* text = typed_text("styled words");
  ASSERT_NE(text, nullptr);
  TextStyle* before = paragraph(*text).style;
  ASSERT_NE(before, nullptr);
  desk::ScopedModalAnswerer answer([this, before](QDialog& d) {
    if (auto* define = qobject_cast<desk::CStyleDefineDialog*>(&d)) {
      QTest::keyClicks(define->name, "Loud");
      ASSERT_TRUE(define->ok->isEnabled());
      define->ok->click();
      return;
    }
    auto* styles = qobject_cast<desk::CStyleSheetsDialog*>(&d);
    ASSERT_NE(styles, nullptr);
    ++opened;
    EXPECT_TRUE(styles->modify->isDefault()) << "a text region is current";
    ASSERT_NE(styles->list->currentItem(), nullptr) << "the style at the caret is selected";
    EXPECT_EQ(styles->list->currentItem()->text().toStdString(), before->get_name());
    styles->create->click();
    const auto found = styles->list->findItems("Loud", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    styles->list->setCurrentItem(found.front());
    ASSERT_TRUE(styles->apply->isEnabled());
    styles->apply->click();
    d.accept();
  });
  ASSERT_TRUE(frame().run_command("IDM_STYLESHEETS"));
  EXPECT_EQ(opened, 1);
  TextStyle* loud = core().text_state().GetStyle("Loud", nullptr);
  ASSERT_NE(loud, nullptr);
  EXPECT_EQ(paragraph(*text).style, loud);
  EXPECT_TRUE(core().is_changed());

  ASSERT_TRUE(frame().run_command("ID_EDIT_UNDO"));
  ASSERT_EQ(core().current_region(), text);
  EXPECT_EQ(paragraph(*text).style, before) << "undo gives the text its style back";
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(TextStyleCommands, ParagraphDialogIndentsTheTextAndUndoRestoresIt) {
  start();
  TextRegion* text = typed_text("indent me a little, as wide as this line");
  ASSERT_NE(text, nullptr);
  const Paragraph before = paragraph(*text);
  desk::ScopedModalAnswerer answer([this](QDialog& d) {
    auto* dialog = qobject_cast<desk::CParPropDlg*>(&d);
    ASSERT_NE(dialog, nullptr);
    ++opened;
    QLineEdit* left = dialog->fields[ParagraphModel::left_field];
    left->selectAll();
    QTest::keyClicks(left, "0.25in");
    dialog->alignments[2]->click();
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  ASSERT_TRUE(frame().run_command("IDM_SELECTTPARPROP"));
  EXPECT_EQ(opened, 1);
  const Paragraph after = paragraph(*text);
  EXPECT_EQ(after.values[0], std::lround(txt::pixels_per_inch() / 4.0)) << "a quarter inch in pixels";
  EXPECT_EQ(after.values[4], 2) << "centred";

  ASSERT_TRUE(frame().run_command("ID_EDIT_UNDO"));
  const Paragraph undone = paragraph(*text);
  EXPECT_EQ(undone.values[0], before.values[0]);
  EXPECT_EQ(undone.values[4], before.values[4]);
}

TEST_F(TextStyleCommands, RefusedIndentKeepsTheDialogOpenAndCancelChangesNothing) {
  start();
  TextRegion* text = typed_text("narrow");
  ASSERT_NE(text, nullptr);
  const Paragraph before = paragraph(*text);
  desk::ScopedModalAnswerer answer([this](QDialog& d) {
    auto* dialog = qobject_cast<desk::CParPropDlg*>(&d);
    ASSERT_NE(dialog, nullptr);
    ++opened;
    QLineEdit* left = dialog->fields[ParagraphModel::left_field];
    left->selectAll();
    QTest::keyClicks(left, "60in");
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(dialog->message->text().isEmpty()) << "wider than the region: refused";
    EXPECT_EQ(d.result(), QDialog::Rejected) << "still open";
    d.reject();
  });
  EXPECT_FALSE(frame().run_command("IDM_SELECTTPARPROP"));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(paragraph(*text).values[0], before.values[0]);
}

}  // namespace
