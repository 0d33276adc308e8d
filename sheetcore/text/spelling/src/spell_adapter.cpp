// The adapter between text regions and the spelling engine.
#include "sheettext/spell_adapter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "sheettext/spell_engine.h"
#include "spell_settings_app.h"

namespace {

constexpr int kMaxDictionaries = 10;
constexpr int kMaxSuggestionCalls = 64;
// The word buffer holds a word of kSpellMaxWord characters in the engine's character set,
// where one character may take up to three bytes.
constexpr int kWordBufferSize = 3 * kSpellMaxWord + 1;

struct Dictionary {
  std::string path;
  std::unique_ptr<SpellDictionaryBlock> block;
};

struct DialectName {
  const char* name;
  uint32_t value;
};
constexpr DialectName kDialects[] = {{"AMERICAN", 128}, {"BRITISH_ISE", 64}, {"BRITISH_IZE", 32}, {"FINANCIAL", 8},
                                     {"LEGAL", 4},      {"MEDICAL", 2},      {"SCIENCE", 1}};

struct AdapterState {
  bool open = false;
  std::unique_ptr<SpellControlBlock> session;
  std::array<Dictionary, kMaxDictionaries> dictionaries;
  int count = 0;
  int user_dictionary = 0;
  char word[kWordBufferSize] = {};
  int32_t offsets[kSpellMaxSuggestions + 1] = {};
  char text[kSpellSuggestionText] = {};
};

AdapterState& state() {
  static AdapterState s;
  return s;
}

// Copies `from` into a field of `size` bytes, cut to fit.
template <size_t N>
void put(char (&field)[N], const char* from) {
  const size_t length = strnlen(from, N - 1);
  std::memcpy(field, from, length);
  field[length] = '\0';
}

bool equal_ignoring_case(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
  return *a == *b;
}

SpellSettings& settings_slot() {
  static SpellSettings s = app_spell_settings();
  return s;
}

void reset_result(SpellSuggestions& r) {
  AdapterState& s = state();
  r = SpellSuggestions{};
  s.offsets[0] = 0;
  s.text[0] = '\0';
  r.offsets = s.offsets;
  r.text = s.text;
  r.prefix = s.session ? s.session->prefix : "";
  r.suffix = s.session ? s.session->suffix : "";
}

// Opens one dictionary into the next table entry; the last status.
int open_dictionary(const char* path, bool user) {
  AdapterState& s = state();
  if (s.count >= kMaxDictionaries) return SPELL_STATUS_FAILED;
  char folder[kSpellPathSize] = {};
  char name[kSpellPathSize] = {};
  spell_split_path(path, folder, name);
  Dictionary& d = s.dictionaries[s.count++];
  d.path = path;
  d.block = std::make_unique<SpellDictionaryBlock>();
  SpellDictionaryBlock& b = *d.block;
  b.operation = SPELL_OPEN_DICTIONARY;
  put(b.file_name, name);
  put(b.folder, folder);
  put(b.folder_again, folder);
  b.open_form = 1;
  b.open_size = 20;
  b.language = s.session->language;
  b.open_kind = 61;
  int status = spell_engine().dictionary(s.session.get(), b);
  if (status != SPELL_STATUS_FAILED) return status;
  if (user && b.detail == SPELL_DETAIL_OPEN_AGAIN) {
    b.open_form = 2;
    status = spell_engine().dictionary(s.session.get(), b);
    if (status != SPELL_STATUS_FAILED) return status;
  }
  d = Dictionary{};
  --s.count;
  return SPELL_STATUS_FAILED;
}

bool open_session() {
  AdapterState& s = state();
  char path[kSpellPathSize] = {};
  if (!spell_settings().database_path(path, sizeof path)) return false;
  auto session = std::make_unique<SpellControlBlock>();
  spell_split_path(path, session->database_folder, session->database_name);
  session->operation = SPELL_OPEN_SESSION;
  session->language = static_cast<uint8_t>(spell_settings().language());
  session->call_reset = 0;
  session->open_flag = 1;
  session->open_options = 0x8000;
  if (spell_engine().check("", *session) != SPELL_STATUS_OK) return false;
  s.session = std::move(session);
  return true;
}

void choose_dialect(SpellControlBlock& session) {
  session.dialect = 128;
  char dialect[64] = {};
  if (spell_settings().dialect(dialect, sizeof dialect)) {
    for (const DialectName& d : kDialects) {
      if (equal_ignoring_case(d.name, dialect) && (d.value & session.dialect_mask) != 0) {
        session.dialect = d.value;
        break;
      }
    }
  }
  session.mode = 128;
}

bool start_engine() {
  SpellDictionaryBlock start;
  start.operation = SPELL_START_ENGINE;
  return spell_engine().dictionary(nullptr, start) == SPELL_STATUS_OK;
}

void close_session() {
  AdapterState& s = state();
  if (!s.session) return;
  s.session->operation = SPELL_CLOSE_SESSION;
  spell_engine().check("", *s.session);
  s.session.reset();
}

// Appends the engine's alternatives behind the stored suggestions as far as they fit; true
// when any were appended. `full` is set when one did not fit.
bool take_alternatives(SpellSuggestions& r, bool& full) {
  AdapterState& s = state();
  const SpellControlBlock& c = *s.session;
  const int count = std::min<int>(c.alternative_count, kSpellMaxAlternatives);
  if (count <= r.taken_count) return false;
  r.shown_end = r.stored_count != 0 ? r.stored_count : count;
  for (int i = r.taken_count; i < count; ++i) {
    const int start = c.alternative_start[i];
    if (start < 0 || start >= kSpellAlternativesSize) break;
    const char* alternative = c.alternatives + start;
    const size_t length = strnlen(alternative, kSpellAlternativesSize - start);
    const int at = s.offsets[r.stored_count];
    if (r.stored_count >= kSpellMaxSuggestions || at + static_cast<int>(length) + 1 > kSpellSuggestionText) {
      full = true;
      break;
    }
    std::memcpy(s.text + at, alternative, length);
    s.text[at + length] = '\0';
    s.offsets[r.stored_count + 1] = at + static_cast<int>(length) + 1;
    ++r.stored_count;
  }
  if (r.shown_end > r.stored_count) r.shown_end = r.stored_count;
  r.taken_count = count;
  return true;
}

}  // namespace

