// The Paste Special dialog over the host clipboard: the entries the place offers, the result text
// of the chosen one, OK pasting it as one undo step and Cancel pasting nothing.
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include "clipboard/clipboard_formats.h"
#include "clipboard/text_copy.h"
#include "clipboard/worksheet_clipboard.h"
#include "desktop/modal_runner.h"
#include "desktop/paste_special_dialog.h"
#include "desktop/test_app.h"
#include "sheetcore/application_host.h"
#include "sheetcore/clipboard.h"
#include "sheetcore/document.h"
#include "sheetcore/recording_host.h"
#include "sheetcore/tessary_doc.h"

namespace desk {
namespace {

class PasteSpecialDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_app();
    reset_clipboard_formats();
    ASSERT_TRUE(doc.OnNewDocument());
    doc.core()->move_limbo_cursor({40, 40}, 0);
  }
  void TearDown() override {
    reset_clipboard_contents();
    host.clipboard().reset();
  }
  void hold_text(const std::string& text) {
    ClipDataSource source;
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    source.CacheGlobalData(CF_TEXT, bytes);
    source.CacheGlobalData(clipboard_formats().rich_text, {'{', '\\', 'r', 't', 'f', '1', ' ', 'q', '}'});
    write_to_host_clipboard(source, application_host().clipboard());
  }
  int regions() {
    int n = 0;
    for (docRegion* r = doc.core()->first_region(); r != nullptr; r = docDocument::next_region(r)) ++n;
    return n;
  }

  HeadlessApplicationHost host;
  ScopedApplicationHost scoped{host};
  CTessaryDoc doc{true, false};
};

TEST_F(PasteSpecialDialogTest, ListsTheEntriesAndExplainsTheChosenOne) {
  PasteSpecialDialog dialog({{"Text", "as plain text"}, {"Rtf", "as formatted text"}});
  ASSERT_EQ(dialog.list()->count(), 2);
  EXPECT_EQ(dialog.list()->item(1)->text(), QStringLiteral("Rtf"));
  EXPECT_EQ(dialog.chosen(), std::optional<std::string>("Text"));
  EXPECT_EQ(dialog.result()->text(), QStringLiteral("as plain text"));
  dialog.list()->setCurrentRow(1);
  EXPECT_EQ(dialog.chosen(), std::optional<std::string>("Rtf"));
  EXPECT_EQ(dialog.result()->text(), QStringLiteral("as formatted text"));
  PasteSpecialDialog empty({});
  EXPECT_FALSE(empty.chosen().has_value());
  EXPECT_FALSE(empty.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
}

TEST_F(PasteSpecialDialogTest, OkPastesTheChosenFormAtTheCursor) {
  hold_text("some words");
  std::vector<std::string> offered;
  ScopedModalAnswerer answer([&](QDialog& shown) {
    auto& dialog = static_cast<PasteSpecialDialog&>(shown);
    for (int i = 0; i < dialog.list()->count(); ++i) offered.push_back(dialog.list()->item(i)->text().toStdString());
    dialog.list()->setCurrentRow(0);
    dialog.accept();
  });
  EXPECT_TRUE(run_paste_special(nullptr, *doc.core()));
  EXPECT_EQ(offered, (std::vector<std::string>{"Text", "Rtf", "StringVar"}));
  EXPECT_EQ(regions(), 1);
  EXPECT_EQ(doc.core()->first_region()->region_type(), RK_TEXT);
}

TEST_F(PasteSpecialDialogTest, CancelAndAnEmptyClipboardPasteNothing) {
  EXPECT_FALSE(run_paste_special(nullptr, *doc.core()));
  hold_text("x");
  ScopedModalAnswerer answer([](QDialog& shown) { shown.reject(); });
  EXPECT_FALSE(run_paste_special(nullptr, *doc.core()));
  EXPECT_EQ(regions(), 0);
}

}  // namespace
}  // namespace desk
