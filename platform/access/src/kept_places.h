// What the program and the desktop keep for the user, which a worksheet's folder never covers
// wherever the worksheet lies: the program's own settings, data and state folders (the
// settings hive among them: never open to a worksheet, whatever it was granted), and the
// hidden files and folders of the home folder (asked like any place outside the folder).
#pragma once

#include <string>

namespace ts::access {

// Whether the real path lies in one of the program's own folders.
bool in_program_places(const std::string& real);

// Whether the real path is a hidden entry of the home folder or lies below one.
bool in_hidden_home(const std::string& real);

}  // namespace ts::access