const SpellSettings& spell_settings() { return settings_slot(); }
void set_spell_settings(const SpellSettings& settings) { settings_slot() = settings; }

void spell_split_path(const char* path, char* folder, char* name) {
  const size_t length = std::strlen(path);
  if (length >= kSpellPathSize) return;
  std::memcpy(folder, path, length + 1);
  const char* cut = nullptr;
  for (const char* p = path; *p; ++p)
    if (*p == '\\' || *p == '/' || *p == ':') cut = p;
  if (cut == nullptr) {
    folder[0] = '\0';
    std::memcpy(name, path, length + 1);
    return;
  }
  folder[cut - path + 1] = '\0';
  std::strcpy(name, cut + 1);
}

int spell_engine_open() {
  AdapterState& s = state();
  if (s.open) return 1;
  for (Dictionary& d : s.dictionaries) d = Dictionary{};
  s.count = 0;
  s.user_dictionary = 0;
  if (!open_session()) return 0;
  choose_dialect(*s.session);
  if (!start_engine()) {
    close_session();
    return 0;
  }
  char path[kSpellPathSize] = {};
  if (spell_settings().first_other_dictionary(path, sizeof path)) open_dictionary(path, false);
  if (spell_settings().user_dictionary_path(path, sizeof path) && open_dictionary(path, true) == SPELL_STATUS_OK)
    s.user_dictionary = s.count;
  s.open = true;
  return 1;
}

int spell_engine_close() {
  AdapterState& s = state();
  if (!s.open) return 1;
  for (int i = 0; i < s.count; ++i) {
    Dictionary& d = s.dictionaries[i];
    SpellDictionaryBlock& b = *d.block;
    if (i == s.count - 1) {
      char folder[kSpellPathSize] = {};
      char name[kSpellPathSize] = {};
      spell_split_path(d.path.c_str(), folder, name);
      b.operation = SPELL_SAVE_DICTIONARY;
      put(b.folder, folder);
      put(b.save_name, name);
      b.save_form = 3;
      if (spell_engine().dictionary(s.session.get(), b) == SPELL_STATUS_FAILED && b.detail == SPELL_DETAIL_SAVE_AGAIN) {
        b.operation = SPELL_SAVE_DICTIONARY_AGAIN;
        spell_engine().dictionary(s.session.get(), b);
      }
    }
    b.operation = SPELL_CLOSE_DICTIONARY;
    spell_engine().dictionary(s.session.get(), b);
    d = Dictionary{};
  }
  s.count = 0;
  SpellDictionaryBlock finish;
  finish.operation = SPELL_FINISH_ENGINE;
  spell_engine().dictionary(nullptr, finish);
  close_session();
  s.open = false;
  s.user_dictionary = 0;
  return 1;
}

bool spell_engine_is_open() { return state().open; }

