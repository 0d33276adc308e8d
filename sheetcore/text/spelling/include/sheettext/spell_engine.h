// The spelling engine as the adapter calls it: the session and dictionary records it reads and
// writes, and its three entries (checking, dictionaries, character-set conversion). The
// program's engine is hunspell (hunspell_engine.cpp); tests put a scripted one in its place.
#pragma once

#include <cstdint>

// Operation codes of the check entry.
enum SpellCheckOp : int32_t {
  SPELL_OPEN_SESSION = 1,
  SPELL_CLOSE_SESSION = 2,
  SPELL_CHECK_WORD = 3,
  SPELL_SUGGEST_FIRST = 100,
  SPELL_SUGGEST_NEXT = 101,
  SPELL_SUGGEST_PASS2 = 102,
  SPELL_SUGGEST_PASS3 = 103,
};

// Operation codes of the dictionary entry.
enum SpellDictionaryOp : uint8_t {
  SPELL_ADD_WORD = 1,
  SPELL_OPEN_DICTIONARY = 10,
  SPELL_SAVE_DICTIONARY = 11,
  SPELL_SAVE_DICTIONARY_AGAIN = 12,
  SPELL_CLOSE_DICTIONARY = 13,
  SPELL_START_ENGINE = 15,
  SPELL_FINISH_ENGINE = 16,
};

// Statuses and details the adapter acts on.
enum : int {
  SPELL_STATUS_OK = 0,
  SPELL_STATUS_ONE_REPLACEMENT = 2,
  SPELL_STATUS_CORRECT = 4,
  SPELL_STATUS_FAILED = 8,
  SPELL_STATUS_CORRECT_TOO = 10,
  SPELL_STATUS_MORE = 20,
  SPELL_STATUS_NEXT_PASS = 21,
  SPELL_STATUS_NO_MORE = 22,
  SPELL_DETAIL_REPLACEMENT_1 = 32,
  SPELL_DETAIL_REPLACEMENT_2 = 1024,
  SPELL_DETAIL_OPEN_AGAIN = 1003,
  SPELL_DETAIL_SAVE_AGAIN = 1010,
};

inline constexpr int kSpellPathSize = 256;
inline constexpr int kSpellAlternativesSize = 240;
inline constexpr int kSpellMaxAlternatives = 57;

// The session record.
struct SpellControlBlock {
  int32_t operation = 0;
  uint8_t language = 0;
  uint32_t dialect_mask = 0;  // engine: the dialects it offers
  uint32_t mode_mask = 0;     // engine: the modes it offers
  uint32_t dialect = 0;
  uint32_t mode = 0;
  char database_folder[kSpellPathSize] = {};
  char database_name[kSpellPathSize] = {};
  int32_t call_reset = 0;  // 0 before every check and suggestion call
  int16_t detail1 = 0;     // engine: details of a check result
  int32_t detail2 = 0;
  int32_t open_flag = 0;
  char prefix[11] = {};  // engine: what it split off the checked word
  char suffix[11] = {};
  char word[139] = {};  // engine: the checked word without prefix and suffix
  int16_t alternative_count = 0;
  char alternatives[kSpellAlternativesSize] = {};
  int16_t alternative_start[kSpellMaxAlternatives] = {};
  uint32_t open_options = 0;
};

// A dictionary record: one stays with each open dictionary.
struct SpellDictionaryBlock {
  uint8_t operation = 0;
  char file_name[kSpellPathSize] = {};
  char folder[kSpellPathSize] = {};
  uint8_t open_form = 0;  // 1; 2 for a user dictionary opened a second time
  uint8_t save_form = 0;
  char save_name[kSpellPathSize] = {};
  char folder_again[kSpellPathSize] = {};
  uint16_t open_size = 0;
  uint8_t language = 0;
  uint8_t open_kind = 0;
  char word[3 * 128 + 1] = {};  // a word of 128 characters in the engine's UTF-8
  uint8_t word_flag = 0;
  uint16_t detail = 0;  // engine: detail of a failed call
};

class SpellEngine {
 public:
  virtual ~SpellEngine() = default;
  // The check entry: `text` is a word in the engine's character set or empty.
  virtual int check(const char* text, SpellControlBlock& session) = 0;
  // The dictionary entry; `session` is null for starting and finishing the engine.
  virtual int dictionary(SpellControlBlock* session, SpellDictionaryBlock& block) = 0;
  // The conversion entry: `direction` 1 into the engine's character set, 0 out of it. `out`
  // holds `out_size` bytes and may be `text` itself. 0 when converted.
  virtual int convert(const char* text, int length, char* out, int out_size, int direction, uint8_t language) = 0;
};

// The engine the adapter calls: the one set, else hunspell's.
SpellEngine& spell_engine();
// Not owned; null goes back to hunspell's (tests).
void set_spell_engine(SpellEngine* engine);

// hunspell's engine: the word database names an .aff/.dic pair (or the language picks the
// system's dictionary); other and user dictionaries are word lists, one word a line.
SpellEngine& hunspell_spell_engine();
// Where the system's hunspell dictionaries lie (tests point it elsewhere; empty: the default).
void set_hunspell_dictionary_folder(const char* folder);
