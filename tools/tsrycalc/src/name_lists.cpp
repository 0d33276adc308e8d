#include "name_lists.h"

#include <algorithm>
#include <utility>
#include <set>
#include <vector>

#include "core/core_units.h"
#include "funccatalog/function_catalogue.h"
#include "script_names.h"
#include "values/function_manager.h"
#include "values/identifier_tables.h"

namespace tsrycalc {
namespace {

using Names = std::vector<std::string>;

// The engine's operator names.
Names engine_operators() {
  Names names;
#define TS_NAME_OF(key, text) names.emplace_back(text);
  TS_IDENTIFIER_TABLE(TS_NAME_OF)
#undef TS_NAME_OF
  return names;
}

// Every built-in of the registered packs.
std::set<std::string> builtins(IFunctionManager* functions) {
  std::set<std::string> names;
  void* made = nullptr;
  if (FAILED(functions->QueryInterface(IFunctionContainerN::iid, &made)) || made == nullptr)
    throw std::runtime_error("the function manager cannot list its built-ins");
  auto* walk = static_cast<IFunctionContainerN*>(made);
  sXfnFuncInfo* record = nullptr;
  for (HRESULT hr = walk->GetFirstN(&record); hr == S_OK && record != nullptr;
       hr = walk->GetNextN(&record)) {
    if (record->english_name != nullptr && record->english_name->data.val != nullptr)
      names.insert(record->english_name->data.val);
  }
  walk->Release();
  return names;
}

Names forms(EngineLink& link) {
  const std::set<std::string> known = builtins(link.functions());
  std::set<std::string> out;
  for (const std::string& n : engine_operators())
    if (!known.count(n)) out.insert(n);
  return {out.begin(), out.end()};
}

Names operators(EngineLink& link) {
  Names out;
  for (const std::string& n : builtins(link.functions()))
    if (n.size() > 1 && n[0] == '-') out.push_back(n);
  return out;
}

Names units(EngineLink& link) {
  std::set<std::string> out;
  for (int32_t i = 0; i < 100000; ++i) {
    const char* name = nullptr;
    if (link.units()->find_unit(SI_SYSTEM, i, &name) != S_OK || name == nullptr) break;
    out.insert(display_name(name));
  }
  return {out.begin(), out.end()};
}

// "lsolve(M, v)  Returns ..." for each built-in the catalogue offers, in name order.
Names functions(EngineLink& link) {
  const FunctionCatalogue catalogue(link.functions(), catalogue_files(catalogue_folder(), "EN"));
  Names out;
  for (const auto& [name, entry] : catalogue.entries()) out.push_back(name + usage_text(entry));
  return out;
}

// "π or \p" for each name that holds a Symbol-font code.
std::vector<std::pair<std::string, std::string>> hard_names(EngineLink& link) {
  std::set<std::string> engine_names;
  for (const std::string& n : EngineLink::predefined_names()) engine_names.insert(n);
  for (const std::string& n : builtins(link.functions())) engine_names.insert(n);
  for (int32_t i = 0; i < 100000; ++i) {
    const char* name = nullptr;
    if (link.units()->find_unit(SI_SYSTEM, i, &name) != S_OK || name == nullptr) break;
    engine_names.insert(name);
  }
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& n : engine_names) {
    const std::string shown = display_name(n);
    if (n.find('\\') == std::string::npos || shown == n) continue;
    std::string typed;  // the backslash form with ASCII codes; other codes only as Unicode
    bool typable = true;
    for (size_t i = 0; i < n.size(); ++i) {
      if (static_cast<unsigned char>(n[i]) >= 0x80) typable = false;
      typed += n[i];
    }
    out.emplace_back(shown, typable ? typed : "");
  }
  return out;
}

std::string lines(const std::vector<std::pair<std::string, std::string>>& names) {
  std::string text;
  for (const auto& [shown, typed] : names) text += shown + (typed.empty() ? "" : "  " + typed) + '\n';
  return text;
}

std::string inline_list(const std::vector<std::pair<std::string, std::string>>& names) {
  std::string text;
  for (const auto& [shown, typed] : names)
    text += (text.empty() ? "`" : ", `") + shown + (typed.empty() ? "`" : "` or `" + typed + "`");
  return text + ".\n";
}

std::string lines(const Names& names) {
  std::string text;
  for (const std::string& n : names) text += n + '\n';
  return text;
}

std::string inline_list(const Names& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "`" : ", `") + n + "`";
  return text + ".\n";
}

}  // namespace

bool list_names(EngineLink& link, const std::string& what, std::string& text) {
  if (what == "forms") {
    text = lines(forms(link));
  } else if (what == "operators") {
    text = lines(operators(link));
  } else if (what == "units") {
    text = lines(units(link));
  } else if (what == "names") {
    text = lines(hard_names(link));
  } else if (what == "functions") {
    text = lines(functions(link));
  } else if (what == "readme") {
    text = "Request forms and operators the compiler knows:\n" + inline_list(forms(link)) +
           "\nOperators of the function packs:\n" + inline_list(operators(link)) +
           "\nUnits (SI):\n" + inline_list(units(link)) +
           "\nNames with characters hard to type (either form):\n" + inline_list(hard_names(link));
  } else {
    return false;
  }
  return true;
}

}  // namespace tsrycalc
