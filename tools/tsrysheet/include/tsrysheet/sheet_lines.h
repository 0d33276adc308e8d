// The results of a calculated worksheet as lines: one per math region in reading order,
// "K: VALUE" for an evaluation and "K: error: KEY" for a region in error, K counting math
// regions from 1 (the region's number); definitions and other regions without an error print
// nothing. Values as the worksheet shows them (each region's result format, a matrix one row a
// line), or in the request-script calculator's text form.
#pragma once

#include <ostream>

class docDocument;

namespace tsrysheet {

struct LinePrinting {
  int digits = 0;  // significant digits; 0: the shortest exact text (or, shown, the result format)
  // Values as the worksheet shows them; else in the request-script text form (a matrix as
  // (-mkMatrix R C ...) on one line).
  bool shown = false;
  bool all_digits = false;  // shown, but numbers in the shortest text that reads back exactly
  bool message_texts = false;  // an error as its message text instead of its key
};

// Prints the lines; answers the number of regions in error.
int print_lines(docDocument& doc, std::ostream& out, const LinePrinting& printing = {});

}  // namespace tsrysheet
