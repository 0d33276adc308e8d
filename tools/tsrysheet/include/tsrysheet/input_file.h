// The worksheet or script named on the command line, checked without blocking (a FIFO is
// refused before it is opened), never a folder or a device, and never larger than a document
// opens (a larger file is refused before a byte of it is read).
#pragma once

#include <string>

namespace tsrysheet {

// Whether the file can be given to the document, which opens it by name; false with
// `problem` ("no such file", "a folder, not a file", "too large ...") otherwise.
bool check_input_file(const std::string& path, std::string& problem);

// A script's bytes, after the same checks; false with `problem` when it cannot be read.
bool read_input_file(const std::string& path, std::string& bytes, std::string& problem);

}  // namespace tsrysheet
