// String built-ins: joining, number texts, character codes, pieces, searching, length and the
// byte-wise order of texts. A text is NUL-terminated 8-bit (Windows-1252) bytes; lengths,
// copies and searches stop at the first NUL, and character codes are the unsigned bytes.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"
#include "xfn/xfn_entries.h"

// ---- Number text reader ------------------------------------------------------------------
// Reads one decimal digit at the cursor: true with the digit and the cursor behind it, else
// false with the cursor unmoved.
bool parse_digit(const char*& cursor, int& digit);

// Reads one real or complex number ("-1.5e2", "3 - 4i", "2J", "0.1 + 2i") that makes up the
// whole text (white space around it allowed): true with both parts set, false otherwise.
// Throws "invalid arguments" for an exponent above 618.
bool parseComplex(const char* text, double& re, double& im);

// ---- Typed kernels: failures are thrown as message keys ("N." names argument N) ---------------
// The text of a number: "%.15g" of the real part, "%.15gi" of a pure imaginary one, else
// "x + yi" / "x - yi".
aString* num2str(XfnCallContext* ctx, aComplex* z);
// The number the text stands for ("1.invalid arguments" when it holds none).
aComplex* str2num(XfnCallContext* ctx, aString* s);
// The character codes as a real column vector; the number 0 for the empty text.
Anyval* str2vec(XfnCallContext* ctx, aString* s);
// The text of a one-column array of character codes 0..255 (a code 0 ends the text).
aString* vec2str(XfnCallContext* ctx, aMatrix* v);
// The count bytes of s from index start (both whole numbers >= 0), cut at the text's end.
aString* substr(XfnCallContext* ctx, aString* s, aComplex* start, aComplex* count);
// The index of the first occurrence of p in s at or after start, or -1.
aComplex* search(XfnCallContext* ctx, aString* s, aString* p, aComplex* start);
// The number of bytes before the NUL.
aComplex* ts_strlen(XfnCallContext* ctx, aString* s);

// ---- Value entries (declared from the table): guarded; every failure comes back as an error
// value.
//   concat(ctx, count, args): the texts of the count strings one after another ("must be
//     string" names the first argument that is not one).
//   num2str(z), str2num(s), str2vec(s), vec2str(v) (the number 0 gives the empty text),
//   substr(s, start, count), search(s, p, start), ts_strlen(s): the kernels above.
//   string_less(a, b), "-string<": the shared number 1 when a's text sorts strictly before
//     b's (unsigned bytes), else the shared 0. Strings and identifiers (their names) only:
//     "bad argument to -string<".
