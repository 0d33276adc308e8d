// Checks of a request's text that the value reader does not make: where a text it cannot read
// goes wrong (an unclosed parenthesis or string, a character that begins nothing), and a number
// followed by a name beginning with e, E, i, I, j or J, which the reader joins into one number
// ("1 eV" reads as 1e and V, "2 in" as 2i and n) where a worksheet never would.
#pragma once

#include <string>
#include <string_view>

namespace tsrycalc {

struct TextProblem {
  size_t offset = 0;    // where in the text
  std::string message;  // empty: none found
};

// The first number joined with the name after it.
TextProblem joined_number(std::string_view text);
// The likely reason the reader refused the text (empty message when none is seen).
TextProblem unreadable_part(std::string_view text);

}  // namespace tsrycalc
