// The programs components start, found as the shell would find them, less the current folder.
#pragma once

#include <string>

// The file that runs `program`: a name holding a "/" is that file itself; otherwise the first
// absolute folder of PATH that holds a regular file of that name which may be run. Empty and
// relative folders (which would name the current folder) are never searched. Empty when there
// is no such file.
std::string find_program_on_path(const std::string& program);
