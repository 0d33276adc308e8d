// The spelling check of a worksheet on hunspell's American English dictionary: a scripted
// dialog window answers each wrong word as a user would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/message_texts.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheettext/spell_adapter.h"
#include "sheettext/spell_check_walker.h"
#include "sheettext/spell_dialog.h"
#include "sheettext/spell_engine.h"
#include "testsupport/skip.h"

namespace {

namespace fs = std::filesystem;

// Answers each shown word with the next scripted choice (ignore when the script has run out)
// and records the words in the order shown.
class ScriptedWindow : public SpellDialogWindow {
 public:
  bool create(SpellDialogModel& m, docDocumentView*) override {
    model = &m;
    ++created;
    return true;
  }
  void destroy() override { ++destroyed; }
  void update() override {}
  void pump_messages() override {
    if (get_spell_action() != SPELL_WAITING || model->word().empty()) return;
    shown.push_back(model->word());
    if (choices.empty()) {
      model->press(SPELL_IGNORE_BUTTON);
      return;
    }
    auto choice = choices.front();
    choices.pop_front();
    choice(*model);
  }
  void enable_main_window(bool on) override { main_window_enabled.push_back(on); }

  SpellDialogModel* model = nullptr;
  std::deque<std::function<void(SpellDialogModel&)>> choices;
  std::vector<std::string> shown;
  std::vector<bool> main_window_enabled;
  int created = 0;
  int destroyed = 0;
};

auto press(int control) {
  return [control](SpellDialogModel& m) { m.press(control); };
}
auto change_to(std::string text) {
  return [text](SpellDialogModel& m) {
    m.edit_replacement(text);
    m.press(SPELL_CHANGE_BUTTON);
  };
}

class WalkBoxHost : public HeadlessApplicationHost {
 public:
  MessageAnswer show_message(const MessageBoxRequest& box) override {
    keys.push_back(box.text);
    return continue_from_start ? MessageAnswer::yes : MessageAnswer::no;
  }
  bool asked(const char* key) const { return std::find(keys.begin(), keys.end(), Msg(key)) != keys.end(); }
  std::vector<std::string> keys;
  bool continue_from_start = true;
};

struct WalkPaths {
  static inline std::string database;
  static inline std::string user;
  static bool copy(const std::string& from, char* out, int size) {
    if (from.empty() || static_cast<int>(from.size()) >= size) return false;
    std::strcpy(out, from.c_str());
    return true;
  }
};

class SpellCheckWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists("/usr/share/hunspell/en_US.dic")) TS_SKIP_WITHOUT("the hunspell-en-us dictionary");
    folder = fs::temp_directory_path() / ("tswalk" + std::to_string(::getpid()));
    fs::create_directories(folder);
    WalkPaths::database = (folder / "tsry_EN.dct").string();
    WalkPaths::user = (folder / "user.dct").string();
    set_spell_settings({[] { return 16; }, [](char*, int) { return false; },
                        [](char* o, int n) { return WalkPaths::copy(WalkPaths::database, o, n); },
                        [](char* o, int n) { return WalkPaths::copy(WalkPaths::user, o, n); },
                        [](char*, int) { return false; }});
    reset_spell_dialog();
    set_spell_dialog_window(&window);
    doc.set_cursor({0, 0});
    first = text_at(10, "This sentance has one mistake.");
    equation_at(40, "qwzxv");
    second = text_at(70, "Teh quick brown fox jumpd over teh dog.");
    third = text_at(100, "Nothing wrong here.");
  }
  void TearDown() override {
    reset_spell_dialog();
    reset_spell_adapter();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  TextRegion* text_at(int32_t top, const char* chars) {
    auto* t = RegionObj<TextRegion>::create();
    t->Attach(&doc);
    t->setBox(shpBox(10, top, 300, top + 20, 10, top + 10));
    t->insert_text(chars);
    t->SetCurrentSelection(txtSelection(t, 0, 0));
    doc.insert_region(t, 1, false, false);
    return t;
  }
  // "name := _", whose name no dictionary holds.
  void equation_at(int32_t top, const char* name) {
    tree* compute = buynode(nw::COMPUTE);
    compute->hangLeft(buyname(name));
    compute->hangRight(buynullo());
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(compute);
    eq->setBox(shpBox(10, top, 80, top + 10, 10, top + 8));
    doc.insert_region(eq, 1, false, false);
  }
  int check() {
    ScopedApplicationHost scope(host);
    return spell_check_walker().check_document(&doc, nullptr);
  }

  fs::path folder;
  ScriptedWindow window;
  WalkBoxHost host;
  CTessaryDoc framework;
  docDocument doc{false, &framework};
  TextRegion* first = nullptr;
  TextRegion* second = nullptr;
  TextRegion* third = nullptr;
};

