// The line-oriented output of a web page: texts are gathered into a current line that is
// written out, ended by a line feed, before it would pass 79 columns (long texts are split at
// blanks); direct output ends the current line and goes to the sink unchanged.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

class HTMLFileStream {
 public:
  static constexpr size_t kLineLimit = 79;

  explicit HTMLFileStream(std::ostream& out) : out_(out) {}
  ~HTMLFileStream() { flush_line(); }
  HTMLFileStream(const HTMLFileStream&) = delete;
  HTMLFileStream& operator=(const HTMLFileStream&) = delete;

  // Adds to the current line, starting new lines at blanks when it grows past the limit.
  void add(std::string_view text);
  // Writes the current line and a line feed when it is not empty.
  void flush_line();
  // Ends the current line and writes the text as it is.
  void write_direct(std::string_view text);
  // Starts a new line when `length` more characters would not fit.
  void make_room(size_t length);
  size_t column() const { return line_.size(); }
  bool good() const { return out_.good(); }

 private:
  std::ostream& out_;
  std::string line_;
};
