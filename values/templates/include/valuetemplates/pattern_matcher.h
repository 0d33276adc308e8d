// Patterns that test a value's shape and take it apart, the counterpart of the templates of
// template_reader.h:
//
//   ( p ... )     a list whose elements match p ... in order and that has no further
//                 elements, unless the list pattern ends in %... (the remaining cells, possibly
//                 null, go to the next Cons** argument) or *%... (any rest, not captured)
//   %i %n %a %l   an identifier, a number (Num or BigComplex), any value, a list; the value
//                 goes to the next Anyval** argument. With a leading '*' the element is matched
//                 without capture and takes no argument. A capturing element fails on null.
//   word          an identifier named word or a string whose text is word (case-sensitive);
//                 a word ends at a blank, '(' or ')'
//
// Blanks and ';' comments as in templates. Capture arguments are taken in pattern order.
#pragma once

#include "values/views.h"

// Whether the value matches the pattern. Captures are written while matching proceeds, so a
// failed match may have written some of them. A '%' followed by another letter stands for no
// element at all (and takes no argument).
bool anyval_matches(const sAnyval* value, const char* pattern, ...);