TEST_F(SpellCheckWalk, FindsTheMisspeltWordsOfTheTextInOrderAndSkipsMath) {
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(window.shown, (std::vector<std::string>{"sentance", "Teh", "jumpd", "teh"}));
  EXPECT_TRUE(host.asked("SpellEndCheck"));
  EXPECT_FALSE(host.asked("SpellEndDocument"));
  EXPECT_EQ(window.created, 1);
  EXPECT_EQ(window.destroyed, 1);
  EXPECT_EQ(window.main_window_enabled, (std::vector<bool>{false, true}));
  EXPECT_FALSE(spell_engine_is_open());
}

TEST_F(SpellCheckWalk, ChangeReplacesTheWordInItsRegionAndTheWalkGoesOnBehindIt) {
  window.choices = {change_to("sentence"), change_to("The"), change_to("jumped")};
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(first->text(), "This sentence has one mistake.");
  EXPECT_EQ(second->text(), "The quick brown fox jumped over teh dog.");
  EXPECT_EQ(window.shown, (std::vector<std::string>{"sentance", "Teh", "jumpd", "teh"}));
}

TEST_F(SpellCheckWalk, ChangedWordKeepsItsCharacterProperties) {
  const int bold[9] = {0, 0, 0, 1, -1, -1, -1, -1, 0};
  first->set_chrprop(5, 13, bold);  // "sentance"
  window.choices = {change_to("sentence")};
  check();
  EXPECT_EQ(first->text(), "This sentence has one mistake.");
  for (int32_t k : {5, 9, 12}) {
    int v[9] = {};
    static_cast<ChrPropData*>(first->chrprops().data_at(k, 1))->get_data(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
    EXPECT_EQ(v[3], 1) << k;
  }
  int after[9] = {};
  static_cast<ChrPropData*>(first->chrprops().data_at(13, 1))->get_data(&after[0], &after[1], &after[2], &after[3], &after[4], &after[5], &after[6], &after[7], &after[8]);
  EXPECT_NE(after[3], 1);
}

TEST_F(SpellCheckWalk, ChosenSuggestionKeepsThePunctuationAroundTheWord) {
  first->replace_range(0, first->text().size(), "(sentance),");
  window.choices = {[](SpellDialogModel& m) {
    const auto& list = m.suggestions();
    const auto at = std::find(list.begin(), list.end(), "(sentence),");
    ASSERT_NE(at, list.end());
    m.double_click_suggestion(static_cast<int>(at - list.begin()));
  }};
  check();
  EXPECT_EQ(first->text(), "(sentence),");
}

TEST_F(SpellCheckWalk, IgnoredWordIsNotReportedAgainInTheSameCheckButInTheNext) {
  // Teh (ignored) and teh differ in case: both are reported; a second "Teh" would not be.
  second->insert_text(" Teh end.");
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(window.shown, (std::vector<std::string>{"sentance", "Teh", "jumpd", "teh"}));
  window.shown.clear();
  check();
  EXPECT_EQ(window.shown, (std::vector<std::string>{"sentance", "Teh", "jumpd", "teh"}));
}

TEST_F(SpellCheckWalk, AddedWordIsAcceptedForTheRestOfTheCheckAndKept) {
  third->insert_text(" Jumpd and jumpd.");
  window.choices = {press(SPELL_IGNORE_BUTTON), press(SPELL_IGNORE_BUTTON), press(SPELL_ADD_BUTTON)};
  check();
  EXPECT_EQ(window.shown, (std::vector<std::string>{"sentance", "Teh", "jumpd", "teh"}));
  EXPECT_FALSE(host.asked("SpellCannotAdd"));
  std::ifstream saved(WalkPaths::user);
  std::string line;
  ASSERT_TRUE(std::getline(saved, line));
  EXPECT_EQ(line, "jumpd");
}

TEST_F(SpellCheckWalk, StoppingEndsTheCheckWithoutTheEndMessage) {
  window.choices = {press(SPELL_IGNORE_BUTTON), press(SPELL_CANCEL_BUTTON)};
  EXPECT_EQ(check(), 1);
  EXPECT_EQ(window.shown, (std::vector<std::string>{"sentance", "Teh"}));
  EXPECT_FALSE(host.asked("SpellEndCheck"));
  EXPECT_EQ(window.destroyed, 1);
  EXPECT_FALSE(spell_engine_is_open());
}

TEST_F(SpellCheckWalk, CheckFromTheMiddleOffersTheTopAndStopsWhereItBegan) {
  doc.set_current_region(second);
  check();
  EXPECT_TRUE(host.asked("SpellEndDocument"));
  EXPECT_EQ(window.shown, (std::vector<std::string>{"Teh", "jumpd", "teh", "sentance"}));

  window.shown.clear();
  host.keys.clear();
  host.continue_from_start = false;
  second->SetCurrentSelection(txtSelection(second, 0, 0));
  check();
  EXPECT_TRUE(host.asked("SpellEndDocument"));
  EXPECT_EQ(window.shown, (std::vector<std::string>{"Teh", "jumpd", "teh"}));
}

TEST_F(SpellCheckWalk, CheckInsideARegionBeginsAtTheWordOfItsCursor) {
  doc.set_current_region(second);
  second->SetCurrentSelection(txtSelection(second, 22, 22));  // inside "jumpd"
  check();
  EXPECT_EQ(window.shown, (std::vector<std::string>{"jumpd", "teh", "sentance"}));
}

TEST_F(SpellCheckWalk, TextInLockedAreasIsSkipped) {
  LockBoxList& areas = doc.locked_areas();
  const int handle = areas.add_area({0, 60}, {400, 90});
  areas.set_state(handle, 1, 0);
  check();
  EXPECT_EQ(window.shown, (std::vector<std::string>{"sentance"}));
}

TEST_F(SpellCheckWalk, CalculationModeIsRestored) {
  for (bool manual : {false, true}) {
    doc.flag_to(DF_INHIBIT, manual);
    SetCompStatus(manual ? 2 : 0);
    bool manual_during_check = false;
    window.choices = {[&](SpellDialogModel& m) {
      manual_during_check = doc.get_inhibit() && GetCompStatus() == 2;
      m.press(SPELL_IGNORE_BUTTON);
    }};
    check();
    EXPECT_TRUE(manual_during_check);
    EXPECT_EQ(doc.get_inhibit(), manual);
    EXPECT_EQ(GetCompStatus(), manual ? 2 : 0);
  }
  SetCompStatus(0);
}

TEST_F(SpellCheckWalk, WithoutDictionaryTheCheckCannotStart) {
  set_hunspell_dictionary_folder(folder.c_str());
  EXPECT_EQ(check(), 0);
  set_hunspell_dictionary_folder(nullptr);
  EXPECT_TRUE(host.asked("SpellCannotInit"));
  EXPECT_TRUE(window.shown.empty());
  EXPECT_FALSE(doc.get_inhibit());
}

TEST_F(SpellCheckWalk, WithoutADialogWindowTheCheckStopsAtTheFirstWrongWord) {
  set_spell_dialog_window(nullptr);
  EXPECT_EQ(check(), 1);
  EXPECT_EQ(first->text(), "This sentance has one mistake.");
  EXPECT_FALSE(spell_engine_is_open());
}

TEST_F(SpellCheckWalk, WorksheetWithoutTextEndsAtOnce) {
  CTessaryDoc other_framework;
  docDocument empty(false, &other_framework);
  ScopedApplicationHost scope(host);
  EXPECT_EQ(spell_check_walker().check_document(&empty, nullptr), 0);
  EXPECT_TRUE(host.asked("SpellEndCheck"));
  EXPECT_EQ(window.created, 0);
}

}  // namespace
