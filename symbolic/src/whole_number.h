// Whole numbers read from values: matrix dimensions, root indexes, derivative orders, flags
// of solve requests.
#pragma once

#include "values/records.h"

namespace symbridge {

// The decimal texts of a big number (kind BigComplex), either of which may be absent.
struct BigNumberTexts {
  const sString* real = nullptr;
  const sString* imaginary = nullptr;
};
BigNumberTexts big_number_texts(const sAnyval* big);

// A number within 1e-10 of a whole number k (imaginary part below 1e-10, magnitude at most
// 2147483647) reads as k; a big number without imaginary text whose real text holds only
// digits, blanks, '-' and '.' is read as such a number; with `symbolic_texts` so is the text
// of a symbolic expression. Anything else reads as 0.
int whole_number(const sAnyval* value, bool symbolic_texts);

// The same reading of a text (digits, blanks, '-' and '.' only; otherwise 0).
int whole_number_of_text(const char* text);

}  // namespace symbridge
