// The adapter's calls into a scripted engine: opening and its dictionaries, checking,
// collecting suggestions in passes, adding words and closing.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "sheettext/spell_adapter.h"
#include "sheettext/spell_engine.h"

namespace {

struct DictionaryCall {
  int operation;
  std::string name;
  std::string save_name;
  int open_form;
  std::string word;
};

// An engine that answers from scripts and records what it was asked.
class ScriptedEngine : public SpellEngine {
 public:
  int check(const char* text, SpellControlBlock& s) override {
    check_ops.push_back(s.operation);
    check_texts.emplace_back(text);
    if (s.operation == SPELL_OPEN_SESSION) {
      s.dialect_mask = dialect_mask;
      return open_status;
    }
    if (on_check) return on_check(text, s);
    return 0;
  }
  int dictionary(SpellControlBlock*, SpellDictionaryBlock& b) override {
    dictionary_calls.push_back({b.operation, b.file_name, b.save_name, b.open_form, b.word});
    if (on_dictionary) return on_dictionary(b);
    return 0;
  }
  int convert(const char* text, int length, char* out, int out_size, int, uint8_t) override {
    if (length >= out_size) return 1;
    std::memmove(out, text, length + 1);
    return 0;
  }
  std::vector<int> dictionary_ops() const {
    std::vector<int> ops;
    for (const DictionaryCall& c : dictionary_calls) ops.push_back(c.operation);
    return ops;
  }

  int open_status = 0;
  uint32_t dialect_mask = 0xFF;
  std::vector<int> check_ops;
  std::vector<std::string> check_texts;
  std::vector<DictionaryCall> dictionary_calls;
  std::function<int(const char*, SpellControlBlock&)> on_check;
  std::function<int(SpellDictionaryBlock&)> on_dictionary;
};

// Sets the engine's alternatives to `words`.
void put_alternatives(SpellControlBlock& s, const std::vector<std::string>& words) {
  int at = 0;
  s.alternative_count = 0;
  for (const std::string& w : words) {
    std::memcpy(s.alternatives + at, w.c_str(), w.size() + 1);
    s.alternative_start[s.alternative_count++] = static_cast<int16_t>(at);
    at += static_cast<int>(w.size()) + 1;
  }
}

struct Settings {
  static inline std::string database = "C:\\dict\\words.dct";
  static inline std::string user = "C:\\user\\mine.dct";
  static inline std::string other;
  static inline std::string dialect;
  static bool copy(const std::string& from, char* out, int size) {
    if (from.empty() || static_cast<int>(from.size()) >= size) return false;
    std::strcpy(out, from.c_str());
    return true;
  }
  static SpellSettings table() {
    return {[] { return 16; }, [](char* o, int n) { return copy(dialect, o, n); },
            [](char* o, int n) { return copy(database, o, n); }, [](char* o, int n) { return copy(user, o, n); },
            [](char* o, int n) { return copy(other, o, n); }};
  }
};

class Adapter : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::database = "C:\\dict\\words.dct";
    Settings::user = "C:\\user\\mine.dct";
    Settings::other.clear();
    Settings::dialect.clear();
    set_spell_engine(&engine);
    set_spell_settings(Settings::table());
  }
  void TearDown() override {
    reset_spell_adapter();
    set_spell_engine(nullptr);
  }
  std::vector<std::string> stored(const SpellSuggestions& r) {
    std::vector<std::string> out;
    for (int i = 0; i < r.stored_count; ++i) out.emplace_back(r.suggestion(i));
    return out;
  }
  ScriptedEngine engine;
  SpellSuggestions result;
};

TEST(SpellSplitPath, FolderKeepsItsSeparatorAndLongPathsStayUnsplit) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"C:\\dict\\words.dct", "C:\\dict\\", "words.dct"},
      {"/usr/share/hunspell/en_US", "/usr/share/hunspell/", "en_US"},
      {"plain.dct", "", "plain.dct"},
      {"C:plain", "C:", "plain"},
  };
  for (const Case& c : cases) {
    char folder[256] = "x";
    char name[256] = "x";
    spell_split_path(c.path, folder, name);
    EXPECT_STREQ(folder, c.folder) << c.path;
    EXPECT_STREQ(name, c.name) << c.path;
  }
  const std::string long_path(256, 'a');
  char folder[256] = "untouched";
  char name[256] = "untouched";
  spell_split_path(long_path.c_str(), folder, name);
  EXPECT_STREQ(folder, "untouched");
  EXPECT_STREQ(name, "untouched");
}

