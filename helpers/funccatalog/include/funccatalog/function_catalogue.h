// The function catalogue: the built-in functions described for people (name shown, parameter
// list, categories, description, help topic, keystrokes), read from the function documentation
// files of the math language (the packs' catalogue tables) and completed with every built-in the
// function manager knows. A row with HIDDEN (its reason) names a built-in users do not call
// (internal or obsolete): it is not offered.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct IFunctionManager;

struct FunctionEntry {
  std::string local_name;
  std::string name;
  std::string dialog_name;
  std::set<std::string> categories;
  std::string parameters;  // "(a,b)", or empty
  int parameter_count = 0;
  std::string description;
  std::string help_topic;
  std::string help_file;
  std::string version;
  std::vector<int> keystrokes;
  bool documented = true;  // false: a built-in no table describes, listed with its record's count

  // The dialog name, else the local name, else the name.
  const std::string& display_name() const;
};

// The name of the category that holds every function.
inline constexpr const char* kAllFunctionsCategory = "All";

class FunctionCatalogue {
 public:
  // Reads the files in order; `manager` (may be null: then only the always-kept names stay)
  // decides which documented names exist and adds every built-in no file documents.
  FunctionCatalogue(IFunctionManager* manager, const std::vector<std::string>& files);
  virtual ~FunctionCatalogue() = default;

  const std::set<std::string>& categories() const { return categories_; }
  // The display names of a category, or null for an unknown one.
  const std::set<std::string>* functions_of_category(const std::string& category) const;
  // The name of the first entry (in name order) shown as `text`; the text itself when none.
  std::string name_of_display_name(const std::string& text) const;
  const FunctionEntry* entry_of_name(const std::string& name) const;
  std::optional<std::string> local_name_of_name(const std::string& name) const;
  std::optional<std::string> name_of_local_name(const std::string& local_name) const;
  // Every entry, by name.
  const std::map<std::string, FunctionEntry>& entries() const { return entries_; }
  // The built-ins the tables mark as not offered (internal or obsolete), with the reason.
  const std::map<std::string, std::string>& hidden() const { return hidden_; }

 private:
  void read_file(const std::string& path);
  void add_entry(FunctionEntry entry);
  void add_builtins();
  bool exists(const std::string& name) const;

  IFunctionManager* manager_;
  std::set<std::string> categories_;
  std::map<std::string, std::set<std::string>> by_category_;
  std::map<std::string, FunctionEntry> entries_;
  std::map<std::string, std::string> name_of_local_;
  std::map<std::string, std::string> local_of_name_;
  std::map<std::string, std::string> hidden_;
};

// The file name of a function's help page under the help folder's "functions": letters and
// digits kept, every other byte written "_xx" in hex ("Jn.sc" -> "Jn_2esc.html").
std::string function_page_name(const std::string& name);

// "(" + items + ")" counted: 0 without "(" or for "()" (blanks allowed), else commas + 1.
int count_parameters(const std::string& text);
// Comma-separated integers, each read as atoi reads it.
void parse_keystrokes(const std::string& text, std::vector<int>& out);

// The files of `folder` named "*_" + language + ".xml" (case ignored), in name order, as full
// paths; none for a folder that cannot be read.
std::vector<std::string> catalogue_files(const std::string& folder, const std::string& language);
// The folder of the catalogue tables: "doc/funcdoc" in the program's data folder.
std::string catalogue_folder();

// What a user types and what the built-in does, as the lists of the tools show it:
// "(M, v)  Returns ...".
std::string usage_text(const FunctionEntry& entry);
