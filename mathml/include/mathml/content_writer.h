// One content-MathML conversion: the value in tagged form through the rule passes the flags
// ask for, then written as indented XML.
#pragma once

#include <string>

#include "values/allocator.h"
#include "values/views.h"

namespace mathml {

// Flags of the value-to-MathML component read here.
inline constexpr int PRESENTATION_FLAG = 1;
inline constexpr int UNITS_FLAG = 4;
inline constexpr int ESCAPE_FLAG = 8;
inline constexpr int WRITER_COMPUTE_FLAG = 32;

// Throws MathMLError and the rule engine's failures.
std::string write_content_mathml(ItsAllocator* gc, Anyval* value, int flags);

}  // namespace mathml
