// Pages nested deeper than the parser can take cheaply: start tags beyond the depth are left
// out before parsing (the parser's memory grows with the square of the depth).
#pragma once

#include <cstddef>
#include <string>

// The page with every start tag deeper than `max_depth` removed; `cut` tells whether any was.
std::string limit_nesting(const std::string& page, size_t max_depth, bool& cut);
