// The spelling engine on hunspell. The word database names an .aff/.dic pair; when it names
// none, the session's language picks the system's dictionary. Other and user dictionaries are
// word lists, one word a line; a user dictionary that does not exist yet is made when it is
// opened a second time. Texts of the engine are UTF-8; the program's are Windows-1252.
#include <hunspell.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/utf.h"
#include "platform/windows_path.h"
#include "sheettext/spell_engine.h"

namespace {

constexpr int kBatch = 5;

std::string& system_folder() {
  static std::string folder;
  return folder;
}

// Windows-1252 bytes 0x80 to 0x9F; 0 where the code page has no character.
constexpr uint16_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string to_utf8(const char* text, int length) {
  std::string out;
  for (int i = 0; i < length; ++i) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b >= 0x80 && b < 0xA0)
      ts::append_utf8(out, kHighControls[b - 0x80] ? kHighControls[b - 0x80] : U'?');
    else
      ts::append_utf8(out, b);
  }
  return out;
}

std::string from_utf8(const char* text, int length) {
  std::string out;
  for (int i = 0; i < length;) {
    const auto b = static_cast<uint8_t>(text[i]);
    uint32_t c = b;
    int extra = 0;
    if (b >= 0xF0) {
      c = b & 0x07;
      extra = 3;
    } else if (b >= 0xE0) {
      c = b & 0x0F;
      extra = 2;
    } else if (b >= 0xC0) {
      c = b & 0x1F;
      extra = 1;
    }
    ++i;
    for (; extra > 0 && i < length && (static_cast<uint8_t>(text[i]) & 0xC0) == 0x80; --extra, ++i)
      c = (c << 6) | (static_cast<uint8_t>(text[i]) & 0x3F);
    if (extra > 0) c = '?';
    if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
      out += static_cast<char>(c);
      continue;
    }
    const uint16_t* high = std::find(std::begin(kHighControls), std::end(kHighControls), c);
    out += high != std::end(kHighControls) && c != 0 ? static_cast<char>(0x80 + (high - kHighControls)) : '?';
  }
  return out;
}

bool dictionary_file_exists(const std::string& path) { return std::ifstream(path).good(); }

std::string posix(const std::string& path) {
  if (path.find('\\') == std::string::npos && (path.size() < 2 || path[1] != ':')) return path;
  return ts::windows_to_posix_path(path);
}

// The .aff/.dic pair of a database path, without extension; empty when there is none.
std::string dictionary_base(const SpellControlBlock& session) {
  std::string path = posix(std::string(session.database_folder) + session.database_name);
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
  if (!base.empty() && dictionary_file_exists(base + ".aff") && dictionary_file_exists(base + ".dic")) return base;
  const char* locale = session.language == 5 ? "fr_FR" : session.language == 6 ? "de_DE" : "en_US";
  const std::string folder = system_folder().empty() ? "/usr/share/hunspell" : system_folder();
  base = folder + "/" + locale;
  return dictionary_file_exists(base + ".aff") && dictionary_file_exists(base + ".dic") ? base : std::string();
}

bool separator_or_punctuation(unsigned char c) { return c < 0x80 && !std::isalnum(c); }

struct WordList {
  std::string path;
  std::vector<std::string> added;
};

class HunspellEngine final : public SpellEngine {
 public:
  ~HunspellEngine() override { drop(); }

  int check(const char* text, SpellControlBlock& s) override {
    switch (s.operation) {
      case SPELL_OPEN_SESSION: return open(s);
      case SPELL_CLOSE_SESSION: drop(); return 0;
      case SPELL_CHECK_WORD: return check_word(text, s);
      case SPELL_SUGGEST_FIRST:
      case SPELL_SUGGEST_NEXT: return suggest(s);
      default: return SPELL_STATUS_NO_MORE;
    }
  }

  int dictionary(SpellControlBlock* session, SpellDictionaryBlock& b) override {
    b.detail = 0;
    switch (b.operation) {
      case SPELL_START_ENGINE:
      case SPELL_FINISH_ENGINE: return 0;
      case SPELL_OPEN_DICTIONARY: return open_list(b);
      case SPELL_ADD_WORD: return add(session, b);
      case SPELL_SAVE_DICTIONARY:
      case SPELL_SAVE_DICTIONARY_AGAIN: return save(b);
      case SPELL_CLOSE_DICTIONARY: lists_.erase(&b); return 0;
      default: b.detail = 1; return SPELL_STATUS_FAILED;
    }
  }

  int convert(const char* text, int length, char* out, int out_size, int direction, uint8_t) override {
    const std::string converted = direction == 1 ? to_utf8(text, length) : from_utf8(text, length);
    if (static_cast<int>(converted.size()) >= out_size) return 1;
    std::memcpy(out, converted.c_str(), converted.size() + 1);
    return 0;
  }

 private:
  int open(SpellControlBlock& s) {
    drop();
    const std::string base = dictionary_base(s);
    if (base.empty()) return 1;
    handle_ = Hunspell_create((base + ".aff").c_str(), (base + ".dic").c_str());
    if (handle_ == nullptr) return 1;
    s.dialect_mask = 128;
    s.mode_mask = 128;
    return 0;
  }

  void drop() {
    if (handle_ != nullptr) Hunspell_destroy(handle_);
    handle_ = nullptr;
    suggestions_.clear();
    suggested_for_.clear();
  }

