// The cleaning of every token text: white space to spaces, trimmed, the leading escapes read.
#pragma once

#include <cstddef>

namespace tsxml {

// A malloc'd cleaned copy of `length` bytes at `text`; throws std::bad_alloc.
//  1. tab, line feed and space become a space (a carriage return stays);
//  2. trailing, then leading spaces are removed;
//  3. from the left, each backslash followed by r, n, t, b or 0 becomes a carriage return,
//     line feed, tab, space or the end of the text; the first backslash followed by anything
//     else ends the search and it and all later backslashes stay.
char* clean_xml_text(const char* text, size_t length);

}  // namespace tsxml
