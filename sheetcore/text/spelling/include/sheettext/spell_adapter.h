// The spell-checker adapter: keeps the engine's session and open dictionaries (one set a
// process), checks single words, collects suggestions and adds words to the user dictionary.
// All texts are 8-bit; the engine's character set is its own (spell_to_engine_text).
#pragma once

#include <cstdint>

// The suggestion list of the current word; the caller owns it, the adapter fills it.
struct SpellSuggestions {
  int32_t taken_count = 0;   // the engine's alternatives already copied for this word
  int32_t first_shown = 0;   // first stored suggestion the dialog has not listed yet
  int32_t shown_end = 0;     // after the last one it is to list
  int32_t stored_count = 0;
  const int32_t* offsets = nullptr;  // suggestion i starts at text + offsets[i]
  const char* text = nullptr;
  const char* prefix = nullptr;  // what the engine split off the checked word
  const char* suffix = nullptr;

  const char* suggestion(int i) const { return text + offsets[i]; }
};

inline constexpr int kSpellMaxWord = 128;
inline constexpr int kSpellMaxSuggestions = 19;
inline constexpr int kSpellSuggestionText = 240;

// 1 when open (also when it was open already), 0 when it could not be opened.
int spell_engine_open();
// Closes what is open, saving the last dictionary of the table; always 1.
int spell_engine_close();
bool spell_engine_is_open();
// 1 when the word is correct, 0 when it is not or could not be checked.
int spell_check_word(SpellSuggestions& result, const char* word);
// Collects suggestions; a null word means the last checked word.
void spell_fetch_suggestions(SpellSuggestions& result, const char* word, int keep_first_shown);
// 1 when the word went into the user dictionary.
int spell_add_user_word(const char* word);
// The session's checked word without prefix and suffix ("" without a session).
const char* spell_checked_word();
// 1 when converted; `out` (of `out_size` bytes) may be `text` itself.
int spell_to_engine_text(const char* text, char* out, int out_size);
int spell_from_engine_text(const char* text, char* out, int out_size);
// Splits a path at its last separator (backslash, slash or colon): folder with the separator,
// the name after it. A path of 256 or more characters is not split.
void spell_split_path(const char* path, char* folder, char* name);

// Where the adapter's settings come from: the application object by default.
struct SpellSettings {
  int (*language)();                 // 16 English, 5 French, 6 German
  bool (*dialect)(char* out, int size);  // false: none
  bool (*database_path)(char* out, int size);
  bool (*user_dictionary_path)(char* out, int size);
  bool (*first_other_dictionary)(char* out, int size);
};
const SpellSettings& spell_settings();
void set_spell_settings(const SpellSettings& settings);
// Back to the application's settings, the engine closed without saving, its state dropped.
void reset_spell_adapter();

// The dictionaries open now, in table order (tests and the dialog's caption).
int spell_dictionary_count();
const char* spell_dictionary_path(int index);
// The user dictionary's 1-based place in the table; 0 without one.
int spell_user_dictionary_number();