TEST_F(Adapter, OpensSessionStartsEngineAndOpensUserDictionaryLast) {
  Settings::other = "C:\\dict\\terms.dct";
  ASSERT_EQ(spell_engine_open(), 1);
  EXPECT_TRUE(spell_engine_is_open());
  EXPECT_EQ(engine.check_ops, std::vector<int>{SPELL_OPEN_SESSION});
  EXPECT_EQ(engine.dictionary_ops(), (std::vector<int>{SPELL_START_ENGINE, SPELL_OPEN_DICTIONARY, SPELL_OPEN_DICTIONARY}));
  EXPECT_EQ(engine.dictionary_calls[1].name, "terms.dct");
  EXPECT_EQ(engine.dictionary_calls[2].name, "mine.dct");
  EXPECT_EQ(spell_dictionary_count(), 2);
  EXPECT_EQ(spell_user_dictionary_number(), 2);
  // Open while open changes nothing.
  EXPECT_EQ(spell_engine_open(), 1);
  EXPECT_EQ(engine.check_ops.size(), 1u);
}

TEST_F(Adapter, OpenFailsWithoutDatabaseOrSessionAndLaterOpenStartsAgain) {
  Settings::database.clear();
  EXPECT_EQ(spell_engine_open(), 0);
  EXPECT_TRUE(engine.check_ops.empty());
  Settings::database = "words.dct";
  engine.open_status = 3;
  EXPECT_EQ(spell_engine_open(), 0);
  EXPECT_FALSE(spell_engine_is_open());
  engine.open_status = 0;
  EXPECT_EQ(spell_engine_open(), 1);
}

TEST_F(Adapter, UserDictionaryFailingWith1003IsOpenedAgainInSecondForm) {
  engine.on_dictionary = [](SpellDictionaryBlock& b) {
    if (b.operation == SPELL_OPEN_DICTIONARY && b.open_form == 1) {
      b.detail = SPELL_DETAIL_OPEN_AGAIN;
      return 8;
    }
    return 0;
  };
  Settings::other = "C:\\dict\\terms.dct";
  ASSERT_EQ(spell_engine_open(), 1);
  // The other dictionary is dropped; the user dictionary's second try opens it.
  ASSERT_EQ(engine.dictionary_calls.size(), 4u);
  EXPECT_EQ(engine.dictionary_calls[1].name, "terms.dct");
  EXPECT_EQ(engine.dictionary_calls[2].open_form, 1);
  EXPECT_EQ(engine.dictionary_calls[3].open_form, 2);
  EXPECT_EQ(spell_dictionary_count(), 1);
  EXPECT_STREQ(spell_dictionary_path(0), "C:\\user\\mine.dct");
  EXPECT_EQ(spell_user_dictionary_number(), 1);
}

TEST_F(Adapter, DialectIsMatchedIgnoringCaseOnlyWhenTheEngineOffersIt) {
  struct Case {
    const char* setting;
    uint32_t mask;
    uint32_t dialect;
  } cases[] = {{"british_ize", 0xFF, 32}, {"British_Ise", 0x40, 64}, {"british_ize", 0x80, 128}, {"", 0xFF, 128},
               {"KLINGON", 0xFF, 128}};
  for (const Case& c : cases) {
    Settings::dialect = c.setting;
    engine.dialect_mask = c.mask;
    uint32_t seen = 0;
    engine.on_check = [&](const char*, SpellControlBlock& s) {
      seen = s.dialect;
      return SPELL_STATUS_CORRECT;
    };
    ASSERT_EQ(spell_engine_open(), 1);
    spell_check_word(result, "word");
    EXPECT_EQ(seen, c.dialect) << c.setting;
    spell_engine_close();
  }
}

TEST_F(Adapter, StarsAndQuestionMarksAndOverlongWordsNeedNoCall) {
  ASSERT_EQ(spell_engine_open(), 1);
  engine.check_ops.clear();
  engine.on_check = [](const char*, SpellControlBlock&) { return 0; };
  EXPECT_EQ(spell_check_word(result, "*"), 1);
  EXPECT_EQ(spell_check_word(result, "?"), 1);
  EXPECT_EQ(spell_check_word(result, std::string(129, 'a').c_str()), 0);
  EXPECT_TRUE(engine.check_ops.empty());
  EXPECT_EQ(spell_check_word(result, std::string(128, 'a').c_str()), 0);
  EXPECT_EQ(engine.check_ops, std::vector<int>{SPELL_CHECK_WORD});
}

TEST_F(Adapter, CheckStatusesDecideCorrectness) {
  ASSERT_EQ(spell_engine_open(), 1);
  for (auto [status, correct] : {std::pair{4, 1}, {10, 1}, {0, 0}, {2, 0}, {8, 0}}) {
    engine.on_check = [status = status](const char*, SpellControlBlock&) { return status; };
    EXPECT_EQ(spell_check_word(result, "word"), correct) << status;
  }
}

