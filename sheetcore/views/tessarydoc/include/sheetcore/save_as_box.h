// The Save As box as the document asks it: a proposed name and file type in, the chosen path
// and file type out. The window shows the box; tests answer it. Without one, nobody chooses
// and the save is cancelled.
#pragma once

#include <functional>
#include <string>

struct SaveAsRequest {
  std::string name;           // proposed file name (may be empty)
  int filter_index;           // file type to start with (0: none)
  bool protected_sheet;       // offers the protected list of types
  const char* default_extension;
};
struct SaveAsChoice {
  std::string path;
  int filter_index = 0;
};
// True with the choice when the user chose OK.
using SaveAsChooser = std::function<bool(const SaveAsRequest& request, SaveAsChoice& choice)>;
void set_save_as_chooser(SaveAsChooser chooser);
void reset_save_as_chooser();
bool choose_save_as(const SaveAsRequest& request, SaveAsChoice& choice);
