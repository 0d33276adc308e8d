// Reading a regular file whole into memory.
#pragma once

#include <string>

namespace ts {

// The bytes of the regular file at `path` in `out` (replacing what it held); false when the
// file cannot be opened, is not a regular file or cannot be read to its end.
bool read_whole_file(const std::string& path, std::string& out);

}  // namespace ts
