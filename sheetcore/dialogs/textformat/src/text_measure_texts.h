// Message ids and word rules shared by the paragraph and tab-stop sheets, whose fields take a
// measure with an optional unit name.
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

}  // namespace text_measure_texts
