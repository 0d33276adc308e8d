// What the components ask of a file dialog and a yes/no question box, and the table of both
// that the window program offers at the components' site.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/guid.h"

namespace fileio {

// What a file dialog is asked to show; entries are 1-based, 0 selects none.
struct FileDialogRequest {
  bool save = false;
  std::string title;
  std::string initial_name;
  std::vector<std::string> entries;
  int selected_entry = 0;
};

struct FileDialogAnswer {
  bool chosen = false;
  std::string path;      // the chosen file's full path
  std::string location;  // the address typed, when it is a web address
  int entry = 0;         // the list entry chosen
  // Cancelled because the initial name could not be shown.
  bool initial_name_refused = false;
};

using FileDialogFn = std::function<FileDialogAnswer(const FileDialogRequest&)>;

// The window program's file dialog and question box, as a table of window callbacks
// (lwfc/service_table.h) offered at the components' site; without it, or with a member left
// empty, a dialog is cancelled and no one is asked.
struct FileDialogs {
  static constexpr IID iid = ts::make_guid("A41E7C96-3B58-4D0F-8E27-5C19D6B3F80A");
  FileDialogFn file_dialog;
  std::function<bool(const std::string& text)> ask;
};

}  // namespace fileio
