// READPRN's reading of a text handed over in pieces: the free form a run of whole lines at a
// time, everything else whole.
#include <algorithm>
#include <string>

#include "prn_format.h"
#include "text_cursor.h"

namespace fileexchange {

PrnRead read_prn_pieces(ItsAllocator* gc, const std::function<int64_t(char*, size_t)>& read,
                        size_t size, size_t piece) {
  const PrnRead read_error{nullptr, "unable to open file", 1};
  std::string buffer;
  bool ended = false;
  // Up to `piece` more bytes after those held; false on a read error.
  const auto more = [&]() {
    const size_t held = buffer.size();
    buffer.resize(held + piece);
    const int64_t got = read(buffer.data() + held, piece);
    buffer.resize(held + static_cast<size_t>(got > 0 ? got : 0));
    ended = got == 0;
    return got >= 0;
  };
  while (!ended && buffer.size() < piece)
    if (!more()) return read_error;

  TextCursor start(buffer);
  start.skip_blanks_and_comments();
  const bool free_form = !start.at_end() && start.left() >= 2 &&
                         !(start.peek() == '.' && start.peek(1) == 'M');
  if (ended || !free_form) {
    while (!ended)
      if (!more()) return read_error;
    return read_prn_text(gc, buffer);
  }
  FreeFormReader reader(std::max(size, buffer.size()));
  while (!ended) {
    const size_t last = buffer.rfind('\n');
    if (last != std::string::npos) {
      // The run of whole lines, a NUL after it while it is read.
      const char after = buffer[last + 1];
      buffer[last + 1] = '\0';
      reader.feed(std::string_view(buffer.data(), last + 1));
      buffer[last + 1] = after;
      if (reader.done()) return matrix_of(gc, reader.finish());
      buffer.erase(0, last + 1);
    }
    if (!more()) return read_error;
  }
  reader.feed(buffer);
  return matrix_of(gc, reader.finish());
}

}  // namespace fileexchange
