// Request values in a text that reads back as the very same value: tsrysheet writes the requests
// of a typed script in it and tsrycalc reads them, where the value text form would join a number
// and a name after it ("2 E"), misread names with marks or characters of the Symbol font, or lose
// a value that has no text. One value on one line, ASCII only:
//
//   (A B ...)         a list, one space between its items
//   nRE  nRE/IM       a number; each part a hexadecimal float as std::to_chars writes it
//                     ("1p+1" is 2), or inf, -inf, nan
//   'NAME             an identifier
//   "TEXT"            a string
//   !KEY:N            an error value with its argument number N
//   u(E1 ... E9 V)    a value V with the unit of the nine dimension exponents E1 ... E9
//   ~                 no value (a part the equation left empty)
//
// In NAME, TEXT and KEY every byte outside '!' to '~', and each of ( ) ' " % ~ : ; \ and the
// space, is written %HH (two lower-case hexadecimal digits).
#pragma once

#include <string>
#include <string_view>

#include "values/allocator.h"
#include "values/views.h"

namespace tsrycalc {

// Appends the value's exact text; false with the reason for a value it has no form for (a kind
// other than those above, or nesting deeper than the reader takes).
bool append_exact_text(const Anyval* value, std::string& out, std::string& problem);

struct ExactProblem {
  size_t offset = 0;    // where in the text
  std::string message;  // empty: none
};

// The value the text holds whole; null with the problem for a text that is not one value.
Anyval* read_exact_text(ItsAllocator* gc, std::string_view text, ExactProblem& problem);

}  // namespace tsrycalc
