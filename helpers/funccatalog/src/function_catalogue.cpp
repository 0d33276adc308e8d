#include "funccatalog/function_catalogue.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>

#include "funccatalog/catalogue_xml.h"
#include "platform/module.h"
#include "values/function_manager.h"

namespace function_catalogue_file {

// Names the catalogue keeps though no pack provides them: the engine's own forms.
constexpr const char* kAlwaysKept[] = {"find", "minerr", "maximize", "minimize", "if", "odesolve", "pdesolve"};

bool always_kept(const std::string& name) {
  for (const char* kept : kAlwaysKept)
    if (strcasecmp(kept, name.c_str()) == 0) return true;
  return false;
}

std::string skip_char(const std::string& s, char c) { return s.substr(std::min(s.find_first_not_of(c), s.size())); }
std::string from_char(const std::string& s, char c) {
  const size_t at = s.find(c);
  return at == std::string::npos ? std::string() : s.substr(at);
}
std::string up_to_char(const std::string& s, char c) { return s.substr(0, s.find(c)); }

// The argument count a user types for a built-in: its record's declared count less the
// arguments the engine supplies itself (TOL, ORIGIN); 0 when it has none.
int declared_arguments(const sXfnFuncInfo& record) {
  const sFunctionInfo* info = record.fun_info;
  if (info == nullptr || info->explicit_args == nullptr || info->explicit_args->arity <= 0) return 0;
  int count = info->explicit_args->arity;
  for (const sCons* c = record._hidden_args; c != nullptr && count > 0; c = c->_tl) --count;
  return count;
}

std::string argument_list(int count) {
  std::string out = "(";
  for (int i = 0; i < count; ++i) out += (i > 0 ? ",x" : "x") + std::to_string(i + 1);
  return out + ")";
}

// A built-in name a user types: a letter first (operators start with '-').
bool is_function_name(const std::string& name) {
  const unsigned char first = name.empty() ? 0 : static_cast<unsigned char>(name[0]);
  return (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first >= 0x80;
}

}  // namespace function_catalogue_file

namespace fcf = function_catalogue_file;

const std::string& FunctionEntry::display_name() const {
  if (!dialog_name.empty()) return dialog_name;
  if (!local_name.empty()) return local_name;
  return name;
}

int count_parameters(const std::string& text) {
  if (text.empty() || text[0] != '(') return 0;
  const std::string rest = fcf::skip_char(text.substr(1), ' ');
  if (rest.empty() || rest[0] == ')') return 0;
  int commas = 0;
  for (char c : rest) commas += c == ',';
  return commas + 1;
}

void parse_keystrokes(const std::string& text, std::vector<int>& out) {
  std::string rest = text;
  for (;;) {
    rest = fcf::skip_char(rest, ' ');
    out.push_back(std::atoi(fcf::up_to_char(rest, ',').c_str()));
    const std::string next = fcf::from_char(rest, ',');
    if (next.empty()) return;
    rest = next.substr(1);
  }
}

FunctionCatalogue::FunctionCatalogue(IFunctionManager* manager, const std::vector<std::string>& files)
    : manager_(manager) {
  categories_.insert(kAllFunctionsCategory);
  by_category_[kAllFunctionsCategory];
  for (const std::string& file : files) read_file(file);
  add_builtins();
}

void FunctionCatalogue::read_file(const std::string& path) {
  namespace x = catalogue_xml;
  const x::Tree root = x::read(path);
  if (!root || !x::named(*root, "FUNCTIONS")) return;
  std::vector<const xmlElement*> functions = x::children(*root);
  std::string help_file;
  size_t first = 0;
  if (!functions.empty() && x::named(*functions[0], "HELP_FILE")) {
    if (functions[0]->text != nullptr) help_file = functions[0]->text;
    first = 1;
  }
  for (size_t i = first; i < functions.size(); ++i) {
    FunctionEntry entry;
    for (const xmlElement* field : x::children(*functions[i])) {
      if (!x::has_name_and_text(*field)) continue;
      const std::string text = field->text;
      if (x::named(*field, "NAME")) {
        entry.name = text;
      } else if (x::named(*field, "DLGNAME")) {
        entry.dialog_name = text;
      } else if (x::named(*field, "LOCAL_NAME")) {
        entry.local_name = text;
      } else if (x::named(*field, "PARAMS")) {
        entry.parameters = "(" + text + ")";
        entry.parameter_count = count_parameters(entry.parameters);
      } else if (x::named(*field, "CATEGORY")) {
        entry.categories.insert(text);
      } else if (x::named(*field, "DESCRIPTION")) {
        entry.description = text;
      } else if (x::named(*field, "HELP_TOPIC")) {
        entry.help_topic = text;
        entry.help_file = help_file;
      } else if (x::named(*field, "VERSION")) {
        entry.version = text;
      } else if (x::named(*field, "KEYSTROKES")) {
        parse_keystrokes(text, entry.keystrokes);
      } else if (x::named(*field, "HIDDEN")) {
        hidden_[entry.name] = text;
      }
    }
    if (hidden_.count(entry.name) != 0) continue;
    // The program's own page, made from the table by the build.
    if (entry.help_topic.empty()) entry.help_topic = "functions/" + function_page_name(entry.name);
    add_entry(std::move(entry));
  }
}

bool FunctionCatalogue::exists(const std::string& name) const {
  if (fcf::always_kept(name)) return true;
  sXfnFuncInfo* record = nullptr;
  if (manager_ == nullptr) return false;
  // Built-ins of the packs' full tables are found by LookupN only.
  return manager_->Lookup(name.c_str(), &record) == S_OK || manager_->LookupN(name.c_str(), &record) == S_OK;
}

void FunctionCatalogue::add_entry(FunctionEntry entry) {
  if (!exists(entry.name)) return;
  if (!entry.local_name.empty()) {
    name_of_local_[entry.local_name] = entry.name;
    local_of_name_[entry.name] = entry.local_name;
  }
  for (const std::string& category : entry.categories) {
    categories_.insert(category);
    by_category_[category].insert(entry.display_name());
  }
  by_category_[kAllFunctionsCategory].insert(entry.display_name());
  const std::string name = entry.name;
  entries_.insert_or_assign(name, std::move(entry));
}

// Every built-in of every loaded pack that no file documents is listed too, with the argument
// count of its record; its description says that much.
void FunctionCatalogue::add_builtins() {
  if (manager_ == nullptr) return;
  void* made = nullptr;
  if (FAILED(manager_->QueryInterface(IFunctionContainerN::iid, &made)) || made == nullptr) return;
  auto* walk = static_cast<IFunctionContainerN*>(made);
  sXfnFuncInfo* record = nullptr;
  for (HRESULT hr = walk->GetFirstN(&record); hr == S_OK && record != nullptr; hr = walk->GetNextN(&record)) {
    if (record->english_name == nullptr || record->english_name->data.val == nullptr) continue;
    const std::string name = record->english_name->data.val;
    if (!fcf::is_function_name(name) || entries_.count(name) != 0 || hidden_.count(name) != 0) continue;
    FunctionEntry entry;
    entry.name = name;
    entry.documented = false;
    entry.parameter_count = fcf::declared_arguments(*record);
    entry.parameters = fcf::argument_list(entry.parameter_count);
    entry.description = "Built-in function of " + std::to_string(entry.parameter_count) +
                        (entry.parameter_count == 1 ? " argument." : " arguments.");
    add_entry(std::move(entry));
  }
  walk->Release();
}

std::string function_page_name(const std::string& name) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 && byte < 0x80) {
      out += c;
    } else {
      out += '_';
      out += digits[byte >> 4];
      out += digits[byte & 15];
    }
  }
  return out + ".html";
}

