#include "display/name_translation.h"

#include <vector>

namespace {

struct Translation {
  uint32_t category;
  std::string english, local;
};

std::vector<Translation>& table() {
  static std::vector<Translation> t;
  return t;
}

constexpr uint32_t TRANSLATED_CATEGORIES = NAME_FUNCTIONS | NAME_UNIT | NAME_UNIT_2 | NAME_SOLVE_KEYWORD;

std::string translate(const char* name, uint32_t category, uint32_t* result, bool to_local) {
  if (result) *result = NAME_UNCHANGED;
  if (!name) return {};
  if (category & TRANSLATED_CATEGORIES) {
    for (const Translation& t : table()) {
      if (!(t.category & category)) continue;
      const std::string& from = to_local ? t.english : t.local;
      if (from == name) {
        if (result) *result = NAME_TRANSLATED;
        return to_local ? t.local : t.english;
      }
    }
  }
  return name;
}

}  // namespace

std::string to_local_name(const char* name, uint32_t category, uint32_t* result) {
  return translate(name, category, result, true);
}

std::string to_english_name(const char* name, uint32_t category, uint32_t* result) {
  return translate(name, category, result, false);
}

void add_name_translation(uint32_t category, const char* english, const char* local) {
  if (english && local) table().push_back({category, english, local});
}

void reset_name_translations() { table().clear(); }
