// The state of one translation of kernel output: the text, the scanner's place in it, the
// value builders and the result. Lives on the stack of the translation (scanned by the
// collector, like the parser's first value stack; grown stacks are uncollectable blocks).
#pragma once

#include <cstddef>
#include <string_view>

#include "kernel_output_values.h"

namespace symbridge {

struct OutputParse {
  OutputParse(ItsAllocator* gc, std::string_view text) : values(gc), text(text) {}

  OutputValues values;
  std::string_view text;
  size_t pos = 0;
  Anyval* result = nullptr;
  const char* error_key = nullptr;  // a key thrown by a value builder
};

union OutputSemantic {
  Anyval* value;
  Cons* chain;
};

// The scanner: the next token of the text, its value in `lval`; 0 at the end.
int next_output_token(OutputSemantic* lval, OutputParse& state);

// The parser: 0 on success, 1 on a syntax error, 2 when its stack passes 10000 entries.
int parse_kernel_output(OutputParse& state);

}  // namespace symbridge
