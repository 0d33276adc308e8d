// What the components ask of a file dialog and a yes/no question box, and the data module's
// entry through which the window program hands in its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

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

// The window program's file dialog and question box, handed into the data module through its
// entry kFileDialogsEntry (plain function pointers: the module keeps its own copy of this code).
using FileDialogView = FileDialogAnswer (*)(void* context, const FileDialogRequest& request);
using QuestionView = bool (*)(void* context, const std::string& text);
using SetFileDialogsEntry = void (*)(FileDialogView dialog, QuestionView ask, void* context);
inline constexpr const char* kFileDialogsEntry = "TsxSetFileDialogs";

}  // namespace fileio
