// The exception of the persistence layer: one 32-bit code, and where a reader that can tell
// met the fault (a line of a text body), or what a writer could not write and why.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

class tsSerialException {
 public:
  enum Code : int32_t {
    WRONG_MODE = 1,        // opened in the other mode while open
    WRONG_REFERENCE = 2,   // an object reference of the wrong form or class
    CANNOT_OPEN = 3,       // a file that cannot be opened
    BAD_CLASS_INDEX = 4,   // a class record outside the class table; not a worksheet
    WRITE_FAILED = 5,      // a write, flush, sync, close or rename of the place failed
    SHORT_READ = 6,        // fewer bytes than asked for, or a stored size that cannot be right
    SHORT_SOURCE = 7,      // a copied file object delivered fewer bytes than announced
  };

  explicit tsSerialException(int32_t code) : m_code(code) {}
  tsSerialException(int32_t code, std::string place) : m_code(code), m_place(std::move(place)) {}
  int32_t code() const { return m_code; }
  // Empty when the reader or writer cannot tell.
  const std::string& place() const { return m_place; }

 private:
  int32_t m_code;
  std::string m_place;
};
