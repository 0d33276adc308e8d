// Kernel answers as one-line Maple text, in the subset that the symbolic bridge reads:
// operators with their precedence made explicit by parentheses, a^(-2) rather than a^-2,
// ranges with blanks around "..", matrices as MATRIX([[...], ...]), sequences as a, b, c,
// names that are not plain words in back quotes, and giac's own function names spelled the
// way the bridge maps them back to worksheet names (abs as tsry_abs, asin as arcsin ...).
#pragma once

#include <string>

#include "giac_fwd.h"

namespace tskernel {

std::string maple_text(const giac::gen& value, const giac::context* ctx);

}  // namespace tskernel
