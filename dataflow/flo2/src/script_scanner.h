// The scanner of script text: longest-match tokens read from the parser's current stream,
// one line at a time, keeping the line text and line number the compiler needs.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace flo2_detail {

struct ParseContext;

inline constexpr size_t kMaxTokenText = 255;

class ScriptScanner {
 public:
  // A new buffer for the stream, line number 1; the buffer below keeps its place.
  void push(std::istream* in);
  void pop();
  bool empty() const { return buffers_.empty(); }

  // The next token (bison's code) with its text in `text` for the tokens that carry one.
  int lex(ParseContext& ctx, std::string& text);

  int lineno() const { return lineno_; }
  void set_lineno(int n) { lineno_ = n; }
  // The current line as read so far (for the diagnosis of syntax errors).
  std::string consumed() const;
  // Makes the line of the next token current when the current one is used up.
  void peek_line();

 private:
  struct Buffer {
    std::istream* in;
    std::string line;
    size_t pos = 0;
  };
  bool load_line(bool set_text);
  char at(size_t k) const;
  int end_of_stream();
  int include(ParseContext& ctx, const std::string& name);
  bool skip_block_comment();

  std::vector<Buffer> buffers_;
  int lineno_ = 1;
};

}  // namespace flo2_detail
