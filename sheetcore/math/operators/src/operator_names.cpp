#include "sheetmath/operator_names.h"

#include <cstring>
#include <map>
#include <string>

#include "sheetmath/node_kinds.h"

namespace {

// Kinds with an operator name; the name is '-' and the keyword unless listed in kRenamed.
bool has_operator_name(int k) {
  return k == 0 || (k >= 2 && k <= 27) || (k >= 29 && k <= 70) || k == 77 || k == 91 ||
         k == 93 || k == 96 || k == 97 || k == 98;
}

struct Renamed {
  int kind;
  const char* name;
};
constexpr Renamed kRenamed[] = {
    {47, "-SCLOSE"},           {59, "-IMPORT_BITMAP"}, {60, "-GUI_THING"},
    {61, "-IMPORT_TS_BITMAP"}, {62, "-NTH_DERIV"},     {66, "-IMPORT_METAFILE"},
};

struct Maps {
  std::map<int, std::string> by_kind;
  std::map<std::string, int32_t> by_name;
  Maps() {
    for (int k = 0; k < NODE_KIND_COUNT; ++k) {
      if (!has_operator_name(k)) continue;
      std::string name = std::string("-") + node_kind_keyword(k);
      for (const Renamed& r : kRenamed)
        if (r.kind == k) name = r.name;
      by_kind.emplace(k, name);
      by_name.emplace(name, static_cast<int32_t>(node_word_of_kind(k)));
    }
  }
};

const Maps& maps() {
  static const Maps m;
  return m;
}

}  // namespace

const char* operator_name_of_kind(int kind) {
  const auto& m = maps().by_kind;
  auto it = m.find(kind);
  return it == m.end() ? nullptr : it->second.c_str();
}

int32_t node_type_of_operator_name(const char* name) {
  if (!name) return -1;
  const auto& m = maps().by_name;
  auto it = m.find(name);
  return it == m.end() ? -1 : it->second;
}

int operator_name_count() { return static_cast<int>(maps().by_kind.size()); }
