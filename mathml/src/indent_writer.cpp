#include "mathml/indent_writer.h"

namespace mathml {

void IndentWriter::put(std::string_view text) {
  if (at_line_start_)
    for (int i = 0; i < level_; ++i) out_ << "  ";
  out_ << text;
  at_line_start_ = false;
}

void IndentWriter::newline() {
  out_ << '\n';
  at_line_start_ = true;
}

}  // namespace mathml
