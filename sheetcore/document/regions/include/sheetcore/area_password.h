// Area passwords: the plain text the user types and its stored (scrambled) form.
#pragma once

#include <string>

// The stored form of a plain password; applying it to a stored form gives the plain text back.
// The empty text stays empty.
std::string scramble_area_password(const std::string& text);
