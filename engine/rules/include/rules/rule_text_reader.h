// Reads rule text (S-expressions) from a character stream, one value at a time.
//
//   blanks (tab, LF, CR, space)  separators; ';' right after a separator starts a comment
//                                that runs to the next LF, CR or NUL
//   ( e ... )                    a list; inside it ^e splices the elements of the list e
//   'e                           (-COMPILE_LITERAL e), unless e is a number
//   `( e ... )                   (-mkListOfUV e ...) with the elements quoted, except ,e
//                                (plain) and ^e (spliced, plain)
//   1.5  -2  .5                  a real number (as "%lf" reads the token, C locale)
//   "a b"                        an identifier named by the text between the quotes
//   @name  @"a b"                a string value
//   anything else                an identifier named by the characters up to the next
//                                separator, ')' or NUL
// Template directives ("%a" and the like) have no arguments here and are malformed.
#pragma once

#include <istream>
#include <string>

#include "values/allocator.h"
#include "values/views.h"

class RuleTextReader {
 public:
  RuleTextReader(ItsAllocator* gc, std::istream& in) : gc_(gc), in_(in) {}
  RuleTextReader(const RuleTextReader&) = delete;
  RuleTextReader& operator=(const RuleTextReader&) = delete;

  // The next value, or null at the end of the input and for malformed text ("bad format",
  // "bad number", a form cut off by the end of the input, nesting deeper than
  // VALUE_TEXT_MAX_NESTING); the characters read stay consumed. The reader may hold
  // characters it looked ahead at for the next call. Allocation failures pass through.
  Anyval* read_value();

 private:
  int peek(size_t k);
  void consume();
  void skip_blanks();
  Anyval* form(bool quoted, int depth);
  Anyval* list(bool backquoted, int depth);
  std::string name_text();
  std::string token();

  ItsAllocator* gc_;
  std::istream& in_;
  std::string ahead_;  // characters read from the stream and not consumed yet
};
