// Small services of the program: the help map from a command or resource identifier to the page
// of the program's help, and the system's text for an error code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CHelpMap {
 public:
  // The page of the identifier (the low 16 bits of a help context number); false when the map
  // has none. A page may be empty (an identifier that is known but has no page).
  bool LookupTopic(uint32_t context, std::string& page) const;
  // The identifiers the map knows.
  static size_t size();
};

namespace desk {

// The system's message text for an error number (errno), never empty.
std::string system_error_text(int error_code);

}  // namespace desk
