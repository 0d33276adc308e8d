// The four rule programs between values and content MathML, as clause tables ended by null.
#pragma once

namespace mathml {

extern const char* const CONTENT_RULES[];
extern const char* const UNITS_RULES[];
extern const char* const COMPUTE_RULES[];
extern const char* const EXPRESSION_LIST_RULES[];

}  // namespace mathml
