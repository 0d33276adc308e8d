// The reading core behind the parseAnyval entries.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

namespace parse_anyval_detail {

// Thrown for malformed text: an unclosed list, pair or string, a character that begins no
// item inside a list or pair, or nesting deeper than VALUE_TEXT_MAX_NESTING.
struct ParseFailure {};

// Reads one item at the cursor and moves the cursor behind it; identifiers other than ".."
// get error_tag as their error field. Null, cursor unmoved, when the text there begins no
// item. Throws ParseFailure (cursor unmoved) and what the allocator throws.
Anyval* read_item(ItsAllocator* gc, const char*& cursor, int error_tag);

}  // namespace parse_anyval_detail