int spell_check_word(SpellSuggestions& result, const char* word) {
  AdapterState& s = state();
  if (std::strcmp(word, "*") == 0 || std::strcmp(word, "?") == 0) return 1;
  if (std::strlen(word) > static_cast<size_t>(kSpellMaxWord)) return 0;
  if (!s.session) return 0;
  if (!spell_to_engine_text(word, s.word, sizeof s.word)) return 0;
  reset_result(result);
  SpellControlBlock& c = *s.session;
  c.operation = SPELL_CHECK_WORD;
  c.call_reset = 0;
  const int status = spell_engine().check(s.word, c);
  if (status == SPELL_STATUS_CORRECT || status == SPELL_STATUS_CORRECT_TOO) return 1;
  if (status == SPELL_STATUS_ONE_REPLACEMENT && c.detail1 == SPELL_DETAIL_REPLACEMENT_1 &&
      c.detail2 == SPELL_DETAIL_REPLACEMENT_2) {
    const size_t length = strnlen(c.alternatives, kSpellSuggestionText - 1);
    std::memcpy(s.text, c.alternatives, length);
    s.text[length] = '\0';
    s.offsets[1] = static_cast<int32_t>(length) + 1;
    result.shown_end = 1;
    result.stored_count = 1;
  }
  return 0;
}

void spell_fetch_suggestions(SpellSuggestions& result, const char* word, int keep_first_shown) {
  AdapterState& s = state();
  if (!s.session) return;
  if (word != nullptr) {
    if (!spell_to_engine_text(word, s.word, sizeof s.word)) return;
    reset_result(result);
  } else {
    s.word[0] = '\0';
    if (!keep_first_shown) result.first_shown = result.shown_end;
  }
  SpellControlBlock& c = *s.session;
  c.call_reset = 0;
  int status = SPELL_STATUS_OK;
  bool appended = false;
  bool full = false;
  // An engine that keeps asking to go on without giving anything is not asked forever.
  for (int calls = 0; calls < kMaxSuggestionCalls && !full &&
                      (result.shown_end == result.first_shown || result.shown_end == result.stored_count) &&
                      status != SPELL_STATUS_NO_MORE && status != SPELL_STATUS_FAILED;
       ++calls) {
    const char* text = "";
    if (status == SPELL_STATUS_OK) {
      c.operation = SPELL_SUGGEST_FIRST;
      text = s.word;
    } else if (status == SPELL_STATUS_MORE) {
      c.operation = SPELL_SUGGEST_NEXT;
    } else if (status == SPELL_STATUS_NEXT_PASS) {
      if (c.operation == SPELL_SUGGEST_FIRST || c.operation == SPELL_SUGGEST_NEXT)
        c.operation = SPELL_SUGGEST_PASS2;
      else if (c.operation == SPELL_SUGGEST_PASS2)
        c.operation = SPELL_SUGGEST_PASS3;
      else
        break;
    }
    status = spell_engine().check(text, c);
    if (take_alternatives(result, full)) appended = true;
  }
  if (!appended) result.shown_end = result.stored_count;
}

int spell_add_user_word(const char* word) {
  AdapterState& s = state();
  if (s.user_dictionary == 0 || !s.session) return 0;
  const size_t prefix = std::strlen(s.session->prefix);
  const size_t suffix = std::strlen(s.session->suffix);
  const size_t length = std::strlen(word);
  if (length <= prefix + suffix) return 0;
  const size_t kept = std::min(length - prefix - suffix, static_cast<size_t>(kSpellMaxWord));
  char plain[kSpellMaxWord + 1] = {};
  std::memcpy(plain, word + prefix, kept);
  if (!spell_to_engine_text(plain, s.word, sizeof s.word)) return 0;
  SpellDictionaryBlock& b = *s.dictionaries[s.user_dictionary - 1].block;
  b.operation = SPELL_ADD_WORD;
  b.word_flag = 0;
  put(b.word, s.word);
  return spell_engine().dictionary(s.session.get(), b) == SPELL_STATUS_OK ? 1 : 0;
}

const char* spell_checked_word() { return state().session ? state().session->word : ""; }

int spell_to_engine_text(const char* text, char* out, int out_size) {
  const uint8_t language = state().session ? state().session->language : 16;
  return spell_engine().convert(text, static_cast<int>(std::strlen(text)), out, out_size, 1, language) == 0 ? 1 : 0;
}

int spell_from_engine_text(const char* text, char* out, int out_size) {
  const uint8_t language = state().session ? state().session->language : 16;
  return spell_engine().convert(text, static_cast<int>(std::strlen(text)), out, out_size, 0, language) == 0 ? 1 : 0;
}

void reset_spell_adapter() {
  AdapterState& s = state();
  for (Dictionary& d : s.dictionaries) d = Dictionary{};
  s.count = 0;
  s.user_dictionary = 0;
  s.session.reset();
  s.open = false;
  s.word[0] = '\0';
  settings_slot() = app_spell_settings();
}

int spell_dictionary_count() { return state().count; }
const char* spell_dictionary_path(int index) {
  return index >= 0 && index < state().count ? state().dictionaries[index].path.c_str() : "";
}
int spell_user_dictionary_number() { return state().user_dictionary; }
