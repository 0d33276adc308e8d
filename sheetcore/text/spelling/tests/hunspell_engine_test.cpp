// The adapter on hunspell with the system's American English dictionary: checking, suggestions
// in batches, the user dictionary kept in a file, character-set conversion.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sheettext/spell_adapter.h"
#include "sheettext/spell_engine.h"
#include "testsupport/scoped_home.h"
#include "testsupport/skip.h"

namespace {

namespace fs = std::filesystem;

bool have_en_us() { return fs::exists("/usr/share/hunspell/en_US.dic") && fs::exists("/usr/share/hunspell/en_US.aff"); }

struct Paths {
  static inline std::string database;
  static inline std::string user;
  static bool copy(const std::string& from, char* out, int size) {
    if (from.empty() || static_cast<int>(from.size()) >= size) return false;
    std::strcpy(out, from.c_str());
    return true;
  }
};

class Hunspell : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_en_us()) TS_SKIP_WITHOUT("the hunspell-en-us dictionary");
    folder = fs::temp_directory_path() / ("tsspell" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // A database that names no dictionary: the language picks en_US.
    Paths::database = (folder / "tsry_EN.dct").string();
    Paths::user = (folder / "user.dct").string();
    set_spell_settings({[] { return 16; }, [](char*, int) { return false; },
                        [](char* o, int n) { return Paths::copy(Paths::database, o, n); },
                        [](char* o, int n) { return Paths::copy(Paths::user, o, n); },
                        [](char*, int) { return false; }});
    ASSERT_EQ(spell_engine_open(), 1);
  }
  void TearDown() override {
    spell_engine_close();
    reset_spell_adapter();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  std::vector<std::string> shown(const SpellSuggestions& r) {
    std::vector<std::string> out;
    for (int i = r.first_shown; i < r.shown_end; ++i) out.emplace_back(r.suggestion(i));
    return out;
  }
  fs::path folder;
  SpellSuggestions result;
};

TEST_F(Hunspell, ChecksWordsWithPunctuationAroundThem) {
  struct Case {
    const char* word;
    int correct;
  } cases[] = {{"hello", 1}, {"Hello,", 1}, {"(world).", 1}, {"don't", 1}, {"wrold", 0}, {"\"recieve\"", 0},
               {"3.14", 1},  {"x2", 1},     {"--", 1}};
  for (const Case& c : cases) EXPECT_EQ(spell_check_word(result, c.word), c.correct) << c.word;
}

TEST_F(Hunspell, SuggestionsOfTheCheckedWordKeepItsPunctuation) {
  ASSERT_EQ(spell_check_word(result, "(wrold),"), 0);
  EXPECT_STREQ(spell_checked_word(), "wrold");
  EXPECT_STREQ(result.prefix, "(");
  EXPECT_STREQ(result.suffix, "),");
  spell_fetch_suggestions(result, nullptr, 1);
  const std::vector<std::string> first = shown(result);
  ASSERT_FALSE(first.empty());
  EXPECT_NE(std::find(first.begin(), first.end(), "world"), first.end());
}

TEST_F(Hunspell, MoreSuggestionsComeInLaterBatchesUntilNoneAreLeft) {
  ASSERT_EQ(spell_check_word(result, "tha"), 0);
  spell_fetch_suggestions(result, nullptr, 1);
  std::vector<std::string> all = shown(result);
  for (int round = 0; round < 10 && result.shown_end < result.stored_count; ++round) {
    spell_fetch_suggestions(result, nullptr, 0);
    const std::vector<std::string> more = shown(result);
    ASSERT_FALSE(more.empty());
    all.insert(all.end(), more.begin(), more.end());
  }
  EXPECT_EQ(result.shown_end, result.stored_count);
  EXPECT_GT(all.size(), 5u);
  std::vector<std::string> sorted = all;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a suggestion was listed twice";
}

TEST_F(Hunspell, AddedWordIsKnownAtOnceAndInTheNextSession) {
  ASSERT_EQ(spell_check_word(result, "Tessaryx"), 0);
  EXPECT_EQ(spell_user_dictionary_number(), 1);
  ASSERT_EQ(spell_add_user_word("Tessaryx"), 1);
  EXPECT_EQ(spell_check_word(result, "Tessaryx"), 1);
  spell_engine_close();
  std::ifstream saved(Paths::user);
  std::string line;
  ASSERT_TRUE(std::getline(saved, line));
  EXPECT_EQ(line, "Tessaryx");
  ASSERT_EQ(spell_engine_open(), 1);
  EXPECT_EQ(spell_check_word(result, "Tessaryx"), 1);
}

TEST_F(Hunspell, MissingDictionaryFailsTheOpen) {
  spell_engine_close();
  set_hunspell_dictionary_folder(folder.c_str());
  EXPECT_EQ(spell_engine_open(), 0);
  set_hunspell_dictionary_folder(nullptr);
  EXPECT_EQ(spell_engine_open(), 1);
}

TEST(SpellApplicationSettings, WithoutSpellingSettingsTheSystemDictionaryIsUsed) {
  if (!have_en_us()) TS_SKIP_WITHOUT("the hunspell-en-us dictionary");
  ts::testing::ScopedHome home;
  reset_spell_adapter();
  ASSERT_EQ(spell_engine_open(), 1);
  SpellSuggestions result;
  EXPECT_EQ(spell_check_word(result, "hello"), 1);
  EXPECT_EQ(spell_check_word(result, "wrold"), 0);
  spell_engine_close();
  reset_spell_adapter();
}

TEST(SpellConversion, Windows1252GoesToUtf8AndBack) {
  char out[64];
  ASSERT_EQ(spell_to_engine_text("caf\xE9 \x80", out, sizeof out), 1);
  EXPECT_STREQ(out, "caf\xC3\xA9 \xE2\x82\xAC");
  ASSERT_EQ(spell_from_engine_text(out, out, sizeof out), 1);
  EXPECT_STREQ(out, "caf\xE9 \x80");
  // No room: not converted.
  char small[4];
  EXPECT_EQ(spell_to_engine_text("\xE9\xE9", small, sizeof small), 0);
  // A character the code page lacks.
  ASSERT_EQ(spell_from_engine_text("\xE2\x88\x9E", out, sizeof out), 1);
  EXPECT_STREQ(out, "?");
}

}  // namespace
