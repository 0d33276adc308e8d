#include "names/local_names.h"

#include <strings.h>

#include <cctype>
#include <string>

#include <map>

#include "platform/message_texts.h"

namespace {

// One category's catalogue: canonical names to local ones and back.
class NameCatalogue {
 public:
  void add(const std::string& canonical, const std::string& local) {
    to_local_[canonical] = local;
    to_canonical_[local] = canonical;
  }
  // Null when the catalogue has no entry.
  const char* find(const char* name, bool to_canonical) const {
    const auto& names = to_canonical ? to_canonical_ : to_local_;
    const auto it = names.find(name);
    return it == names.end() ? nullptr : it->second.c_str();
  }
  void clear() {
    to_local_.clear();
    to_canonical_.clear();
  }

 private:
  std::map<std::string, std::string> to_local_, to_canonical_;
};

// The built-in functions' catalogue.
NameCatalogue& function_names() {
  static NameCatalogue catalogue;
  return catalogue;
}

// The units' and symbolic keywords' catalogue (the Insert Unit list's names).
NameCatalogue& unit_names() {
  static NameCatalogue catalogue;
  return catalogue;
}

struct SolveKeyword {
  const char* key;
  const char* canonical;
};
constexpr SolveKeyword kSolveKeywords[] = {
    {"given", "Given"},       {"find", "Find"},         {"minerr", "Minerr"},
    {"maximize", "Maximize"}, {"minimize", "Minimize"}, {"odesolve", "Odesolve"},
    {"pdesolve", "Pdesolve"},
};

const char* solve_keyword(const char* name, bool to_canonical) {
  for (const SolveKeyword& k : kSolveKeywords) {
    if (to_canonical) {
      if (strcasecmp(name, Msg(k.key)) == 0) return k.canonical;
    } else if (strcasecmp(name, k.key) == 0 && InTable(k.key)) {
      return Msg(k.key);
    }
  }
  return nullptr;
}

uint32_t translate(const char** out, const char* name, uint32_t category, bool to_canonical) {
  *out = nullptr;
  if (!name) return NAME_UNCHANGED;
  const char* found = nullptr;
  if (category & NAME_FUNCTIONS)
    found = function_names().find(name, to_canonical);
  if (!found && (category & NAME_SOLVE_KEYWORD)) found = solve_keyword(name, to_canonical);
  if (!found && (category & (NAME_UNIT | NAME_UNIT_2)))
    found = unit_names().find(name, to_canonical);
  *out = found ? found : name;
  return found ? NAME_TRANSLATED : NAME_UNCHANGED;
}

std::string copy(const char* name, uint32_t category, uint32_t* result, bool to_canonical) {
  const char* out = nullptr;
  const uint32_t r = translate(&out, name, category, to_canonical);
  if (result) *result = r;
  return out ? out : "";
}

}  // namespace

uint32_t to_local_name(const char** out, const char* name, uint32_t category) {
  return translate(out, name, category, false);
}

uint32_t to_english_name(const char** out, const char* name, uint32_t category) {
  return translate(out, name, category, true);
}

std::string to_local_name(const char* name, uint32_t category, uint32_t* result) {
  return copy(name, category, result, false);
}

std::string to_english_name(const char* name, uint32_t category, uint32_t* result) {
  return copy(name, category, result, true);
}

void add_name_translation(uint32_t category, const char* english, const char* local) {
  if (!english || !local) return;
  if (category & NAME_FUNCTIONS) function_names().add(english, local);
  if (category & (NAME_UNIT | NAME_UNIT_2)) unit_names().add(english, local);
}

void reset_name_translations() {
  function_names().clear();
  unit_names().clear();
}
