// Numbers as tsrycalc prints them: the shortest text that reads back as the same double
// ("0.3", "6.75", "1e+300"), or rounded to a number of significant digits for reading; NaN and
// the infinities as worksheets show them ("NaN", "Inf", "-Inf").
#pragma once

#include <string>

namespace tsrycalc {

// digits 0: the shortest exact text; 1 to 17: that many significant digits at most.
std::string number_text(double x, int digits = 0);
// a, a+bi or a-bi.
std::string complex_text(double re, double im, int digits = 0);

}  // namespace tsrycalc
