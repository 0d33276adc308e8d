// The header and footer dialog under the offscreen platform: the page model's parts and options
// shown, typing and field buttons at the caret of the part with the focus, the first-page tabs,
// the picture button, OK as one undo step and Cancel changing nothing.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "bitmaps/dibitmap.h"
#include "desktop/file_chooser.h"
#include "desktop/header_footer_dialog.h"
#include "desktop/modal_runner.h"
#include "desktop/test_app.h"
#include "sheetcore/document.h"
#include "sheetcore/header_footer_dialog.h"
#include "sheetcore/page_model.h"
#include "sheetcore/rich_edit.h"
#include "sheetcore/tessary_doc.h"

namespace desk {
namespace header_footer_dialog_test {

// Field buttons in the order of their texts: file name, path, page number, page count, ...
constexpr int kPageNumberButton = 2, kFileNameButton = 0;

class HeaderFooterDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    test_app();
    if (doc->page_model() == nullptr) doc->create_page_model();
    ASSERT_NE(model(), nullptr);
    model()->record(0).text = {"Left text", "", ""};
    model()->record(0).plain = 1;
    model()->record(1).text = {"", "", "Footer"};
    model()->record(1).plain = 1;
    model()->set_first_page_number(3);
    model()->set_frames(0, 1, 0);
    framework.undo_manager().DiscardAll();
  }
  tsPageModel* model() { return doc->page_model(); }
  // Runs the dialog with `work` as the user; answers whether it was closed with OK.
  bool run(const std::function<void(CHeaderFooterView&)>& work) {
    ScopedModalAnswerer answer([&](QDialog& d) {
      d.activateWindow();
      EXPECT_TRUE(QTest::qWaitFor([&] { return d.isActiveWindow(); }));
      work(dynamic_cast<CHeaderFooterView&>(d));
    });
    return run_header_footer_dialog(nullptr, *doc);
  }
  static void press(QDialog& d, QDialogButtonBox::StandardButton which) {
    d.findChild<QDialogButtonBox*>()->button(which)->click();
  }
  static std::string plain(const std::string& part) { return rtf_plain_text(part); }

  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
};

TEST_F(HeaderFooterDialog, ShowsThePageModelAndOkWritesItAsOneUndoStep) {
  ASSERT_TRUE(run([](CHeaderFooterView& v) {
    EXPECT_EQ(v.tabs->count(), 2);
    EXPECT_EQ(v.parts[0]->toPlainText(), "Left text");
    EXPECT_TRUE(v.parts[1]->toPlainText().isEmpty());
    EXPECT_EQ(v.first_page->value(), 3);
    EXPECT_TRUE(v.frame_header->isChecked());
    EXPECT_FALSE(v.frame_body->isChecked());
    EXPECT_FALSE(v.different_first_page->isChecked());
    // Typed into the centre part, then the page number at its caret.
    v.parts[1]->setFocus();
    QTest::keyClicks(v.parts[1], "Page ");
    v.fields[kPageNumberButton]->click();
    EXPECT_EQ(v.parts[1]->toPlainText(), "Page {n}");
    EXPECT_TRUE(v.parts[1]->hasFocus()) << "the part gets the focus back";
    QTest::keyClicks(v.parts[1], " of {nn}");
    v.first_page->setValue(7);
    v.frame_body->click();
    // The footer tab shows the footer's parts; the header's edit was kept.
    v.tabs->setCurrentIndex(1);
    EXPECT_EQ(v.parts[2]->toPlainText(), "Footer");
    press(v, QDialogButtonBox::Ok);
  }));
  EXPECT_EQ(plain(model()->record(0).text[1]), "Page {n} of {nn}");
  EXPECT_EQ(plain(model()->record(0).text[0]), "Left text");
  EXPECT_EQ(model()->record(0).plain, 0) << "saved parts are rich text";
  EXPECT_EQ(plain(model()->record(1).text[2]), "Footer");
  EXPECT_EQ(model()->first_page_number(), 7);
  EXPECT_EQ(model()->frame_body(), 1);
  ASSERT_EQ(framework.undo_manager().units().size(), 1u);
  framework.undo_manager().UndoTo();
  EXPECT_EQ(model()->record(0).text[1], "");
  EXPECT_EQ(model()->record(0).plain, 1);
  EXPECT_EQ(model()->first_page_number(), 3);
  EXPECT_EQ(model()->frame_body(), 0);
}

