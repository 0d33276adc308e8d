// Message ids, word rules and the reading and writing of measures shared by the paragraph and
// tab-stop sheets, whose fields take a measure with an optional unit name.
#pragma once

#include <string>

namespace text_measure_texts {

constexpr unsigned kUnreadable = 61255;  // a measure or unit that cannot be read
constexpr unsigned kOutOfRange = 61256;
constexpr unsigned kFirstLabel = 8176;  // the field label of the first ruler unit
constexpr int kUnitCount = 4;

// The resource string `id`, empty when there is none.
std::string resource(unsigned id);
inline bool blank(char c) { return c == ' ' || c == '\t'; }

// A measure as typed: the leading number as the C library reads it (in any locale, an optional
// '+' first) kept in single precision, and the unit word after it, blanks at both ends dropped.
// Without a number the word is the whole text and the number 0; a number beyond the range of
// doubles is read as infinite where `beyond_range_read`, else as no number.
struct TypedMeasure {
  float number = 0;
  std::string word;
};
TypedMeasure read_typed_measure(const std::string& text, bool beyond_range_read);
// The ruler unit (0 to kUnitCount - 1) whose name the word is, in any case; -1 for none.
int unit_named(const std::string& word);
// A count of hundredths with the decimals it needs (none, one or two), written with a point in
// every locale.
std::string hundredths_text(long long hundredths);

}  // namespace text_measure_texts
