// The indenting text sink of both MathML writers: two spaces per level at the start of a line.
#pragma once

#include <ostream>
#include <string_view>

namespace mathml {

class IndentWriter {
 public:
  explicit IndentWriter(std::ostream& out) : out_(out) {}

  // Writes the text, first indenting when at the start of a line.
  void put(std::string_view text);
  // Ends the line.
  void newline();
  void indent() { ++level_; }
  void outdent() { --level_; }
  int level() const { return level_; }

 private:
  std::ostream& out_;
  int level_ = 0;
  bool at_line_start_ = true;
};

}  // namespace mathml
