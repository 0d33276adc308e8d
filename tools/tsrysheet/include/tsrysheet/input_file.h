// The worksheet or script named on the command line, read whole after checks that never block
// (a FIFO is refused before it is opened) and never read a folder or a device.
#pragma once

#include <string>

namespace tsrysheet {

// The file's bytes; false with `problem` ("no such file", "a folder, not a file" ...) when it
// cannot be read.
bool read_input_file(const std::string& path, std::string& bytes, std::string& problem);

}  // namespace tsrysheet
