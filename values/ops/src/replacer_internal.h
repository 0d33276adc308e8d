// Shared by the replacer's entries.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

namespace replacer_detail {

// Reads the template's first item and substitutes placeholders from the list; throws
// parse_anyval_detail::ParseFailure for a malformed template.
Anyval* replace_in_template(ItsAllocator* gc, const char* text, aList* values);

}  // namespace replacer_detail
