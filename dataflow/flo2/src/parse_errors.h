// Error reports of the compiler: the message, the current line, and for syntax errors a
// diagnosis from the text read so far; they become the current parser's error text.
#pragma once

#include <string>

namespace flo2_detail {

// `buffer` is the scanner's text for a syntax error (diagnosed), null otherwise.
void report_error(const std::string& message, const std::string* buffer);

// The diagnosis strings for a report and the text read so far.
std::string diagnose(const std::string& report, const std::string& buffer);

}  // namespace flo2_detail
