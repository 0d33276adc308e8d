// The MathML reader: MathML text to a tree of values. Every element becomes a list of its head
// (the tag identifier, or the list of the tag and its attributes, names descending) and its
// content items (nested elements, identifiers, strings and exact numbers).
#pragma once

#include <string_view>

#include "values/allocator.h"
#include "values/views.h"

namespace mathml {

// Deepest element nesting the reader follows; deeper texts read as an error value.
inline constexpr int MAX_ELEMENT_NESTING = 500;

// The first element of the bytes as a value, or an error value (the runtime's recognition
// message, "mismatched tags", "MathML nested too deeply", "Unknown error"). Never throws.
Anyval* read_mathml(ItsAllocator* gc, std::string_view bytes);

}  // namespace mathml
