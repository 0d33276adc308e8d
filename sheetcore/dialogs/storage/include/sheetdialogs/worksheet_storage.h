// Temporary file names.
#pragma once

#include <cstdint>
#include <string>

#include "locators/locator.h"

// A new temporary file's name: "PREFIXxxxxxx" in the temporary folder, else in the current
// folder, else "./PREFIX<counter>.tmp" from a process-wide counter starting at 517. The file is
// made empty (readable and writable by the user only) and left in place, so that no other
// process can take the name before the caller writes it.
std::string make_temp_file_name(const std::string& prefix);
// The same with the prefix "tmp", as a locator; empty when no name could be had.
Locator make_temp_locator();
