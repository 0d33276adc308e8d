// Region bodies of the binary archive beyond the common part: area passwords in their stored
// forms.
#pragma once

#include <cstdint>
#include <string>

class tsArchive;

// A held area password as stored: generations up to 30899 put a character of code 1 in front.
std::string area_password_written(const std::string& held, uint16_t version);
// The held form of a stored password: as stored for generations above `newest_marked`;
// otherwise without the code-1 character, or, without one, an older plain form put through
// the area-password cipher. The whole stored text counts, zero bytes included.
std::string area_password_read(const std::string& stored, uint16_t version, uint16_t newest_marked);
