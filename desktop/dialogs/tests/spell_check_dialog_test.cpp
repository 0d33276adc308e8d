// The spell-check dialog's window under the offscreen platform: its widgets show the model and
// hand it the user's clicks, double clicks and typing; a whole check runs through it.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstring>
#include <filesystem>

#include "desktop/spell_check_dialog.h"
#include "desktop/test_app.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/text_region.h"
#include "sheettext/spell_adapter.h"
#include "sheettext/spell_check_walker.h"
#include "sheettext/spell_dialog.h"

namespace desk {
namespace {

// Suggestions over words of their own.
struct Suggestions {
  explicit Suggestions(const std::vector<std::string>& words, int shown_end) {
    offsets.push_back(0);
    for (const std::string& w : words) {
      text.insert(text.end(), w.begin(), w.end());
      text.push_back('\0');
      offsets.push_back(static_cast<int32_t>(text.size()));
    }
    record.stored_count = static_cast<int32_t>(words.size());
    record.shown_end = shown_end;
    record.offsets = offsets.data();
    record.text = text.data();
    record.prefix = "";
    record.suffix = "";
  }
  std::vector<int32_t> offsets;
  std::vector<char> text;
  SpellSuggestions record;
};

class SpellDialogWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_app();
    reset_spell_dialog();
    set_spell_dialog_window(&window);
    ASSERT_EQ(spell_dialog_show(nullptr), 1);
    dialog = window.dialog();
    ASSERT_NE(dialog, nullptr);
  }
  void TearDown() override {
    spell_dialog_destroy();
    reset_spell_dialog();
  }
  void show(const char* word, const std::vector<std::string>& words, int shown_end) {
    Suggestions s(words, shown_end);
    spell_dialog().show_word(word, s.record);
    window.update();
  }
  QtSpellDialogWindow window;
  SpellCheckDialog* dialog = nullptr;
};

TEST_F(SpellDialogWindowTest, WidgetsShowTheWordAndItsSuggestions) {
  show("wrold", {"world", "word", "wold"}, 2);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
  EXPECT_EQ(dialog->word_field()->text(), "wrold");
  ASSERT_EQ(dialog->suggestions()->count(), 2);
  EXPECT_EQ(dialog->suggestions()->item(1)->text(), "word");
  EXPECT_EQ(dialog->suggestions()->currentRow(), 0);
  EXPECT_EQ(dialog->replacement()->text(), "world");
  EXPECT_TRUE(dialog->button(SPELL_MORE_BUTTON)->isEnabled());
  EXPECT_FALSE(dialog->button(SPELL_RESUME_BUTTON)->isVisibleTo(dialog));
}

TEST_F(SpellDialogWindowTest, ButtonsStoreTheUsersChoice) {
  for (auto [control, action] : {std::pair{SPELL_IGNORE_BUTTON, SPELL_IGNORE}, {SPELL_ADD_BUTTON, SPELL_ADD},
                                 {SPELL_CHANGE_BUTTON, SPELL_CHANGE}, {SPELL_MORE_BUTTON, SPELL_MORE},
                                 {SPELL_CANCEL_BUTTON, SPELL_STOP}}) {
    show("wrold", {"world", "word"}, 1);
    QTest::mouseClick(dialog->button(control), Qt::LeftButton);
    EXPECT_EQ(get_spell_action(), action) << control;
  }
}

TEST_F(SpellDialogWindowTest, DoubleClickOnASuggestionChangesToIt) {
  show("wrold", {"world", "word"}, 2);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  QListWidget* list = dialog->suggestions();
  const QRect second = list->visualItemRect(list->item(1));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(spell_dialog().replacement_text(), "word");
  EXPECT_EQ(get_spell_action(), SPELL_CHANGE);
}

TEST_F(SpellDialogWindowTest, TypingAReplacementMakesChangeTheDefault) {
  show("wrold", {"world"}, 1);
  EXPECT_FALSE(dialog->button(SPELL_CHANGE_BUTTON)->isDefault());
  dialog->replacement()->selectAll();
  QTest::keyClicks(dialog->replacement(), "whirled");
  EXPECT_EQ(spell_dialog().replacement_text(), "whirled");
  EXPECT_TRUE(dialog->button(SPELL_CHANGE_BUTTON)->isDefault());
  EXPECT_EQ(get_spell_action(), SPELL_WAITING);
  QTest::keyClick(dialog->replacement(), Qt::Key_Return);
  EXPECT_EQ(get_spell_action(), SPELL_CHANGE);
}

TEST_F(SpellDialogWindowTest, ClosingTheWindowStopsTheCheck) {
  show("wrold", {"world"}, 1);
  dialog->close();
  EXPECT_EQ(get_spell_action(), SPELL_STOP);
}

TEST_F(SpellDialogWindowTest, ThePumpWaitsForTheUsersChoice) {
  show("wrold", {"world"}, 1);
  QTimer::singleShot(0, dialog, [this] { QTest::mouseClick(dialog->button(SPELL_IGNORE_BUTTON), Qt::LeftButton); });
  for (int turns = 0; turns < 100 && get_spell_action() == SPELL_WAITING; ++turns) spell_pump_messages();
  EXPECT_EQ(get_spell_action(), SPELL_IGNORE);
}

TEST(SpellCheckThroughTheWindow, UserChangesAWordInTheDialog) {
  if (!std::filesystem::exists("/usr/share/hunspell/en_US.dic")) GTEST_SKIP() << "machine lacks: hunspell-en-us";
  test_app();
  reset_spell_dialog();
  QtSpellDialogWindow window;
  set_spell_dialog_window(&window);
  set_spell_settings({[] { return 16; }, [](char*, int) { return false; },
                      [](char* out, int) { return std::strcpy(out, "en_US") != nullptr; }, [](char*, int) { return false; },
                      [](char*, int) { return false; }});
  CTessaryDoc framework;
  docDocument doc(false, &framework);
  auto* text = RegionObj<TextRegion>::create();
  text->Attach(&doc);
  text->setBox(shpBox(10, 10, 300, 30, 10, 20));
  text->insert_text("Hello wrold again.");
  doc.insert_region(text, 1, false, false);
  doc.set_cursor({0, 0});
  std::vector<std::string> shown;
  // The user answers what the dialog shows, as it shows it.
  QTimer user;
  user.setInterval(10);
  QObject::connect(&user, &QTimer::timeout, [&] {
    SpellCheckDialog* d = window.dialog();
    if (d == nullptr || get_spell_action() != SPELL_WAITING || d->word_field()->text().isEmpty()) return;
    shown.push_back(d->word_field()->text().toStdString());
    d->replacement()->selectAll();
    QTest::keyClicks(d->replacement(), "world");
    QTest::mouseClick(d->button(SPELL_CHANGE_BUTTON), Qt::LeftButton);
  });
  user.start();
  EXPECT_EQ(spell_check_walker().check_document(&doc, nullptr), 0);
  user.stop();
  EXPECT_EQ(shown, std::vector<std::string>{"wrold"});
  EXPECT_EQ(text->text(), "Hello world again.");
  EXPECT_EQ(window.dialog(), nullptr);
  reset_spell_dialog();
  reset_spell_adapter();
}

}  // namespace
}  // namespace desk
