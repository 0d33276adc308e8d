// The header and footer dialog's OK as one undo step: undone, the page model holds what it held
// before the dialog (records, options, enlarged margin); redone, the dialog's answer again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bitmaps/dibitmap.h"
#include "sheetcore/document.h"
#include "sheetcore/header_footer_dialog.h"
#include "sheetcore/page_model.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/header_footer_settings.h"

namespace {

class HeaderFooterUndo : public ::testing::Test {
 protected:
  void SetUp() override {
    if (doc->page_model() == nullptr) doc->create_page_model();
    ASSERT_NE(model(), nullptr);
    model()->record(0).text = {"left", "", ""};
    model()->record(0).plain = 1;
    model()->set_first_page_number(1);
    framework.undo_manager().DiscardAll();
  }
  tsPageModel* model() { return doc->page_model(); }
  std::string undo_text() {
    std::string text;
    return framework.undo_manager().last_undo_description(text) ? text : "<none>";
  }
  // The dialog's work: a centre part typed into the header, page numbers from 5, a different
  // first page with its own footer text, frames and a picture margin.
  void answer_dialog() {
    CHeaderFooterDlg dialog(doc.get());
    dialog.OnInitDialog();
    dialog.on_focus(1);
    dialog.edit(1).replace_selection("Page ");
    dialog.insert_field(0);
    dialog.first_page_number = 5;
    dialog.frame_body = 1;
    dialog.set_different_first_page(true);
    ASSERT_TRUE(dialog.select_tab(3));
    dialog.on_focus(2);
    dialog.edit(2).replace_selection("first");
    model()->set_top_margin(2.5f);  // as the picture command does, at once
    ASSERT_TRUE(dialog.OnOK());
  }

  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
};

TEST_F(HeaderFooterUndo, UndoGivesBackTheSettingsBeforeTheDialogAndRedoTheAnswer) {
  const HeaderFooterSettings before = HeaderFooterSettings::of(*model());
  answer_dialog();
  record_header_footer_change(*doc, before);
  ASSERT_EQ(framework.undo_manager().units().size(), 1u);
  EXPECT_EQ(framework.undo_manager().units()[0].name, "CHeaderFooterUndoUnit");
  EXPECT_EQ(undo_text(), "Headers and Footers");

  const HeaderFooterSettings answered = HeaderFooterSettings::of(*model());
  EXPECT_NE(rtf_plain_text(answered.records[0].text[1]).find("Page {n}"), std::string::npos);
  EXPECT_NE(rtf_plain_text(answered.records[3].text[2]).find("first"), std::string::npos);
  EXPECT_EQ(answered.first_page_number, 5);
  EXPECT_EQ(answered.different_first_page, 1);
  EXPECT_EQ(answered.frame_body, 1);

  framework.undo_manager().UndoTo();
  EXPECT_EQ(model()->record(0).text, before.records[0].text);
  EXPECT_EQ(model()->record(0).plain, 1);
  EXPECT_TRUE(model()->record(3).text[2].empty());
  EXPECT_EQ(model()->first_page_number(), 1);
  EXPECT_EQ(model()->different_first_page(), 0);
  EXPECT_EQ(model()->frame_body(), 0);
  EXPECT_FLOAT_EQ(model()->top_margin(), before.top_margin);

  framework.undo_manager().RedoTo();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(model()->record(k).text, answered.records[static_cast<size_t>(k)].text) << k;
  EXPECT_EQ(model()->first_page_number(), 5);
  EXPECT_EQ(model()->different_first_page(), 1);
  EXPECT_FLOAT_EQ(model()->top_margin(), 2.5f);
}

TEST_F(HeaderFooterUndo, PicturesComeBackAsCopies) {
  ts_dibitmap picture;
  ASSERT_TRUE(picture.create24(4, 3));
  const HeaderFooterSettings before = HeaderFooterSettings::of(*model());
  model()->record(1).set_image(2, &picture);
  model()->record(1).text[2] = "{image}";
  record_header_footer_change(*doc, before);
  framework.undo_manager().UndoTo();
  EXPECT_EQ(model()->record(1).picture(2), nullptr);
  framework.undo_manager().RedoTo();
  ASSERT_NE(model()->record(1).picture(2), nullptr);
  EXPECT_NE(model()->record(1).picture(2), &picture);
  EXPECT_EQ(model()->record(1).picture(2)->Height(), 3u);
}

TEST_F(HeaderFooterUndo, NothingIsRecordedWithoutAFrameworkDocument) {
  docDocument alone(false, nullptr);
  if (alone.page_model() == nullptr) alone.create_page_model();
  ASSERT_NE(alone.page_model(), nullptr);
  record_header_footer_change(alone, HeaderFooterSettings::of(*alone.page_model()));
  EXPECT_TRUE(framework.undo_manager().units().empty());
}

}  // namespace