const std::set<std::string>* FunctionCatalogue::functions_of_category(const std::string& category) const {
  const auto it = by_category_.find(category);
  return it == by_category_.end() ? nullptr : &it->second;
}

std::string FunctionCatalogue::name_of_display_name(const std::string& text) const {
  for (const auto& [name, entry] : entries_)
    if (entry.display_name() == text) return name;
  return text;
}

const FunctionEntry* FunctionCatalogue::entry_of_name(const std::string& name) const {
  const auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

std::optional<std::string> FunctionCatalogue::local_name_of_name(const std::string& name) const {
  const auto it = local_of_name_.find(name);
  return it == local_of_name_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<std::string> FunctionCatalogue::name_of_local_name(const std::string& local_name) const {
  const auto it = name_of_local_.find(local_name);
  return it == name_of_local_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::string catalogue_folder() { return ts::data_folder() + "/doc/funcdoc"; }

std::string usage_text(const FunctionEntry& entry) {
  // An operator's row (typed with its keys) has no argument list to show.
  const bool typed_with_keys = entry.parameters.empty() && !entry.keystrokes.empty();
  const std::string arguments = typed_with_keys ? "" : entry.parameters.empty() ? "()" : entry.parameters;
  return entry.description.empty() ? arguments : arguments + "  " + entry.description;
}
