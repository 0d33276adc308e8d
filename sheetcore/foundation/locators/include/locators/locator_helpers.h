// Small helpers around locators: temporary names and places, name and extension texts,
// resource texts.
#pragma once

#include <string>

#include "locators/locator.h"

// A new temporary file's name: "PREFIXxxxxxx" in the temporary folder, else in the current
// folder, else "./PREFIX<counter>.tmp" from a process-wide counter starting at 517 that no file
// has. The file is made empty (readable and writable by the user only) and left in place, so
// that no other process can take the name before the caller writes it.
std::string make_temp_file_name(const std::string& prefix);
// The same with the prefix "tmp", as a locator; empty when no name could be had.
Locator make_temp_locator();
// The temporary file `borrowed` (a name of make_temp_file_name) gives its name to a new empty
// file with the extension beside it, made only when no file has that name; `borrowed` is
// removed. Empty when the extension holds a path separator or the file cannot be made; without
// an extension, `borrowed` itself.
std::string temp_file_name_with_extension(const std::string& borrowed, const std::string& extension);
// A fresh temporary file (created empty, prefix "tmp") in the temporary folder with the
// extension, named after a temporary locator that is gone afterwards; an empty locator when it
// cannot be made.
Locator make_temp_locator_with_extension(const std::string& extension);
// Splits at the last '.'; without one the whole text is the name.
void split_file_extension(const char* text, std::string& name, std::string& extension);
std::string join_file_extension(const std::string& name, const std::string& extension);
// The string of the id from the language resources, formatted printf-style.
std::string format_resource_string(int id, ...);
// The raw string of the id ("" for an id the resources do not hold).
const char* load_resource_string(int id);