TEST_F(HeaderFooterDialog, APartsRunsShowInTheirOwnFormatsAndTypingKeepsThem) {
  model()->record(0).plain = 0;
  model()->record(0).text[1] =
      R"({\rtf1{\fonttbl{\f0 Liberation Sans;}{\f1 Liberation Mono;}}\pard\qr\f0\fs20 Page {\f1\fs32\b 7}})";
  ASSERT_TRUE(run([](CHeaderFooterView& v) {
    QTextEdit* centre = v.parts[1];
    EXPECT_EQ(centre->toPlainText(), "Page 7");
    QTextCursor at = centre->textCursor();
    at.setPosition(2);
    EXPECT_FALSE(at.charFormat().font().bold());
    EXPECT_EQ(at.charFormat().font().pointSizeF(), 10.0);
    at.setPosition(6);
    EXPECT_TRUE(at.charFormat().font().bold());
    EXPECT_EQ(at.charFormat().font().family(), "Liberation Mono");
    EXPECT_EQ(at.charFormat().font().pointSizeF(), 16.0);
    EXPECT_EQ(centre->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Typed after the number, then at the start: each in the format before it.
    centre->setFocus();
    centre->moveCursor(QTextCursor::End);
    QTest::keyClicks(centre, "8");
    centre->moveCursor(QTextCursor::Start);
    QTest::keyClicks(centre, "[");
    press(v, QDialogButtonBox::Ok);
  }));
  const std::vector<RichParagraph> stored = parse_rtf(model()->record(0).text[1]);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].align, ParaAlign::right);
  ASSERT_EQ(stored[0].runs.size(), 2u);
  EXPECT_EQ(stored[0].runs[0].text, "[Page ");
  EXPECT_EQ(stored[0].runs[0].format.size_twips, 200);
  EXPECT_EQ(stored[0].runs[1].text, "78");
  EXPECT_TRUE(stored[0].runs[1].format.bold);
  EXPECT_EQ(stored[0].runs[1].format.face, "Liberation Mono");
}

TEST_F(HeaderFooterDialog, CancelChangesNothing) {
  const CHeaderFooter before = model()->record(0);
  EXPECT_FALSE(run([](CHeaderFooterView& v) {
    v.parts[0]->setFocus();
    QTest::keyClicks(v.parts[0], " more");
    v.different_first_page->click();
    v.first_page->setValue(9);
    press(v, QDialogButtonBox::Cancel);
  }));
  EXPECT_EQ(model()->record(0).text, before.text);
  EXPECT_EQ(model()->first_page_number(), 3);
  EXPECT_EQ(model()->different_first_page(), 0);
  EXPECT_TRUE(framework.undo_manager().units().empty());
}

TEST_F(HeaderFooterDialog, FirstPageTabsComeAndGoWithTheirCheck) {
  ASSERT_TRUE(run([](CHeaderFooterView& v) {
    v.different_first_page->click();
    ASSERT_EQ(v.tabs->count(), 4);
    v.tabs->setCurrentIndex(3);
    EXPECT_EQ(v.model().selected_tab(), 3);
    v.parts[0]->setFocus();
    QTest::keyClicks(v.parts[0], "first footer");
    // Cleared on a first-page tab: back to the header, two tabs.
    v.different_first_page->click();
    EXPECT_EQ(v.tabs->count(), 2);
    EXPECT_EQ(v.tabs->currentIndex(), 0);
    EXPECT_EQ(v.parts[0]->toPlainText(), "Left text");
    // Checked again, the first page's text is still there.
    v.different_first_page->click();
    v.tabs->setCurrentIndex(3);
    EXPECT_EQ(v.parts[0]->toPlainText(), "first footer");
    press(v, QDialogButtonBox::Ok);
  }));
  EXPECT_EQ(model()->different_first_page(), 1);
  EXPECT_EQ(plain(model()->record(3).text[0]), "first footer");
}

TEST_F(HeaderFooterDialog, TabMovesBetweenThePartsAndFieldsGoToThePartWithTheFocus) {
  ASSERT_TRUE(run([](CHeaderFooterView& v) {
    v.parts[0]->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.parts[0]->hasFocus(); }));
    QTest::keyClick(v.parts[0], Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.parts[1]->hasFocus(); }));
    v.fields[kFileNameButton]->click();
    EXPECT_EQ(v.parts[1]->toPlainText(), "{f}");
    EXPECT_EQ(v.parts[0]->toPlainText(), "Left text");
    press(v, QDialogButtonBox::Ok);
  }));
  EXPECT_EQ(plain(model()->record(0).text[1]), "{f}");
}

TEST_F(HeaderFooterDialog, PictureButtonPlacesThePictureAndItsToken) {
  QTemporaryDir dir;
  const QString bmp = dir.filePath("logo.bmp");
  QImage image(8, 6, QImage::Format_RGB888);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(bmp, "BMP"));
  const QString junk = dir.filePath("junk.bmp");
  {
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
  }
  ScriptedFileChooser chooser;
  chooser.answer(FileDialogAnswer::files({junk}));
  chooser.answer(FileDialogAnswer::files({bmp}));
  ScopedFileChooser scope(chooser);
  ASSERT_TRUE(run([](CHeaderFooterView& v) {
    v.parts[2]->setFocus();
    v.picture->click();  // not a picture: nothing changes
    EXPECT_TRUE(v.parts[2]->toPlainText().isEmpty());
    v.picture->click();
    EXPECT_EQ(v.parts[2]->toPlainText(), "{image}");
    press(v, QDialogButtonBox::Ok);
  }));
  ASSERT_EQ(chooser.requests().size(), 2);
  EXPECT_TRUE(chooser.requests()[0].file_must_exist);
  EXPECT_TRUE(chooser.requests()[0].filter.contains("*.bmp"));
  ASSERT_NE(model()->record(0).picture(2), nullptr);
  EXPECT_EQ(model()->record(0).picture(2)->Width(), 8u);
  EXPECT_EQ(model()->record(0).picture(0), nullptr);
}

}  // namespace header_footer_dialog_test
}  // namespace desk
