// A user dictionary of any bytes read by the spelling engine: the session opens, words taken
// from the same bytes are checked and their suggestions collected within the adapter's
// storage, a word is added and the dictionary saved again.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "sheettext/spell_adapter.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

std::string& user_path() {
  static std::string path =
      (std::filesystem::temp_directory_path() / ("spell_fuzz_" + std::to_string(::getpid()) + ".dct")).string();
  return path;
}

bool copy(const std::string& from, char* out, int size) {
  if (static_cast<int>(from.size()) >= size) return false;
  std::strcpy(out, from.c_str());
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!std::filesystem::exists("/usr/share/hunspell/en_US.dic")) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(user_path(), std::ios::binary | std::ios::trunc) << bytes;
  set_spell_settings({[] { return 16; }, [](char*, int) { return false; },
                      [](char* o, int n) { return copy("en_US", o, n); },
                      [](char* o, int n) { return copy(user_path(), o, n); }, [](char*, int) { return false; }});
  require(spell_engine_open() == 1);
  SpellSuggestions result;
  size_t start = 0;
  for (int words = 0; words < 4 && start < bytes.size(); ++words) {
    size_t end = bytes.find_first_of(" \r\n\t", start);
    if (end == std::string::npos) end = bytes.size();
    const std::string word = bytes.substr(start, std::min<size_t>(end - start, kSpellMaxWord - 1));
    start = end + 1;
    if (word.empty() || word.find('\0') != std::string::npos) continue;
    if (spell_check_word(result, word.c_str()) == 0) {
      spell_fetch_suggestions(result, nullptr, 1);
      require(result.stored_count <= kSpellMaxSuggestions);
      require(result.first_shown <= result.shown_end && result.shown_end <= result.stored_count);
      require(result.offsets[result.stored_count] <= kSpellSuggestionText);
      spell_add_user_word(word.c_str());
    }
  }
  require(spell_engine_close() == 1);
  reset_spell_adapter();
  std::filesystem::remove(user_path());
  return 0;
}
