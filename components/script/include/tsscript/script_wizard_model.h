// The three pages of the scripted object's wizard, without windows: the buddy object (an
// insertable class from the registry, or an existing file), the script engine, and the port
// counts with the scripting object's name; and what the finished wizard records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/guid.h"

namespace tsscript {

struct ClassEntry {
  std::string display;
  std::string clsid;  // registry form
};

// Classes under HKEY_CLASSES_ROOT whose class key has "Insertable" or "Control", not
// "TsxControl", and a server; one entry per display name (a name with which an earlier entry
// begins is dropped), blank names skipped, in registry order.
std::vector<ClassEntry> list_insertable_classes();
// The script engines this system runs (JavaScript, under the JScript class id).
std::vector<ClassEntry> list_script_engines();

// The first script of a new component for the engine and the object name; empty for an
// engine without a skeleton.
std::string script_skeleton(const CLSID& engine, const std::string& object_name);

struct ScriptWizardResult {
  int32_t inputs = 0;
  int32_t outputs = 0;
  std::string object_name;
  std::string buddy_name;  // a file's path
  CLSID buddy_class{};
  uint32_t buddy_flags = 0;
  CLSID engine{};
  std::string script;
};

class ScriptWizardModel {
 public:
  ScriptWizardModel();

  // Page 1.
  const std::vector<ClassEntry>& classes() const { return classes_; }
  int selected_class = 0;  // -1: none
  bool file_choice = false;
  bool file_check = false;  // bit 0 of the buddy flags
  std::string path;         // at most 255 characters
  // The list is shown unless the file is chosen; Next needs the list or a path.
  bool list_visible() const { return !file_choice; }
  bool page1_next_enabled() const { return !file_choice || !path.empty(); }

  // Page 2.
  const std::vector<ClassEntry>& engines() const { return engines_; }
  int selected_engine = 0;

  // Page 3.
  int32_t inputs = 1;
  int32_t outputs = 1;
  std::string object_name = "ScriptObj";
  // Counts 0-4 and a name of at most 210 characters; false with the reason.
  bool page3_valid(std::string& why) const;

  // What Finish records; false (nothing recorded) when page 3 is not valid.
  bool finish(ScriptWizardResult& result, std::string& why) const;

  // For tests and hosts that list differently.
  void set_classes(std::vector<ClassEntry> c) { classes_ = std::move(c); }

 private:
  std::vector<ClassEntry> classes_;
  std::vector<ClassEntry> engines_;
};

// The export wizard: the component's name, the file's path and a password typed twice.
class ExportWizardModel {
 public:
  std::string name;
  std::string path;
  std::string password;
  std::string confirmation;

  // Leaving the name: an empty path becomes name + ".tsm"; then the path is made whole.
  void name_done();
  // A path without a folder is placed in the working folder.
  void path_changed();
  bool next_enabled() const { return !name.empty() && !path.empty(); }
  // Finish: false (the wizard stays on the password page) when the two passwords differ.
  bool finish(std::string& why) const;
};

inline constexpr const char* TEXT_PASSWORDS_DIFFER = "The password and its confirmation differ.";
inline constexpr size_t kMaxObjectName = 210;

}  // namespace tsscript
