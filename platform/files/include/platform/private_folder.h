// Folders for one process's temporary files, under the system's temporary folder.
#pragma once

#include <string>
#include <string_view>

namespace ts {

// The system's temporary folder: TMPDIR when set, else /tmp; without a trailing slash.
std::string system_temp_folder();

// A new folder "<temporary folder>/<prefix>XXXXXX" that only this user can enter (mode 0700);
// empty, with errno set, when none could be made.
std::string make_private_folder(std::string_view prefix);

}  // namespace ts
