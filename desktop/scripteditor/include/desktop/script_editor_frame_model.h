// The script editor's modal frame without widgets: what the owner fills in (title, text, key
// characters, the import, export and apply procedures), the caption with the modified mark, and
// how closing, exiting and applying end or continue the editing.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "desktop/script_syntax.h"

namespace desk {

// Results of the editor's modal loop.
inline constexpr int kScriptEditorKept = 1;       // closed or exited saving: take the text
inline constexpr int kScriptEditorDiscarded = 2;  // exited without saving

class ScriptEditorFrameModel {
 public:
  std::string title;
  std::string help_file;
  int help_context = 0;
  std::string contents;  // before: the text to edit; after a result of 1: the edited text
  // Ask for a path to import from or export to; null disables the command.
  std::function<bool(std::string& path)> import_name, export_name;
  std::function<void(const std::string& text, long data)> apply_proc;
  long apply_data = 0;

  void set_key_chars(const ScriptKeyChars& keys) { keys_ = keys; }
  const std::optional<ScriptKeyChars>& key_chars() const { return keys_; }

  bool modified() const { return modified_; }
  void set_modified(bool on) { modified_ = on; }
  // "<editor> - [<title>]", with "*" after the title while modified.
  std::string caption() const;

  // The caption's close button: keeps the text (saving clears the mark); the loop ends with 1.
  int close();
  // Exit: a modified text is kept when `keep_modified` (the user's answer) says so (1), else
  // the loop ends with 2. `keep_modified` is asked only for a modified text.
  int exit(const std::function<bool()>& keep_modified);
  // Apply: hands the text to the apply procedure and clears the mark; false without one.
  bool apply(const std::string& text);

  // Reads a file for import (line ends made into pairs); false with the warning text.
  static bool import_file(const std::string& path, std::string& text, std::string& warning);
  // Writes the text unchanged; false with the warning text.
  static bool export_file(const std::string& path, const std::string& text, std::string& warning);

 private:
  std::optional<ScriptKeyChars> keys_;
  bool modified_ = false;
};

}  // namespace desk
