// Values from S-expression texts that come from outside: the template reader's syntax with
// every placeholder refused.
#pragma once

#include <string>

#include "values/allocator.h"
#include "values/views.h"

namespace mathml {

// The first value of the text; throws the reader's message keys ("bad format", "bad number",
// "@ must be followed by string"), "bad format" for a placeholder as well.
Anyval* read_value_text(ItsAllocator* gc, const std::string& text);

}  // namespace mathml
