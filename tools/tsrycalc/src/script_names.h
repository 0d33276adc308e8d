// Names with characters a keyboard seldom has. The engine names Greek letters and a few signs
// by a backslash and the character's code in the Symbol font ("\p" is pi, "\" and the code
// 0xA5 is infinity, "ln\G" the logarithm of Gamma). A script writes such a name either with
// the Unicode character itself (π, ∞, lnΓ) or with the backslash form (\p, ln\G); the value
// reader knows neither, so names are carried through it in a coded ASCII form and decoded in
// the values it made. A period inside a name, before a letter or digit, starts the name's
// literal subscript (I.y, T.0, the scaled Bessel functions' "Jn.sc") and is carried the same
// way, since the reader ends a name there.
#pragma once

#include <string>
#include <string_view>

#include "valuehelpers/shown_names.h"
#include "values/allocator.h"
#include "values/views.h"

namespace tsrycalc {

// A character outside strings that cannot be part of a name: its offset in the text.
struct NameProblem {
  size_t offset;
  std::string message;
};

// The text with every such character of a name in the coded form; false and the problem when
// a character has no engine form.
bool encode_names(std::string_view text, std::string& coded, NameProblem& problem);
// Replaces the coded names in the value (lists, pairs) by the engine's names.
Anyval* decode_names(ItsAllocator* gc, Anyval* value);
// Whether a text encode_names gave holds a coded name: without one decode_names changes nothing.
bool holds_coded_names(std::string_view coded);
// The text with every byte that is not part of a UTF-8 character from U+00A0 up, a printable
// ASCII character or a line feed written as \xHH: nothing raw that could drive a terminal.
std::string printable(std::string_view text);
// The engine's name as a script writes it: Symbol-font codes as their Unicode characters, other
// control and non-ASCII bytes as \xHH.
using ts::display_name;

}  // namespace tsrycalc
