// The texts a worksheet document shows: numbered strings and message texts with the path put
// in for their one placeholder ("%1" in numbered strings, "%s" in message texts), without
// printf.
#pragma once

#include <string>

class Locator;

std::string string_with_path(unsigned string_id, const std::string& path);
std::string message_with_argument(const char* key, const std::string& argument);
// The path as the user knows it: without a "file:" protocol, at most 260 characters.
std::string path_for_user(const std::string& path);
// The locator of a local POSIX path (locators carry paths in the worksheets' own form).
Locator locator_of_path(const std::string& posix_path);
