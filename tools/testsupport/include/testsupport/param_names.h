// Names of parameterised test cases made from the case's own text, so that a case keeps its
// name when rows are added and a failing name says which case it is.
#pragma once

#include <string>
#include <string_view>

namespace ts::testing {

// The text as a test name: letters and digits kept, operator, bracket and quote characters
// spelled out ("x^(-y)" -> "x_pow_minus_y", "[a,b]" -> "lb_a_comma_b_rb"), every other run
// of characters (blanks, parentheses, ';') one underscore; at most max_length characters;
// "empty" for a text with nothing left.
std::string param_name(std::string_view text, size_t max_length = 80);

// A generator for INSTANTIATE_TEST_SUITE_P naming each case by the text `field` gives.
template <auto Field>
struct ParamNameOf {
  template <class Info>
  std::string operator()(const Info& info) const {
    return param_name(info.param.*Field);
  }
};

}  // namespace ts::testing
