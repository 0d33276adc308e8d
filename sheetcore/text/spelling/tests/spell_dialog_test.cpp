// The spell-check dialog's model: the action's rules, showing words and suggestions, the
// replacement box, the looks, and the boxes of a check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sheet_testing/recording_host.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/text_region.h"
#include "sheettext/spell_adapter.h"
#include "sheettext/spell_dialog.h"

namespace {

// A suggestion record over words of its own.
struct Suggestions {
  explicit Suggestions(const std::vector<std::string>& words, int shown_end = -1, const char* prefix = "",
                       const char* suffix = "") {
    offsets.push_back(0);
    for (const std::string& w : words) {
      text.insert(text.end(), w.begin(), w.end());
      text.push_back('\0');
      offsets.push_back(static_cast<int32_t>(text.size()));
    }
    record.stored_count = static_cast<int32_t>(words.size());
    record.shown_end = shown_end < 0 ? record.stored_count : shown_end;
    record.offsets = offsets.data();
    record.text = text.data();
    record.prefix = prefix;
    record.suffix = suffix;
  }
  std::vector<int32_t> offsets;
  std::vector<char> text;
  SpellSuggestions record;
};

class SpellDialog : public ::testing::Test {
 protected:
  void SetUp() override { reset_spell_dialog(); }
  void TearDown() override { reset_spell_dialog(); }
  SpellDialogModel& model = spell_dialog();
};

TEST_F(SpellDialog, ActionsAreStoredOnlyWhileWaitingOrSuspended) {
  EXPECT_EQ(get_spell_action(), SPELL_IDLE);
  model.press(SPELL_CHANGE_BUTTON);
  EXPECT_EQ(get_spell_action(), SPELL_IDLE);
  struct Case {
    int from;
    int value;
    int stored;
  } cases[] = {{SPELL_IDLE, SPELL_STOP, 0},       {SPELL_WAITING, SPELL_STOP, 1},     {SPELL_SUSPENDED, SPELL_RESUME, 1},
               {SPELL_IGNORE, SPELL_CHANGE, 0},   {SPELL_IGNORE, SPELL_WAITING, 1},  {SPELL_CHANGE, SPELL_SUSPENDED, 1},
               {SPELL_STOP, SPELL_IDLE, 1}};
  for (const Case& c : cases) {
    set_spell_action(SPELL_WAITING);
    set_spell_action(c.from);
    EXPECT_EQ(set_spell_action(c.value), c.stored) << c.from << " -> " << c.value;
    EXPECT_EQ(get_spell_action(), c.stored ? c.value : c.from);
  }
}

TEST_F(SpellDialog, ButtonsChooseTheirActions) {
  struct Case {
    int control;
    int action;
  } cases[] = {{SPELL_IGNORE_BUTTON, SPELL_IGNORE}, {SPELL_CHANGE_BUTTON, SPELL_CHANGE}, {SPELL_ADD_BUTTON, SPELL_ADD},
               {SPELL_MORE_BUTTON, SPELL_MORE},     {SPELL_CANCEL_BUTTON, SPELL_STOP}};
  for (const Case& c : cases) {
    Suggestions s({"a", "b"}, 1);
    model.show_word("wrd", s.record);
    model.press(c.control);
    EXPECT_EQ(get_spell_action(), c.action) << c.control;
  }
  Suggestions s({"a"});
  model.show_word("wrd", s.record);
  model.close_request();
  EXPECT_EQ(get_spell_action(), SPELL_STOP);
}

TEST_F(SpellDialog, ShownWordListsSuggestionsWithPunctuationAndSelectsTheFirst) {
  Suggestions s({"world", "word"}, -1, "(", "),");
  EXPECT_EQ(model.show_word("(wrold),", s.record), 1);
  EXPECT_EQ(get_spell_action(), SPELL_WAITING);
  EXPECT_EQ(model.word(), "(wrold),");
  EXPECT_EQ(model.suggestions(), (std::vector<std::string>{"(world),", "(word),"}));
  EXPECT_EQ(model.selected(), 0);
  EXPECT_EQ(model.replacement_text(), "(world),");
  EXPECT_EQ(model.focus(), SPELL_REPLACEMENT);
}

TEST_F(SpellDialog, WordWithoutSuggestionsIsItsOwnReplacementWithFocusOnIgnore) {
  Suggestions none({});
  model.show_word("Tessaryx", none.record);
  EXPECT_TRUE(model.suggestions().empty());
  EXPECT_EQ(model.replacement_text(), "Tessaryx");
  EXPECT_EQ(model.focus(), SPELL_IGNORE_BUTTON);
}

TEST_F(SpellDialog, MoreButtonIsDisabledOnceTheLastStoredSuggestionIsListed) {
  Suggestions s({"a", "b", "c", "d"}, 2);
  model.show_word("x", s.record);
  EXPECT_TRUE(model.enabled(SPELL_MORE_BUTTON));
  model.press(SPELL_MORE_BUTTON);
  EXPECT_EQ(get_spell_action(), SPELL_MORE);
  s.record.first_shown = 2;
  s.record.shown_end = 4;
  EXPECT_EQ(model.show_more_suggestions(s.record), 0);
  EXPECT_EQ(get_spell_action(), SPELL_WAITING);
  EXPECT_EQ(model.suggestions(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(model.selected(), 0);
  EXPECT_FALSE(model.enabled(SPELL_MORE_BUTTON));
  model.press(SPELL_MORE_BUTTON);
  EXPECT_EQ(get_spell_action(), SPELL_WAITING);
  // The next word enables it again.
  Suggestions next({"e", "f"}, 1);
  model.show_word("y", next.record);
  EXPECT_TRUE(model.enabled(SPELL_MORE_BUTTON));
}

TEST_F(SpellDialog, DoubleClickChangesAtOnceAndTypingMakesChangeTheDefault) {
  Suggestions s({"world", "word"});
  model.show_word("wrold", s.record);
  EXPECT_EQ(model.default_button(), SPELL_IGNORE_BUTTON);
  model.edit_replacement("whirled");
  EXPECT_EQ(model.default_button(), SPELL_CHANGE_BUTTON);
  EXPECT_EQ(model.replacement_text(), "whirled");
  EXPECT_EQ(get_spell_action(), SPELL_WAITING);
  model.double_click_suggestion(1);
  EXPECT_EQ(model.replacement_text(), "word");
  EXPECT_EQ(model.selected_suggestion(), "word");
  EXPECT_EQ(get_spell_action(), SPELL_CHANGE);
}

TEST_F(SpellDialog, WordFieldFocusCopiesTheWordAndLongTextsAreCut) {
  Suggestions s({"world"});
  model.show_word(std::string(200, 'q').c_str(), s.record);
  EXPECT_EQ(model.word().size(), kSpellFieldChars);
  model.word_field_focused();
  EXPECT_EQ(model.replacement_text(), std::string(kSpellFieldChars, 'q'));
  EXPECT_EQ(model.focus(), SPELL_REPLACEMENT);
  model.edit_replacement(std::string(300, 'r'));
  EXPECT_EQ(model.replacement_text().size(), kSpellFieldChars);
}

TEST_F(SpellDialog, SuspendedLookOffersResumeUntilTheNextWord) {
  Suggestions s({"world"});
  model.show_word("wrold", s.record);
  model.deactivated_to_own_window();
  EXPECT_EQ(get_spell_action(), SPELL_SUSPENDED);
  EXPECT_TRUE(model.suspended());
  EXPECT_TRUE(model.word().empty());
  EXPECT_TRUE(model.suggestions().empty());
  EXPECT_FALSE(model.visible(SPELL_IGNORE_BUTTON));
  EXPECT_TRUE(model.visible(SPELL_RESUME_BUTTON));
  for (int c : {SPELL_WORD_FIELD, SPELL_REPLACEMENT, SPELL_CHANGE_BUTTON, SPELL_ADD_BUTTON, SPELL_MORE_BUTTON})
    EXPECT_FALSE(model.enabled(c)) << c;
  model.press(SPELL_CHANGE_BUTTON);
  EXPECT_EQ(get_spell_action(), SPELL_SUSPENDED);
  model.press(SPELL_RESUME_BUTTON);
  EXPECT_EQ(get_spell_action(), SPELL_RESUME);
  model.show_word("wrold", s.record);
  EXPECT_FALSE(model.suspended());
  EXPECT_TRUE(model.visible(SPELL_IGNORE_BUTTON));
  EXPECT_FALSE(model.visible(SPELL_RESUME_BUTTON));
  EXPECT_TRUE(model.enabled(SPELL_CHANGE_BUTTON));
}

TEST_F(SpellDialog, DisablingTurnsOffTheWorkingControlsAndWaits) {
  Suggestions s({"world"});
  model.show_word("wrold", s.record);
  model.press(SPELL_IGNORE_BUTTON);
  spell_dialog_disable();
  EXPECT_EQ(get_spell_action(), SPELL_WAITING);
  for (int c : {SPELL_WORD_FIELD, SPELL_REPLACEMENT, SPELL_IGNORE_BUTTON, SPELL_CHANGE_BUTTON, SPELL_ADD_BUTTON,
                SPELL_MORE_BUTTON})
    EXPECT_FALSE(model.enabled(c)) << c;
  EXPECT_TRUE(model.enabled(SPELL_CANCEL_BUTTON));
}

// A window that records what the check asked of it.
class RecordingWindow : public SpellDialogWindow {
 public:
  bool create(SpellDialogModel&, docDocumentView*) override {
    ++created;
    return can_create;
  }
  void destroy() override { ++destroyed; }
  void update() override {}
  void pump_messages() override {}
  bool can_create = true;
  int created = 0;
  int destroyed = 0;
};

TEST_F(SpellDialog, ShowingMakesTheWindowOnceAndAFailedShowTriesAgain) {
  RecordingWindow window;
  set_spell_dialog_window(&window);
  window.can_create = false;
  EXPECT_EQ(spell_dialog_show(nullptr), 0);
  EXPECT_EQ(spell_dialog_destroy(), 0);
  window.can_create = true;
  EXPECT_EQ(spell_dialog_show(nullptr), 1);
  EXPECT_EQ(spell_dialog_show(nullptr), 1);
  EXPECT_EQ(window.created, 2);
  EXPECT_EQ(spell_dialog_destroy(), 1);
  EXPECT_EQ(window.destroyed, 1);
  EXPECT_EQ(spell_dialog_destroy(), 0);
}

TEST_F(SpellDialog, ContinueFromStartIsAskedOnlyWhenTheCheckBeganBelowTheFirstRegion) {
  sheet_testing::RecordingHost host(MessageAnswer::yes);
  ScopedApplicationHost scope(host);
  CTessaryDoc framework;
  docDocument doc(false, &framework);
  auto* first = RegionObj<TextRegion>::create();
  first->setBox(shpBox(10, 10, 100, 30, 10, 20));
  auto* second = RegionObj<TextRegion>::create();
  second->setBox(shpBox(10, 50, 100, 70, 10, 60));
  doc.insert_region(first, 1, false, false);
  doc.insert_region(second, 1, false, false);
  EXPECT_EQ(ask_spell_continue_from_start(&doc, first), 0);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(ask_spell_continue_from_start(&doc, second), 1);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].kind, MessageBoxKind::yes_no);
  EXPECT_EQ(host.boxes[0].caption, "Tessary");
  EXPECT_NE(host.boxes[0].text.find("beginning"), std::string::npos);
  host.answer = MessageAnswer::no;
  EXPECT_EQ(ask_spell_continue_from_start(&doc, second), 0);
  EXPECT_EQ(show_spell_cannot_add(), 0);
  EXPECT_EQ(host.boxes.back().text, "The word could not be added to the user dictionary.");
}

}  // namespace
