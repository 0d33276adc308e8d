// The number rule of the plot's edits: the whole text is one number.
#pragma once

#include <string_view>

namespace plot3d::pages {

// True when the text is one number with only blanks and tabs around it; a value of exactly 0
// counts only when the number's text starts with "0". Read in the C locale.
bool parse_number_text(std::string_view text, double& number);

}  // namespace plot3d::pages