  // Splits leading and trailing punctuation off the word into the session's prefix and suffix.
  static std::string split(const char* text, SpellControlBlock& s) {
    std::string word = text;
    size_t begin = 0;
    while (begin < word.size() && begin < sizeof s.prefix - 1 && separator_or_punctuation(word[begin])) ++begin;
    size_t end = word.size();
    while (end > begin && word.size() - end < sizeof s.suffix - 1 && separator_or_punctuation(word[end - 1])) --end;
    std::memset(s.prefix, 0, sizeof s.prefix);
    std::memset(s.suffix, 0, sizeof s.suffix);
    std::memcpy(s.prefix, word.data(), begin);
    std::memcpy(s.suffix, word.data() + end, word.size() - end);
    word = word.substr(begin, end - begin);
    std::memset(s.word, 0, sizeof s.word);
    std::memcpy(s.word, word.data(), std::min(word.size(), sizeof s.word - 1));
    return word;
  }

  int check_word(const char* text, SpellControlBlock& s) {
    s.alternative_count = 0;
    s.detail1 = 0;
    s.detail2 = 0;
    const std::string word = split(text, s);
    if (handle_ == nullptr) return 0;
    // Nothing to spell: punctuation, numbers and words with digits.
    if (word.empty() || std::any_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      return SPELL_STATUS_CORRECT_TOO;
    return Hunspell_spell(handle_, word.c_str()) ? SPELL_STATUS_CORRECT : 0;
  }

  // Hands out the suggestions of the session's word in batches: the alternatives grow by one
  // batch a call until none are left or the area is full.
  int suggest(SpellControlBlock& s) {
    if (handle_ == nullptr) return SPELL_STATUS_NO_MORE;
    if (suggested_for_ != s.word) {
      suggestions_.clear();
      char** list = nullptr;
      const int n = Hunspell_suggest(handle_, &list, s.word);
      for (int i = 0; i < n; ++i) suggestions_.emplace_back(list[i]);
      if (list != nullptr) Hunspell_free_list(handle_, &list, n);
      suggested_for_ = s.word;
      s.alternative_count = 0;
      if (s.operation == SPELL_SUGGEST_FIRST) return grow(s);
    }
    if (s.operation == SPELL_SUGGEST_FIRST && s.alternative_count > 0) return more_left(s);
    return grow(s);
  }

  int grow(SpellControlBlock& s) {
    int used = s.alternative_count == 0 ? 0
                                        : s.alternative_start[s.alternative_count - 1] +
                                              static_cast<int>(std::strlen(s.alternatives + s.alternative_start[s.alternative_count - 1])) + 1;
    const int target = std::min<int>(s.alternative_count + kBatch, static_cast<int>(suggestions_.size()));
    while (s.alternative_count < target && s.alternative_count < kSpellMaxAlternatives) {
      const std::string& next = suggestions_[s.alternative_count];
      if (used + static_cast<int>(next.size()) + 1 > kSpellAlternativesSize) {
        suggestions_.resize(s.alternative_count);
        break;
      }
      std::memcpy(s.alternatives + used, next.c_str(), next.size() + 1);
      s.alternative_start[s.alternative_count++] = static_cast<int16_t>(used);
      used += static_cast<int>(next.size()) + 1;
    }
    return more_left(s);
  }

  int more_left(const SpellControlBlock& s) const {
    return s.alternative_count < static_cast<int>(suggestions_.size()) ? SPELL_STATUS_MORE : SPELL_STATUS_NO_MORE;
  }

  int open_list(SpellDictionaryBlock& b) {
    const std::string path = posix(std::string(b.folder) + b.file_name);
    std::ifstream in(path);
    if (!in) {
      if (b.open_form != 2) {
        b.detail = SPELL_DETAIL_OPEN_AGAIN;
        return SPELL_STATUS_FAILED;
      }
      lists_[&b] = WordList{path, {}};
      return 0;
    }
    WordList list{path, {}};
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      if (handle_ != nullptr) Hunspell_add(handle_, line.c_str());
      list.added.push_back(line);
    }
    lists_[&b] = std::move(list);
    return 0;
  }

  int add(SpellControlBlock*, SpellDictionaryBlock& b) {
    auto it = lists_.find(&b);
    if (it == lists_.end() || b.word[0] == '\0') {
      b.detail = 1;
      return SPELL_STATUS_FAILED;
    }
    if (handle_ != nullptr) Hunspell_add(handle_, b.word);
    it->second.added.emplace_back(b.word);
    return 0;
  }

  int save(SpellDictionaryBlock& b) {
    auto it = lists_.find(&b);
    if (it == lists_.end()) return 0;
    const std::string path = posix(std::string(b.folder) + b.save_name);
    std::ofstream out(path, std::ios::trunc);
    for (const std::string& word : it->second.added) out << word << '\n';
    out.close();
    if (!out) {
      b.detail = 1;
      return SPELL_STATUS_FAILED;
    }
    return 0;
  }

  Hunhandle* handle_ = nullptr;
  std::vector<std::string> suggestions_;
  std::string suggested_for_;
  std::map<const SpellDictionaryBlock*, WordList> lists_;
};

SpellEngine*& engine_slot() {
  static SpellEngine* engine = nullptr;
  return engine;
}

}  // namespace

SpellEngine& hunspell_spell_engine() {
  static HunspellEngine engine;
  return engine;
}

SpellEngine& spell_engine() { return engine_slot() != nullptr ? *engine_slot() : hunspell_spell_engine(); }
void set_spell_engine(SpellEngine* engine) { engine_slot() = engine; }
void set_hunspell_dictionary_folder(const char* folder) { system_folder() = folder != nullptr ? folder : ""; }
