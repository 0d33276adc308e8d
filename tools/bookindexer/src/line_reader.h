// Lines of a text file with their line ends, as the C library's line reader gives them.
#pragma once

#include <istream>
#include <string>

namespace bookindexer {

// The next line including its "\n" (none at the end of the file); false at the end.
inline bool read_line(std::istream& in, std::string& line) {
  line.clear();
  if (!std::getline(in, line)) return false;
  if (!in.eof()) line.push_back('\n');
  return true;
}

}  // namespace bookindexer
