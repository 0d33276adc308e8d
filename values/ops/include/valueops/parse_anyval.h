// The reader of the value text form, which engines and packs use to turn short texts into
// value trees:
//   (a b ...)          a list          (%pair a b)   a pair
//   "te\x41t\n"        a string (C escapes, read whole whatever its length)
//   1  2.5  -3e2       real numbers (C locale, correctly rounded)
//   4i  1+2j  3 - 4I   imaginary and complex numbers (the unit right after the digits, ending
//                      the item: "2 i" is 2 and the name i)
//   name  %EVAL  ..    identifiers; a leading '%' reads as '-' (%EVAL is -EVAL)
// White space (C locale isspace) may stand before every item. Lists nest at most
// VALUE_TEXT_MAX_NESTING deep; deeper text counts as malformed.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// The first item of the text; null when the text begins no item or is malformed.
Anyval* parseAnyval(ItsAllocator* gc, const char* text);

// The first item of the string's text; every identifier read (".." excepted) carries
// error_tag as its error field. A malformed text (unclosed list or pair, a character that
// begins no item inside a list, too deep nesting, any other failure while reading) gives the error
// value "parse error"; memory running out gives the error value "out of memory"; a text
// that begins no item gives null.
Anyval* parseAnyval(ItsAllocator* gc, const aString* text, int error_tag);

// Reads one item at the cursor and leaves the cursor behind it. Null, with the cursor
// unmoved, when the text there begins no item or is malformed.
Anyval* parseAnyval(ItsAllocator* gc, char*& cursor);

// The string's first item with error tag 0 (the string-value entry's rules).
Anyval* parseAnyval(XfnCallContext* ctx, aString* text);

// Table entry "-parseAnyval": a string value is parsed with error tag 0, and "parse error"
// stands for a text without any item; any other value gives "must be string".
Anyval* parseAnyval(XfnCallContext* ctx, Anyval* text);