TEST_F(Adapter, SingleReplacementIsShownAndFollowingCollectionAppendsBehindIt) {
  ASSERT_EQ(spell_engine_open(), 1);
  engine.on_check = [](const char*, SpellControlBlock& s) -> int {
    if (s.operation == SPELL_CHECK_WORD) {
      s.detail1 = 32;
      s.detail2 = 1024;
      std::strcpy(s.alternatives, "their");
      return 2;
    }
    put_alternatives(s, {"there", "the"});
    return SPELL_STATUS_NO_MORE;
  };
  EXPECT_EQ(spell_check_word(result, "thier"), 0);
  EXPECT_EQ(result.shown_end, 1);
  EXPECT_EQ(result.stored_count, 1);
  EXPECT_STREQ(result.suggestion(0), "their");
  spell_fetch_suggestions(result, nullptr, 1);
  EXPECT_EQ(stored(result), (std::vector<std::string>{"their", "there", "the"}));
  EXPECT_EQ(result.shown_end, 1);
  EXPECT_EQ(result.first_shown, 0);
}

// An engine with twelve alternatives handed out four a call.
class BatchedAdapter : public Adapter {
 protected:
  void SetUp() override {
    Adapter::SetUp();
    engine.on_check = [this](const char*, SpellControlBlock& s) -> int {
      if (s.operation == SPELL_CHECK_WORD) {
        given = 0;
        return 0;
      }
      if (s.operation == SPELL_SUGGEST_FIRST && given > 0) return SPELL_STATUS_MORE;
      given = std::min(given + 4, 12);
      std::vector<std::string> words;
      for (int i = 0; i < given; ++i) words.push_back("w" + std::to_string(i));
      put_alternatives(s, words);
      return given < 12 ? int{SPELL_STATUS_MORE} : int{SPELL_STATUS_NO_MORE};
    };
    ASSERT_EQ(spell_engine_open(), 1);
    ASSERT_EQ(spell_check_word(result, "wrd"), 0);
  }
  int given = 0;
};

TEST_F(BatchedAdapter, FirstCollectionShowsOneBatchAndHoldsTheNext) {
  spell_fetch_suggestions(result, nullptr, 1);
  EXPECT_EQ(result.first_shown, 0);
  EXPECT_EQ(result.shown_end, 4);
  EXPECT_EQ(result.stored_count, 8);
  EXPECT_EQ(engine.check_ops.back(), SPELL_SUGGEST_NEXT);
}

TEST_F(BatchedAdapter, MoreSuggestionsStartAtTheOldEndUntilAllAreShown) {
  spell_fetch_suggestions(result, nullptr, 1);
  spell_fetch_suggestions(result, nullptr, 0);
  EXPECT_EQ(result.first_shown, 4);
  EXPECT_EQ(result.shown_end, 8);
  EXPECT_EQ(result.stored_count, 12);
  spell_fetch_suggestions(result, nullptr, 0);
  EXPECT_EQ(result.first_shown, 8);
  EXPECT_EQ(result.shown_end, 12);
  EXPECT_EQ(result.stored_count, 12);
  EXPECT_STREQ(result.suggestion(11), "w11");
}

TEST_F(Adapter, PassStatusesChooseTheNextOperation) {
  ASSERT_EQ(spell_engine_open(), 1);
  std::deque<int> statuses = {SPELL_STATUS_NEXT_PASS, 7, SPELL_STATUS_NEXT_PASS, SPELL_STATUS_NEXT_PASS};
  engine.on_check = [&](const char*, SpellControlBlock& s) {
    if (s.operation == SPELL_CHECK_WORD) return 0;
    const int status = statuses.front();
    statuses.pop_front();
    return status;
  };
  spell_check_word(result, "wrd");
  engine.check_ops.clear();
  spell_fetch_suggestions(result, nullptr, 1);
  EXPECT_EQ(engine.check_ops,
            (std::vector<int>{SPELL_SUGGEST_FIRST, SPELL_SUGGEST_PASS2, SPELL_SUGGEST_PASS2, SPELL_SUGGEST_PASS3}));
  EXPECT_EQ(result.stored_count, 0);
  EXPECT_EQ(result.shown_end, 0);
}

TEST_F(Adapter, EngineThatNeverEndsItsPassesIsNotAskedForever) {
  ASSERT_EQ(spell_engine_open(), 1);
  engine.on_check = [](const char*, SpellControlBlock& s) { return s.operation == SPELL_CHECK_WORD ? 0 : 7; };
  spell_check_word(result, "wrd");
  engine.check_ops.clear();
  spell_fetch_suggestions(result, nullptr, 1);
  EXPECT_EQ(result.stored_count, 0);
  EXPECT_EQ(result.shown_end, 0);
  EXPECT_LE(engine.check_ops.size(), 100u);
}

