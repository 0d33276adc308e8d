#include "htmlwriter/html_file_stream.h"

void HTMLFileStream::flush_line() {
  if (line_.empty()) return;
  out_ << line_ << '\n';
  line_.clear();
}

void HTMLFileStream::make_room(size_t length) {
  if (!line_.empty() && line_.size() + length > kLineLimit) flush_line();
}

void HTMLFileStream::add(std::string_view text) {
  while (!text.empty()) {
    if (line_.size() + text.size() <= kLineLimit) {
      line_.append(text);
      return;
    }
    // Cut at the last blank that still fits; a text without one goes whole on its own line.
    const size_t room = kLineLimit - line_.size();
    const size_t cut = room == 0 ? std::string_view::npos : text.substr(0, room).rfind(' ');
    if (cut == std::string_view::npos || cut == 0) {
      if (!line_.empty()) {
        flush_line();
        continue;
      }
      const size_t blank = text.find(' ', 1);
      const size_t take = blank == std::string_view::npos ? text.size() : blank;
      line_.append(text.substr(0, take));
      text.remove_prefix(take);
      if (!text.empty()) flush_line();
      continue;
    }
    line_.append(text.substr(0, cut));
    text.remove_prefix(cut);
    flush_line();
  }
}

void HTMLFileStream::write_direct(std::string_view text) {
  flush_line();
  out_ << text;
}
