// Small helpers around locators: temporary places, name and extension texts, resource texts.
#pragma once

#include <string>

#include "locators/locator.h"

// A fresh temporary file (created empty, prefix "tmp") in the temporary folder with the
// extension; an empty locator when it cannot be made.
Locator make_temp_locator_with_extension(const std::string& extension);
// Splits at the last '.'; without one the whole text is the name.
void split_file_extension(const char* text, std::string& name, std::string& extension);
std::string join_file_extension(const std::string& name, const std::string& extension);
// The string of the id from the language resources, formatted printf-style.
std::string format_resource_string(int id, ...);
// The raw string of the id ("" for an id the resources do not hold).
const char* load_resource_string(int id);
