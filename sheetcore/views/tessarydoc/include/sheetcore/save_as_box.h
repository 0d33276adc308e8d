// The Save As box as the document asks it: a proposed name and file type in, the chosen path
// and file type out. The application host shows the box; headless, nobody chooses and the save
// is cancelled.
#pragma once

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
// The application host's box: true with the choice when the user chose OK.
bool choose_save_as(const SaveAsRequest& request, SaveAsChoice& choice);
