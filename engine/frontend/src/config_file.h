// Data files the front end needs at run time, found by name in the program's data folder (beside
// the program in the build tree, share/tessary once installed).
#pragma once

#include <string>

// The full path of the first file matching the name (a plain name or a wildcard pattern) in
// the program's data folder, else in the folders below it (depth first, by name). Throws
// std::runtime_error "Missing Configuration File" when there is none. Names are always long
// names here; the flag is kept for callers that pass it.
std::string find_configuration_file(const std::string& name, bool long_names);

// The same search below a given folder.
std::string find_configuration_file_in(const std::string& folder, const std::string& name);

// The folder of the running program.
std::string program_folder();