TEST_F(Adapter, StorageOverflowStopsAppendingWithoutOverrun) {
  ASSERT_EQ(spell_engine_open(), 1);
  // Thirty alternatives at once: more than the 19 entries the adapter stores.
  engine.on_check = [](const char*, SpellControlBlock& s) {
    std::vector<std::string> words;
    for (int i = 0; i < 30; ++i) words.push_back("w" + std::to_string(i));
    if (s.operation != SPELL_CHECK_WORD) put_alternatives(s, words);
    return s.operation == SPELL_CHECK_WORD ? 0 : SPELL_STATUS_MORE;
  };
  spell_check_word(result, "wrd");
  spell_fetch_suggestions(result, nullptr, 1);
  EXPECT_EQ(result.stored_count, kSpellMaxSuggestions);
  EXPECT_EQ(result.shown_end, kSpellMaxSuggestions);
  for (int i = 0; i < result.stored_count; ++i) EXPECT_EQ(result.suggestion(i), "w" + std::to_string(i));
  // Long alternatives fill the text area first.
  engine.on_check = [](const char*, SpellControlBlock& s) {
    std::vector<std::string> words;
    for (int i = 0; i < 17; ++i) words.push_back("alternative" + std::to_string(i));
    if (s.operation != SPELL_CHECK_WORD) put_alternatives(s, words);
    return s.operation == SPELL_CHECK_WORD ? 0 : SPELL_STATUS_MORE;
  };
  spell_check_word(result, "wrd");
  spell_fetch_suggestions(result, nullptr, 1);
  EXPECT_EQ(result.stored_count, 17);
  EXPECT_LE(result.offsets[result.stored_count], kSpellSuggestionText);
  for (int i = 0; i < result.stored_count; ++i) EXPECT_EQ(result.suggestion(i), "alternative" + std::to_string(i));
}

TEST_F(Adapter, AddedWordLosesPrefixAndSuffixAndGoesToTheUserDictionary) {
  ASSERT_EQ(spell_engine_open(), 1);
  engine.on_check = [](const char*, SpellControlBlock& s) {
    std::strcpy(s.prefix, "(");
    std::strcpy(s.suffix, "),");
    std::strcpy(s.word, "wrd");
    return 0;
  };
  spell_check_word(result, "(wrd),");
  EXPECT_STREQ(spell_checked_word(), "wrd");
  EXPECT_EQ(spell_add_user_word("(wrd),"), 1);
  EXPECT_EQ(engine.dictionary_calls.back().operation, SPELL_ADD_WORD);
  EXPECT_EQ(engine.dictionary_calls.back().word, "wrd");
  EXPECT_EQ(spell_add_user_word("(),"), 0);
}

TEST_F(Adapter, WithoutUserDictionaryNothingIsAdded) {
  Settings::user.clear();
  ASSERT_EQ(spell_engine_open(), 1);
  EXPECT_EQ(spell_add_user_word("word"), 0);
}

TEST_F(Adapter, ClosingSavesOnlyTheLastDictionaryAndClosesAll) {
  Settings::other = "C:\\dict\\terms.dct";
  ASSERT_EQ(spell_engine_open(), 1);
  ASSERT_EQ(spell_dictionary_count(), 2);
  engine.dictionary_calls.clear();
  EXPECT_EQ(spell_engine_close(), 1);
  EXPECT_EQ(engine.dictionary_ops(),
            (std::vector<int>{SPELL_CLOSE_DICTIONARY, SPELL_SAVE_DICTIONARY, SPELL_CLOSE_DICTIONARY, SPELL_FINISH_ENGINE}));
  EXPECT_EQ(engine.dictionary_calls[1].save_name, "mine.dct");
  EXPECT_EQ(engine.check_ops.back(), SPELL_CLOSE_SESSION);
  EXPECT_EQ(spell_dictionary_count(), 0);
  EXPECT_EQ(spell_add_user_word("word"), 0);
  EXPECT_EQ(spell_engine_close(), 1);
}

TEST_F(Adapter, SaveFailingWith1010IsDoneAgainTheSecondWay) {
  engine.on_dictionary = [](SpellDictionaryBlock& b) {
    if (b.operation == SPELL_SAVE_DICTIONARY) {
      b.detail = SPELL_DETAIL_SAVE_AGAIN;
      return 8;
    }
    return 0;
  };
  ASSERT_EQ(spell_engine_open(), 1);
  engine.dictionary_calls.clear();
  spell_engine_close();
  EXPECT_EQ(engine.dictionary_ops(), (std::vector<int>{SPELL_SAVE_DICTIONARY, SPELL_SAVE_DICTIONARY_AGAIN,
                                                       SPELL_CLOSE_DICTIONARY, SPELL_FINISH_ENGINE}));
}

}  // namespace
